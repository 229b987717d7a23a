/*
 * Tests the line page's rules without widgets. Fields builds a LinePageFields from the default
 * blocks and overrides its texts. line_page::Gather clamps those texts in place while it writes
 * LINE_PARAM and ARROW_PARAM. line_page::Enabling picks which control groups are on for a kind
 * mask, a current selection and an open path. MillimetreText formats a stored
 * tenth-of-a-millimetre value. Each test builds its own fields, so no state passes from one test
 * to the next.
 */
#include "app/panes/figure/LinePageFields.h"

#include <gtest/gtest.h>

namespace {
using namespace figure_blocks;

// Starts from what the page loads for Defaults(), so every field not named here has its loaded
// value. headKind is fixed at 1, and the first test checks that it comes back as arrow.kind.
LinePageFields Fields(const char* width, int32_t ends, const char* angle, const char* length)
{
    LinePageFields fields = line_page::FromBlocks(Defaults());
    fields.widthText = QString::fromUtf8(width);
    fields.ends = ends;
    fields.angleText = QString::fromUtf8(angle);
    fields.lengthText = QString::fromUtf8(length);
    fields.headKind = 1;
    return fields;
}

TEST(LinePageFields, TextsAreLimitedAndStoredInTenthsOfAMillimetre)
{
    // Each row holds the typed texts, the texts Gather writes back, and the stored values. Width
    // and length are stored at ten times the millimetre text, so "1.5" becomes 15.0. The rows cap
    // both at "10.0" and floor them at "0", and hold the angle between 1 and 80. An angle of 45
    // gives preset 2; the other angles give preset 4.
    const struct {
        const char* width;
        const char* angle;
        const char* length;
        const char* shownWidth;
        const char* shownAngle;
        const char* shownLength;
        double storedWidth;
        int32_t preset;
        int32_t angleValue;
        double storedLength;
    } cases[] = {
        {"2", "45", "1.5", "2.0", "45", "1.5", 20.0, 2, 45, 15.0},
        {"12", "44", "25", "10.0", "44", "10.0", 100.0, 4, 44, 100.0},
        {"-3", "0", "-1", "0", "1", "0", 0.0, 4, 1, 0.0},
        {"0.35", "90", "3", "0.3", "80", "3.0", 3.0, 4, 80, 30.0},
    };
    for (const auto& c : cases) {
        LinePageFields fields = Fields(c.width, arrowBoth, c.angle, c.length);
        LINE_PARAM line;
        ARROW_PARAM arrow;
        // Gather rewrites the texts of fields as well as filling line and arrow, so the shown
        // texts are read after the call.
        line_page::Gather(fields, line, arrow);
        EXPECT_EQ(fields.widthText.toStdString(), c.shownWidth) << c.width;
        EXPECT_EQ(fields.angleText.toStdString(), c.shownAngle) << c.angle;
        EXPECT_EQ(fields.lengthText.toStdString(), c.shownLength) << c.length;
        EXPECT_NEAR(line.width, c.storedWidth, 1e-9) << c.width;
        EXPECT_EQ(arrow.anglePreset, c.preset) << c.angle;
        EXPECT_EQ(arrow.customAngle, c.angleValue) << c.angle;
        EXPECT_NEAR(arrow.customLength, c.storedLength, 1e-9) << c.length;
        EXPECT_EQ(arrow.kind, 1);
    }
}

TEST(LinePageFields, NoStyleKeepsWidthAndColourAndNoEndsKeepsTheHead)
{
    // The angle "99" is out of range, and both the width text and the colour differ from line. The
    // checks below therefore show that style 0 leaves line's width and colour alone, and that
    // arrowNoEnds leaves arrow.kind and the angle text as they were.
    LinePageFields fields = Fields("3", arrowNoEnds, "99", "9");
    fields.style = 0;
    fields.colour = 0x0000FF;
    LINE_PARAM line{lineSolid, 7.0, 0x00FF00};
    ARROW_PARAM arrow;
    arrow.kind = arrowCircle;
    line_page::Gather(fields, line, arrow);
    EXPECT_EQ(line.style, 0);
    EXPECT_EQ(line.width, 7.0);
    EXPECT_EQ(line.color, 0x00FF00u);
    EXPECT_EQ(arrow.ends, arrowNoEnds);
    EXPECT_EQ(arrow.kind, arrowCircle);
    EXPECT_EQ(fields.angleText.toStdString(), "99"); // not limited without ends
}

TEST(LinePageFields, ControlsEnabledByTheEditedKind)
{
    // The expected values are in LinePageEnabling order: style, colourAndWidth, arrowChoices,
    // arrowSizes. With nothing selected all four are on. A selected line with ends 0 loses only
    // arrowSizes. Rectangles, ellipses, closed polylines and closed curves lose both arrow groups,
    // and the freehand mask turns everything off.
    const struct {
        int32_t mask;
        bool hasCurrent;
        bool openPath;
        int32_t style;
        int32_t ends;
        LinePageEnabling expected;
    } cases[] = {
        {kMaskLine, false, false, 1, 0, {true, true, true, true}},      // nothing selected
        {kMaskLine, true, false, 1, 0, {true, true, true, false}},      // a line without ends
        {kMaskLine, true, false, 0, 3, {true, false, true, true}},      // no line style
        {MaskOfKind(0), true, false, 1, 3, {true, true, false, false}}, // rectangle
        {MaskOfKind(3), true, false, 1, 3, {true, true, false, false}}, // ellipse
        {kMaskArc, true, false, 1, 3, {true, true, true, true}},        // arc
        {kMaskPolyline, true, true, 1, 3, {true, true, true, true}},    // open polyline
        {kMaskPolyline, true, false, 1, 3, {true, true, false, false}}, // closed polyline
        {kMaskCurve, true, false, 1, 3, {true, true, false, false}},    // closed curve
        {kMaskFreehand, false, false, 1, 3, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        LinePageFields fields;
        fields.kindMask = c.mask;
        fields.style = c.style;
        fields.ends = c.ends;
        const LinePageEnabling got = line_page::Enabling(fields, c.hasCurrent, c.openPath);
        EXPECT_EQ(got.style, c.expected.style) << c.mask;
        EXPECT_EQ(got.colourAndWidth, c.expected.colourAndWidth) << c.mask;
        EXPECT_EQ(got.arrowChoices, c.expected.arrowChoices) << c.mask;
        EXPECT_EQ(got.arrowSizes, c.expected.arrowSizes) << c.mask;
    }
}

TEST(LinePageFields, WidthTexts)
{
    // Zero is written with no decimal. Other values are shown in millimetres with one decimal, so
    // 15.0 gives "1.5".
    EXPECT_EQ(line_page::MillimetreText(0.0).toStdString(), "0");
    EXPECT_EQ(line_page::MillimetreText(15.0).toStdString(), "1.5");
    LinePageFields fields = line_page::FromBlocks(Defaults());
    EXPECT_EQ(fields.lengthText.toStdString(), "1.0");
    EXPECT_EQ(fields.angleText.toStdString(), "30");
}

} // namespace
