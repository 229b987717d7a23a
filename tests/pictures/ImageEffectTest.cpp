// The effect record: older stored forms, the effect tests, and
// ApplyImageEffect's order over tone, tint and filter.
#include "framework/bitmap/Dib.h"
#include "pictures/ImageEffectRecord.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/PackedDib.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

// Makes a zeroed buffer of size bytes and writes each (offset, value) pair as a little-endian
// 32-bit word; bytes not listed stay zero.
std::vector<uint8_t> Stored(std::size_t size, std::initializer_list<std::pair<std::size_t, uint32_t>> words)
{
    std::vector<uint8_t> b(size, 0);
    for (const auto& [at, v] : words)
        WriteLe32(b.data() + at, v);
    return b;
}

void PutDouble(std::vector<uint8_t>& b, std::size_t at, double v) { WriteLeDouble(b.data() + at, v); }

TEST(ImageEffectRecord, OlderFormsReadWithTheirDefaults)
{
    // Each schema has its own stored size, read as it grows: schema 0 is 56 bytes and schema 9 is
    // 152.
    EXPECT_EQ(StoredImageEffectSize(0), 56u);
    EXPECT_EQ(StoredImageEffectSize(1), 80u);
    EXPECT_EQ(StoredImageEffectSize(3), 88u);
    EXPECT_EQ(StoredImageEffectSize(7), 112u);
    EXPECT_EQ(StoredImageEffectSize(8), 128u);
    EXPECT_EQ(StoredImageEffectSize(9), 152u);

    // Schema 0: one transparent colour, no process flag, no tint.
    std::vector<uint8_t> s0 = Stored(56, {{0, 1}, {4, 0x112233}, {8, 5}, {12, 1}, {16, 0x445566}, {20, 7},
                                          {24, 80}, {28, 60}, {32, 10}, {36, uint32_t(-5)}, {40, 20},
                                          {44, uint32_t(-30)}});
    // Gamma is an 8-byte double at 48, filling the 56-byte form to its end.
    PutDouble(s0, 48, 1.5);
    // Schema 0 as written above: outline 0, colour 4, width 8, flags 12, one transparent colour
    // 16, cut-out shape 20 to offset Y 36, brightness 40, contrast 44, gamma 48.
    ImageEffect e = ReadStoredImageEffect(s0, 0);
    EXPECT_EQ(e.outline, 1);
    EXPECT_EQ(e.outlineColor, 0x112233u);
    EXPECT_EQ(e.outlineWidth, 5);
    EXPECT_EQ(e.flags, 1u);
    // Only one colour is stored, so the other three read as kNoColor.
    EXPECT_EQ(e.transparentColors, (std::array<COLORREF, 4>{0x445566, kNoColor, kNoColor, kNoColor}));
    EXPECT_EQ(e.CutoutShape, 7);
    EXPECT_EQ(e.cutoutWidth, 80);
    EXPECT_EQ(e.cutoutHeight, 60);
    EXPECT_EQ(e.cutoutOffsetX, 10);
    EXPECT_EQ(e.cutoutOffsetY, -5);
    EXPECT_EQ(e.brightness, 20);
    EXPECT_EQ(e.contrast, -30);
    EXPECT_EQ(e.gamma, 1.5);
    // Fields schema 0 lacks take the record's defaults: tolerance 0, filterSize 3, filterPercent
    // 50, filterColor 0x00FF00, mosaicSize 8, reserved74 50.
    EXPECT_EQ(e.tolerance, 0);
    EXPECT_EQ(e.cutProcess, 0);
    EXPECT_EQ(e.tint, 0);
    EXPECT_EQ(e.filterSize, 3);
    EXPECT_EQ(e.filterPercent, 50);
    EXPECT_EQ(e.filterColor, 0x00FF00u);
    EXPECT_EQ(e.mosaicSize, 8);
    EXPECT_EQ(e.reserved74, 50);

    // Schema 1: four colours, process flag and tint.
    std::vector<uint8_t> s1 = Stored(80, {{16, 1}, {20, 2}, {24, 3}, {28, 4}, {32, 101}, {36, 90}, {40, 70},
                                          {52, 1}, {56, 5}, {72, 2}, {76, 0x3366AA}});
    PutDouble(s1, 64, 0.5);
    // Schema 1 has four colours at 16..28, the shape at 32, cutProcess at 52, brightness at 56,
    // gamma at 64, tint at 72 and tint colour at 76.
    e = ReadStoredImageEffect(s1, 1);
    EXPECT_EQ(e.transparentColors, (std::array<COLORREF, 4>{1, 2, 3, 4}));
    EXPECT_EQ(e.CutoutShape, 101);
    EXPECT_EQ(e.cutoutWidth, 90);
    EXPECT_EQ(e.cutProcess, 1);
    EXPECT_EQ(e.brightness, 5);
    EXPECT_EQ(e.gamma, 0.5);
    EXPECT_EQ(e.tint, 2);
    EXPECT_EQ(e.tintColor, 0x3366AAu);
    EXPECT_EQ(e.tolerance, 0);

    // Schemas 2 and 3: the current head, then tone and tint at their old places.
    std::vector<uint8_t> s3 = Stored(88, {{0x20, 40}, {0x38, 1}, {60, 7}, {64, 8}, {68, 99}, {80, 1}, {84, 0x00AA00}});
    PutDouble(s3, 72, 2.0);
    // In schema 3, tolerance is at 0x20, brightness 60, contrast 64, gamma 72, tint 80 and tint
    // colour 84.
    e = ReadStoredImageEffect(s3, 3);
    EXPECT_EQ(e.tolerance, 40);
    EXPECT_EQ(e.brightness, 7);
    EXPECT_EQ(e.contrast, 8);
    EXPECT_EQ(e.gamma, 2.0);
    EXPECT_EQ(e.tint, 1);
    EXPECT_EQ(e.tintColor, 0x00AA00u);
    // Rotation and fade are not in schema 3, so they keep their zero defaults.
    EXPECT_EQ(e.rotation, 0.0);
    EXPECT_EQ(e.fade, 0);

    // Schema 5: the stored fade is not taken; the filter keeps its defaults.
    ImageEffect current;
    current.fade = 3;
    current.brightness = 11;
    current.filter = 9;
    const ImageEffect::Block block = current.Pack();
    // The first 112 bytes of a current packing are read as schema 5. Fade stays 0 although 3 was
    // packed, and filter stays 0 although 9 was packed.
    e = ReadStoredImageEffect(std::span<const uint8_t>(block.data(), 112), 5);
    EXPECT_EQ(e.fade, 0);
    EXPECT_EQ(e.brightness, 11);
    EXPECT_EQ(e.filter, 0);
    // Schema 8: the filter from offsets 104..120.
    std::vector<uint8_t> s8(block.begin(), block.begin() + 128);
    WriteLe32(s8.data() + 104, 10);
    WriteLe32(s8.data() + 108, 6);
    WriteLe32(s8.data() + 112, 70);
    WriteLe32(s8.data() + 116, 0x0000FF);
    WriteLe32(s8.data() + 120, 40);
    e = ReadStoredImageEffect(s8, 8);
    EXPECT_EQ(e.fade, 0);
    EXPECT_EQ(e.filter, 10);
    EXPECT_EQ(e.filterSize, 6);
    EXPECT_EQ(e.filterPercent, 70);
    EXPECT_EQ(e.filterColor, 0x0000FFu);
    EXPECT_EQ(e.mosaicSize, 40);
    // Schema 9: the whole record.
    e = ReadStoredImageEffect(block, 9);
    EXPECT_EQ(e, current);
}

TEST(ImageEffectRecord, EffectAndChangeTests)
{
    ImageEffect e;
    EXPECT_FALSE(HasImageEffect(e));
    // Any nonzero filter counts as an effect, even one without a name.
    e.filter = 17; // no such filter, but an effect
    EXPECT_TRUE(HasImageEffect(e));
    // With false as the second argument, a record whose only effect is a filter is not an effect.
    EXPECT_FALSE(HasImageEffect(e, false));
    e = {};
    e.CutoutShape = 5;
    // A cut-out shape counts only once cutProcess is set.
    EXPECT_FALSE(HasImageEffect(e));
    e.cutProcess = 1;
    EXPECT_TRUE(HasImageEffect(e));

    const ImageEffect last;
    ImageEffect c;
    c.transparentColors[0] = 0x123456;
    c.cutoutWidth = 50;
    c.outline = 1;
    c.reserved74 = 9;
    // Transparent colour, cut-out size, outline and reserved74 are not changes that
    // ImageEffectChanged reports.
    EXPECT_FALSE(ImageEffectChanged(c, last));
    c.tintColor = 0x0000FF; // only counts with a tint
    EXPECT_FALSE(ImageEffectChanged(c, last));
    c.tint = 1;
    EXPECT_TRUE(ImageEffectChanged(c, last));
    c = {};
    c.mosaicSize = 9;
    // A mosaic size counts as a change even while filter is 0.
    EXPECT_TRUE(ImageEffectChanged(c, last));
    c = {};
    c.CutoutShape = 3;
    // Like HasImageEffect, a cut-out shape counts only with cutProcess.
    EXPECT_FALSE(ImageEffectChanged(c, last));
    c.cutProcess = 1;
    EXPECT_TRUE(ImageEffectChanged(c, last));
}

TEST(ImageEffectRecord, FilterNames)
{
    EXPECT_STREQ(FilterName(0), "なし");
    EXPECT_STREQ(FilterName(10), "モザイク");
    EXPECT_STREQ(FilterName(16), "ソラリゼーション");
    // 16 is the last index tested with a name; 17 gives a null pointer.
    EXPECT_EQ(FilterName(17), nullptr);
}

// A 24-bit picture: a grey ramp across, a colour band below.
std::unique_ptr<CDIB> TestPicture(int32_t w = 64, int32_t h = 48)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, y < h / 2 ? qRgb(x * 255 / (w - 1), x * 255 / (w - 1), x * 255 / (w - 1))
                                           : qRgb(200, 40 + x * 2, 255 - x * 3));
    auto dib = std::make_unique<CDIB>();
    dib->Attach(MakePackedDib24(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            auto view = DibView::Of(const_cast<DibBlock&>(dib->Block()));
            // Written bottom-up and as blue, green, red, the same packed layout as Quarters in the
            // drawing tests.
            uint8_t* p = view->Row(h - 1 - y) + 3 * x;
            p[0] = uint8_t(qBlue(c));
            p[1] = uint8_t(qGreen(c));
            p[2] = uint8_t(qRed(c));
        }
    return dib;
}

QImage ToImage(const CDIB& dib) { return PackedDibToImage(dib.Block()); }

TEST(ImageEffectRecord, AppliesToneThenTintThenFilter)
{
    const auto source = TestPicture();
    ImageEffect e;
    e.brightness = 30;
    e.contrast = 20;
    e.gamma = 1.4;
    e.tint = 2;
    e.tintColor = RGB(112, 66, 20);
    e.filter = 12; // posterize: the order shows
    e.filterSize = 4;
    // The steps are order-dependent because posterize rounds colours that tone and tint then move.
    const auto result = ApplyImageEffect(*source, e);
    ASSERT_NE(result, nullptr);

    // The same steps by hand, in the record's order.
    auto tone = source->Clone();
    tone->AdjustTone(e.contrast, e.brightness, e.gamma, e.fade);
    auto tinted = tone->Clone();
    // Colorize takes the tint colour's red, green and blue.
    tinted->Colorize(112, 66, 20);
    auto filtered = tinted->Clone();
    filtered->Posterize(4);
    EXPECT_EQ(result->Block(), filtered->Block());
    // Filtering first gives another picture.
    auto other = source->Clone();
    other->Posterize(4);
    other->AdjustTone(e.contrast, e.brightness, e.gamma, e.fade);
    other->Colorize(112, 66, 20);
    // The same three steps with posterize first give a different block, which shows the order
    // matters.
    EXPECT_NE(result->Block(), other->Block());

    // The stages side by side, for people to look at.
    QImage strip(4 * 64 + 12, 48, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    int x = 0;
    for (const CDIB* stage : {source.get(), tone.get(), tinted.get(), filtered.get()}) {
        painter.drawImage(x, 0, ToImage(*stage));
        x += 68;
    }
    painter.end();
    // Enlarged three times for viewing; the result of the save is not checked.
    strip.scaled(strip.size() * 3).save(QString::fromStdString((test_support::OutputFolder() / "effect-order.png").string()));
}

TEST(ImageEffectRecord, TransparentColoursFollowTheTone)
{
    const auto source = TestPicture();
    ImageEffect e;
    e.brightness = 50;
    e.transparentColors = {RGB(100, 100, 100), kNoColor, RGB(0, 0, 0), kNoColor};
    ImageEffect off = e;
    ApplyImageEffect(*source, off);
    // Without kEffectTransparent, ApplyImageEffect leaves the record's transparent colours as they
    // are.
    EXPECT_EQ(off.transparentColors, e.transparentColors); // not in force: unchanged
    ImageEffect on = e;
    on.flags = kEffectTransparent;
    ApplyImageEffect(*source, on);
    // AdjustColor takes contrast, brightness, gamma and fade in AdjustTone's order, here 0, 50,
    // 1.0 and 0, giving the colour the flagged record must now hold.
    const COLORREF adjusted = source->AdjustColor(0, 50, 1.0, 0, RGB(100, 100, 100));
    EXPECT_EQ(on.transparentColors[0], adjusted);
    EXPECT_NE(adjusted, RGB(100, 100, 100));
    // kNoColor entries are left alone and not moved by the tone.
    EXPECT_EQ(on.transparentColors[1], kNoColor);
    EXPECT_EQ(on.transparentColors[3], kNoColor);
}

TEST(ImageEffectRecord, EdgeCasesOfTheSteps)
{
    const auto source = TestPicture();
    // Fade level 3 of white: 255 / 2 + 48 + 112 = 287, held at 255.
    ImageEffect fade;
    fade.fade = 3;
    auto faded = ApplyImageEffect(*source, fade);
    // Only fade is set, so every change here comes from the fade step.
    EXPECT_EQ(faded->GetPixelColor(63, 0), RGB(255, 255, 255));
    EXPECT_EQ(faded->GetPixelColor(0, 0), RGB(160, 160, 160)); // 0 / 2 + 48 + 112
    // A stored level beyond 3 is taken as it is: everything white.
    ImageEffect beyond;
    beyond.fade = 0x7FFFFFFF;
    // 0x7FFFFFFF is the largest int, and even the black pixel comes out white.
    EXPECT_EQ(ApplyImageEffect(*source, beyond)->GetPixelColor(0, 0), RGB(255, 255, 255));
    // Mosaic 1: unchanged; 40 works as 32.
    ImageEffect mosaic;
    mosaic.filter = 10;
    mosaic.mosaicSize = 1;
    // A mosaic of size 1 copies every pixel unchanged.
    EXPECT_EQ(ApplyImageEffect(*source, mosaic)->Block(), source->Block());
    mosaic.mosaicSize = 40;
    const auto m40 = ApplyImageEffect(*source, mosaic);
    mosaic.mosaicSize = 32;
    // Sizes above 32 give the same picture as 32, as 40 does here.
    EXPECT_EQ(m40->Block(), ApplyImageEffect(*source, mosaic)->Block());
    // Filter 17: an effect, but no change.
    ImageEffect unknown;
    unknown.filter = 17;
    // An unnamed filter still yields a new picture, equal to the source.
    EXPECT_EQ(ApplyImageEffect(*source, unknown)->Block(), source->Block());
    // A 1-bit picture with brightness: an unchanged copy.
    DibBlock one = MakeDib(BITMAPINFOHEADER{}, 16, 4, 1, nullptr, 2);
    DibView::Of(one)->SetColor(1, RGB(255, 255, 255));
    CDIB bits1;
    ASSERT_EQ(bits1.Attach(std::move(one)), PictureIoResult::ok);
    ImageEffect bright;
    bright.brightness = 20;
    EXPECT_EQ(ApplyImageEffect(bits1, bright)->Block(), bits1.Block());
}

} // namespace
