/*
 * Tests figure_blocks, which loads a figure part's line, arrow, fill, shape and effect settings
 * into a FigureBlocks record and decides from a kind mask which controls are enabled. It also
 * tells whether applying the record would change a part, and writes the record back. Each test
 * starts the record from Defaults and Load before WouldChange or Apply, so comparisons begin from
 * the part's own values. Freehand strokes grouped on a CVxPartsPage check that a drawing takes
 * only the reported attribute in every nested stroke.
 */
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/FigureBlocks.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"
#include "tests/document/DocumentTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace figure_blocks;

// Makes a freehand polyline with a solid line of width 5.0 in the given colour. The tests compare
// against that width, and the differing colours are what tell strokes apart.
CVxPolyParts* Stroke(COLORREF colour, uint32_t id = 7)
{
    auto* stroke = new CVxPolyParts;
    stroke->SetFreehand(1);
    stroke->SetStrokeId(id);
    stroke->SetBlocks(LINE_PARAM{lineSolid, 5.0, colour}, ARROW_PARAM{}, FILL_PARAM{});
    return stroke;
}

// Kinds 0 to 6 map to single bits from bit 1 up: kind 0 gives 2 and kind 6 gives 128. Kinds
// outside that range give 0. Masks that are empty, bit 0, two bits, 256, or the polyline and
// freehand masks all decode to kind 0.
TEST(FigureBlocks, KindMasksBothWays)
{
    for (int32_t kind = 0; kind <= 6; ++kind) {
        EXPECT_EQ(MaskOfKind(kind), 2 << kind);
        EXPECT_EQ(KindOfMask(MaskOfKind(kind)), kind);
    }
    EXPECT_EQ(MaskOfKind(7), 0);
    EXPECT_EQ(MaskOfKind(-1), 0);
    for (int32_t mask : {0, 1, 3, 256, kMaskPolyline, kMaskFreehand})
        EXPECT_EQ(KindOfMask(mask), 0) << mask;
}

// Each row gives a mask, whether an object is being edited, and whether its path is open.
// ArrowsAllowed must agree with the arrows field of EnablingOf. Among the fan kinds, only the arc
// allows arrows; polyline and curve allow them only when open. Freehand keeps only the freehand
// line on, whether or not an object is current.
TEST(FigureBlocks, EnablingByTheEditedKind)
{
    struct Row {
        int32_t mask;
        bool hasCurrent;
        bool openPath;
        Enabling expected; // line, arrows, freehand, fill, rounding, polygon, fan, closed
    };
    const Row rows[] = {
        {kMaskLine, false, false, {true, true, true, true, false, false, false, false}}, // nothing selected
        {kMaskLine, true, false, {true, true, false, true, false, false, false, false}},
        {MaskOfKind(0), true, false, {true, false, false, true, true, false, false, false}},
        {MaskOfKind(1), true, false, {true, false, false, true, true, false, false, false}},
        {MaskOfKind(2), true, false, {true, false, false, true, false, true, false, false}},
        {MaskOfKind(3), true, false, {true, false, false, true, false, false, false, false}},
        {kMaskPie, true, false, {true, false, false, true, false, false, true, false}},
        {kMaskChord, true, false, {true, false, false, true, false, false, true, false}},
        {kMaskArc, true, false, {true, true, false, true, false, false, true, false}},
        {kMaskPolyline, true, true, {true, true, false, true, false, false, false, true}},
        {kMaskPolyline, true, false, {true, false, false, true, false, false, false, true}},
        {kMaskCurve, true, true, {true, true, false, true, false, false, false, true}},
        {kMaskCurve, true, false, {true, false, false, true, false, false, false, true}},
        {kMaskFreehand, true, false, {false, false, true, false, false, false, false, false}},
        {kMaskFreehand, false, false, {false, false, true, false, false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mask " << row.mask << " current " << row.hasCurrent << " open "
                                        << row.openPath);
        const Enabling got = EnablingOf(row.mask, row.hasCurrent, row.openPath);
        EXPECT_EQ(got.lineControls, row.expected.lineControls);
        EXPECT_EQ(got.arrows, row.expected.arrows);
        EXPECT_EQ(ArrowsAllowed(row.mask, row.hasCurrent, row.openPath), row.expected.arrows);
        EXPECT_EQ(got.freehandLine, row.expected.freehandLine);
        EXPECT_EQ(got.fillType, row.expected.fillType);
        EXPECT_EQ(got.rounding, row.expected.rounding);
        EXPECT_EQ(got.polygon, row.expected.polygon);
        EXPECT_EQ(got.fan, row.expected.fan);
        EXPECT_EQ(got.closedFlag, row.expected.closedFlag);
    }
    // A shape page that has received no values keeps its polygon group open.
    EXPECT_TRUE(ShapeGroupsOf(0).polygon);
}

// Each case resets the record with Defaults and Load, so an earlier edit cannot make a later
// comparison report a change.
TEST(FigureBlocks, OnlyAChangedBlockCountsAsAChange)
{
    CVxFigParts figure;
    figure.SetKind(figPie);
    figure.SetBlocks(LINE_PARAM{lineSolid, 5.0, 0x0000FF}, ARROW_PARAM{}, FILL_PARAM{}, DefaultFigShape());
    FigureBlocks blocks = Defaults();
    Load(figure, blocks);
    EXPECT_FALSE(WouldChange(blocks, figure, 0)) << "the blocks it was loaded from";
    blocks.line.color = 0x0000FF;
    EXPECT_FALSE(WouldChange(blocks, figure, 0)) << "the colour it already has";
    blocks.line.color = 0x00FF00;
    EXPECT_TRUE(WouldChange(blocks, figure, 0));
    blocks = Defaults();
    Load(figure, blocks);
    blocks.fanChoice = 1;
    EXPECT_TRUE(WouldChange(blocks, figure, 0)) << "pie to chord";
    blocks = Defaults();
    Load(figure, blocks);
    blocks.effect.transparency = 40;
    EXPECT_TRUE(WouldChange(blocks, figure, 0));

    CVxPolyParts polyline;
    Load(polyline, blocks);
    blocks.closed = !blocks.closed;
    EXPECT_TRUE(WouldChange(blocks, polyline, 0));

    // A freehand drawing: only the attribute reported is compared in the line.
    CVxPartsPage page;
    CVxPolyParts* first = Stroke(0x0000FF);
    CVxPolyParts* second = Stroke(0x00FF00);
    CVxGroupParts* drawing = doc_test::AddGroup(page, {first, second});
    blocks = Defaults();
    Load(*drawing, blocks);
    // Stroke gives both strokes width 5.0 but different colours. Comparing width therefore finds
    // no change, comparing colour does, and width 8.0 differs for both.
    blocks.freehandLine.width = 5.0;
    EXPECT_FALSE(WouldChange(blocks, *drawing, 32)) << "both strokes are 0.5 mm already";
    EXPECT_TRUE(WouldChange(blocks, *drawing, 31)) << "the second stroke has another colour";
    blocks.freehandLine.width = 8.0;
    EXPECT_TRUE(WouldChange(blocks, *drawing, 32));
}

// With nothing selected the record edits a line, which the enabling table turns into line, arrows,
// freehand and fill controls on.
TEST(FigureBlocks, DefaultsOfASheetWithNothingSelected)
{
    const FigureBlocks blocks = Defaults();
    EXPECT_EQ(blocks.line.style, lineSolid);
    EXPECT_EQ(blocks.line.width, 0.0);
    EXPECT_EQ(blocks.arrow.ends, arrowNoEnds);
    EXPECT_EQ(blocks.arrow.customAngle, 30);
    EXPECT_EQ(blocks.arrow.lengthMode, 3);
    EXPECT_EQ(blocks.arrow.customLength, 10.0);
    EXPECT_EQ(blocks.fill.mode, fillNone);
    EXPECT_EQ(blocks.shape.value1, 5);
    EXPECT_EQ(blocks.shape.ratio, 38.0);
    EXPECT_EQ(blocks.kindMask, kMaskLine);
    EXPECT_EQ(blocks.effect.edgeFlags, 15);
}

// Load returns the part it will edit, or null for a lone freehand stroke, yet it still sets that
// stroke's kindMask. A chord loads fanChoice 1.
TEST(FigureBlocks, LoadSetsTheMaskAndTheEditedObject)
{
    CVxLineParts line;
    CVxFigParts chord;
    chord.SetKind(figChord);
    CVxPolyParts polyline;
    CVxBezierParts curve;
    std::unique_ptr<CVxPolyParts> stroke(Stroke(0x0000FF));
    const struct {
        CVxParts* part;
        int32_t mask;
        bool edited;
    } cases[] = {
        {&line, kMaskLine, true},         {&chord, kMaskChord, true}, {&polyline, kMaskPolyline, true},
        {&curve, kMaskCurve, true},       {stroke.get(), kMaskFreehand, false},
    };
    for (const auto& c : cases) {
        FigureBlocks blocks = Defaults();
        EXPECT_EQ(Load(*c.part, blocks) != nullptr, c.edited) << c.mask;
        EXPECT_EQ(blocks.kindMask, c.mask);
    }
    FigureBlocks blocks = Defaults();
    Load(chord, blocks);
    EXPECT_EQ(blocks.fanChoice, 1);
}

// The chord loads as fanChoice 1, so applying again keeps it a chord while it takes the new width;
// fanChoice 2 turns it into an arc.
TEST(FigureBlocks, AChordAppliedAgainStaysAChordAndTheFanChoiceMakesAnArc)
{
    CVxFigParts figure;
    figure.SetKind(figChord);
    FigureBlocks blocks = Defaults();
    Load(figure, blocks);
    blocks.line.width = 20.0;
    Apply(blocks, figure);
    EXPECT_EQ(figure.GetKind(), figChord);
    EXPECT_EQ(figure.GetLine().width, 20.0);
    blocks.fanChoice = 2;
    Apply(blocks, figure);
    EXPECT_EQ(figure.GetKind(), figArc);
}

// The strokes nest two levels deep, and ApplyToStrokes reaches all three. They take the new colour
// but keep Stroke's width 5.0, even though the record asks for 40.0. Unlike a lone stroke, Load of
// a drawing returns the drawing itself.
TEST(FigureBlocks, AFreehandDrawingTakesOnlyTheChangedAttributeInEveryNestedStroke)
{
    CVxPartsPage page;
    CVxPolyParts* first = Stroke(0x0000FF);
    CVxPolyParts* second = Stroke(0x00FF00);
    CVxPolyParts* third = Stroke(0xFF0000);
    CVxGroupParts* inner = doc_test::AddGroup(page, {second, third});
    CVxGroupParts* drawing = doc_test::AddGroup(page, {first, inner});
    ASSERT_TRUE(IsFreehandDrawing(*drawing));
    ASSERT_TRUE(Accepts(*drawing));

    FigureBlocks blocks = Defaults();
    EXPECT_EQ(Load(*drawing, blocks), drawing);
    EXPECT_EQ(blocks.kindMask, kMaskFreehand);
    blocks.freehandLine.color = 0x123456;
    blocks.freehandLine.width = 40.0;
    ApplyToStrokes(blocks, *drawing, 31); // the colour only
    for (CVxPolyParts* stroke : {first, second, third}) {
        EXPECT_EQ(stroke->GetLine().color, 0x123456u);
        EXPECT_EQ(stroke->GetLine().width, 5.0);
    }
}

TEST(FigureBlocks, AGroupWithOtherObjectsIsNoFreehandDrawing)
{
    CVxPartsPage page;
    CVxGroupParts* mixed = doc_test::AddGroup(page, {Stroke(0), new CVxLineParts});
    EXPECT_FALSE(IsFreehandDrawing(*mixed));
    EXPECT_FALSE(Accepts(*mixed));
}

} // namespace
