// The geometry and editing rules of the line, figure, free curve and
// polyline: directions, painted areas, star vertices, the rounding handle,
// the pie clicks, flips, curve smoothing, stock shapes and property codes.
#include "framework/parts/EventDefine.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Builds a line by adding its start point and then moving handle 1 by the difference b − a; the
// tests read the result as a line from a to b, so Line({100, 0}, {0, 0}) points left and reports
// 180 degrees.
std::unique_ptr<CVxLineParts> Line(DPoint a, DPoint b)
{
    auto line = std::make_unique<CVxLineParts>();
    line->AddPoint(a.x, a.y);
    line->MoveHandle(nullptr, 1, b.x - a.x, b.y - a.y);
    return line;
}

// Clone(0) hands back ownership through a pointer to the base type; the static_cast to T holds
// only while the clone has the same dynamic type as part, as it does for the figure copies below.
template <class T>
std::unique_ptr<T> Copy(T& part)
{
    return std::unique_ptr<T>(static_cast<T*>(part.Clone(0).release()));
}

TEST(LineObject, DirectionAngleAndPaintedArea)
{
    // With a single point the line has no length and so no direction: the angle reads 0 and
    // turning it moves nothing.
    CVxLineParts zero;
    zero.AddPoint(10, 10);
    EXPECT_EQ(zero.GetAngle(), 0.0);
    zero.SetAngle(45);
    EXPECT_EQ(zero.GetStoredPoints()[0], (DPoint{10, 10})) << "a zero-length line stays where it is";

    EXPECT_DOUBLE_EQ(Line({100, 0}, {0, 0})->GetAngle(), 180.0);
    // Angles grow with y pointing down the page, so a line from (0, 100) up to (0, 0) reads 90
    // rather than 270.
    EXPECT_NEAR(Line({0, 100}, {0, 0})->GetAngle(), 90.0, 1e-9) << "bottom to top";
    const auto turned = Line({0, 0}, {100, 0});
    CVxLineParts& line = *turned;
    // The turn is about the midpoint (50, 0): the start goes to (50, 50) and the end to (50, −50),
    // again bottom to top, so the angle reads back as 90.
    line.SetAngle(90);
    EXPECT_NEAR(line.GetStoredPoints()[0].x, 50, 1e-9);
    EXPECT_NEAR(line.GetStoredPoints()[1].y, -50, 1e-9);
    EXPECT_NEAR(line.GetAngle(), 90, 1e-9);

    // Arrowheads at one end, length mode 0, width 2: 0.6 x 2 + 5.
    LINE_PARAM pen;
    pen.width = 2;
    ARROW_PARAM arrow;
    arrow.ends = arrowEnd;
    arrow.lengthMode = 0;
    const auto flatLine = Line({0, 0}, {100, 0});
    CVxLineParts& flat = *flatLine;
    flat.SetParam(propLine, &pen, 0);
    flat.SetParam(propArrow, &arrow, 0);
    Corners c;
    flat.GetExtentCorners(c, 0);
    // The line lies on y = 0, so the top of its extent sits the 6.2 of the arrowhead allowance
    // above it.
    EXPECT_DOUBLE_EQ(c[0].y, -6.2);
    // The second argument is a margin; 10 beats the 6.2 allowance, so the corner moves out to −10.
    flat.GetExtentCorners(c, 10);
    EXPECT_DOUBLE_EQ(c[0].y, -10) << "the larger of allowance and margin";

    // The view's defaults: codes 20, 30 and 50 taken, 10 and 40 declined.
    FILL_PARAM fill;
    FIGSHAPE_PARAM shape;
    EXPECT_EQ(flat.SetParam(propFill, &fill, 0), 0);
    EXPECT_EQ(flat.SetParam(propFigShape, &shape, 0), 0);
    EXPECT_EQ(flat.GetHandleCount(nullptr), 2);
    EXPECT_EQ(flat.IsStraightLine(), 1);
}

TEST(LineObject, LockedLineIgnoresEdits)
{
    const auto locked = Line({0, 0}, {100, 0});
    CVxLineParts& line = *locked;
    // Once locked, turning, dragging the end and rotating must all leave the points alone, which
    // the end still at (100, 0) shows.
    line.SetLocked(1);
    line.SetAngle(90);
    line.MoveHandle(nullptr, 1, 5, 5);
    line.Rotate(30, nullptr);
    EXPECT_EQ(line.GetStoredPoints()[1], (DPoint{100, 0}));
    int32_t index = -1;
    CVxEventDefine host;
    // A press exactly on the end handle finds no handle, so a locked line cannot be grabbed; index
    // is not checked.
    EXPECT_EQ(line.HitTestHandle(100, 0, index, &host), 0);
}

std::unique_ptr<CVxFigParts> Figure(int32_t kind, DRect box)
{
    auto fig = std::make_unique<CVxFigParts>();
    fig->SetKind(kind);
    fig->SetRectPoints(box);
    return fig;
}

TEST(FigureObject, StarVerticesStartAtTheTopAndRunClockwise)
{
    const auto starFig = Figure(figPolygon, {0, 0, 200, 200});
    CVxFigParts& star = *starFig;
    // Starting from the stock shape keeps the other shape values at their defaults; with value2 at
    // 1 the star has 10 vertices, tips and inner points alternating.
    FIGSHAPE_PARAM shape = DefaultFigShape();
    shape.value2 = 1;
    star.SetParam(propFigShape, &shape, 0);
    std::vector<DPoint> v = star.GetStarPoints({0, 0, 200, 200}, 0, {100, 100});
    ASSERT_EQ(v.size(), 10u);
    // The first tip is the top middle of the 200 × 200 box, 100 above the centre (100, 100).
    EXPECT_EQ(v[0], (DPoint{100, 0}));
    EXPECT_GT(v[2].x, 100) << "clockwise on the page";
    // v[1] is the first inner point; with an outer radius of 100, 38 % puts it 38 units from the
    // centre.
    EXPECT_NEAR(std::hypot(v[1].x - 100, v[1].y - 100), 38, 1.5) << "inner radius 38 %";

    // Mirrored top-bottom without a turn: it points down.
    star.FlipTopBottom();
    // The box stays as it was, but the first tip now lands on the bottom middle, (100, 200).
    v = star.GetStarPoints({0, 0, 200, 200}, 0, {100, 100});
    EXPECT_NEAR(v[0].x, 100, 1e-9);
    EXPECT_NEAR(v[0].y, 200, 1e-9);
    // Flipping a turned star top-bottom: 180 - angle, or 540 - angle.
    const auto turnedFig = Figure(figPolygon, {0, 0, 200, 200});
    CVxFigParts& turned = *turnedFig;
    // Flip with 0 mirrors top to bottom: 30 becomes 180 − 30 = 150.
    turned.SetAngle(30);
    turned.Flip(nullptr, 0);
    EXPECT_DOUBLE_EQ(turned.GetAngle(), 150);
    // For 200, 180 − 200 would be −20, so 540 − 200 = 340 keeps the angle within 0 to 360.
    turned.SetAngle(200);
    turned.Flip(nullptr, 0);
    EXPECT_DOUBLE_EQ(turned.GetAngle(), 340);
}

TEST(FigureObject, RoundingHandleStaysInTheBox)
{
    const auto rounded = Figure(figRoundRect, {0, 0, 200, 100});
    CVxFigParts& fig = *rounded;
    EXPECT_EQ(fig.GetShape().point1, (DPoint{0, 0})) << "a new figure has square corners";
    // Eight box handles plus the rounding handle, number 8, which sits on the top left corner (0,
    // 0) while there is no rounding.
    ASSERT_EQ(fig.GetHandleCount(nullptr), 9);
    EXPECT_EQ(fig.HasAdjustHandle(), 1);
    DPoint h;
    fig.GetHandlePoint(h, nullptr, 8);
    EXPECT_EQ(h, (DPoint{0, 0}));
    // Dragging that handle to the box centre (100, 50) gives the largest rounding, (100, 100).
    fig.MoveHandle(nullptr, 8, 100, 50); // to the centre: an ellipse
    EXPECT_EQ(fig.GetShape().point1, (DPoint{100, 100}));
    // Past the centre the value is held at (100, 100), and far beyond the top left at (0, 0): each
    // axis is clamped to 0..100.
    fig.MoveHandle(nullptr, 8, 500, 500);
    EXPECT_EQ(fig.GetShape().point1, (DPoint{100, 100}));
    fig.MoveHandle(nullptr, 8, -900, -900);
    EXPECT_EQ(fig.GetShape().point1, (DPoint{0, 0}));
    fig.SetAngle(30);
    EXPECT_EQ(fig.GetHandleCount(nullptr), 5) << "4 corners and the rounding handle when turned";
}

TEST(FigureObject, PieTakesASecondPressAndCanBeCancelled)
{
    const auto pieFig = Figure(figPie, {0, 0, 0, 0});
    CVxFigParts& pie = *pieFig;
    // The first press and the drag to (200, 100) lay out the box (0, 0, 200, 100), whose centre is
    // (100, 50).
    pie.AddPoint(0, 0);
    pie.MoveHandle(nullptr, 4, 200, 100);
    EXPECT_EQ(pie.InClickStage(0), 1) << "the box is done, the creation goes on";
    EXPECT_EQ(pie.InClickStage(1), 1);
    // The press at (200, 50) lies straight right of the centre, so point2 becomes the direction
    // (1, 0) scaled to 1000.
    pie.AddPoint(200, 50);
    EXPECT_EQ(pie.GetShape().point2, (DPoint{1000, 0}));
    EXPECT_EQ(pie.InClickStage(0), 0);
    // Handle −1 with (100, 0), straight above the centre, sets point3 to the upward direction (0,
    // −1000).
    pie.MoveHandle(nullptr, -1, 100, 0);
    EXPECT_EQ(pie.GetShape().point3, (DPoint{0, -1000}));
    EXPECT_EQ(pie.GetClickCount(), 0);

    const auto cancelledFig = Copy(pie);
    CVxFigParts& cancelled = *cancelledFig;
    // Removing the last point cancels the second stage: point2 returns to zero and the kind stays
    // a pie.
    cancelled.RemoveLastPoint(0);
    EXPECT_EQ(cancelled.GetShape().point2, (DPoint{}));
    EXPECT_EQ(cancelled.GetKind(), figPie);
    EXPECT_EQ(Figure(figEllipse, {0, 0, 10, 10})->InClickStage(0), 0);

    // Flipping an arc left-right swaps its ends and its arrowheads.
    const auto arcFig = Copy(pie);
    CVxFigParts& arc = *arcFig;
    // The copy keeps the pie's ends (1000, 0) and (0, −1000); as an arc it is open and carries
    // arrowheads.
    arc.SetKind(figArc);
    ARROW_PARAM arrow;
    arrow.ends = arrowStart;
    arc.SetParam(propArrow, &arrow, 0);
    // Flip with 1 mirrors left to right: x changes sign and the ends swap, so point2 is the
    // mirrored old point3 and point3 the mirrored old point2, and the arrowhead at the start moves
    // to the end with them.
    arc.Flip(nullptr, 1);
    EXPECT_EQ(arc.GetArrow().ends, arrowEnd);
    EXPECT_EQ(arc.GetShape().point2, (DPoint{-0.0, -1000}));
    EXPECT_EQ(arc.GetShape().point3, (DPoint{-1000, 0}));
    // Closing an arc turns it back into a pie.
    arc.ToggleClosed();
    EXPECT_EQ(arc.GetKind(), figPie);
}

TEST(FigureObject, PropertyCodes)
{
    CVxFigParts fig;
    int32_t value = 1;
    // The value passed in chooses what is asked: 1 is answered with 0x0080FF, 2 is declined with a
    // return of 0.
    EXPECT_EQ(fig.GetParam(propFillColor, &value, 0), 1);
    EXPECT_EQ(value, 0x0080FF);
    value = 2;
    EXPECT_EQ(fig.GetParam(propFillColor, &value, 0), 0);
    ARROW_PARAM arrow;
    FIGSHAPE_PARAM shape;
    EXPECT_EQ(fig.GetParam(propArrow, &arrow, 0), 0) << "set only";
    EXPECT_EQ(fig.GetParam(propFigShape, &shape, 0), 0);
    // The list maps 0x0080FF to 0x123456, and the fill's pattern colour shows the replaced value.
    const ColorReplaceList swap{{0x0080FF, 0x123456}};
    fig.SetParam(propColorReplace, &swap, 0);
    EXPECT_EQ(fig.GetFill().patternColor, 0x123456u);
}

std::vector<POINT> Square13()
{
    // Four straight sides as a closed chain of 13 points.
    std::vector<POINT> points;
    const POINT corners[5] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}, {0, 0}};
    // Each side adds its start anchor, an outgoing control on that anchor and an incoming control
    // on the next corner; controls on anchors make straight segments, and 4 × 3 + 1 = 13 points
    // put anchors at 0, 3, 6, 9 and 12.
    for (int i = 0; i < 4; ++i) {
        points.push_back(corners[i]);
        points.push_back(corners[i]);
        points.push_back(corners[i + 1]);
    }
    points.push_back(corners[4]);
    return points;
}

TEST(FreeCurve, StockShapesAndAnchors)
{
    CVxBezierParts closed;
    // Closed, point 12 is the closing copy of anchor 0, so the anchors run 0 to 3 and all 13
    // points stay.
    closed.SetFromStockShape(Square13(), 1);
    EXPECT_EQ(closed.GetLastAnchor(), 3);
    EXPECT_EQ(closed.GetPointCount(), 13u);
    EXPECT_EQ(closed.IsStockShape(), 1);
    CVxBezierParts open;
    // Open, the same points give five anchors, 0 to 4, and 5 × 3 + 1 = 16 points.
    open.SetFromStockShape(Square13(), 0);
    EXPECT_EQ(open.GetLastAnchor(), 4);
    EXPECT_EQ(open.GetPointCount(), 16u);

    // Moving anchor 0 of a closed curve moves the closing point with it.
    closed.MoveHandle(nullptr, 0, -10, -10);
    EXPECT_EQ(closed.GetStoredPoints()[12], (DPoint{-10, -10}));
    // Anchors run only to 3, so handle 7 changes nothing and point 0 keeps (−10, −10).
    closed.MoveHandle(nullptr, 7, 1, 1); // no such anchor
    EXPECT_EQ(closed.GetStoredPoints()[0], (DPoint{-10, -10}));

    // Created point by point: the same point twice adds one anchor.
    CVxBezierParts curve;
    curve.AddPoint(0, 0);
    curve.AddPoint(100, 0);
    // The repeated (100, 0) adds no third anchor: two anchors give 2 × 3 + 1 = 7 points.
    curve.AddPoint(100, 0);
    EXPECT_EQ(curve.GetLastAnchor(), 1);
    ASSERT_EQ(curve.GetPointCount(), 7u);
    const auto& p = curve.GetStoredPoints();
    EXPECT_EQ(p[1], p[0]) << "two anchors: straight segments";
    EXPECT_EQ(p[2], p[3]);
    // The anchor at (200, 100) makes anchor 1 an inner one, and the count grows by three to 10.
    curve.AddPoint(200, 100);
    ASSERT_EQ(curve.GetPointCount(), 10u);
    // The inner anchor's controls lie along the line between its neighbours.
    const auto& q = curve.GetStoredPoints();
    // q[2] − q[3] runs from anchor 1 to its incoming control; its cross product with (200, 100),
    // the step from anchor 0 to anchor 2, is 0 only when the two are parallel.
    const double crossBefore = (q[2].x - q[3].x) * 100 - (q[2].y - q[3].y) * 200;
    EXPECT_NEAR(crossBefore, 0, 1e-6);
    // Point 6 is anchor 2 and point 7 its outgoing control; point 8, the control before the
    // closing point, sits on anchor 0.
    EXPECT_EQ(q[7], q[6]) << "open: the closing segment is straight";
    EXPECT_EQ(q[8], q[0]);
}

TEST(FreeCurve, ScalingNeverMirrorsAndFlipsCarryTheGradient)
{
    CVxBezierParts curve;
    curve.SetFromStockShape(Square13(), 1);
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.gradientKind = 1;
    fill.gradientCenter = {20, 30};
    curve.SetParam(propFill, &fill, 0);
    // A factor of −1 about x = 300 would send (0, 0) to (600, 0); instead the order is kept, so
    // (0, 0) lands on (300, 0) and (300, 0) on (600, 0), filling 300..600.
    curve.Scale(nullptr, -1, 1, 300, 0);
    const DRect box = BoundingBox(curve.GetStoredPoints().data(), 13);
    EXPECT_EQ(box.left, 300);
    EXPECT_EQ(curve.GetStoredPoints()[0], (DPoint{300, 0})) << "the left point stays on the left";
    EXPECT_EQ(curve.GetStoredPoints()[3], (DPoint{600, 0}));
    // The centre is held in percent of the box: left to right 20 becomes 100 − 20 = 80, then top
    // to bottom 30 becomes 70.
    curve.Flip(nullptr, 1);
    EXPECT_EQ(curve.GetFill().gradientCenter, (DPoint{80, 30}));
    curve.Flip(nullptr, 0);
    EXPECT_EQ(curve.GetFill().gradientCenter, (DPoint{80, 70}));

    CVxPolyParts poly;
    poly.SetFromStockShape({{0, 0}, {100, 0}, {100, 100}, {0, 0}}, 0);
    fill.gradientKind = 0;
    fill.gradientAngle = 30;
    poly.SetParam(propFill, &fill, 0);
    // Left to right the angle becomes 180 − 30 = 150, top to bottom 360 − 150 = 210, and turning
    // by 90 gives 210 − 90 = 120.
    poly.Flip(nullptr, 1);
    EXPECT_DOUBLE_EQ(poly.GetFill().gradientAngle, 150);
    poly.Flip(nullptr, 0);
    EXPECT_DOUBLE_EQ(poly.GetFill().gradientAngle, 210);
    poly.Rotate(90, nullptr);
    EXPECT_DOUBLE_EQ(poly.GetFill().gradientAngle, 120);
}

TEST(Polyline, StockShapesStrokesAndArrowheadsOfOpenOnes)
{
    CVxPolyParts polygon;
    // With the closed flag the repeated first point is dropped, leaving 4.
    polygon.SetFromStockShape({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 1);
    EXPECT_EQ(polygon.GetPointCount(), 4u);
    LINE_PARAM pen;
    pen.width = 10;
    ARROW_PARAM arrow;
    arrow.ends = arrowBoth;
    polygon.SetParam(propLine, &pen, 0);
    polygon.SetParam(propArrow, &arrow, 0);
    Corners c;
    // Closed, the extent reaches 6 left of x = 0 under the 10-wide pen, though arrowheads are set
    // at both ends.
    polygon.GetExtentCorners(c, 0);
    EXPECT_DOUBLE_EQ(c[0].x, -6) << "closed: no arrowheads";
    polygon.ToggleClosed();
    polygon.GetExtentCorners(c, 0);
    EXPECT_DOUBLE_EQ(c[0].x, -6 - 20) << "open again: arrowheads of twice the width";

    CVxPolyParts stroke;
    stroke.SetFreehand(1);
    EXPECT_EQ(stroke.AddsPointsOnMove(), 1);
    EXPECT_EQ(stroke.DrawsOwnFeedback(), 0);
    // Only with kGroupedStroke set does the stroke draw its own feedback.
    stroke.SetStrokeId(3 | CVxPolyParts::kGroupedStroke);
    EXPECT_EQ(stroke.DrawsOwnFeedback(), 1);
    EXPECT_EQ(stroke.SelectAfterCreate(), 0);
    const std::unique_ptr<CVxParts> copy = stroke.Clone(0);
    EXPECT_EQ(static_cast<CVxPolyParts&>(*copy).GetStrokeId(), 3 | CVxPolyParts::kGroupedStroke);
    stroke.AddPoint(1, 1);
    stroke.AddPoint(2, 2);
    // RemoveLastPoint(1) on a stroke of two points leaves none.
    stroke.RemoveLastPoint(1);
    EXPECT_EQ(stroke.GetPointCount(), 0u);
}

} // namespace

#include "framework/parts/PartsPage.h"
#include "shapes/ShapeTools.h"
#include "framework/parts/GroupParts.h"

namespace {

TEST(ShapeTools, TemplatesTakeTheDefaultsTheyKnow)
{
    // Width, fill mode, shape value1 and transparency each differ from the stock values, so every
    // template can be checked for taking them.
    FigureDefaults defaults;
    defaults.line.width = 7;
    defaults.fill.mode = fillSolid;
    defaults.shape = DefaultFigShape();
    defaults.shape.value1 = 8;
    defaults.effect.transparency = 20;
    struct Case {
        int32_t tool;
        int32_t figureKind; // -1: not a figure
    };
    for (const Case& c : {Case{toolRoundRect, figRoundRect}, Case{toolEllipse, figEllipse}, Case{toolPie, figPie},
                          Case{toolPolygon, figPolygon}}) {
        const std::unique_ptr<CVxParts> part = MakeShapeTemplate(c.tool, defaults, 0);
        const auto* fig = dynamic_cast<const CVxFigParts*>(part.get());
        ASSERT_NE(fig, nullptr) << c.tool;
        EXPECT_EQ(fig->GetKind(), c.figureKind);
        EXPECT_EQ(fig->GetShape().value1, 8);
        EXPECT_EQ(fig->GetLine().width, 7);
        EXPECT_EQ(fig->GetBlockEffect().transparency, 20);
    }
    const std::unique_ptr<CVxParts> line = MakeShapeTemplate(toolLine, defaults, 0);
    EXPECT_EQ(static_cast<CVxLineParts&>(*line).GetLine().width, 7);
    // The pen stroke template takes its id from the third argument, 4, is freehand and keeps the
    // solid fill of the defaults.
    const std::unique_ptr<CVxParts> stroke = MakeShapeTemplate(toolPenStroke, defaults, 4);
    auto& pen = static_cast<CVxPolyParts&>(*stroke);
    EXPECT_EQ(pen.GetFreehand(), 1);
    EXPECT_EQ(pen.GetStrokeId(), 4u);
    EXPECT_EQ(pen.GetFill().mode, fillSolid);
    EXPECT_EQ(MakeShapeTemplate(6, defaults, 0), nullptr);
}

TEST(ShapeTools, StrokeIdsContinueOrTakeTheSmallestFreeOne)
{
    CVxPartsPage card;
    EXPECT_EQ(ChooseStrokeId(card), 1u);
    auto* grouped = new CVxPolyParts;
    grouped->SetStrokeId(1 | CVxPolyParts::kGroupedStroke);
    card.AddPart(grouped);
    auto* other = new CVxPolyParts;
    other->SetStrokeId(2 | CVxPolyParts::kGroupedStroke);
    card.AddPart(other);
    // Ids 1 and 2 both belong to grouped strokes, so the smallest free id is 3.
    EXPECT_EQ(ChooseStrokeId(card), 3u) << "ids of grouped strokes stay taken";
    auto* drawing = new CVxPolyParts;
    drawing->SetStrokeId(9);
    card.AddPart(drawing);
    // Id 9 without the grouped bit marks a stroke still being drawn, and its id wins over the
    // smallest free one.
    EXPECT_EQ(ChooseStrokeId(card), 9u) << "the strokes being drawn go on with their id";
}

} // namespace

namespace {
TEST(ShapeTools, OpenStrokesBecomeOneGroupWithGroupedIds)
{
    CVxPartsPage card;
    EXPECT_EQ(GroupOpenStrokes(card), nullptr);
    auto* done = new CVxPolyParts;
    done->SetStrokeId(1 | CVxPolyParts::kGroupedStroke);
    card.AddPart(done);
    auto* plain = new CVxPolyParts; // an ordinary polyline: id 0
    card.AddPart(plain);
    std::vector<CVxPolyParts*> strokes;
    for (int i = 0; i < 3; ++i) {
        auto* stroke = new CVxPolyParts;
        stroke->AddPoint(10.0 * i, 0);
        stroke->AddPoint(10.0 * i + 5, 5);
        // Id 2 without the grouped bit makes these three the open strokes; the grouped stroke and
        // the id-0 polyline are not.
        stroke->SetStrokeId(2);
        card.AddPart(stroke);
        strokes.push_back(stroke);
    }
    // The plain polyline is selected to show that grouping clears the selection.
    card.Select(plain, 0);
    const std::unique_ptr<CVxGroupParts> group = GroupOpenStrokes(card);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildren().size(), 3u);
    // Bottom first, as drawn.
    for (std::size_t i = 0; i < 3; ++i) {
        // The children are the very strokes added, in the order they were added, each now carrying
        // the grouped bit.
        EXPECT_EQ(group->GetChildren()[i].get(), strokes[i]);
        EXPECT_EQ(strokes[i]->GetStrokeId(), 2u | CVxPolyParts::kGroupedStroke);
    }
    EXPECT_EQ(card.GetPartCount(), 2); // the grouped stroke and the plain polyline stay
    EXPECT_TRUE(card.GetSelection().empty());
    EXPECT_EQ(GroupOpenStrokes(card), nullptr); // nothing open any more
}
} // namespace
