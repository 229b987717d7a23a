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

CVxPolyParts* Stroke(COLORREF colour, uint32_t id = 7)
{
    auto* stroke = new CVxPolyParts;
    stroke->SetFreehand(1);
    stroke->SetStrokeId(id);
    stroke->SetBlocks(LINE_PARAM{lineSolid, 5.0, colour}, ARROW_PARAM{}, FILL_PARAM{});
    return stroke;
}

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
