// The gradient dialogs' rules: rows per kind and their mapping into the
// block, the stop bar's geometry, colours, drags, spreading and copying, and
// the preview fill.
#include "framework/dc/VxFDC.h"
#include "framework/params/GradientFill.h"
#include "platform/gdi/GdiDC.h"
#include "app/ui/GradientRules.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace gradient_rules;

namespace {

// Checks gradient_rules on GRADIENT_PARAM blocks built by two helpers: TwoStops sets the colours
// of stops 0 and 1, and Bar lays a strip and band at a chosen x. The row tests go from kind to row
// list, then through WriteRow, ReadRow and TypeRow on the packed detail words, then
// ResetExceptStops. The StopBar tests load a block, then add, drag, drop, spread and delete stops
// and copy them back with CopyStopsTo; each call works on the selection the previous one left. The
// fill tests turn a block into a FILL_PARAM and draw it through CVxFDC onto a QImage to check
// pixel colours.
GRADIENT_PARAM TwoStops(COLORREF from, COLORREF to)
{
    // Only the colours are set, so kind, angle, centre and stop count keep their defaults; the
    // linear fill test relies on the default kind.
    GRADIENT_PARAM g;
    g.stopColors[0] = from;
    g.stopColors[1] = to;
    return g;
}

// A bar whose strip and band run from x = left to x = left + width.
BarGeometry Bar(int32_t left, int32_t width)
{
    BarGeometry bar;
    // The strip is 10 high and the band 30, so the hit tests' y of 5 lies in both, and a marker's
    // tip sits at the strip's bottom, y 10.
    bar.strip = RECT{left, 0, left + width, 10};
    bar.all = RECT{left, 0, left + width, 30};
    return bar;
}

} // namespace

TEST(GradientRows, RowsAndCheckBoxFollowTheKind)
{
    // Each case gives a kind, its rows in order, and whether the sharp check box shows.
    struct Case { int32_t kind; std::vector<RowKind> rows; bool sharp; };
    // Kind 77 is unknown and falls back to the three positional rows, as kinds 0 and 3 do.
    const Case cases[] = {
        {0, {rowHorizontal, rowVertical, rowRotation}, false},
        {3, {rowHorizontal, rowVertical, rowRotation}, false},
        {4, {rowAmount, rowProportion}, false},
        {5, {rowHorizontal, rowVertical, rowRotation, rowZoom}, true},
        {6, {rowHorizontal, rowVertical, rowRotation, rowZoom, rowAspect}, false},
        {9, {rowHorizontal, rowVertical, rowRotation, rowZoom, rowReverse}, true},
        {10, {rowHorizontal, rowVertical, rowRotation, rowZoom}, false},
        {11, {rowHorizontal, rowVertical, rowRotation, rowZoom, rowRadial}, true},
        {12, {rowHorizontal, rowVertical, rowRotation, rowZoom, rowAspect}, true},
        {13, {rowHorizontal, rowVertical, rowRotation, rowZoom, rowChange}, false},
        {77, {rowHorizontal, rowVertical, rowRotation}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowsOfKind(c.kind), c.rows) << c.kind;
        EXPECT_EQ(HasSharpBox(c.kind), c.sharp) << c.kind;
    }
}

TEST(GradientRows, ValuesMapIntoTheWordsOfTheBlock)
{
    // word1High is the upper 16 bits of detailWord1, word2Low the lower 16 bits of detailWord2,
    // and maximum the top of the row's slider range.
    struct Case { int32_t kind; RowKind row; int32_t value; int32_t word1High; int32_t word2Low; int32_t maximum; };
    // For example, kind 5 zoom 30 stores 100 - 30 = 70 in word 1's high half; kind 12 aspect 7
    // stores 70 with a slider maximum of 10; kind 11 radial 4 stores 20 with a maximum of 20.
    const Case cases[] = {
        {5, rowZoom, 30, 70, 0, 100},        // proportion word = 100 - zoom
        {4, rowAmount, 40, 0, 40, 100},      // amount word
        {4, rowProportion, 25, 25, 0, 100},  // proportion word
        {6, rowAspect, 35, 0, 35, 100},
        {12, rowAspect, 7, 0, 70, 10},       // ten times the slider
        {9, rowReverse, 3, 0, 30, 10},
        {11, rowRadial, 4, 0, 20, 20},       // five times the slider
        {13, rowChange, 55, 0, 55, 100},
    };
    for (const Case& c : cases) {
        GRADIENT_PARAM g;
        g.kind = c.kind;
        // Bits outside each written field are preset, so the checks below show that WriteRow masks
        // its field and leaves bit 0 of word 1 and the high half of word 2 alone.
        g.detailWord1 = 1;             // the sharp flag stays
        g.detailWord2 = 0x00090000;    // detail word 3 stays
        WriteRow(g, c.row, c.value);
        EXPECT_EQ(uint32_t(g.detailWord1) >> 16, uint32_t(c.word1High)) << c.kind << " " << c.row;
        EXPECT_EQ(g.detailWord2 & 0xFFFF, c.word2Low) << c.kind << " " << c.row;
        EXPECT_EQ(g.detailWord1 & 1, 1);
        EXPECT_EQ(g.detailWord2 >> 16, 9);
        // ReadRow must undo the mapping, so a stored 70 for zoom reads back as 30.
        EXPECT_EQ(ReadRow(g, c.row), c.value) << c.kind << " " << c.row;
        EXPECT_EQ(RangeOf(c.row, c.kind).maximum, c.maximum) << c.kind << " " << c.row;
    }
}

TEST(GradientRows, TypedValuesOutsideTheRangeChangeNothing)
{
    GRADIENT_PARAM g;
    g.center = {12.7, 0};
    EXPECT_EQ(ReadRow(g, rowHorizontal), 12); // truncated for display
    struct Case { const char* text; bool stored; double centre; };
    // The cases run in order on one block, so a refused text leaves the previous centre: "101"
    // keeps 12.7, "-1" keeps 100, "abc" stores 0 and "50x" stores its leading 50.
    const Case cases[] = {{"101", false, 12.7}, {"100", true, 100}, {"-1", false, 100}, {"abc", true, 0}, {"50x", true, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(TypeRow(g, rowHorizontal, c.text), c.stored) << c.text;
        EXPECT_EQ(g.center.x, c.centre) << c.text;
    }
    // Rotation accepts 0 to 360 inclusive, so 361 is refused and 360 is kept as typed.
    EXPECT_FALSE(TypeRow(g, rowRotation, "361"));
    EXPECT_TRUE(TypeRow(g, rowRotation, "360"));
    EXPECT_EQ(g.angle, 360);
}

TEST(GradientRows, ResetRestoresEverythingButTheStops)
{
    GRADIENT_PARAM saved;
    saved.kind = 5;
    saved.angle = 30;
    saved.center = {40, 60};
    saved.detailWord1 = 0x00140001;
    saved.detailWord2 = 0x00030007;
    saved.detailHalfWord = 5;
    // g starts as a copy of saved; the angle, centre and detail words are then scrambled and the
    // stops changed, so only the stops should survive the reset.
    GRADIENT_PARAM g = saved;
    g.angle = 90;
    g.center = {1, 2};
    g.detailWord1 = 0;
    g.detailWord2 = 0;
    g.detailHalfWord = 0;
    g.stopCount = 3;
    g.stopPositions[1] = 40;
    g.stopColors[1] = 0x123456;
    ResetExceptStops(g, saved);
    // The expectation is saved plus g's stop count, positions and colours.
    GRADIENT_PARAM expected = saved;
    expected.stopCount = 3;
    expected.stopPositions[1] = 40;
    expected.stopColors[1] = 0x123456;
    EXPECT_EQ(g, expected);
}

TEST(GradientBar, PositionFromXInDoublesAndMarkers)
{
    // 50 pixels wide: width / 100 is 0 in integers, so the position divides in doubles.
    const BarGeometry narrow = Bar(10, 50);
    struct Case { int32_t x; int32_t position; };
    const Case cases[] = {{5, 1}, {10, 1}, {11, 2}, {35, 50}, {59, 98}, {60, 99}, {80, 99}};
    for (const Case& c : cases)
        EXPECT_EQ(narrow.PositionFromX(c.x), c.position) << c.x;
    const BarGeometry wide = Bar(0, 300);
    // StopX maps back from position to x: 33 * 300 / 100 = 99.
    EXPECT_EQ(wide.PositionFromX(150), 50);
    EXPECT_EQ(wide.PositionFromX(1), 1);
    EXPECT_EQ(wide.StopX(0), 0);
    EXPECT_EQ(wide.StopX(100), 300);
    EXPECT_EQ(wide.StopX(33), 99);
    // The marker at x 150 spans 140 to 160 at its base, with its third point at the strip's
    // bottom.
    const auto marker = wide.Marker(150);
    EXPECT_EQ(marker[0].x, 140);
    EXPECT_EQ(marker[1].x, 160);
    EXPECT_EQ(marker[2].y, 10);
    // An empty bar answers without dividing by zero.
    EXPECT_EQ(Bar(10, 0).PositionFromX(10), 99);
}

TEST(GradientBar, ColourAtAPositionInterpolatesBetweenNeighbours)
{
    GRADIENT_PARAM g = TwoStops(RGB(0, 0, 0), RGB(200, 100, 255));
    // The stops are listed out of order, so interpolation must pick each position's neighbours by
    // position, not by index.
    g.stopCount = 4;
    g.stopPositions[1] = 80; // list order, not sorted
    g.stopColors[1] = RGB(0, 0, 0);
    g.stopPositions[2] = 40;
    g.stopColors[2] = RGB(100, 200, 0);
    g.stopPositions[3] = 100;
    g.stopColors[3] = RGB(200, 100, 255);
    StopBar bar;
    bar.Load(g);
    // IntermediateCount leaves out the two ends, so four stops give 2.
    ASSERT_EQ(bar.IntermediateCount(), 2);
    struct Case { int32_t p; COLORREF colour; };
    // At 90 the neighbours are 80 (black) and the end (200, 100, 255); half-way gives 100, 50 and
    // 127.5, truncated to 127.
    const Case cases[] = {
        {0, RGB(0, 0, 0)},
        {100, RGB(200, 100, 255)},
        {20, RGB(50, 100, 0)},    // start .. 40
        {40, RGB(0, 0, 0)},       // the stop at exactly p is passed over: start .. 80
        {60, RGB(50, 100, 0)},    // 40 .. 80
        {90, RGB(100, 50, 127)},  // 80 .. end, truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.ColorAtPosition(c.p), c.colour) << c.p;
}

TEST(GradientBar, AddingDraggingAndDroppingStops)
{
    StopBar bar;
    bar.Load(TwoStops(RGB(0, 0, 0), RGB(200, 200, 200)));
    // Loading selects end 1, the left end, as the hit test on x 0 shows.
    EXPECT_EQ(bar.SelectedEnd(), 1);
    // A new stop at 50 takes the interpolated colour, half of 200, and becomes selected stop 0.
    ASSERT_TRUE(bar.BeginNewStop(50));
    EXPECT_EQ(bar.Colour(0), RGB(100, 100, 100));
    EXPECT_EQ(bar.SelectedStop(), 0);
    // DragTo answers true only when the position changes, so a second drag to 30 is false.
    EXPECT_TRUE(bar.DragTo(30));
    EXPECT_FALSE(bar.DragTo(30));
    EXPECT_TRUE(bar.EndDrag());
    EXPECT_EQ(bar.Position(0), 30);

    // A new stop dropped onto another one is removed again.
    ASSERT_TRUE(bar.BeginNewStop(60));
    bar.DragTo(30);
    // Dropping onto an occupied position removes a new stop and clears the selection.
    EXPECT_FALSE(bar.EndDrag());
    EXPECT_EQ(bar.IntermediateCount(), 1);
    EXPECT_EQ(bar.SelectedStop(), -1);

    // An old stop dropped there goes back where it was, with its colour.
    ASSERT_TRUE(bar.BeginNewStop(70));
    EXPECT_TRUE(bar.EndDrag());
    // Stop 1 already existed at 70, so its failed drop onto 30 puts it back at 70.
    bar.BeginDrag(1);
    bar.DragTo(30);
    EXPECT_FALSE(bar.EndDrag());
    EXPECT_EQ(bar.Position(1), 70);

    // Six intermediate stops are the most.
    for (int32_t p : {10, 20, 40, 80})
        ASSERT_TRUE(bar.BeginNewStop(p) && bar.EndDrag());
    // Two stops plus four more make 6; the seventh is refused.
    EXPECT_EQ(bar.IntermediateCount(), 6);
    EXPECT_FALSE(bar.BeginNewStop(90));
}

TEST(GradientBar, HitsOnStopsAndEnds)
{
    StopBar bar;
    bar.Load(TwoStops(0, 0xFFFFFF));
    const BarGeometry geometry = Bar(0, 300);
    bar.BeginNewStop(50);
    bar.EndDrag();
    // The stop at 50 on a 300-wide bar sits at x 150; 155 still lies in its marker's 140..160 box,
    // and 200 lies outside.
    EXPECT_EQ(bar.HitStop(geometry, POINT{150, 5}), 0);
    EXPECT_EQ(bar.HitStop(geometry, POINT{155, 5}), 0); // inside the marker's box
    EXPECT_EQ(bar.HitStop(geometry, POINT{200, 5}), -1);
    struct Case { int32_t x; int32_t end; };
    // Near either edge the end is hit: 1 for the left end, 2 for the right, and 0 where no end is.
    const Case cases[] = {{0, 1}, {2, 1}, {8, 1}, {150, 0}, {296, 2}, {300, 2}, {320, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.HitEnd(geometry, POINT{c.x, 5}), c.end) << c.x;
}

TEST(GradientBar, EqualiseDeleteAndCopyStops)
{
    struct Case { std::vector<int32_t> positions; std::vector<int32_t> spread; };
    // Spreading ranks stops by position and gives rank k the position k times the truncated gap
    // 100 / (n + 1): six stops get a gap of 14, so 14 to 84, and the stop at 90 ranks highest.
    const Case cases[] = {
        {{70}, {50}},
        {{60, 20, 40}, {75, 25, 50}},
        {{30, 30}, {33, 66}}, // equal positions: the earlier ranks lower
        {{90, 80, 70, 60, 50, 40}, {84, 70, 56, 42, 28, 14}},
    };
    for (const Case& c : cases) {
        StopBar bar;
        bar.Load(TwoStops(RGB(255, 0, 0), RGB(0, 0, 255)));
        for (int32_t p : c.positions) {
            bar.BeginNewStop(p);
            // This leaves the stop where it was put without EndDrag's drop checks, so two stops
            // can share 30 as the third case needs.
            bar.CancelDragChecks();
        }
        bar.Equalise();
        for (std::size_t i = 0; i < c.spread.size(); ++i)
            EXPECT_EQ(bar.Position(int32_t(i)), c.spread[i]) << i;
        // Spreading leaves the left end selected.
        EXPECT_EQ(bar.SelectedEnd(), 1);
    }

    StopBar bar;
    bar.Load(TwoStops(RGB(255, 0, 0), RGB(0, 0, 255)));
    bar.BeginNewStop(60);
    bar.EndDrag();
    // The colour goes to the selected stop, the new one at 60.
    bar.SetSelectedColour(RGB(0, 255, 0));
    bar.BeginNewStop(20);
    bar.EndDrag();
    // End 2 is the right end; its colour lands in the last slot of the copy.
    bar.SelectEnd(2);
    bar.SetSelectedColour(RGB(9, 9, 9));
    GRADIENT_PARAM out = TwoStops(0, 0);
    out.angle = 45;
    bar.CopyStopsTo(out);
    EXPECT_EQ(out.stopCount, 4);
    // CopyStopsTo writes stops in list order, not sorted, and leaves other fields such as the
    // angle unchanged.
    EXPECT_EQ((std::vector<int32_t>(out.stopPositions, out.stopPositions + 4)), (std::vector<int32_t>{0, 60, 20, 100}));
    EXPECT_EQ(out.stopColors[0], RGB(255, 0, 0));
    EXPECT_EQ(out.stopColors[1], RGB(0, 255, 0));
    EXPECT_EQ(out.stopColors[3], RGB(9, 9, 9));
    EXPECT_EQ(out.angle, 45);
    EXPECT_EQ(bar.Gradient().stopCount, 4);

    // Deleting the last intermediate stops leaves nothing to spread or delete.
    bar.BeginDrag(0);
    bar.EndDrag();
    EXPECT_TRUE(bar.DeleteSelectedStop());
    // After a delete the left end is selected, so the next delete has no stop to remove and
    // answers false.
    EXPECT_EQ(bar.SelectedEnd(), 1);
    EXPECT_FALSE(bar.DeleteSelectedStop());
    bar.BeginDrag(0);
    bar.EndDrag();
    EXPECT_TRUE(bar.DeleteSelectedStop());
    EXPECT_FALSE(bar.CanEqualise());
    EXPECT_FALSE(bar.CanDelete());
    // With no intermediate stops left, the right end moves into slot 1 with its position and
    // colour.
    bar.CopyStopsTo(out);
    EXPECT_EQ(out.stopCount, 2);
    EXPECT_EQ(out.stopPositions[1], 100);
    EXPECT_EQ(out.stopColors[1], RGB(9, 9, 9));
}

TEST(GradientBar, EndsWithoutAColourHideTheBar)
{
    StopBar bar;
    // An end holding kNoColour makes AreEndsValid false.
    bar.Load(TwoStops(kNoColour, 0));
    EXPECT_FALSE(bar.AreEndsValid());
    bar.Load(TwoStops(0, 0xFFFFFF));
    EXPECT_TRUE(bar.AreEndsValid());
}

TEST(GradientFill, PreviewFillNegatesTheAngleAndTakesTheSide)
{
    GRADIENT_PARAM g = TwoStops(RGB(1, 2, 3), RGB(4, 5, 6));
    g.stopCount = 3;
    g.stopColors[2] = RGB(7, 8, 9);
    g.angle = 30;
    g.kind = 5;
    g.detailWord1 = 0x00320001;
    // The first colour becomes the face colour and the last stop, index 2 of 3, the pattern
    // colour; the angle is negated and the side of 64 is taken.
    const FILL_PARAM fill = MakeGradientFill(g, 64);
    EXPECT_EQ(fill.mode, fillGradient);
    EXPECT_EQ(fill.hatchKind, 0);
    EXPECT_EQ(fill.faceColor, RGB(1, 2, 3));
    EXPECT_EQ(fill.patternColor, RGB(7, 8, 9));
    EXPECT_EQ(fill.gradientAngle, -30);
    EXPECT_EQ(fill.tileSide, 64);
    GRADIENT_PARAM back = GetGradient(fill);
    // The fill holds -30 and the side of 64, so the round trip is compared after putting g's angle
    // and tileSide back.
    back.angle = 30;
    back.tileSide = g.tileSide;
    EXPECT_EQ(back, g);
}

// Kind 0 at angle 0 runs from the first colour on the left to the last on
// the right when its centre is 0; a centre of 50 moves the axis' start to
// the middle, so the first colour sits there and the edges are half-way:
// the drawing follows the block, and the band of the stop bar uses centre 0.
TEST(GradientFill, LinearAtAngleZeroRunsLeftToRight)
{
    for (const double centre : {0.0, 50.0}) {
        GRADIENT_PARAM g = TwoStops(RGB(255, 0, 0), RGB(0, 0, 255));
        g.center = {centre, 0};
        const FILL_PARAM fill = MakeGradientFill(g, 64);
        // The rect is drawn over the whole 100 x 20 image with no outline, so pixels at x 2, 50
        // and 97 on row 10 sample the fill alone.
        QImage image(100, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        CVxFDC fdc(dc);
        LINE_PARAM none;
        none.style = lineNone;
        fdc.SetDrawParams(&none, nullptr, &fill, nullptr);
        fdc.DrawRect(0, 0, 100, 20, 0, 50, 10);
        const QColor left = image.pixelColor(2, 10), middle = image.pixelColor(50, 10), right = image.pixelColor(97, 10);
        if (centre == 0) {
            EXPECT_GT(left.red(), 240) << "centre 0";
            EXPECT_GT(right.blue(), 240) << "centre 0";
            // With centre 0 the middle is half-way from red to blue, so its red is near 128.
            EXPECT_NEAR(middle.red(), 128, 8) << "centre 0";
        } else {
            EXPECT_GT(middle.red(), 240) << "centre 50";
            EXPECT_NEAR(left.red(), 128, 10) << "centre 50";
            EXPECT_NEAR(right.blue(), 128, 10) << "centre 50";
        }
    }
}
