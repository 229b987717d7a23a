// Whole-card undo and redo on pages: the limit, redo after a new change,
// the selection order, and copies of cards whose in-place edited part or
// whose clones need care.
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "view/UndoHistory.h"

#include <gtest/gtest.h>

namespace {

CVxParts* AddBox(CVxPartsPage& page, double left)
{
    // The page takes the heap part. Each box is 100 wide and 50 high with its left edge at left.
    auto* part = new CVxRectParts;
    part->SetRectPoints(DRect{left, 0, left + 100, 50});
    // Placing each new box relative to the current last part gives successive boxes the indexes 0,
    // 1, 2, which the selection test relies on.
    page.InsertPartBelow(part, page.GetPartCount() ? page.GetPartAt(page.GetPartCount() - 1) : nullptr);
    return part;
}

// For a box set by SetRectPoints, the first stored point's x is its left edge.
double LeftOf(const CVxPartsPage& page, int32_t index) { return page.GetPartAt(index)->GetStoredPoints()[0].x; }

// A part that cannot be copied.
class Uncopyable : public CVxRectParts {
public:
    // Returning no clone makes every copy of this part fail.
    std::unique_ptr<CVxParts> Clone(int32_t) override { return nullptr; }
};

TEST(UndoHistory, LimitFourKeepsTheLastFourOfFiveChanges)
{
    CVxPartsPage card;
    AddBox(card, 0);
    UndoHistory history(4);
    // Snapshots are taken at left 0, 10, 20, 30 and 40. With a limit of 4 the snapshot at 0 is
    // dropped, so four undos end at 10.
    for (int32_t change = 1; change <= 5; ++change) {
        history.PushUndo(card);
        card.GetPartAt(0)->Offset(10, 0);
    }
    EXPECT_EQ(history.UndoCount(), 4u);
    for (int32_t n = 0; n < 4; ++n)
        EXPECT_TRUE(history.Undo(card));
    // The state after the first change.
    EXPECT_DOUBLE_EQ(LeftOf(card, 0), 10);
    EXPECT_FALSE(history.CanUndo());
    // An undo with nothing left returns false and leaves the card as it was.
    EXPECT_FALSE(history.Undo(card));
    EXPECT_DOUBLE_EQ(LeftOf(card, 0), 10);
    EXPECT_EQ(history.RedoCount(), 4u);
}

TEST(UndoHistory, RedoSurvivesANewChange)
{
    CVxPartsPage card;
    AddBox(card, 0);
    UndoHistory history(4);
    history.PushUndo(card);
    card.GetPartAt(0)->Offset(10, 0); // change A: 10
    ASSERT_TRUE(history.Undo(card));  // back to 0, A on the redo list
    // This push does not clear the redo list, so A stays redoable after change B.
    history.PushUndo(card);
    card.GetPartAt(0)->Offset(0, 20); // change B
    ASSERT_TRUE(history.CanRedo());
    // Redo replaces the whole card with A's state: x is 10 and B's move of y is gone.
    ASSERT_TRUE(history.Redo(card));
    EXPECT_DOUBLE_EQ(LeftOf(card, 0), 10);
    EXPECT_DOUBLE_EQ(card.GetPartAt(0)->GetStoredPoints()[0].y, 0);
    // Redo took a snapshot first: B can be undone again.
    ASSERT_TRUE(history.Undo(card));
    EXPECT_DOUBLE_EQ(card.GetPartAt(0)->GetStoredPoints()[0].y, 20);
}

TEST(UndoHistory, SelectionOrderAndSerialsComeBack)
{
    CVxPartsPage card;
    CVxParts* a = AddBox(card, 0);
    CVxParts* b = AddBox(card, 200);
    CVxParts* c = AddBox(card, 400);
    card.Select(a, 0);
    card.Select(c, 0); // c was selected last: it heads the selection
    const uint32_t serialA = a->GetSerial(), serialC = c->GetSerial(), serialB = b->GetSerial();
    UndoHistory history(4);
    history.PushUndo(card);
    // Deselect with nullptr clears the whole selection before b alone is selected.
    card.Deselect(nullptr);
    card.Select(b, 0);
    ASSERT_TRUE(history.Undo(card));
    ASSERT_EQ(card.GetSelection().size(), 2u);
    EXPECT_EQ(card.GetSelection()[0]->GetSerial(), serialC);
    EXPECT_EQ(card.GetSelection()[1]->GetSerial(), serialA);
    // Same z-order, same serials, new objects.
    EXPECT_EQ(card.GetPartAt(1)->GetSerial(), serialB);
    EXPECT_DOUBLE_EQ(LeftOf(card, 2), 400);
    // Each restored part must point back to the card as its own page, not to a snapshot page.
    for (CVxParts* part : card.GetPartList())
        EXPECT_EQ(part->GetOwnPage(), &card);
}

TEST(UndoHistory, LimitZeroKeepsNothing)
{
    CVxPartsPage card;
    AddBox(card, 0);
    UndoHistory history(0);
    // With a limit of 0 a push keeps nothing. After SetLimit(2), three pushes keep two, and
    // lowering the limit to 0 drops those already kept.
    history.PushUndo(card);
    EXPECT_FALSE(history.CanUndo());
    history.SetLimit(2);
    for (int32_t n = 0; n < 3; ++n)
        history.PushUndo(card);
    EXPECT_EQ(history.UndoCount(), 2u);
    history.SetLimit(0);
    EXPECT_FALSE(history.CanUndo());
}

TEST(CopyPageContents, ActivePartIsItsCloneFromTheList)
{
    CVxPartsPage card;
    AddBox(card, 0);
    CVxParts* edited = AddBox(card, 200);
    card.SetActivePart(edited);
    CVxPartsPage copy;
    CopyPageContents(copy, card, 1);
    ASSERT_EQ(copy.GetPartCount(), 2);
    ASSERT_NE(copy.GetActivePart(), nullptr);
    // The copy's active part must be the clone at the same index, not the original pointer. The
    // matching serial shows it is that clone.
    EXPECT_EQ(copy.GetActivePart(), copy.GetPartAt(1));
    EXPECT_EQ(copy.GetActivePart()->GetSerial(), edited->GetSerial());
}

TEST(CopyPageContents, FailedCloneLeavesNoSelectionEntry)
{
    CVxPartsPage card;
    CVxParts* a = AddBox(card, 0);
    auto* broken = new Uncopyable;
    broken->SetRectPoints(DRect{0, 0, 10, 10});
    card.AddPart(broken);
    card.Select(a, 0);
    card.Select(broken, 0);
    CVxPartsPage copy;
    // The uncopyable part is left out, and so is its selection entry. The copy holds only a's
    // clone, with no null in the selection.
    CopyPageContents(copy, card, 0);
    ASSERT_EQ(copy.GetPartCount(), 1);
    ASSERT_EQ(copy.GetSelection().size(), 1u);
    EXPECT_NE(copy.GetSelection().front(), nullptr);
    EXPECT_EQ(copy.GetSelection().front()->GetSerial(), a->GetSerial());
}

} // namespace
