// Off-screen pictures: memory blocks, masks, softening, blending, capture.
#include "framework/render/Screen.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"

#include <gtest/gtest.h>
#include <QImage>
#include <memory>

namespace {

// A 24-bit picture of w x h filled with one colour (blue, green, red bytes).
std::unique_ptr<CScreen> Filled(int32_t w, int32_t h, uint8_t b, uint8_t g, uint8_t r)
{
    auto screen = std::make_unique<CScreen>();
    EXPECT_EQ(screen->Create(w, h, 24, 1), 1);
    uint8_t* bits = screen->GetColorBits() + kDibHeaderSize;
    const int64_t stride = DibRowBytes(w, 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            bits[y * stride + 3 * x] = b;
            bits[y * stride + 3 * x + 1] = g;
            bits[y * stride + 3 * x + 2] = r;
        }
    return screen;
}

// Pixel (x, y from the top) of a packed picture.
const uint8_t* PixelAt(const CMemory* picture, int32_t x, int32_t y)
{
    BITMAPINFOHEADER h;
    ReadDibHeader({picture->GetData(), std::size_t(picture->GetSize())}, h);
    const int32_t table = h.biBitCount <= 8 ? 4 << h.biBitCount : 0;
    return picture->GetData() + kDibHeaderSize + table + (h.biHeight - 1 - y) * DibRowBytes(h.biWidth, h.biBitCount) +
           x * (h.biBitCount / 8);
}

void SetMask(CScreen& screen, uint8_t value)
{
    const CMemory* mask = screen.GetMask();
    std::fill(mask->GetData() + kDibHeaderSize + 1024, mask->GetData() + mask->GetSize(), value);
}

TEST(Memory, BlocksAreCommittedZeroAndCopied)
{
    CMemory block;
    EXPECT_EQ(block.Allocate(0), nullptr);
    EXPECT_EQ(block.GetSize(), 0);
    ASSERT_NE(block.Allocate(10000), nullptr);
    EXPECT_EQ(block.GetSize(), 10000);
    EXPECT_TRUE(std::all_of(block.GetData(), block.GetData() + 10000, [](uint8_t b) { return b == 0; }));
    block.GetData()[9999] = 7;
    CMemory copy;
    ASSERT_NE(copy.CopyFrom(block), nullptr);
    EXPECT_EQ(copy.GetData()[9999], 7);
    EXPECT_NE(block.Free(), 0);
    EXPECT_EQ(block.GetData(), nullptr);
    EXPECT_EQ(block.GetSize(), 0);
    EXPECT_EQ(block.Free(), 0);
    EXPECT_EQ(IntPower(2, 8), 256.0);
    EXPECT_EQ(IntPower(2, -2), 0.25);
    EXPECT_EQ(IntPower(3, 0), 1.0);
}

TEST(Screen, CreateWritesHeadersOnly)
{
    CScreen screen;
    ASSERT_EQ(screen.Create(5, 3, 8, 1), 1);
    BITMAPINFOHEADER h;
    ASSERT_TRUE(ReadDibHeader({screen.GetColor()->GetData(), 40}, h));
    EXPECT_EQ(h.biBitCount, 24); // whatever was asked
    EXPECT_EQ(h.biSizeImage, 16u * 3);
    EXPECT_EQ(screen.GetColor()->GetSize(), 40 + 48);
    EXPECT_EQ(screen.GetMask()->GetSize(), 1064 + 8 * 3);
    EXPECT_EQ(screen.GetMask()->GetData()[kDibHeaderSize + 4 * 255], 0); // the table stays zero
    EXPECT_EQ(screen.Create(0, 3, 24, 1), 0);
    EXPECT_EQ(screen.GetColor(), nullptr);

    CScreen referring(1);
    EXPECT_EQ(referring.Create(5, 3, 24, 0), 0);
    CScreen copy;
    EXPECT_EQ(copy.Copy(referring), 0);
}

TEST(Screen, MaskFromTwoRenderingsByTransparency)
{
    const auto white = Filled(4, 2, 255, 255, 255);
    const auto black = Filled(4, 2, 255, 255, 255);
    for (auto [transparency, expected] : {std::pair{0, 255}, {1, 252}, {50, 127}, {99, 2}}) {
        CScreen screen;
        CMemory* mask = screen.MaskFromTwoRenderings(*white->GetColor(), *black->GetColor(), transparency);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(screen.GetMask(), mask);
        EXPECT_EQ(*PixelAt(mask, 3, 1), expected) << transparency;
        EXPECT_EQ(mask->GetData()[kDibHeaderSize + 4 * 200], 200); // the grey table
    }
    // Where the background shows, the two renderings differ: 0.
    const auto onBlack = Filled(4, 2, 0, 0, 0);
    CScreen screen;
    EXPECT_EQ(*PixelAt(screen.MaskFromTwoRenderings(*white->GetColor(), *onBlack->GetColor(), 0), 0, 0), 0);
    const auto other = Filled(5, 2, 255, 255, 255);
    EXPECT_EQ(screen.MaskFromTwoRenderings(*white->GetColor(), *other->GetColor(), 0), nullptr);
}

TEST(Screen, BlendFormulas)
{
    const auto object = Filled(2, 2, 10, 100, 200);
    const auto ground = Filled(2, 2, 250, 50, 0);
    struct Case {
        uint8_t mask;
        bool background;
        uint8_t b, g, r;
    };
    for (const Case& c : {Case{0, true, 250, 50, 0},
                          Case{255, true, (10 * 255 + 250) >> 8, (100 * 255 + 50) >> 8, (200 * 255 + 0) >> 8},
                          Case{128, true, (10 * 128 + 250 * 128) >> 8, (100 * 128 + 50 * 128) >> 8, (200 * 128) >> 8},
                          Case{0, false, 255, 255, 255},
                          Case{255, false, (255 * (10 - 255) + 65280) >> 8, (255 * (100 - 255) + 65280) >> 8,
                               (255 * (200 - 255) + 65280) >> 8}}) {
        SetMask(*object, c.mask);
        std::unique_ptr<CMemory> out(object->BlendOnto(c.background ? ground->GetColor() : nullptr));
        ASSERT_NE(out, nullptr);
        const uint8_t* p = PixelAt(out.get(), 1, 1);
        EXPECT_EQ(p[0], c.b) << int(c.mask) << c.background;
        EXPECT_EQ(p[1], c.g) << int(c.mask) << c.background;
        EXPECT_EQ(p[2], c.r) << int(c.mask) << c.background;
    }
    // m = 255 is not exactly the colour.
    EXPECT_EQ((200 * 255 + 0) >> 8, 199);
}

TEST(Screen, BlendOntoScaledFromTheBottomLeft)
{
    auto object = Filled(2, 1, 0, 0, 255);
    SetMask(*object, 255);
    const auto ground = Filled(5, 3, 255, 0, 0);
    std::unique_ptr<CMemory> out(object->BlendOntoScaled(ground->GetColor(), 2));
    ASSERT_NE(out, nullptr);
    BITMAPINFOHEADER h;
    ReadDibHeader({out->GetData(), 40}, h);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 3);
    // Rows from the top: the top row and the right column stay background.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(out.get(), x, y)[2], (y >= 1 && x < 4) ? 254 : 0) << x << "," << y;
    // Without a background: the enlarged size.
    std::unique_ptr<CMemory> alone(object->BlendOntoScaled(nullptr, 3));
    ReadDibHeader({alone->GetData(), 40}, h);
    EXPECT_EQ(h.biWidth, 6);
    EXPECT_EQ(h.biHeight, 3);
    // An enlarged picture larger than the background is refused.
    EXPECT_EQ(object->BlendOntoScaled(ground->GetColor(), 3), nullptr);
    EXPECT_EQ(object->BlendOntoScaled(ground->GetColor(), 0), nullptr);
    const auto small = Filled(4, 2, 0, 0, 0);
    EXPECT_EQ(object->BlendOnto(small->GetColor()), nullptr); // sizes differ
}

TEST(Screen, SoftenMaskSamplingAndEdges)
{
    EXPECT_EQ(CScreen::SoftenSampling(1000, 40).step, 41);
    EXPECT_EQ(CScreen::SoftenSampling(1000, 40).count, 25);
    EXPECT_EQ(CScreen::SoftenSampling(20, 40).step, 1);
    EXPECT_EQ(CScreen::SoftenSampling(20, 40).count, 20);

    auto soften = [](uint32_t flags, int32_t passes) {
        auto screen = Filled(1000, 40, 0, 0, 0);
        SetMask(*screen, 255);
        EXPECT_EQ(screen->SoftenMask(passes, 40, nullptr, flags), 1);
        return screen;
    };
    // No fading side: a full mask stays full.
    auto solid = soften(0, 50);
    EXPECT_EQ(*PixelAt(solid->GetMask(), 0, 0), 255);
    EXPECT_EQ(*PixelAt(solid->GetMask(), 999, 39), 255);
    // The left side fades, the right stays solid.
    auto left = soften(1, 1);
    EXPECT_LT(*PixelAt(left->GetMask(), 0, 20), 200);
    EXPECT_EQ(*PixelAt(left->GetMask(), 999, 20), 255);
    EXPECT_EQ(*PixelAt(left->GetMask(), 500, 20), 255);
    // All sides: corners faded most, the middle less.
    auto all = soften(15, 5);
    EXPECT_LT(*PixelAt(all->GetMask(), 0, 0), *PixelAt(all->GetMask(), 500, 0));
    EXPECT_LT(*PixelAt(all->GetMask(), 500, 0), 255);
    // A pinhole in a full mask is filled in by its neighbours.
    auto holed = Filled(20, 20, 0, 0, 0);
    SetMask(*holed, 255);
    const_cast<uint8_t*>(PixelAt(holed->GetMask(), 10, 10))[0] = 0;
    EXPECT_EQ(holed->SoftenMask(3, 40, nullptr, 15), 1);
    EXPECT_GT(*PixelAt(holed->GetMask(), 10, 10), 200);
    // Not an 8-bit mask: refused, nothing changed.
    auto colour = Filled(4, 4, 1, 2, 3);
    CMemory* colourBlock = const_cast<CMemory*>(colour->GetColor());
    EXPECT_EQ(colour->SoftenMask(1, 40, colourBlock, 15), 0);
    EXPECT_EQ(PixelAt(colourBlock, 0, 0)[0], 1);
}

// The softened edge is symmetric: coverage spreads out of the object as far
// as it fades in, and the uncovered pixels it reaches take the object's
// colour, not the black of the rendering on black.
TEST(Screen, SoftenedEdgeSpreadsOutwardsWithTheObjectsColour)
{
    for (const int32_t strength : {10, 40}) {
        auto screen = Filled(200, 60, 0, 0, 0);
        auto* color = const_cast<CMemory*>(screen->GetColor());
        auto* mask = const_cast<CMemory*>(screen->GetMask());
        // Red (blue, green, red bytes) over the left half, covered.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                uint8_t* pixel = const_cast<uint8_t*>(PixelAt(color, x, y));
                pixel[0] = 0, pixel[1] = 0, pixel[2] = 255;
                const_cast<uint8_t*>(PixelAt(mask, x, y))[0] = 255;
            }
        ASSERT_EQ(screen->SoftenMask(1, strength, nullptr, 15), 1);
        const int reach = CScreen::SoftenReach(200, strength, 1);
        SCOPED_TRACE(strength);
        // Just outside the edge: covered in part, in red.
        EXPECT_GT(*PixelAt(mask, 100, 30), 60);
        EXPECT_EQ(PixelAt(color, 100, 30)[2], 255);
        EXPECT_EQ(PixelAt(color, 100 + reach, 30)[1], 0);
        // Just inside: no longer full. Far inside full, far outside empty.
        EXPECT_LT(*PixelAt(mask, 99, 30), 230);
        EXPECT_GE(*PixelAt(mask, 50, 30), 250);
        EXPECT_EQ(*PixelAt(mask, 100 + reach, 30), 0);
        // Mirror images about the edge add up to full coverage.
        for (int d = 0; d < reach; ++d)
            EXPECT_NEAR(*PixelAt(mask, 99 - d, 30) + *PixelAt(mask, 100 + d, 30), 255, 16) << d;
    }
}

TEST(Screen, CropAndCopyRows)
{
    auto source = Filled(3, 2, 9, 9, 9);
    const_cast<uint8_t*>(PixelAt(source->GetColor(), 0, 0))[0] = 1; // top-left
    CScreen crop;
    std::unique_ptr<CMemory> shifted(crop.CropDib(-1, 0, 3, 3, 0xEE, source->GetColor()));
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(PixelAt(shifted.get(), 0, 0)[0], 0xEE); // shifted right by one
    EXPECT_EQ(PixelAt(shifted.get(), 1, 0)[0], 1);
    EXPECT_EQ(PixelAt(shifted.get(), 2, 1)[0], 9);
    EXPECT_EQ(PixelAt(shifted.get(), 1, 2)[0], 0xEE); // below the source

    CScreen target;
    ASSERT_EQ(target.Create(3, 4, 24, 1), 1);
    EXPECT_EQ(target.CopyRows(*source, 2, 0, -1), 1);
    EXPECT_EQ(PixelAt(target.GetColor(), 0, 2)[0], 1);
    EXPECT_EQ(PixelAt(target.GetColor(), 0, 1)[0], 0);
    CScreen noMask;
    ASSERT_EQ(noMask.Create(3, 2, 24, 0), 1);
    EXPECT_EQ(target.CopyRows(noMask, 0, 0, -1), 0); // this one has a mask, the other none
}

TEST(Screen, CaptureInFiveMegabyteBands)
{
    EXPECT_EQ(BandCount(2000, 1000, 4), 2);
    EXPECT_EQ(BandRows(1000, 2), 500);
    EXPECT_EQ(BandCount(1000, 1000, 4), 1);
    EXPECT_EQ(BandCount(1280, 1024, 4), 2); // exactly 5 MiB
    EXPECT_EQ(BandRows(1001, 3), 334);

    QImage image(2000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 2000; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256 + y / 256) % 256));
    GdiDC dc(image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2); // logical units of two pixels
    CScreen screen;
    ASSERT_EQ(screen.CaptureDC(dc, RECT{0, 0, 1000, 500}), 1);
    for (auto [x, y] : {std::pair{0, 0}, {1999, 0}, {5, 499}, {700, 500}, {1999, 999}}) {
        const uint8_t* p = PixelAt(screen.GetColor(), x, y);
        EXPECT_EQ(p[2], x % 256);
        EXPECT_EQ(p[1], y % 256);
        EXPECT_EQ(p[0], (x / 256 + y / 256) % 256);
    }
    // A target without read-back cannot be captured.
    QImage printerLike(10, 10, QImage::Format_RGB32);
    GdiDeviceCaps caps;
    caps.printing = true;
    GdiDC printer(printerLike, caps);
    EXPECT_EQ(screen.CaptureDC(printer, RECT{0, 0, 5, 5}), 0);
}

} // namespace
