// The selection queries of the view over a card.
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "tests/document/DocumentTestSupport.h"
#include "view/SelectionQueries.h"

#include <gtest/gtest.h>

using namespace selection_queries;

namespace {

// A part that cannot turn.
class FixedPart : public CVxRectParts {
public:
    using CVxRectParts::CVxRectParts;
    // Reporting 0 here makes any selection that holds this part unrotatable, as the check after it
    // is added shows.
    int32_t CanRotate() override { return 0; }
};

// Adds the part to the card, selects it with flag 0 only when asked, and hands back the same
// pointer so the test keeps a handle to it.
CVxParts* Add(CVxPartsPage& card, CVxParts* part, bool select)
{
    card.AddPart(part);
    if (select)
        card.Select(part, 0);
    return part;
}

} // namespace

TEST(SelectionQueries, CountsAndSheetView)
{
    CVxPartsPage card;
    Add(card, new CVxRectParts(DRect{0, 0, 10, 10}), true);
    Add(card, new CVxRectParts(DRect{20, 0, 30, 10}), true);
    Add(card, new CVxRectParts(DRect{40, 0, 50, 10}), false);
    struct Case {
        int32_t n;
        int32_t expected;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}, {-1, 0}};
    // With two of the three parts selected, n of 0 and 1 give 1, while n of 2 and the negative n
    // give 0.
    for (const Case& c : cases)
        EXPECT_EQ(HasSelection(&card, false, c.n), c.expected) << "n " << c.n;
    // With the flag true, no n finds a selection, even though two parts are selected.
    for (const int32_t n : {-1, 0, 1})
        EXPECT_EQ(HasSelection(&card, true, n), 0);
    EXPECT_EQ(HasSelection(nullptr, false, 0), 0);
    EXPECT_EQ(IsAllSelected(&card, false), 0);
    // Index 0 is the one part not yet selected, since the card lists the last added part first
    // (the order test shows this), so now all three are selected.
    card.Select(card.GetPartAt(0), 0);
    EXPECT_EQ(IsAllSelected(&card, false), 1);
    EXPECT_EQ(IsAllSelected(&card, true), 0);
    // Three parts are selected, so there is no single part to return.
    EXPECT_EQ(GetSingleSelectedPart(&card, false), nullptr);
    // A null argument clears the whole selection, which leaves exactly one selected part after the
    // next Select.
    card.Deselect(nullptr);
    CVxParts* one = card.GetPartAt(1);
    card.Select(one, 0);
    EXPECT_EQ(GetSingleSelectedPart(&card, false), one);
    // The flag true hides the single part as well.
    EXPECT_EQ(GetSingleSelectedPart(&card, true), nullptr);
}

TEST(SelectionQueries, LocksRotationAndGroups)
{
    CVxPartsPage card;
    // With no card, rotation is allowed and both lock queries report nothing.
    EXPECT_EQ(CanRotateSelection(nullptr), 1);
    EXPECT_EQ(IsAnySelectedLocked(nullptr), 0);
    EXPECT_EQ(IsAnySelectedUnlocked(nullptr), 0);
    CVxParts* a = Add(card, new CVxRectParts(DRect{0, 0, 10, 10}), true);
    CVxParts* fixed = Add(card, new FixedPart(DRect{20, 0, 30, 10}), true);
    // The fixed part in the selection blocks rotation of the whole selection.
    EXPECT_EQ(CanRotateSelection(&card), 0);
    EXPECT_EQ(CanAlignBlocks(&card), 1);
    card.Deselect(fixed);
    EXPECT_EQ(CanRotateSelection(&card), 1);
    // With only one part selected, alignment is refused; with two it was allowed.
    EXPECT_EQ(CanAlignBlocks(&card), 0);
    a->SetLocked(1);
    card.Select(fixed, 0);
    EXPECT_EQ(IsAnySelectedLocked(&card), 1);
    EXPECT_EQ(IsAnySelectedUnlocked(&card), 1);
    // A locked part in the selection refuses alignment even with two parts selected, while both
    // lock queries report 1 at once.
    EXPECT_EQ(CanAlignBlocks(&card), 0);

    // A group and a locked figure selected: no ungrouping.
    CVxPartsPage other;
    CVxGroupParts* group = doc_test::AddGroup(
        other, {new CVxRectParts(DRect{0, 0, 10, 10}), new CVxRectParts(DRect{20, 0, 30, 10})});
    // Clears whatever AddGroup left selected, so that only the group is selected before the first
    // CanUngroup.
    other.Deselect(nullptr);
    other.Select(group, 0);
    EXPECT_EQ(CanUngroup(&other), 1);
    CVxParts* locked = Add(other, new CVxRectParts(DRect{40, 0, 50, 10}), true);
    locked->SetLocked(1);
    // Adding a locked figure to the selection turns ungrouping off, although the group itself is
    // unchanged.
    EXPECT_EQ(CanUngroup(&other), 0);
    EXPECT_EQ(GetCurrentBackground(&other), nullptr);
}

TEST(SelectionQueries, SetPartOrderReversesAndDeselects)
{
    CVxPartsPage card;
    CVxParts* bottom = Add(card, new CVxRectParts(DRect{0, 0, 10, 10}), true);
    CVxParts* middle = Add(card, new CVxRectParts(DRect{20, 0, 30, 10}), false);
    CVxParts* top = Add(card, new CVxRectParts(DRect{40, 0, 50, 10}), true);
    // The list runs from the top part down, so the last part added comes first.
    ASSERT_EQ(card.GetPartList(), (std::vector<CVxParts*>{top, middle, bottom}));
    // The list is taken in the order given, replacing the old order, and the selection is emptied.
    EXPECT_EQ(SetPartOrder(&card, {bottom, middle, top}), 1);
    EXPECT_EQ(card.GetPartList(), (std::vector<CVxParts*>{bottom, middle, top}));
    EXPECT_TRUE(card.GetSelection().empty());
    EXPECT_EQ(SetPartOrder(nullptr, {}), 0);
}
