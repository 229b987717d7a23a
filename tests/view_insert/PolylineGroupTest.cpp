// Pen strokes drawn in a row become one group when the tool finishes, and a
// group of polylines hands its block effect down after a property change.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "shapes/FigParts.h"
#include "shapes/PolyParts.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/PartStyleRules.h"

#include <gtest/gtest.h>

namespace {
// Each test gets its own fixture. Members are built in declaration order, so the folder exists
// before the profile file inside it, and the document and profile exist before the view takes
// them. SetUp then chooses the paper, resets the cards and sizes the view before the view goes to
// its first card.
class PolylineGroup : public testing::Test {
protected:
    void SetUp() override
    {
        int32_t orientation = 0;
        // ASSERT_TRUE inside SetUp ends the test at once if no default paper can be chosen, so no
        // test runs on an unset page.
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.ResetCards(0);
        view.resize(600, 400);
        view.ResetToFirstCard(1);
    }
    // Draws one polyline as a mouse drag. Stroke(250, 200) presses at (250, 200), moves through
    // (270, 210) and (290, 190), and releases at (290, 190), so each stroke has three points.
    void Stroke(int32_t x, int32_t y)
    {
        view.OnLButtonDown(MK_LBUTTON, POINT{x, y});
        view.OnMouseMove(MK_LBUTTON, POINT{x + 20, y + 10});
        view.OnMouseMove(MK_LBUTTON, POINT{x + 40, y - 10});
        view.OnLButtonUp(0, POINT{x + 40, y - 10});
    }
    // Dereferences the view's current card without a check, so it relies on SetUp having moved the
    // view to its first card.
    CVxPartsPage& Card() { return *view.GetCurrentCard(); }

    std::filesystem::path folder = test_support::FreshFolder("polyline_group");
    Profile profile{folder / "user.ini", false};
    CKadri7Doc doc;
    CKadri7View view{doc, nullptr, profile};
};

// A group [polyline, figure, group [polyline]] with the given first child.
CVxGroupParts* MakeGroup(CVxPartsPage& card, std::vector<CVxParts*> children)
{
    // Clears the selection so that GroupSelection sees only the children added by this call, and
    // not parts selected earlier on the same card.
    card.Deselect(nullptr);
    for (CVxParts* child : children) {
        card.AddPart(child);
        card.Select(child, 0);
    }
    // The group is allocated here and returned unowned: each caller either adds it to the card or
    // deletes it.
    auto* group = new CVxGroupParts;
    group->GroupSelection(&card);
    return group;
}
} // namespace

TEST_F(PolylineGroup, StrokesDrawnInARowBecomeOneSelectedGroupOnTop)
{
    // A figure is put on the card before drawing, so the card holds one part that is not a stroke
    // and the counts below include it.
    auto* below = new CVxFigParts;
    below->SetRectPoints(DRect{-300, -200, -100, -100});
    Card().AddPart(below);
    // Kind 99 starts the polyline tool, the same kind that ShapeToolTest maps to a CVxPolyParts
    // template.
    ASSERT_EQ(view.StartShapeTool(99), 1);
    Stroke(250, 200);
    Stroke(300, 220);
    Stroke(350, 180);
    // Four is the figure plus three separate strokes: nothing is grouped while the tool is still
    // drawing.
    ASSERT_EQ(Card().GetPartCount(), 4) << "three strokes on the card while drawing";
    // Ending the tool is what gathers the strokes. Afterwards two parts remain: the figure and one
    // group.
    view.CancelToolAction(false);
    EXPECT_EQ(view.Tools().GetMode(), CVxToolSet::selectMode);
    EXPECT_EQ(view.IsContinuous(), 0);
    ASSERT_EQ(Card().GetPartCount(), 2);
    auto* group = dynamic_cast<CVxGroupParts*>(Card().GetPartAt(0));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildren().size(), 3u);
    for (const auto& child : group->GetChildren()) {
        const auto* stroke = dynamic_cast<const CVxPolyParts*>(child.get());
        ASSERT_NE(stroke, nullptr);
        // The stroke id is the sequence number, 1 for the first sequence, with the kGroupedStroke
        // flag OR'd in. All three strokes carry the same id.
        EXPECT_EQ(stroke->GetStrokeId(), 1u | CVxPolyParts::kGroupedStroke);
    }
    ASSERT_EQ(Card().GetSelection().size(), 1u);
    EXPECT_EQ(Card().GetSelection().front(), group);

    // The next sequence takes a fresh id and joins no old group.
    ASSERT_EQ(view.StartShapeTool(99), 1);
    Stroke(300, 100);
    view.CancelToolAction(false);
    auto* second = dynamic_cast<CVxGroupParts*>(Card().GetPartAt(0));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetChildren().size(), 1u);
    // The second sequence gets number 2, so its id is 2 | kGroupedStroke, and its single stroke
    // still forms a group of its own.
    EXPECT_EQ(static_cast<const CVxPolyParts&>(*second->GetChildren()[0]).GetStrokeId(),
              2u | CVxPolyParts::kGroupedStroke);
}

TEST_F(PolylineGroup, GroupOfPolylinesHandsItsEffectDownAfterAnEdit)
{
    // Transparency 40, blur 10 and two edge flags, so that each field can be checked separately on
    // the children.
    BLOCK_EFFECT_PARAM effect;
    effect.transparency = 40;
    effect.edgeBlur = 10;
    effect.edgeFlags = edgeLeft | edgeTop;

    auto* poly = new CVxPolyParts;
    auto* figure = new CVxFigParts;
    auto* innerPoly = new CVxPolyParts;
    // The inner group is built first. The outer MakeGroup then adds it to the card as one of its
    // three children, so innerPoly sits two levels down.
    CVxGroupParts* inner = MakeGroup(Card(), {innerPoly});
    CVxGroupParts* group = MakeGroup(Card(), {poly, figure, inner});
    Card().AddPart(group);
    group->SetBlockEffect(effect);
    // A precondition for the spread below: this group's first child is a polyline.
    ASSERT_TRUE(part_style::GroupTakesLineStyle(*group));
    // One refresh carries the effect to the direct polyline child and to the polyline nested in
    // the inner group. The figure in between keeps its default.
    EXPECT_EQ(view.RefreshPartAfterEdit(group, 0), 1);
    EXPECT_EQ(poly->GetBlockEffect().edgeBlur, 10);
    EXPECT_EQ(innerPoly->GetBlockEffect().transparency, 40);
    EXPECT_EQ(innerPoly->GetBlockEffect().edgeFlags, edgeLeft | edgeTop);
    EXPECT_EQ(figure->GetBlockEffect().transparency, 0) << "a figure keeps its own";

    // A group whose first child is a figure takes no line style: nothing moves.
    auto* poly2 = new CVxPolyParts;
    // With the figure first, the group does not take line style even though it also holds a
    // polyline, so poly2 keeps transparency 0.
    CVxGroupParts* mixed = MakeGroup(Card(), {new CVxFigParts, poly2});
    Card().AddPart(mixed);
    mixed->SetBlockEffect(effect);
    EXPECT_FALSE(part_style::GroupTakesLineStyle(*mixed));
    view.RefreshPartAfterEdit(mixed, 0);
    EXPECT_EQ(poly2->GetBlockEffect().transparency, 0);

    // Nested: a group whose first child is a group of polylines does; an
    // empty group does.
    CVxGroupParts* outer = MakeGroup(Card(), {MakeGroup(Card(), {new CVxPolyParts}), new CVxFigParts});
    EXPECT_TRUE(part_style::GroupTakesLineStyle(*outer));
    delete outer;
    // A default-constructed group with no children is reported as taking line style.
    EXPECT_TRUE(part_style::GroupTakesLineStyle(CVxGroupParts{}));
}
