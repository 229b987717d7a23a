/*
 * Checks CDIB's pixel filters against values worked out by hand on tiny pictures, then draws every
 * filter side by side for people to look at. Table filters are probed through a 256-wide grey
 * ramp, so each column's red value is the filter's output for that input. Neighbourhood filters
 * run on 3 x 3 and similar pictures whose centre result can be traced. Shared helpers build the
 * inputs: SixteenFilters lists the effects by kind, Scene paints a disc, a block and gradients,
 * and Flat a single colour. Filters other than Negative are expected to refuse 8-bit pictures and
 * leave them untouched.
 */
#include "framework/bitmap/Dib.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <functional>

using namespace bitmap_test;

namespace {
// 256 x 1 grey ramp through a table filter; the red channel of every value.
std::vector<int> ThroughRamp(const std::function<BOOL(CDIB&)>& filter)
{
    // Column x of the ramp holds Grey(x), so entry v of the returned row is what the filter makes
    // of value v, read back from red. EXPECT_TRUE does not stop the helper, so a refusing filter
    // is reported and the row is still returned.
    CDIB ramp;
    ramp.Attach(Picture24(256, 1, [](int32_t x, int32_t) { return Grey(x); }));
    EXPECT_TRUE(filter(ramp));
    return RedChannel(ramp)[0];
}

using Filter = std::pair<const char*, std::function<BOOL(CDIB&)>>;

// The filter kinds 0 to 16 with the record's default colour and percent and
// sizes picked so that each effect shows.
std::vector<Filter> SixteenFilters()
{
    // The list holds seventeen entries with kind 0 ("none") first, so an entry's index is its
    // kind. The 8-bit test erases entries at positions 11 and 0 and relies on this order.
    return {
        {"none", [](CDIB&) { return 1; }},
        {"pale", [](CDIB& d) { return d.Pale(); }},
        {"oil", [](CDIB& d) { return d.OilPaint(); }},
        {"watercolour", [](CDIB& d) { return d.Watercolor(); }},
        {"blur", [](CDIB& d) { return d.Blur(3); }},
        {"spread", [](CDIB& d) { return d.Spread(3); }},
        {"colour", [](CDIB& d) { return d.ColorWash(0x00FF00, 50); }},
        {"lens", [](CDIB& d) { return d.Lens(0x00FF00, 50, 40); }},
        {"zoom", [](CDIB& d) { return d.ZoomBlur(1.0); }},
        {"emboss", [](CDIB& d) { return d.Emboss(); }},
        {"mosaic", [](CDIB& d) { return d.Mosaic(8, 0); }},
        {"negative", [](CDIB& d) { return d.Negative(); }},
        {"poster", [](CDIB& d) { return d.Posterize(3); }},
        {"frosted", [](CDIB& d) { return d.FrostedGlass(3, 50); }},
        {"sharpen", [](CDIB& d) { return d.Sharpen(0); }},
        {"outline", [](CDIB& d) { return d.Outline(); }},
        {"solarize", [](CDIB& d) { return d.Solarize(2); }},
    };
}

// Every pixel is c, which Blur, Emboss, Lens and Outline use to check how flat areas come out.
DibBlock Flat(int32_t w, int32_t h, COLORREF c) { return CreateSolidDib24(w, h, c); }

// A scene with gradients, edges and a disc, for looking at.
DibBlock Scene(int32_t w, int32_t h)
{
    // The disc is centred at (w / 3, h / 2) with radius h / 4 in integer arithmetic, so for 20 x
    // 10 it has centre (6, 5) and radius 2. A blue block fills the right third between h / 5 and
    // 4h / 5, and everything else is a gradient.
    return Picture24(w, h, [&](int32_t x, int32_t y) {
        const int dx = x - w / 3, dy = y - h / 2;
        if (dx * dx + dy * dy < (h / 4) * (h / 4))
            return RGB(230, 60, 40);
        if (x > 2 * w / 3 && y > h / 5 && y < 4 * h / 5)
            return RGB(30, 90, 200);
        // Each gradient channel fits a byte before the cast: 255 * x / w stays below 255 because x
        // < w, green falls from 200 to no lower than 51, and blue runs from 80 to 119.
        return RGB(uint8_t(255 * x / w), uint8_t(200 - 150 * y / h), uint8_t(80 + (x * y) % 40));
    });
}
} // namespace

TEST(DibFilters, TableFilters)
{
    // Posterize(2) is expected to split the range at 128: 0 to 127 become 0, and 128 to 255 become
    // 255.
    const auto posterize2 = ThroughRamp([](CDIB& d) { return d.Posterize(2); });
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(posterize2[v], v < 128 ? 0 : 255) << v;
    const auto posterize4 = ThroughRamp([](CDIB& d) { return d.Posterize(4); });
    const auto solarize2 = ThroughRamp([](CDIB& d) { return d.Solarize(2); });
    const auto solarize0 = ThroughRamp([](CDIB& d) { return d.Solarize(0); });
    const auto negative = ThroughRamp([](CDIB& d) { return d.Negative(); });
    const auto wash50 = ThroughRamp([](CDIB& d) { return d.ColorWash(RGB(200, 0, 0), 50); });
    struct Probe {
        const char* name;
        // The table member refers to the ramp vectors above, which outlive the probes array.
        const std::vector<int>& table;
        int v, expected;
    };
    // Posterize 4 is probed for the levels 0, 85, 170 and 255, with steps between 63 and 64 and at
    // 128. Solarize(0) is probed as two folds: 255 at 63, 64 and 191, and 0 at 127, 128 and 255.
    // Negative is 255 - v, so 200 gives 55. Colour wash 50 with red 200 averages, so 100 gives
    // (100 + 200) / 2 = 150 and 0 gives 100.
    const Probe probes[] = {
        {"posterize 4", posterize4, 63, 0},      {"posterize 4", posterize4, 64, 85},
        {"posterize 4", posterize4, 128, 170},   {"posterize 4", posterize4, 255, 255},
        {"solarize 2", solarize2, 0, 0},         {"solarize 2", solarize2, 64, 129},
        {"solarize 2", solarize2, 127, 255},     {"solarize 2", solarize2, 128, 255},
        {"solarize 2", solarize2, 255, 0},       {"solarize two folds", solarize0, 63, 255},
        {"solarize two folds", solarize0, 64, 255}, {"solarize two folds", solarize0, 127, 0},
        {"solarize two folds", solarize0, 128, 0},  {"solarize two folds", solarize0, 191, 255},
        {"solarize two folds", solarize0, 255, 0},  {"solarize two folds", solarize0, 32, 130},
        {"negative", negative, 0, 255},          {"negative", negative, 200, 55},
        {"colour wash 50", wash50, 100, 150},    {"colour wash 50", wash50, 0, 100},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.table[p.v], p.expected) << p.name << " at " << p.v;

    // Colour wash 0 is the colour, 100 the picture itself; Pale halves saturation.
    CDIB picture;
    picture.Attach(Scene(20, 10));
    // before is a copy of the block, so the comparison after ColorWash(..., 100) checks that every
    // byte is unchanged.
    const DibBlock before = picture.Block();
    ASSERT_TRUE(picture.ColorWash(RGB(1, 2, 3), 100));
    EXPECT_EQ(picture.Block(), before);
    // With percent 0, every pixel of the 20 x 10 scene, disc and block included, must become
    // exactly RGB(1, 2, 3).
    ASSERT_TRUE(picture.ColorWash(RGB(1, 2, 3), 0));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(picture.GetPixelColor(x, y), RGB(1, 2, 3));
    // Attach replaces the scene with a single pure red pixel. The expected (170, 42, 42) matches
    // each channel moving halfway toward the channel mean 85: (255 + 85) / 2 = 170, and (0 + 85) /
    // 2 = 42 after truncation.
    picture.Attach(Flat(1, 1, RGB(255, 0, 0)));
    ASSERT_TRUE(picture.Pale());
    EXPECT_EQ(picture.GetPixelColor(0, 0), RGB(170, 42, 42));
}

TEST(DibFilters, MosaicBlocks)
{
    // 40 x 40 with every value different in a row; blocks start at the bottom-left.
    auto scene = [](int32_t x, int32_t y) { return RGB(uint8_t(x * 3 + (39 - y) % 7), uint8_t(y), 0); };
    CDIB one;
    one.Attach(Picture24(40, 40, scene));
    const DibBlock before = one.Block();
    // A block size of 1 holds one pixel per block, so the picture must not change.
    EXPECT_TRUE(one.Mosaic(1, 0));
    EXPECT_EQ(one.Block(), before);

    CDIB big;
    big.Attach(Picture24(40, 40, scene));
    // Counting from the bottom-left, the 40 x 40 picture holds one full 32 x 32 block, plus
    // partial blocks eight pixels wide on the right and eight high at the top.
    ASSERT_TRUE(big.Mosaic(100, 0)); // 32 x 32 blocks
    const auto red = RedChannel(big);
    // Rows 8..39 from the top are the bottom block row; columns 0..31 one block.
    for (int32_t y = 8; y < 40; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(red[y][x], red[39][0]) << x << "," << y;
    // Column 32 starts the next block to the right and row 7 the block above, so both must differ
    // from the big block's value.
    EXPECT_NE(red[39][32], red[39][0]);
    EXPECT_NE(red[7][0], red[39][0]);
    // Median of the 32 x 32 block: red = 3x + (stored row % 7); the value at index 512 of the sorted list.
    std::vector<uint8_t> values;
    // sy counts stored rows from the bottom, so the top-down row y = 39 - sy gives (39 - y) % 7 =
    // sy % 7. These are the same 1024 red values the big block holds.
    for (int32_t sy = 0; sy < 32; ++sy)
        for (int32_t x = 0; x < 32; ++x)
            values.push_back(uint8_t(x * 3 + sy % 7));
    EXPECT_EQ(red[39][0], MedianByte(values.data(), int32_t(values.size())));

    CDIB means;
    means.Attach(Picture24(3, 1, [](int32_t x, int32_t) { return Grey(std::array<int, 3>{10, 11, 200}[x]); }));
    // With a second argument of 1, the blocks of 2 are expected to take the mean. Here 10 and 11
    // give 10 after truncation, and the lone 200 stays.
    ASSERT_TRUE(means.Mosaic(2, 1));
    EXPECT_EQ(RedChannel(means), (std::vector<std::vector<int>>{{10, 10, 200}}));
    means.Attach(Picture24(3, 1, [](int32_t x, int32_t) { return Grey(std::array<int, 3>{10, 200, 11}[x]); }));
    // With 0, the single block of 3 takes the median of 10, 200 and 11, which is 11.
    ASSERT_TRUE(means.Mosaic(3, 0));
    EXPECT_EQ(RedChannel(means), (std::vector<std::vector<int>>{{11, 11, 11}}));
}

TEST(DibFilters, BlurWeightsAndPasses)
{
    // The expected weights match exp of i * i divided by -2r² in integer arithmetic. For r = 3 the
    // divisor is -18, so offsets 0 to 4 give 0 (weight 1), 5 gives 25 / -18 = -1, 7 gives 49 / -18
    // = -2, and 9 gives 81 / -18 = -4.
    const double expected[] = {1, 1, 1, 1, 1, std::exp(-1.0), std::exp(-2.0), std::exp(-2.0), std::exp(-3.0), std::exp(-4.0)};
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(BlurWeight(i, 3), expected[i]) << i;

    CDIB flat;
    flat.Attach(Flat(30, 20, RGB(200, 7, 255)));
    const DibBlock before = flat.Block();
    ASSERT_TRUE(flat.Blur(3));
    EXPECT_EQ(flat.Block(), before) << "a flat picture stays flat";
    // Radius 0 and a negative radius are expected to succeed and leave the flat picture as it was.
    ASSERT_TRUE(flat.Blur(0));
    ASSERT_TRUE(flat.Blur(-4));
    EXPECT_EQ(flat.Block(), before);

    // One white column in black, radius 1: weights 1, 1 (offset 1: 1 / -2 = 0), e^-2 (4 / -2), e^-4.
    CDIB line;
    line.Attach(Picture24(9, 1, [](int32_t x, int32_t) { return Grey(x == 4 ? 255 : 0); }));
    ASSERT_TRUE(line.Blur(1));
    const double w0 = 1, w1 = 1, w2 = std::exp(-2.0), w3 = std::exp(-4.0);
    const double sum = w0 + 2 * (w1 + w2 + w3);
    // The full sum is 1 + 2 × (1 + e^-2 + e^-4) ≈ 3.307. The centre sees the white pixel at offset
    // 0 and its neighbours see it at offset 1, whose weight is also 1, so red[4] = red[3] = red[5]
    // = int(255 / 3.307) = 77.
    const int centre = int(255 * w0 / sum), next = int(255 * w1 / sum);
    const int far = int(255 * w3 / (w1 + w0 + w1 + w2 + w3)); // at x = 1 the offsets reach from -1 to 3
    const auto red = RedChannel(line)[0];
    EXPECT_EQ(red[4], centre);
    EXPECT_EQ(red[3], next);
    EXPECT_EQ(red[5], next);
    EXPECT_EQ(red[1], far);
    // x = 0 is four columns from the white pixel, beyond the largest offset of 3 that the weights
    // above use, so it stays black.
    EXPECT_EQ(red[0], 0);
    // At the row's end only the weights inside count.
    line.Attach(Picture24(3, 1, [](int32_t x, int32_t) { return Grey(x == 0 ? 255 : 0); }));
    ASSERT_TRUE(line.Blur(1));
    // At x = 0 only offsets 0, 1 and 2 fall inside the 3-wide row, so the sum is 1 + 1 + e^-2 ≈
    // 2.135 and red is int(255 / 2.135) = 119.
    EXPECT_EQ(RedChannel(line)[0][0], int(255 / (1 + 1 + std::exp(-2.0))));

    CDIB frosted;
    frosted.Attach(Flat(5, 5, Grey(100)));
    ASSERT_TRUE(frosted.FrostedGlass(2, 50));
    EXPECT_EQ(frosted.GetPixelColor(2, 2), Grey(172)); // (0.5 x 244 + 0.5 x 100)
}

TEST(DibFilters, NeighbourhoodFiltersOnSmallPictures)
{
    // Emboss of a flat picture: 127 inside, the border kept.
    CDIB emboss;
    emboss.Attach(Flat(5, 4, Grey(90)));
    ASSERT_TRUE(emboss.Emboss());
    EXPECT_EQ(RedChannel(emboss), (std::vector<std::vector<int>>{{90, 90, 90, 90, 90},
                                                                 {90, 127, 127, 127, 90},
                                                                 {90, 127, 127, 127, 90},
                                                                 {90, 90, 90, 90, 90}}));
    // A centre pixel c with sides 10 and corners 20: 5c - s4, 9c - s8, 5c + corners - 2 s4, ...
    auto dot = [](int c) {
        // Pixel (1, 1) gets c, the other pixels of row 1 and column 1 get 10, and the four corners
        // get 20. That makes s4 = 40 and s8 = 40 + 80 = 120 in the expected values below.
        return [c](int32_t x, int32_t y) { return Grey(x == 1 && y == 1 ? c : (x == 1 || y == 1) ? 10 : 20); };
    };
    struct Case {
        const char* name;
        int centre;
        std::function<BOOL(CDIB&)> filter;
        int expected;
    };
    // Worked cases: sharpen 0 with c = 50 is 5 × 50 - 40 = 210, and sharpen 1 with c = 30 is 9 ×
    // 30 - 120 = 150. "sharpen clamps" has c = 5, so 25 - 40 = -15 clamps to 0. High pass with c =
    // 5 comes to 175, and emboss with c = 50 to 157.
    const Case cases[] = {
        {"sharpen 0", 50, [](CDIB& d) { return d.Sharpen(0); }, 250 - 40},
        {"sharpen 1", 30, [](CDIB& d) { return d.Sharpen(1); }, 270 - 120},
        {"sharpen 2", 50, [](CDIB& d) { return d.Sharpen(2); }, 250 + 80 - 80},
        {"sharpen 3, no edge", 50, [](CDIB& d) { return d.Sharpen(3); }, 50},
        {"sharpen 4, no edge", 50, [](CDIB& d) { return d.Sharpen(4); }, 50},
        {"sharpen clamps", 5, [](CDIB& d) { return d.Sharpen(0); }, 0},
        {"edges 0: no gradient across the centre", 50, [](CDIB& d) { return d.EdgeFilter(0); }, 0},
        {"edges 2", 5, [](CDIB& d) { return d.EdgeFilter(2); }, 40 - 20},
        {"edges 3", 5, [](CDIB& d) { return d.EdgeFilter(3); }, 120 - 40},
        {"high pass", 5, [](CDIB& d) { return d.HighPass(); }, 40 - 120 + 255},
        {"emboss", 50, [](CDIB& d) { return d.Emboss(); }, 50 - 20 + 127},
    };
    // In a 3 x 3 picture only the centre lies inside the border, so each case also checks that a
    // corner (20) and a side pixel (10) keep their values.
    for (const Case& c : cases) {
        CDIB picture;
        picture.Attach(Picture24(3, 3, dot(c.centre)));
        ASSERT_TRUE(c.filter(picture)) << c.name;
        EXPECT_EQ(GetRValue(picture.GetPixelColor(1, 1)), c.expected) << c.name;
        EXPECT_EQ(GetRValue(picture.GetPixelColor(0, 0)), 20) << c.name << ": border";
        EXPECT_EQ(GetRValue(picture.GetPixelColor(1, 2)), 10) << c.name << ": border";
    }
    // Edge kinds on a vertical step: columns 0-1 black, 2-3 at 100.
    struct Edge {
        int kind, left, right; // at columns 1 and 2
    };
    // Columns 1 and 2 sit on either side of the step from 0 to 100. Kinds 0, 1, 4 and 9 are all
    // expected to give 255 on both sides, kind 2 gives 100 and 0, and kind 3 gives 255 and 0.
    const Edge edges[] = {{0, 255, 255}, {1, 255, 255}, {2, 100, 0}, {3, 255, 0}, {4, 255, 255}, {9, 255, 255}};
    for (const Edge& e : edges) {
        CDIB picture;
        picture.Attach(Picture24(4, 3, [](int32_t x, int32_t) { return Grey(x >= 2 ? 100 : 0); }));
        ASSERT_TRUE(picture.EdgeFilter(e.kind));
        EXPECT_EQ(GetRValue(picture.GetPixelColor(1, 1)), e.left) << e.kind;
        EXPECT_EQ(GetRValue(picture.GetPixelColor(2, 1)), e.right) << e.kind;
    }
    // Oil paint: the most frequent bin of the 5 x 5 neighbourhood.
    CDIB oil;
    // The diagonal holds 200 and the rest 40 + x. Values 40 to 44 outnumber the 200s in every
    // neighbourhood, even the 3 x 3 one clipped at (4, 4), so 32 is expected as the value of the
    // bin holding 40 to 44.
    oil.Attach(Picture24(5, 5, [](int32_t x, int32_t y) { return Grey(x == y ? 200 : 40 + x); }));
    ASSERT_TRUE(oil.OilPaint());
    EXPECT_EQ(GetRValue(oil.GetPixelColor(2, 2)), 32);
    EXPECT_EQ(GetRValue(oil.GetPixelColor(4, 4)), 32);
    // In a 2 x 1 picture each value is alone in its bin, so each pixel takes its own bin's value:
    // 40 gives 32 and 200 gives 192.
    oil.Attach(Picture24(2, 1, [](int32_t x, int32_t) { return Grey(x == 0 ? 40 : 200); }));
    ASSERT_TRUE(oil.OilPaint());
    EXPECT_EQ(RedChannel(oil), (std::vector<std::vector<int>>{{32, 192}})) << "no bin of two: own bin";

    // Kuwahara: the calmest window wins; no window fits a tiny picture.
    CDIB kuwahara;
    kuwahara.Attach(Picture24(3, 3, [](int32_t x, int32_t y) { return Grey(x == 2 && y == 0 ? 90 : (x + y) * 10); }));
    const DibBlock small = kuwahara.Block();
    ASSERT_TRUE(kuwahara.Kuwahara(3));
    EXPECT_EQ(kuwahara.Block(), small);
    ASSERT_TRUE(kuwahara.Kuwahara(1));
    // Centre (1, 1): windows of 2 x 2; the one toward the bottom-left (rows 1-2 from the top, columns 0-1)
    // holds 10, 20, 20, 30 (score 20 per channel) and wins.
    EXPECT_EQ(GetRValue(kuwahara.GetPixelColor(1, 1)), 20);
}

TEST(DibFilters, LensZoomSpreadAndOutline)
{
    // Lens: the centre stays clear, beyond the radius the tint is full; radius 0 is one clear pixel.
    for (const int32_t radius : {3, 0, -5}) {
        CDIB lens;
        lens.Attach(Flat(11, 11, Grey(200)));
        ASSERT_TRUE(lens.Lens(RGB(255, 0, 0), 0, radius));
        EXPECT_EQ(lens.GetPixelColor(5, 5), Grey(200)) << radius;
        EXPECT_EQ(lens.GetPixelColor(0, 0), RGB(200, 0, 0)) << radius;
        EXPECT_EQ(lens.GetPixelColor(5, 5 - std::max(radius, 1) - 1), RGB(200, 0, 0)) << radius;
    }
    CDIB half;
    half.Attach(Flat(11, 11, Grey(200)));
    ASSERT_TRUE(half.Lens(RGB(0, 0, 0), 50, 2));
    // With black at 50 percent, the full tint halves 200 to 100 at the corner.
    EXPECT_EQ(half.GetPixelColor(0, 0), Grey(100));
    // At distance 1 of radius 2: f = 1/32, 200 - 100/32.
    EXPECT_EQ(half.GetPixelColor(6, 5), Grey(196));

    CDIB zoom;
    zoom.Attach(Scene(40, 30));
    const DibBlock scene = zoom.Block();
    // Strength 0 must return the scene byte for byte.
    ASSERT_TRUE(zoom.ZoomBlur(0.0));
    EXPECT_EQ(zoom.Block(), scene);
    ASSERT_TRUE(zoom.ZoomBlur(1.0));
    CDIB original;
    // original wraps a copy of the unfiltered block so its pixels can be read with GetPixelColor
    // for comparison.
    original.Attach(DibBlock(scene));
    EXPECT_EQ(zoom.GetPixelColor(20, 14), original.GetPixelColor(20, 14)) << "the centre stays";
    EXPECT_EQ(zoom.GetPixelColor(25, 17), original.GetPixelColor(25, 17)) << "near the centre too";
    // The corner lies far from the centre, where the zoom blur is expected to change the pixel.
    EXPECT_NE(zoom.GetPixelColor(0, 0), original.GetPixelColor(0, 0));

    // Spread: repeatable for a seed, and pixels move by at most the size.
    CDIB a, b, c;
    a.Attach(Scene(40, 30));
    b.Attach(Scene(40, 30));
    c.Attach(Scene(40, 30));
    // a and b share seed 7 and must match byte for byte, while c uses seed 8 and must differ.
    ASSERT_TRUE(a.Spread(3, 7));
    ASSERT_TRUE(b.Spread(3, 7));
    ASSERT_TRUE(c.Spread(3, 8));
    EXPECT_EQ(a.Block(), b.Block());
    EXPECT_NE(a.Block(), c.Block());
    CDIB column;
    // Column x holds grey x * 10, so moved[x] / 10 recovers which source column landed at x.
    // Spread(2) without a seed must keep that within 2 of x.
    column.Attach(Picture24(20, 1, [](int32_t x, int32_t) { return Grey(x * 10); }));
    ASSERT_TRUE(column.Spread(2));
    const auto moved = RedChannel(column)[0];
    for (int x = 0; x < 20; ++x)
        EXPECT_LE(std::abs(moved[x] / 10 - x), 2) << x;

    // Outline: flat areas white.
    CDIB outline;
    outline.Attach(Flat(6, 6, RGB(90, 140, 30)));
    ASSERT_TRUE(outline.Outline());
    // A flat 6 x 6 picture has no edges, so the inner pixel (2, 3) is expected to be white.
    EXPECT_EQ(outline.GetPixelColor(2, 3), RGB(255, 255, 255));
}

TEST(DibFilters, EightBitPicturesOnlyTakeNegative)
{
    // Negative is erased at position 11 before "none" at position 0, because erasing 0 first would
    // shift Negative to 10. Kuwahara, EdgeFilter and HighPass are then added so the filters
    // outside the list are tried too.
    auto filters = SixteenFilters();
    filters.erase(filters.begin() + 11); // negative
    filters.erase(filters.begin());      // no filter
    filters.push_back({"kuwahara", [](CDIB& d) { return d.Kuwahara(3); }});
    filters.push_back({"edges", [](CDIB& d) { return d.EdgeFilter(0); }});
    filters.push_back({"high pass", [](CDIB& d) { return d.HighPass(); }});
    // A 9-pixel row takes 12 bytes after rounding to a multiple of 4, so pixel i sits at (i / 9) *
    // 12 + i % 9 and gets i * 3, up to 240.
    DibBlock grey = CreateGreyDib(9, 9, 0);
    for (int i = 0; i < 81; ++i)
        DibView::Of(grey)->Pixels()[(i / 9) * 12 + i % 9] = uint8_t(i * 3);
    // Each filter works on a fresh copy of the grey block and must return false with the block
    // untouched.
    for (const auto& [name, filter] : filters) {
        CDIB picture;
        picture.Attach(DibBlock(grey));
        EXPECT_FALSE(filter(picture)) << name;
        EXPECT_EQ(picture.Block(), grey) << name;
    }
    CDIB picture;
    picture.Attach(DibBlock(grey));
    ASSERT_TRUE(picture.Negative());
    // Negative inverts the colour table, so entry 10 becomes 255 - 10 = 245. The pixel byte after
    // the 40-byte header and the 1024-byte table, pixel 1 with value 3, keeps its index.
    EXPECT_EQ(ConstDibView::Of(picture.Block())->Color(10), Grey(245));
    EXPECT_EQ(picture.Block()[40 + 1024 + 1], 3) << "indexes stay";
}

TEST(DibFilters, ContactSheetOfEveryFilter)
{
    // The sixteen filters side by side (the first picture is unfiltered), for people to look at.
    const int32_t w = 160, h = 110;
    const auto filters = SixteenFilters();
    // Tiles are w + 6 by h + 6 with a 3-pixel margin. Four columns and five rows give room for
    // twenty, and the seventeen entries fill the first of them.
    QImage sheet(4 * (w + 6), 5 * (h + 6), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < filters.size(); ++i) {
        CDIB picture;
        picture.Attach(Scene(w, h));
        ASSERT_TRUE(filters[i].second(picture)) << filters[i].first;
        // Entry i goes to column i % 4 and row i / 4, so entry 16 starts the fifth row alone.
        painter.drawImage(int(i % 4) * (w + 6) + 3, int(i / 4) * (h + 6) + 3, PackedDibToImage(picture.Block()));
    }
    painter.end();
    // The PNG is written to the shared test output folder, and a failed save fails the test.
    const auto path = test_support::OutputFolder() / "bitmap-filters.png";
    ASSERT_TRUE(sheet.save(QString::fromStdString(path.string())));
}
