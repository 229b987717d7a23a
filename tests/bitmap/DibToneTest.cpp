/*
 * Checks CDIB's tone and colour operations on small pictures built in memory: tone tables from
 * contrast, brightness, gamma and level, the median lightness that centres contrast, lightness
 * histograms, HLS conversion and colourising, colour replacement and masking, nearest-neighbour
 * resizing at 1, 4 and 24 bits, and the three resampling kinds. Pictures come from the support
 * helpers (GreyRow, Picture24, CreateGreyDib, MakeDib) and are attached to a CDIB before each
 * operation. Results are read back through GetPixelColor, whose y counts from the top, while
 * Row(y) on a DibView counts stored rows from the bottom.
 */
#include "framework/bitmap/Dib.h"
#include "tests/bitmap/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace bitmap_test;

namespace {
// A row of grey pixels of the given values.
DibBlock GreyRow(const std::vector<int>& values)
{
    // Each value becomes one 24-bit grey pixel; x indexes values directly, so the row is exactly
    // values.size() pixels wide and one high.
    return Picture24(int32_t(values.size()), 1, [&](int32_t x, int32_t) { return Grey(values[x]); });
}
} // namespace

TEST(DibTone, ToneTables)
{
    // An empty CDIB has no pixels and so no histogram; its contrast centres on 128, as the
    // contrast -50 case shows: 0 goes to 64, 255 to 191 and 128 stays.
    const CDIB empty;
    // Median lightness 90: three pixels at 10, three at 90, four at 200.
    CDIB median90;
    // Ten pixels: the running count reaches 3 at 10 and 6 at 90, the first value reaching half of
    // ten, so contrast centres on 90.
    median90.Attach(GreyRow({10, 10, 10, 90, 90, 90, 200, 200, 200, 200}));
    struct Probe {
        int v;
        int expected;
    };
    struct Case {
        const char* name;
        const CDIB& picture;
        int contrast, brightness;
        double gamma;
        int level;
        std::vector<Probe> probes;
    };
    // The expected values fit 255·(v/255)^(1/gamma) with gamma held to 0.01..5, so gamma 0 sends
    // 254 to 172. Nonzero levels fit v/2 + 112 + 16·level, clamped to 0..255: level 1 sends 100 to
    // 178 and level 3 sends 255 to 255. Brightness is held to ±100, and contrast 50 roughly
    // doubles distances from the median: 100 goes to 110 and 46 to 2.
    const Case cases[] = {
        {"contrast 100 at median 90", median90, 100, 0, 1.0, 0, {{0, 0}, {89, 0}, {90, 255}, {255, 255}}},
        {"contrast -50 without a histogram", empty, -50, 0, 1.0, 0, {{0, 64}, {255, 191}, {128, 128}}},
        {"contrast 50 at median 90", median90, 50, 0, 1.0, 0, {{44, 0}, {45, 0}, {46, 2}, {100, 110}, {172, 255}}},
        {"brightness -100", empty, 0, -100, 1.0, 0, {{0, 0}, {100, 0}, {101, 1}, {255, 155}}},
        {"brightness 100", empty, 0, 100, 1.0, 0, {{0, 100}, {155, 255}, {255, 255}}},
        {"gamma 5", empty, 0, 0, 5.0, 0, {{0, 0}, {128, 222}, {255, 255}}},
        {"gamma 0 is 0.01", empty, 0, 0, 0.0, 0, {{254, 172}, {255, 255}, {128, 0}}},
        {"gamma 9 is 5", empty, 0, 0, 9.0, 0, {{128, 222}}},
        {"level 1", empty, 0, 0, 1.0, 1, {{0, 128}, {255, 255}, {100, 178}}},
        {"level 2", empty, 0, 0, 1.0, 2, {{0, 144}}},
        {"level 3", empty, 0, 0, 1.0, 3, {{0, 160}, {255, 255}}},
        // Stored records may hold other levels: taken as they are.
        {"level -1", empty, 0, 0, 1.0, -1, {{0, 96}, {255, 223}}},
        {"level far out", empty, 0, 0, 1.0, 0x7FFFFFFF, {{0, 255}}},
        {"level far below", empty, 0, 0, 1.0, int(0x80000000), {{255, 0}}},
        {"clamped to 100", empty, 0, 250, 1.0, 0, {{0, 100}}},
    };
    for (const Case& c : cases) {
        // The table holds three 256-entry channel tables one after another, so each probe is
        // checked at v, 256 + v and 512 + v.
        const ToneTable t = c.picture.BuildToneTable(c.contrast, c.brightness, c.gamma, c.level);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(t[p.v], p.expected) << c.name << " at " << p.v;
            EXPECT_EQ(t[256 + p.v], p.expected) << c.name;
            EXPECT_EQ(t[512 + p.v], p.expected) << c.name;
        }
    }
    // Neutral settings must give the identity on the first channel for every value.
    const ToneTable identity = empty.BuildToneTable(0, 0, 1.0, 0);
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(identity[v], v);
}

// The median scan stops at 254, so a white or mostly white picture centres
// its contrast on 254 and never thresholds white itself away.
TEST(DibTone, MedianOfLightPicturesStopsAt254)
{
    CDIB white;
    white.Attach(GreyRow({255, 255, 255, 255}));
    CDIB mostlyWhite;
    mostlyWhite.Attach(GreyRow({0, 40, 255, 255, 255}));
    CDIB halfAt254;
    halfAt254.Attach(GreyRow({254, 254, 255, 255}));
    struct Case {
        const char* name;
        const CDIB& picture;
        int contrast;
        int v, expected;
    };
    const Case cases[] = {
        {"white, contrast 100, at 254", white, 100, 254, 255},
        {"white, contrast 100, below 254", white, 100, 253, 0},
        {"white, contrast 50", white, 50, 200, 147},
        {"white, contrast 50, at 127", white, 50, 127, 0},
        {"white, contrast -50", white, -50, 0, 127},
        {"mostly white, contrast 100", mostlyWhite, 100, 254, 255},
        {"mostly white, contrast 50", mostlyWhite, 50, 200, 147},
        {"half 254, contrast 100", halfAt254, 100, 254, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.picture.BuildToneTable(c.contrast, 0, 1.0, 0)[c.v], c.expected) << c.name;
    // The second argument is the count the running total must reach; ten pixels at 255 never reach
    // it before the scan ends, so 254 comes back, while six at 3 reach it at 3.
    std::array<uint32_t, 256> counts{};
    counts[255] = 10;
    EXPECT_EQ(MedianLightness(counts, 5), 254);
    counts[3] = 6;
    EXPECT_EQ(MedianLightness(counts, 5), 3);
}

TEST(DibTone, AdjustToneUsesTheColourTableOrThePixels)
{
    CDIB indexed;
    // An 8-bit grey picture with a colour table; writing 128 into pixel 1 sets its index, not a
    // colour.
    DibBlock block = CreateGreyDib(2, 1, 0);
    DibView::Of(block)->Row(0)[1] = 128;
    indexed.Attach(std::move(block));
    // On an indexed picture the tone change goes into the colour table, so entry 128 now reads as
    // 222 while the pixel byte stays the same.
    ASSERT_TRUE(indexed.AdjustTone(0, 0, 5.0, 0));
    EXPECT_EQ(indexed.GetPixelColor(1, 0), Grey(222));
    // The offset skips the 40-byte header and 256 four-byte colour table entries to reach pixel 1.
    EXPECT_EQ(indexed.Block()[40 + 1024 + 1], 128) << "the pixel keeps its index";

    CDIB colour;
    colour.Attach(GreyRow({128, 0}));
    // Each channel passes through the level-1 table: 0 gives 128, 255 stays 255 and 100 gives 178.
    EXPECT_EQ(colour.AdjustColor(0, 0, 1.0, 1, RGB(0, 255, 100)), RGB(128, 255, 178));
    ASSERT_TRUE(colour.AdjustTone(0, 0, 1.0, 3));
    // Level 3 on the pixels: 128 gives 64 + 160 = 224 and 0 gives 160.
    EXPECT_EQ(colour.GetPixelColor(0, 0), Grey(224));
    EXPECT_EQ(colour.GetPixelColor(1, 0), Grey(160));

    CDIB mono;
    // A 1-bit picture with two colours; AdjustTone refuses it.
    mono.Attach(MakeDib(BITMAPINFOHEADER{}, 4, 1, 1, nullptr, 2));
    EXPECT_FALSE(mono.AdjustTone(0, 0, 5.0, 0));

    std::array<uint32_t, 256> counts;
    CDIB greys;
    greys.Attach(GreyRow({10, 10, 255}));
    ASSERT_TRUE(greys.LightnessHistogram(counts));
    EXPECT_EQ(counts[10], 2u);
    EXPECT_EQ(counts[255], 1u);
    ASSERT_TRUE(mono.LightnessHistogram(counts));
    EXPECT_EQ(counts[0], 4u) << "other depths count as lightness 0";
    // Lightness is (max + min) / 2 truncated: (200 + 51) / 2 = 125.5 gives 125.
    EXPECT_EQ(CDIB::Lightness(RGB(200, 100, 51)), 125);
}

TEST(DibTone, HueLightnessSaturationAndTints)
{
    constexpr double pi = std::numbers::pi;
    // Hue is in radians, so blue lies at 4π/3.
    const HLS red = RgbToHls(1.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(red.hue, 0.0);
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    EXPECT_DOUBLE_EQ(red.saturation, 1.0);
    const HLS blue = RgbToHls(0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(blue.hue, 4.0 * pi / 3.0);
    const HLS magentaish = RgbToHls(1.0, 0.2, 0.6);
    EXPECT_NEAR(magentaish.hue, 2 * pi - pi / 6, 1e-12) << "negative hues wrap";
    for (const auto& c : {std::array<double, 3>{0.2, 0.4, 0.9}, std::array<double, 3>{0.7, 0.7, 0.1},
                          std::array<double, 3>{0.5, 0.5, 0.5}}) {
        const HLS hls = RgbToHls(c[0], c[1], c[2]);
        // HlsToRgb takes hue, saturation, lightness, an order that differs from the HLS fields.
        const RGBDouble back = HlsToRgb(hls.hue, hls.saturation, hls.lightness);
        EXPECT_NEAR(back.red, c[0], 1e-12);
        EXPECT_NEAR(back.green, c[1], 1e-12);
        EXPECT_NEAR(back.blue, c[2], 1e-12);
    }

    EXPECT_EQ(CDIB::ColorizeColor(255, 0, 0, Grey(128)), RGB(255, 1, 1));
    EXPECT_EQ(CDIB::ColorizeColor(0, 0, 255, RGB(255, 255, 255)), RGB(255, 255, 255));
    CDIB picture;
    picture.Attach(Picture24(3, 1, [](int32_t x, int32_t) { return std::array<COLORREF, 3>{RGB(200, 100, 51), RGB(0, 0, 255), RGB(9, 9, 9)}[x]; }));
    // With all zeros each pixel becomes the grey of its lightness: pure blue gives (255 + 0) / 2 =
    // 127.
    ASSERT_TRUE(picture.Colorize(0, 0, 0));
    EXPECT_EQ(picture.GetPixelColor(0, 0), Grey(125));
    EXPECT_EQ(picture.GetPixelColor(1, 0), Grey(127));
    EXPECT_EQ(picture.GetPixelColor(2, 0), Grey(9));
}

TEST(DibTone, ReplaceColourAndMaskPicture)
{
    CDIB mono;
    DibBlock block = MakeDib(BITMAPINFOHEADER{}, 2, 1, 1, nullptr, 2);
    DibView::Of(block)->SetColor(1, RGB(255, 255, 255));
    DibView::Of(block)->Row(0)[0] = 0x40; // black, white
    mono.Attach(std::move(block));
    // With the last argument 1 the white pixel, not the black one named, turns red; the 24-bit
    // case below uses 0 and changes only pixels equal to the named colour.
    ASSERT_TRUE(mono.ReplaceColor(0, RGB(255, 0, 0), 1));
    EXPECT_EQ(mono.GetPixelColor(0, 0), 0u);
    EXPECT_EQ(mono.GetPixelColor(1, 0), RGB(255, 0, 0));

    CDIB colour;
    colour.Attach(GreyRow({5, 6, 5}));
    ASSERT_TRUE(colour.ReplaceColor(Grey(5), RGB(1, 2, 3), 0));
    EXPECT_EQ(colour.GetPixelColor(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(colour.GetPixelColor(1, 0), Grey(6));

    // Shape: white where the picture shows; picture 1 x 1 resized to 2 x 2.
    const COLORREF key = RGB(0, 255, 0), replacement = RGB(0, 200, 0), photo = RGB(10, 20, 30);
    struct Case {
        const char* name;
        COLORREF pictureColour;
        BOOL invert;
        COLORREF shown, hidden;
    };
    const Case cases[] = {
        {"plain", photo, 0, photo, key},
        {"inverted", photo, 1, key, photo},
        {"key colour in the picture", key, 0, replacement, key},
    };
    for (const Case& c : cases) {
        CDIB shape;
        // Stored rows count from the bottom, so Row(1) is the top row of the two.
        DibBlock s = CreateGreyDib(2, 2, 0);
        DibView::Of(s)->Row(1)[0] = 255; // top-left white
        DibView::Of(s)->Row(0)[1] = 255; // bottom-right white
        shape.Attach(std::move(s));
        CDIB picture;
        picture.Attach(Picture24(1, 1, [&](int32_t, int32_t) { return c.pictureColour; }));
        // MaskPicture stretches the 1 x 1 picture to the shape's 2 x 2 and leaves the shape at 24
        // bits.
        ASSERT_TRUE(shape.MaskPicture(RGB(255, 255, 255), picture, key, replacement, c.invert)) << c.name;
        EXPECT_EQ(shape.Bits(), 24u);
        EXPECT_EQ(shape.GetPixelColor(0, 0), c.shown) << c.name;
        EXPECT_EQ(shape.GetPixelColor(1, 1), c.shown) << c.name;
        EXPECT_EQ(shape.GetPixelColor(1, 0), c.hidden) << c.name;
        EXPECT_EQ(picture.Width(), 2) << "the picture was resized";
    }
    // A shape colour missing from the colour table: all key colour.
    CDIB shape;
    shape.Attach(CreateGreyDib(2, 2, 0));
    CDIB picture;
    picture.Attach(GreyRow({50}));
    // RGB(1, 2, 3) is not in the grey colour table, so no pixel matches and even with inversion
    // every pixel becomes the key colour.
    ASSERT_TRUE(shape.MaskPicture(RGB(1, 2, 3), picture, key, replacement, 1));
    EXPECT_EQ(shape.GetPixelColor(1, 1), key);
}

TEST(DibTone, NearestResizeOfEveryDepth)
{
    // 1 bit: 1 0 0 1 -> 2 wide takes columns 0 and 3.
    DibBlock mono = MakeDib(BITMAPINFOHEADER{}, 4, 1, 1, nullptr, 2);
    DibView::Of(mono)->SetColor(1, RGB(255, 255, 255));
    // 0x90 holds the bits 1 0 0 1, the leftmost pixel in the high bit.
    DibView::Of(mono)->Row(0)[0] = 0x90;
    const DibBlock narrow = ScaleDibNearest(mono, 2, 1);
    ASSERT_FALSE(narrow.empty());
    EXPECT_EQ(ConstDibView::Of(narrow)->Row(0)[0] & 0xC0, 0xC0);
    EXPECT_EQ(ConstDibView::Of(narrow)->Color(1), RGB(255, 255, 255));

    // 4 bits: a b -> a a b b.
    DibBlock nibbles = MakeDib(BITMAPINFOHEADER{}, 2, 1, 4, nullptr, 16);
    // 0x3C holds the nibbles 3 and C; widening to four doubles each and the single row is repeated
    // into all three.
    DibView::Of(nibbles)->Row(0)[0] = 0x3C;
    const DibBlock wide = ScaleDibNearest(nibbles, 4, 3);
    const auto w = *ConstDibView::Of(wide);
    EXPECT_EQ(w.Row(2)[0], 0x33);
    EXPECT_EQ(w.Row(2)[1], 0xCC);

    CDIB colour;
    colour.Attach(GreyRow({1, 2, 3, 4, 5}));
    // Five columns narrowed to three take columns 0, 2 and 4.
    ASSERT_TRUE(colour.Resize(3, 2));
    EXPECT_EQ(RedChannel(colour), (std::vector<std::vector<int>>{{1, 3, 5}, {1, 3, 5}}));
    EXPECT_FALSE(colour.Resize(0, 2));
    EXPECT_EQ(colour.Width(), 3);
    ASSERT_TRUE(colour.Resize(1, 1));
    EXPECT_EQ(RedChannel(colour), (std::vector<std::vector<int>>{{1}}));
}

TEST(DibTone, ResampleKinds)
{
    // The kernel is even, 1 at 0, zero at distances 1 and 2 and negative between them, which gives
    // the overshoot checked below.
    EXPECT_DOUBLE_EQ(CubicKernel(0.0), 1.0);
    EXPECT_DOUBLE_EQ(CubicKernel(0.5), 0.625);
    EXPECT_DOUBLE_EQ(CubicKernel(-0.5), 0.625);
    EXPECT_DOUBLE_EQ(CubicKernel(1.0), 0.0);
    EXPECT_DOUBLE_EQ(CubicKernel(1.5), -0.125);
    EXPECT_DOUBLE_EQ(CubicKernel(2.0), 0.0);

    auto pattern = [](int32_t x, int32_t y) { return RGB(uint8_t(10 * x + 100 * y), uint8_t(x * y * 7), uint8_t(255 - x)); };
    // For each kind, resampling to the same size must leave every byte unchanged.
    for (int kind = 0; kind <= 2; ++kind) {
        CDIB same;
        same.Attach(Picture24(6, 5, pattern));
        const DibBlock before = same.Block();
        ASSERT_TRUE(same.Resample(6, 5, kind));
        EXPECT_EQ(same.Block(), before) << "kind " << kind;
    }

    // Bilinear 4 x 4 -> 7 x 7: steps of 0.5. Stored row y counts from the bottom.
    CDIB bilinear;
    bilinear.Attach(Picture24(4, 4, [](int32_t x, int32_t y) { return RGB(uint8_t(10 * x + 100 * (3 - y)), 0, 0); }));
    // Columns 1 and 2 hold 10 and 20, averaging 15; the two rows hold 200 and 100, averaging 150;
    // together 165.
    ASSERT_TRUE(bilinear.Resample(7, 7, 1));
    // Output (3, stored 3) lies between source columns 1, 2 and stored rows 1, 2.
    EXPECT_EQ(GetRValue(bilinear.GetPixelColor(3, 7 - 1 - 3)), 165);
    // Output column 1 starts at source column 0: copied.
    EXPECT_EQ(GetRValue(bilinear.GetPixelColor(1, 7 - 1 - 3)), 100);

    // Bicubic over a step 0 0 0 100 100 ...: steps of 0.25.
    CDIB bicubic;
    bicubic.Attach(Picture24(8, 8, [](int32_t x, int32_t) { return RGB(uint8_t(x >= 3 ? 100 : 0), 0, 0); }));
    ASSERT_TRUE(bicubic.Resample(29, 29, 2));
    // Output 9 lies at source 2.25, where the 100s at 3 and 4 weigh 0.296875 and -0.046875,
    // summing to 0.25, hence 25; at 3.25 three 100s weigh 1.140625, giving 114.
    EXPECT_EQ(GetRValue(bicubic.GetPixelColor(9, 14)), 25);
    EXPECT_EQ(GetRValue(bicubic.GetPixelColor(11, 14)), 75);
    EXPECT_EQ(GetRValue(bicubic.GetPixelColor(13, 14)), 114) << "overshoot past the step";
    EXPECT_EQ(GetRValue(bicubic.GetPixelColor(1, 14)), 0) << "border pixels are copied";

    CDIB indexed;
    indexed.Attach(CreateGreyDib(3, 3, 1));
    // Resample refuses indexed pictures; after ConvertTo24Bit it works, and converting a picture
    // already at 24 bits still succeeds.
    EXPECT_FALSE(indexed.Resample(6, 6, 1));
    ASSERT_TRUE(indexed.ConvertTo24Bit());
    EXPECT_EQ(indexed.Bits(), 24u);
    EXPECT_EQ(indexed.GetPixelColor(2, 2), Grey(255));
    EXPECT_TRUE(indexed.ConvertTo24Bit());
    EXPECT_TRUE(indexed.Resample(6, 6, 1));
}
