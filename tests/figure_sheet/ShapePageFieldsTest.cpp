/*
 * Tests the shape page's rules without widgets. shape_page::Gather clamps the rounding, vertex and
 * ratio texts into a FIGSHAPE_PARAM and sets the closed and fan flags. ToggledClosed steps the
 * three-state closed check box. PolygonPoints and RoundingCorner build preview geometry inside a
 * frame from the same fields. Texts out of range give an empty polygon or an invalid size.
 */
#include "app/panes/figure/ShapePageFields.h"
#include "shapes/FigParts.h"

#include <gtest/gtest.h>

namespace {

// Sets only the texts and the star choice; each case sets closed and fanChoice itself before
// calling Gather.
ShapePageFields Fields(const char* x, const char* y, int32_t star, const char* vertices, const char* ratio)
{
    ShapePageFields fields;
    fields.roundingX = QString::fromUtf8(x);
    fields.roundingY = QString::fromUtf8(y);
    fields.starChoice = star;
    fields.vertexText = QString::fromUtf8(vertices);
    fields.ratioText = QString::fromUtf8(ratio);
    return fields;
}

TEST(ShapePageFields, TextsAreLimitedAndEmptyOnesKeepTheirValues)
{
    // Vertices are held to 3..60, and the rounding X of -5 becomes 0. The ratio is held to 0..100
    // only when the star choice is 1. A choice of 0 leaves the ratio text as typed and keeps the
    // default block's 38.0. Empty texts with choice -1 keep the default 5 vertices.
    const struct {
        ShapePageFields fields;
        const char* shownVertices;
        const char* shownRatio;
        int32_t vertices;
        int32_t star;
        double ratio;
        double roundingX;
    } cases[] = {
        {Fields("-5", "120", 1, "2", "150"), "3", "100", 3, 1, 100.0, 0.0},
        {Fields("30", "40", 1, "61", "-1"), "60", "0", 60, 1, 0.0, 30.0},
        // A polygon leaves the ratio text and value alone.
        {Fields("30", "40", 0, "7", "150"), "7", "150", 7, 0, 38.0, 30.0},
        // No values: the block keeps its own.
        {Fields("", "", -1, "", ""), "", "", 5, 0, 38.0, 0.0},
    };
    // Each case is taken by value because Gather rewrites the texts of the fields it is given.
    for (auto c : cases) {
        SCOPED_TRACE(c.fields.vertexText.toStdString());
        FIGSHAPE_PARAM shape = DefaultFigShape();
        shape.point2 = {500, 0};
        int32_t closed = 1, fan = 0;
        // A closed value of 2 is the undecided state, so closed must stay 1. fanChoice 2 is
        // written to fan as it stands.
        c.fields.closed = 2;
        c.fields.fanChoice = 2;
        shape_page::Gather(c.fields, shape, closed, fan);
        EXPECT_EQ(c.fields.vertexText.toStdString(), c.shownVertices);
        EXPECT_EQ(c.fields.ratioText.toStdString(), c.shownRatio);
        EXPECT_EQ(shape.value1, c.vertices);
        EXPECT_EQ(shape.value2, c.star);
        EXPECT_EQ(shape.ratio, c.ratio);
        EXPECT_EQ(shape.point1.x, c.roundingX);
        EXPECT_EQ(shape.point2.x, 500) << "the arc directions are not touched";
        EXPECT_EQ(closed, 1) << "an undecided check box keeps the flag";
        EXPECT_EQ(fan, 2);
    }
}

TEST(ShapePageFields, TheClosedCheckBoxLeavesTheUndecidedStateUnchecked)
{
    // From 0 a click checks the box; from both 1 and the undecided 2 it goes to 0, so a click
    // never produces the undecided state.
    EXPECT_EQ(shape_page::ToggledClosed(0), 1);
    EXPECT_EQ(shape_page::ToggledClosed(1), 0);
    EXPECT_EQ(shape_page::ToggledClosed(2), 0);
}

TEST(ShapePageFields, PreviewPoints)
{
    // The frame is 100 x 60 at (10,10), so its centre is (60,40), its top (60,10) and its bottom
    // (60,70). With ratio 50 the inner bottom point is half of the 30 vertical radius below the
    // centre, 40 + 15 = 55.
    const QRect frame(10, 10, 100, 60);
    // A star of five: ten points from the top clockwise, the even ones on
    // the outer ellipse.
    const QPolygon star = shape_page::PolygonPoints(Fields("0", "0", 1, "5", "50"), frame);
    ASSERT_EQ(star.size(), 10);
    EXPECT_EQ(star[0], QPoint(60, 10));
    EXPECT_EQ(star[5], QPoint(60, 55)) << "the inner point at the bottom, half way";
    EXPECT_GT(star[1].x(), 60) << "clockwise";
    // Four vertices with no star fall on the midpoints of the frame's edges, starting at the top
    // and going clockwise.
    EXPECT_EQ(shape_page::PolygonPoints(Fields("0", "0", 0, "4", ""), frame),
              QPolygon({QPoint(60, 10), QPoint(110, 40), QPoint(60, 70), QPoint(10, 40)}));
    // Vertex counts outside 3..60, an empty count, a ratio above 100 and star choice -1 all give
    // no points.
    for (const char* vertices : {"2", "61", ""})
        EXPECT_TRUE(shape_page::PolygonPoints(Fields("0", "0", 0, vertices, ""), frame).isEmpty()) << vertices;
    EXPECT_TRUE(shape_page::PolygonPoints(Fields("0", "0", 1, "5", "101"), frame).isEmpty());
    EXPECT_TRUE(shape_page::PolygonPoints(Fields("0", "0", -1, "5", ""), frame).isEmpty());

    // Rounding is a percentage of the frame's width and height: 50% of 100 is 50 and 25% of 60 is
    // 15. A value above 100 gives an invalid size.
    EXPECT_EQ(shape_page::RoundingCorner(Fields("50", "25", 0, "5", ""), frame), QSize(50, 15));
    EXPECT_FALSE(shape_page::RoundingCorner(Fields("101", "25", 0, "5", ""), frame).isValid());
}

} // namespace
