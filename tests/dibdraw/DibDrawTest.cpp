// Drawing pictures turned, mirrored, transparent and cut out, on images and
// in PDF.
#include "framework/bitmap/Dib.h"
#include "platform/gdi/GdiDC.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/dibdraw/DibDrawTestSupport.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPdfWriter>

using bitmap_test::Picture24;
using dibdraw_test::At;
using dibdraw_test::Colours;
using dibdraw_test::Indexed;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGround = RGB(90, 140, 60);

// A B / C D: red, green / blue, yellow.
DibBlock FourColours()
{
    return Picture24(2, 2, [](int32_t x, int32_t y) { return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kYellow); });
}

std::unique_ptr<CDIB> Holding(DibBlock block)
{
    auto dib = std::make_unique<CDIB>();
    EXPECT_EQ(dib->Attach(std::move(block)), PictureIoResult::ok);
    return dib;
}

QImage Ground(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(kGround), GetGValue(kGround), GetBValue(kGround)));
    return image;
}

ImageEffect Transparent(COLORREF colour, int32_t tolerance)
{
    ImageEffect e;
    e.flags = kEffectTransparent;
    e.transparentColors[0] = colour;
    e.tolerance = tolerance;
    return e;
}

ImageEffect Cutout(int16_t kind)
{
    ImageEffect e;
    e.CutoutShape = kind;
    return e;
}

// Quadrant colours of a 40 x 40 drawing: top-left, top-right, bottom-left, bottom-right.
std::vector<COLORREF> Quadrants(const QImage& image)
{
    return {At(image, 10, 10), At(image, 30, 10), At(image, 10, 30), At(image, 30, 30)};
}

} // namespace

TEST(DibDraw, QuarterTurnsAndMirrorsLandOnTheExpectedPixels)
{
    struct Case {
        int32_t angle;
        uint32_t mirror;
        std::vector<COLORREF> quadrants;
    };
    // A positive angle turns counter-clockwise on the page.
    const Case cases[] = {
        {0, 0, {kRed, kGreen, kBlue, kYellow}},
        {90, 0, {kGreen, kYellow, kRed, kBlue}},
        {180, 0, {kYellow, kBlue, kGreen, kRed}},
        {270, 0, {kBlue, kRed, kYellow, kGreen}},
        {-90, 0, {kBlue, kRed, kYellow, kGreen}},
        {450, 0, {kGreen, kYellow, kRed, kBlue}},
        {0, 1, {kGreen, kRed, kYellow, kBlue}},       // left-right
        {0, 2, {kBlue, kYellow, kRed, kGreen}},       // top-bottom
        {0, 3, {kYellow, kBlue, kGreen, kRed}},       // both: as turned by 180
        {180, 1, {kBlue, kYellow, kRed, kGreen}},     // top-bottom only
        {90, 3, {kBlue, kRed, kYellow, kGreen}},      // 270 without mirroring
        {90, 1, {kYellow, kGreen, kBlue, kRed}},      // turned, then mirrored left-right
    };
    for (const Case& c : cases) {
        auto dib = Holding(FourColours());
        QImage image = Ground(40, 40);
        {
            GdiDC dc(image);
            dib->DrawPicture(dc, RECT{0, 0, 40, 40}, nullptr, c.mirror, c.angle, 0, -1, nullptr, 0, 0);
        }
        EXPECT_EQ(Quadrants(image), c.quadrants) << "angle " << c.angle << " mirror " << c.mirror;
    }
}

TEST(DibDraw, QuarterTurnsAndMirrorsOfEveryDepth)
{
    // 1 2 3 / 4 5 6 as colour indexes.
    const std::vector<COLORREF> table{0, RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0), 0};
    const auto v = [](int r) { return RGB(r, 0, 0); };
    for (const uint16_t bits : {uint16_t(4), uint16_t(8)}) {
        const DibBlock picture = Indexed(3, 2, bits, table, [](int32_t x, int32_t y) { return uint32_t(1 + x + 3 * y); });
        EXPECT_EQ(Colours(CDIB::RotateQuarter(picture, 0, 90)),
                  (std::vector<std::vector<COLORREF>>{{v(3), v(6)}, {v(2), v(5)}, {v(1), v(4)}})) << bits;
        EXPECT_EQ(Colours(CDIB::RotateQuarter(picture, 0, 270)),
                  (std::vector<std::vector<COLORREF>>{{v(4), v(1)}, {v(5), v(2)}, {v(6), v(3)}})) << bits;
        EXPECT_EQ(Colours(CDIB::MirrorDib(picture, 1)), (std::vector<std::vector<COLORREF>>{{v(3), v(2), v(1)}, {v(6), v(5), v(4)}}));
        EXPECT_EQ(Colours(CDIB::MirrorDib(picture, 2)), (std::vector<std::vector<COLORREF>>{{v(4), v(5), v(6)}, {v(1), v(2), v(3)}}));
    }
    // 1 bit, nine pixels wide: bits reverse across the byte boundary.
    const DibBlock bitsRow = Indexed(9, 1, 1, {0, kWhite}, [](int32_t x, int32_t) { return uint32_t(x == 0 || x == 2); });
    std::vector<COLORREF> expected(9, 0);
    expected[8] = expected[6] = kWhite;
    EXPECT_EQ(Colours(CDIB::MirrorDib(bitsRow, 1))[0], expected);
    EXPECT_EQ(Colours(CDIB::RotateQuarter(bitsRow, 0, 90)).size(), 9u);
    // 16 and 32 bits are not turned.
    DibBlock deep = MakeDib(BITMAPINFOHEADER{}, 2, 2, 32, nullptr, 0);
    EXPECT_TRUE(CDIB::RotateQuarter(deep, 0, 90).empty());
}

TEST(DibDraw, PrintingWithBothViewportExtentsNegativeKeepsThePictureUpright)
{
    // Both axes flipped: on a printing DC the picture is drawn from its
    // right-bottom corner and stays upright; elsewhere it shows turned.
    for (const bool printing : {true, false}) {
        GdiDeviceCaps caps;
        caps.printing = printing;
        caps.rasterOps = true;
        caps.width = caps.physicalWidth = caps.height = caps.physicalHeight = 40;
        auto dib = Holding(FourColours());
        QImage image = Ground(40, 40);
        {
            GdiDC dc(image, caps);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(40, 40);
            dc.SetViewportExt(-40, -40);
            dc.SetViewportOrg(40, 40);
            EXPECT_EQ(dib->Draw(dc, RECT{0, 0, 40, 40}), 1);
        }
        const std::vector<COLORREF> upright{kRed, kGreen, kBlue, kYellow};
        const std::vector<COLORREF> turned{kYellow, kBlue, kGreen, kRed};
        EXPECT_EQ(Quadrants(image), printing ? upright : turned) << printing;
    }
    CDIB empty;
    QImage image = Ground(4, 4);
    GdiDC dc(image);
    EXPECT_EQ(empty.Draw(dc, RECT{0, 0, 4, 4}), 0);
}

TEST(DibDraw, NinetyDegreesDrawIntoTheSwappedRectangleAndTheCacheKeepsTheCopy)
{
    auto dib = Holding(FourColours());
    RECT rect{0, 0, 200, 100};
    DibBlock made;
    const DibBlock* copy = dib->GetDrawCopy(rect, 0, 90, 0, 0, made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(rect, (RECT{50, -50, 150, 150}));
    EXPECT_EQ(copy, &dib->CacheSlot(0).copy);
    EXPECT_EQ(dib->CacheSlot(0).width, 200);
    EXPECT_EQ(dib->CacheSlot(0).angle, 90);
    QRegion clip;
    ASSERT_EQ(dib->MakeRotationClip(clip, RECT{0, 0, 200, 100}, 90), 1);
    EXPECT_EQ(clip, QRegion(50, -50, 100, 200));
    EXPECT_EQ(dib->MakeRotationClip(clip, RECT{0, 0, 200, 100}, 180), 0);

    // The same request reuses the copy; another angle in slot 1 leaves slot 0.
    RECT again{0, 0, 200, 100};
    EXPECT_EQ(dib->GetDrawCopy(again, 0, 90, 0, 0, made), copy);
    RECT turned{0, 0, 200, 100};
    ASSERT_NE(dib->GetDrawCopy(turned, 0, 30, 1, 0, made), nullptr);
    EXPECT_FALSE(dib->CacheSlot(0).copy.empty());
    EXPECT_FALSE(dib->CacheSlot(1).copy.empty());
    // A changed size misses and replaces the slot.
    RECT wider{0, 0, 300, 100};
    dib->GetDrawCopy(wider, 0, 90, 0, 0, made);
    EXPECT_EQ(dib->CacheSlot(0).width, 300);
    // A request without a slot empties both, even when drawn as it is.
    RECT plain{0, 0, 200, 100};
    EXPECT_EQ(dib->GetDrawCopy(plain, 0, 0, -1, 0, made), &dib->Block());
    EXPECT_TRUE(dib->CacheSlot(0).copy.empty());
    EXPECT_TRUE(dib->CacheSlot(1).copy.empty());
    EXPECT_EQ(dib->CacheSlot(1).width, 1);
    // Changing the pixels forgets the turned copies made from them.
    RECT before{0, 0, 200, 100};
    ASSERT_NE(dib->GetDrawCopy(before, 0, 90, 0, 0, made), nullptr);
    dib->Negative();
    EXPECT_TRUE(dib->CacheSlot(0).copy.empty());
}

TEST(DibDraw, AnyAngleTurnsInsideTheRotationClip)
{
    auto dib = Holding(Picture24(20, 20, [](int32_t, int32_t) { return kRed; }));
    QImage image = Ground(100, 100);
    {
        GdiDC dc(image);
        dib->DrawPicture(dc, RECT{20, 20, 80, 80}, nullptr, 0, 45, 0, 0, nullptr, 0, 0);
    }
    EXPECT_EQ(At(image, 50, 50), kRed);
    EXPECT_EQ(At(image, 50, 12), kRed);    // the turned corner reaches above the rectangle
    EXPECT_EQ(At(image, 22, 22), kGround); // the rectangle's corner lies outside the turned picture
    EXPECT_EQ(At(image, 78, 78), kGround);

    // The uncovered corners of the copy: white, or black when asked.
    RECT rect{0, 0, 60, 60};
    const DibBlock white = dib->RotateDib(dib->Block(), rect, 0, 45, 0);
    const DibBlock black = dib->RotateDib(dib->Block(), rect, 0, 45, 1);
    EXPECT_EQ(Colours(white)[0][0], kWhite);
    EXPECT_EQ(Colours(black)[0][0], 0u);
    EXPECT_EQ(Colours(white)[14][14], kRed);
    // The copy is fitted to the destination's aspect and no larger than the picture.
    const DibBlock fitted = dib->RotateDib(dib->Block(), RECT{0, 0, 100, 50}, 0, 0, 0);
    EXPECT_EQ(HeaderOf(fitted.data()).biWidth, 20);
    EXPECT_EQ(HeaderOf(fitted.data()).biHeight, 10);
}

TEST(DibDraw, TransparentColoursLeaveTheBackgroundVisible)
{
    // white, near white, light grey, red, black
    const std::vector<COLORREF> colours{kWhite, RGB(250, 250, 250), RGB(200, 200, 200), kRed, 0};
    struct Case {
        const char* name;
        ImageEffect effect;
        std::vector<bool> shown;
    };
    ImageEffect twoColours = Transparent(kWhite, 0);
    twoColours.transparentColors[2] = kRed; // the unused second one (-1) is skipped
    ImageEffect off = Transparent(kWhite, 100);
    off.flags = 0;
    const Case cases[] = {
        {"tolerance 0: exact colour only", Transparent(kWhite, 0), {false, true, true, true, true}},
        {"tolerance 5", Transparent(kWhite, 5), {false, false, true, true, true}},
        {"tolerance 100", Transparent(kWhite, 100), {false, false, false, true, true}},
        {"tolerance above 100 is 100", Transparent(kWhite, 300), {false, false, false, true, true}},
        {"two colours", twoColours, {false, true, true, false, true}},
        {"flag off", off, {true, true, true, true, true}},
    };
    for (const uint16_t bits : {uint16_t(8), uint16_t(24)}) {
        const DibBlock picture = bits == 24 ? Picture24(5, 1, [&](int32_t x, int32_t) { return colours[x]; })
                                            : Indexed(5, 1, 8, colours, [](int32_t x, int32_t) { return uint32_t(x); });
        for (const Case& c : cases) {
            auto dib = Holding(DibBlock(picture));
            QImage image = Ground(50, 10);
            {
                GdiDC dc(image);
                dib->DrawPicture(dc, RECT{0, 0, 50, 10}, &c.effect, 0, 0, 0, -1, nullptr, 0, 0);
            }
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(At(image, 10 * x + 5, 5), c.shown[std::size_t(x)] ? colours[std::size_t(x)] : kGround)
                    << c.name << ", " << bits << " bits, pixel " << x;
        }
    }
}

TEST(DibDraw, PrinterXorMethodsGiveTheScreenResultInsideTheClipOnly)
{
    // A raster printing target: the XOR methods run; outside the caller's
    // clip (the right half) the background stays.
    GdiDeviceCaps caps;
    caps.printing = true;
    caps.rasterOps = true;
    caps.width = caps.physicalWidth = 40;
    caps.height = caps.physicalHeight = 40;
    const ImageEffect transparent = Transparent(kRed, 0);
    const ImageEffect ellipse = Cutout(1);
    for (const ImageEffect* effect : {&transparent, &ellipse}) {
        auto dib = Holding(FourColours());
        QImage image = Ground(40, 40);
        {
            GdiDC dc(image, caps);
            ASSERT_TRUE(dc.IsPrinting() && dc.CanRasterOp());
            dc.IntersectClipRect(0, 0, 20, 40);
            dib->DrawPicture(dc, RECT{0, 0, 40, 40}, effect, 0, 0, 1, -1, nullptr, 0, 0);
        }
        if (effect == &transparent) {
            EXPECT_EQ(Quadrants(image), (std::vector<COLORREF>{kGround, kGround, kBlue, kGround}));
        } else {
            EXPECT_EQ(Quadrants(image), (std::vector<COLORREF>{kRed, kGround, kBlue, kGround}));
            EXPECT_EQ(At(image, 1, 1), kGround); // outside the ellipse
            EXPECT_EQ(At(image, 30, 20), kGround); // outside the caller's clip
        }
    }
}

TEST(DibDraw, CutoutFadesTheOutsideOnScreen)
{
    struct Case {
        int32_t fade;
        COLORREF outside;
    };
    // A black picture is dark: fading makes it paler (50 %: 128, 75 %: 191).
    const ImageEffect ellipse = Cutout(1);
    for (const Case& c : {Case{0, kGround}, Case{2, RGB(128, 128, 128)}, Case{1, RGB(191, 191, 191)}}) {
        auto dib = Holding(Picture24(20, 20, [](int32_t, int32_t) { return RGB(0, 0, 0); }));
        QImage image = Ground(100, 100);
        {
            GdiDC dc(image);
            dib->DrawPicture(dc, RECT{0, 0, 100, 100}, &ellipse, 0, 0, 0, -1, nullptr, c.fade, 0);
        }
        EXPECT_EQ(At(image, 50, 50), 0u) << c.fade;
        EXPECT_EQ(At(image, 2, 2), c.outside) << c.fade;
    }
}

TEST(DibDraw, FadeAndBlackenedCopies)
{
    const DibBlock blackWhite = Picture24(2, 1, [](int32_t x, int32_t) { return x == 0 ? 0 : kWhite; });
    EXPECT_EQ(Colours(FadeDib24(blackWhite, 50, false))[0], (std::vector<COLORREF>{RGB(128, 128, 128), kWhite}));
    // A light picture is made darker when the median is asked for; white
    // pixels do not count towards the median.
    const DibBlock light = Picture24(3, 1, [](int32_t x, int32_t) { return x == 0 ? kWhite : RGB(200, 200, 200); });
    EXPECT_EQ(Colours(FadeDib24(light, 50, true))[0][1], RGB(100, 100, 100));
    EXPECT_TRUE(FadeDib24(Indexed(2, 1, 8, {0, kWhite}, [](int32_t, int32_t) { return 0u; }), 50, false).empty());

    // Matching colour-table entries turn black; 24-bit pixels likewise.
    const DibBlock indexed = Indexed(2, 1, 8, {kWhite, kRed}, [](int32_t x, int32_t) { return uint32_t(x); });
    const DibBlock blackened = CDIB::BlackenTransparentColours(indexed, Transparent(kWhite, 0));
    EXPECT_EQ(ConstDibView::Of(blackened)->Color(0), 0u);
    EXPECT_EQ(ConstDibView::Of(blackened)->Color(1), kRed);
    const DibBlock mask = MakeTransparencyMask(indexed, Transparent(kWhite, 0));
    EXPECT_EQ(Colours(mask)[0], (std::vector<COLORREF>{kWhite, 0}));
}

namespace {

// One scene drawn the same way on any target, in device pixels.
void DrawScene(GdiDC& dc)
{
    dc.FillSolidRect(RECT{0, 0, 700, 470}, kGround);
    const ImageEffect transparent = Transparent(kWhite, 5);
    auto strip = Holding(Picture24(4, 1, [](int32_t x, int32_t) {
        const COLORREF c[] = {kWhite, RGB(252, 252, 252), RGB(200, 200, 200), kRed};
        return c[x];
    }));
    strip->DrawPicture(dc, RECT{20, 20, 420, 120}, &transparent, 0, 0, 0, -1, nullptr, 0, 0);
    const ImageEffect ellipse = Cutout(1);
    auto blue = Holding(Picture24(8, 8, [](int32_t, int32_t) { return kBlue; }));
    blue->DrawPicture(dc, RECT{20, 200, 220, 400}, &ellipse, 0, 0, 1, -1, nullptr, 0, 0);
    // White (top left) is transparent; turned by 90 it lands bottom left.
    auto four = Holding(Picture24(2, 2, [](int32_t x, int32_t y) {
        return y == 0 ? (x == 0 ? kWhite : kRed) : (x == 0 ? kBlue : kYellow);
    }));
    four->DrawPicture(dc, RECT{300, 200, 500, 400}, &transparent, 0, 90, 0, -1, nullptr, 0, 0);
    // A heart cut out of a turned picture.
    const ImageEffect heart = Cutout(8);
    auto yellow = Holding(Picture24(8, 8, [](int32_t, int32_t) { return kYellow; }));
    yellow->DrawPicture(dc, RECT{540, 200, 680, 340}, &heart, 0, 30, 0, -1, nullptr, 0, 0);
}

struct Probe {
    int x, y;
    COLORREF colour;
};
const Probe kProbes[] = {
    {70, 70, kGround},                    // white: transparent
    {170, 70, kGround},                   // near white: within the tolerance
    {270, 70, RGB(200, 200, 200)},        // grey stays
    {370, 70, kRed},
    {120, 300, kBlue},                    // inside the ellipse
    {28, 208, kGround},                   // outside it
    {350, 250, kRed},                     // turned picture: top left
    {450, 250, kYellow},
    {350, 350, kGround},                  // the white quarter, transparent
    {450, 350, kBlue},
    {610, 280, kYellow},                  // heart
    {545, 205, kGround},                  // corner outside the heart
    {675, 335, kGround},
};

} // namespace

TEST(DibDraw, SameTransparencyOnImageAndInPdf)
{
    QImage image = Ground(700, 470);
    {
        GdiDC dc(image);
        DrawScene(dc);
    }
    const auto folder = test_support::OutputFolder();
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "dibdraw-scene.png").string())));
    for (const Probe& p : kProbes)
        EXPECT_EQ(At(image, p.x, p.y), p.colour) << "image at " << p.x << "," << p.y;

    const auto pdfPath = folder / "dibdraw-scene.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdfPath.string()));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(700 * 25.4 / 300, 470 * 25.4 / 300), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        GdiDC dc(writer);
        ASSERT_TRUE(dc.IsPrinting());
        ASSERT_FALSE(dc.CanRasterOp());
        DrawScene(dc);
    }
    const QImage fromPdf = test_support::RasterisePdfPage(pdfPath, 300);
    ASSERT_FALSE(fromPdf.isNull());
    // The PDF stores pictures compressed; a channel may come back one or
    // two off.
    const auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 3 && std::abs(GetGValue(a) - GetGValue(b)) <= 3 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 3;
    };
    for (const Probe& p : kProbes)
        EXPECT_PRED2(near, At(fromPdf, p.x, p.y), p.colour) << "PDF at " << p.x << "," << p.y;
}
