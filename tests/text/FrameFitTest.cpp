// Fitting a frame's text into its box, with a fake measurer whose
// characters are all as wide as the size (a fixed-width face).
#include "text/FrameFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The longest line of `chars` characters of width size × width / 100, with
// the spacing after every character but the last.
LongestLineMeasure FixedWidth(int chars, int* calls = nullptr)
{
    return [chars, calls](double size, double width, double spacing) {
        if (calls)
            ++*calls;
        const double w = size * width / 100.0;
        return chars * w + (chars - 1) * w * spacing / 100.0;
    };
}

FRAME_TEXT_STYLE Style(uint16_t mode, int16_t size, int16_t charSpacing, int16_t lineSpacing)
{
    FRAME_TEXT_STYLE style;
    style.sizeMode = mode;
    style.size = size;
    style.charSpacing = charSpacing;
    style.lineSpacing = lineSpacing;
    return style;
}

struct FitCase {
    const char* name;
    uint16_t mode;
    int16_t size;
    int16_t charSpacing;
    int16_t lineSpacing;
    double along;
    double across;
    int lines;
    int chars;
    int16_t wantSize;
    double wantWidth;
    int16_t wantSpacing;
};

class FitTextTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTextTable, SizeWidthAndSpacing)
{
    const FitCase& c = GetParam();
    FRAME_TEXT_STYLE style = Style(c.mode, c.size, c.charSpacing, c.lineSpacing);
    double working = -1;
    FitTextStyle(style, working, {c.along, c.across, c.lines, 254.0}, FixedWidth(c.chars));
    EXPECT_EQ(style.size, c.wantSize);
    EXPECT_DOUBLE_EQ(style.widthRatio, c.wantWidth);
    EXPECT_EQ(style.charSpacing, c.wantSpacing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTextTable,
    ::testing::Values(
        // Three lines, line spacing 10, 100 units across: 31.2 units = 88.
        FitCase{"automatic_three_lines", 0, 140, 0, 10, 1000, 100, 3, 4, 88, 100.0, 0},
        // A short line grows to fill the box across; the width stays.
        FitCase{"automatic_short_line", 0, 140, 0, 10, 1000, 60, 1, 3, int16_t(std::trunc(60 * 720 / 254.0)), 100.0,
                0},
        // A long line shrinks the size, whole units, the width stays 100.
        FitCase{"automatic_long_line", 0, 140, 0, 0, 300, 100, 1, 10, 85, 100.0, 0},
        // Fit to the frame: half as long gets 0.1 below 200, twice as long
        // 0.1 below 50.
        FitCase{"frame_half", 1, 140, 0, 0, 400, 40, 1, 5, int16_t(std::trunc(40 * 720 / 254.0)), 199.9, 0},
        FitCase{"frame_double", 1, 140, 0, 0, 400, 40, 1, 20, int16_t(std::trunc(40 * 720 / 254.0)), 49.9, 0},
        // A given size that fits keeps size, width and spacing.
        FitCase{"given_fits", 2, 140, 10, 10, 1000, 100, 1, 5, 140, 100.0, 10},
        // Spacing alone makes it fit: 14 pt = 49.3 units, ten characters,
        // L0 = 493, L = 581.74, A = 550: trunc(57 * 20 / 88.74) = 12.
        FitCase{"given_spacing_only", 2, 140, 20, 0, 550, 100, 1, 10, 140, 100.0, 12},
        // Too long even without spacing (L0 = 493): the spacing drops to 0,
        // the width takes the proportion of the length measured with
        // spacing (400 / 581.74: 68.7), goes down a tenth at the stored
        // size (49.39 units), and the spacing then climbs back while the
        // line stays short of the box: 338.8 + 3.05 c < 400 up to c = 20.
        FitCase{"given_width_shrinks", 2, 140, 20, 0, 400, 100, 1, 10, 140, 68.6, 20},
        // Too big across: the size becomes the across size (40), then
        // shrinks in proportion to the line (10 × 40 = 400 > 300).
        FitCase{"given_too_big", 2, 140, 0, 0, 300, 40, 1, 10, int16_t(std::trunc(30 * 720 / 254.0)), 99.9, 0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitText, FitToFrameKeepsWorkingSpacing)
{
    FRAME_TEXT_STYLE style = Style(1, 140, 30, 0);
    double working = 0;
    FitTextStyle(style, working, {400, 40, 1, 254.0}, FixedWidth(5));
    EXPECT_EQ(working, 30);
    EXPECT_EQ(style.charSpacing, 30);
}

TEST(FitText, WidthNeverBelowOnePercent)
{
    FRAME_TEXT_STYLE style = Style(1, 140, 0, 0);
    double working = 0;
    FitTextStyle(style, working, {1, 40, 1, 254.0}, FixedWidth(2000));
    EXPECT_DOUBLE_EQ(style.widthRatio, 1.0);
}

TEST(FitText, FitToFrameSearchMeasuresFewTimes)
{
    // A length that is not proportional to the width: the first guess (500)
    // is 400 whole steps short of 900, the walk in tenths ends at 899.9.
    FRAME_TEXT_STYLE style = Style(1, 140, 0, 0);
    double working = 0;
    int calls = 0;
    FitTextStyle(style, working, {1000, 10, 1, 254.0}, [&](double, double width, double) {
        ++calls;
        return 100.0 + width;
    });
    EXPECT_DOUBLE_EQ(style.widthRatio, 899.9);
    EXPECT_LT(calls, 60);
}

TEST(FitText, AutomaticShrinkMeasuresFewTimesWhateverTheStoredSizes)
{
    // Every character one unit wide at every size, as in a face without the
    // glyphs: 600 characters never fit 599 units, so the size goes down to
    // one unit, thousands of whole units below the first guess (tens of
    // millions with a stored resolution of a million units per inch).
    struct Case {
        double across;
        double unitsPerInch;
        int16_t wantSize;
    };
    for (const Case& c : {Case{10000, 254.0, 2}, Case{4e7, 1e6, 0}}) {
        FRAME_TEXT_STYLE style = Style(0, 140, 0, 0);
        double working = 0;
        int calls = 0;
        FitTextStyle(style, working, {599, c.across, 1, c.unitsPerInch}, [&](double, double, double) {
            ++calls;
            return 600.0;
        });
        EXPECT_EQ(style.size, c.wantSize) << c.across;
        EXPECT_LT(calls, 100) << c.across;
    }
}

TEST(FitText, TextOfNoLengthGetsAWidthWithinTheRange)
{
    FRAME_TEXT_STYLE style = Style(1, 140, 0, 0);
    double working = 0;
    FitTextStyle(style, working, {599, 200, 1, 254.0}, [](double, double, double) { return 0.0; });
    EXPECT_GE(style.widthRatio, 1.0);
    EXPECT_LE(style.widthRatio, 10000.0);
}

TEST(FirstStepWhere, AWalkAsLongAsAnIntHoldsEndsAtItsLastStep)
{
    const int32_t most = std::numeric_limits<int32_t>::max();
    EXPECT_DOUBLE_EQ(FirstStepWhere(0.0, 1.0, most, [](double) { return true; }), double(most));
}

TEST(FirstStepWhere, SameAsTheWalk)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const double start = std::uniform_real_distribution<double>(1, 200)(random);
        const double step = round % 2 ? 0.1 : -1.0;
        const int maxSteps = std::uniform_int_distribution<int>(0, 3000)(random);
        const double edge = start + step * std::uniform_int_distribution<int>(-5, 3100)(random);
        auto keepGoing = [&](double x) { return step > 0 ? x < edge : x > edge; };
        int k = 0;
        while (k < maxSteps && keepGoing(start + k * step))
            ++k;
        EXPECT_DOUBLE_EQ(FirstStepWhere(start, step, maxSteps, keepGoing), start + k * step)
            << start << " " << step << " " << maxSteps << " " << edge;
    }
}

} // namespace
