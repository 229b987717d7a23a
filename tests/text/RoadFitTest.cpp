// Fitting of the address and the name roads over fixed-width measurers:
// every character is s × w / 100 wide.
#include "text/AddressLines.h"
#include "text/FrameTextStyle.h"
#include "text/NameSpacing.h"

#include <gtest/gtest.h>

namespace {

constexpr double kToPoints = 720.0 / 254.0;

// A line of n characters with spacing c % of each character but the last.
LongestLineMeasure Line(int n)
{
    return [n](double s, double w, double c) { return s * w / 100.0 * (n + (n - 1) * c / 100.0); };
}

FRAME_TEXT_STYLE Style(uint16_t mode, int16_t size = 140, int16_t spacing = 0)
{
    FRAME_TEXT_STYLE style;
    style.sizeMode = mode;
    style.size = size;
    style.charSpacing = spacing;
    return style;
}

TEST(AddressFit, ShortLineTakesTheAcrossSizeUnrounded)
{
    for (uint16_t mode : {0, 1}) {
        FRAME_TEXT_STYLE style = Style(mode, 140, 10);
        double working = -1.0;
        FitAddressStyle(style, working, {1000.0, 50.85}, Line(5));
        EXPECT_EQ(style.size, 144) << mode; // trunc(50.85 × 720 / 254); 50.8 would give 143
        EXPECT_EQ(style.widthRatio, 100.0) << mode; // never stretched
        EXPECT_EQ(style.charSpacing, 10) << mode;
    }
    // A given size that fits is kept.
    FRAME_TEXT_STYLE style = Style(2, 100, 10);
    double working = 0.0;
    FitAddressStyle(style, working, {1000.0, 50.0}, Line(5));
    EXPECT_EQ(style.size, 100);
    EXPECT_EQ(style.widthRatio, 100.0);
}

TEST(AddressFit, LongLine)
{
    // Automatic: the size shrinks in proportion.
    FRAME_TEXT_STYLE style = Style(0);
    double working = 0.0;
    FitAddressStyle(style, working, {200.0, 50.0}, Line(10));
    EXPECT_EQ(style.size, int16_t(20.0 * kToPoints));
    EXPECT_EQ(style.widthRatio, 100.0);

    // Given size with spacing 20, short enough at spacing 0: only the spacing drops.
    style = Style(2, 100, 20); // 35.28 units, 35.2 after the tenth
    working = 0.0;
    const double L = Line(5)(35.2, 100, 20), L0 = Line(5)(35.2, 100, 0);
    FitAddressStyle(style, working, {180.0, 50.0}, Line(5));
    EXPECT_EQ(style.charSpacing, int16_t((180.0 - L0) * 20 / (L - L0)));
    EXPECT_EQ(working, style.charSpacing);
    EXPECT_EQ(style.size, 100);
    EXPECT_EQ(style.widthRatio, 100.0);

    // Fit to frame, too long even without spacing: the width narrows in
    // tenths to fit, then the spacing grows back while the line is short.
    style = Style(1, 140, 10);
    working = 0.0;
    FitAddressStyle(style, working, {300.0, 50.0}, Line(10));
    EXPECT_EQ(style.size, int16_t(50.0 * kToPoints));
    const double s = style.size / kToPoints;
    // The proportional width comes from the length at the old spacing
    // (300 / 545); the first width tried, a tenth below it, fits.
    EXPECT_DOUBLE_EQ(style.widthRatio, 54.9);
    EXPECT_GE(Line(10)(s, style.widthRatio, style.charSpacing), 300.0);
    EXPECT_LT(Line(10)(s, style.widthRatio, style.charSpacing - 1), 300.0);
    EXPECT_EQ(working, style.charSpacing);
}

TEST(NameFit, SpacedNames)
{
    // 2,2,50,100,50: each part 2.5 characters, the gap one: 6 characters.
    const NameGaps gaps = NameGaps::Of(nullptr);
    EXPECT_EQ(gaps.family, 10.0);
    auto name = [](double s, double w) { return 6.0 * s * w / 100.0; };
    struct Case {
        uint16_t mode;
        int16_t size;
        double along;
        int16_t expectedSize;
        double expectedWidth;
    };
    const Case cases[] = {
        {0, 140, 600.0, 141, 100.0}, // fills across, not stretched along
        {1, 140, 600.0, 141, 100.0},
        {0, 140, 200.0, 94, 100.0},  // 50 × 200 / 300 = 33.3 units
        {1, 140, 200.0, 141, 67.0},  // 298.4 × w ≤ 200 from 99.9 down
        {2, 100, 200.0, 100, 94.4},  // given size kept, narrowed
        {2, 100, 600.0, 100, 100.0},
    };
    for (const Case& c : cases) {
        FRAME_TEXT_STYLE style = Style(c.mode, c.size);
        const double length = FitSpacedNameStyle(style, {c.along, 50.0}, name);
        EXPECT_EQ(style.size, c.expectedSize) << c.mode << " " << c.along;
        EXPECT_DOUBLE_EQ(style.widthRatio, c.expectedWidth) << c.mode << " " << c.along;
        EXPECT_DOUBLE_EQ(length, name(style.size / kToPoints, style.widthRatio));
        EXPECT_LE(length, c.along);
    }
}

TEST(NameFit, CellsFollowTheGaps)
{
    // Row 2,2,50,100,50 at size 10: half a character inside each part, one
    // size between the parts.
    const NameGaps gaps{50.0, 100.0, 50.0};
    const std::vector<DPoint> part{{10, 12}, {10, 12}};
    const std::vector<DRect> cells = LayoutNameCells(part, part, gaps, 10.0, 100.0, false);
    const std::vector<DRect> expected{{0, 0, 10, 12}, {15, 0, 25, 12}, {35, 0, 45, 12}, {50, 0, 60, 12}, {60, 0, 60, 0}};
    EXPECT_EQ(cells, expected);
    // Vertical: the same run downwards; a given name alone starts at 0.
    const std::vector<DRect> down = LayoutNameCells({}, part, gaps, 10.0, 80.0, true);
    EXPECT_EQ(down, (std::vector<DRect>{{0, 0, 10, 12}, {0, 15, 10, 27}, {0, 25, 0, 25}}));
    // The name gap scales with the width percentage.
    EXPECT_EQ(LayoutNameCells(part, {}, gaps, 10.0, 80.0, false).back(), (DRect{33, 0, 33, 0}));
}

} // namespace
