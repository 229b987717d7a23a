// The editing commands' enabling and check marks over selection states.
#include "resources/CommandIds.h"
#include "app/mainframe/CommandRules.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

// Builds the facts of a card with objects parts, selected of them selected and locked of those
// locked. Rotation counts as possible whenever anything is selected, but flipping and the standard
// ratio only when exactly one part is. So Card(4, 2) has singleCanFlip false, which is why the
// flip and standard ratio columns are on for one selected part and off from two on.
EditFacts Card(int32_t objects, int32_t selected, int32_t locked = 0)
{
    EditFacts facts;
    facts.hasCard = true;
    facts.objectCount = objects;
    facts.selectedCount = selected;
    facts.lockedSelected = locked;
    facts.selectionCanRotate = selected > 0;
    facts.singleCanFlip = selected == 1;
    facts.singleHasStandardRatio = selected == 1;
    return facts;
}

} // namespace

TEST(EditEnabling, CommandsOverSelectionStates)
{
    EditFacts turned = Card(4, 1);
    turned.selectionTurned = true;
    EditFacts sheet = Card(4, 1);
    sheet.sheetView = true;
    // Each state's index in this array is its column in every row below, so this order and the
    // column comment must change together. Reading down a column: distribute needs three selected,
    // and group and block align need two. Select all turns off once all four are selected. The
    // locked state enables unlock while delete, rotation, stacking and alignment go off.
    const std::array<EditFacts, 8> states = {Card(0, 0),    Card(4, 0),    Card(4, 1), Card(4, 2),
                                             Card(4, 3),    Card(4, 4),    Card(4, 3, 1), turned};
    // Columns: empty card, none, one, two, three, all four, three with one locked, one turned.
    const std::map<int32_t, std::array<int, 8>> expected = {
        {cmd::kSelectAll, {0, 1, 1, 1, 1, 0, 1, 1}},     {cmd::kSelectNone, {0, 0, 1, 1, 1, 1, 1, 1}},
        {cmd::kDelete, {0, 0, 1, 1, 1, 1, 0, 1}},        {cmd::kFlipH, {0, 0, 1, 0, 0, 0, 0, 1}},
        {cmd::kFlipV, {0, 0, 1, 0, 0, 0, 0, 1}},         {cmd::kRotateLeft, {0, 0, 1, 1, 1, 1, 0, 1}},
        {cmd::kResetRotation, {0, 0, 0, 0, 0, 0, 0, 1}}, {cmd::kCentreH, {0, 0, 1, 1, 1, 1, 0, 1}},
        {cmd::kCentreV, {0, 0, 1, 1, 1, 1, 0, 1}},       {cmd::kDistributeH, {0, 0, 0, 0, 1, 1, 0, 0}},
        {cmd::kDistributeV, {0, 0, 0, 0, 1, 1, 0, 0}},   {cmd::kBringToFront, {0, 0, 1, 1, 1, 0, 0, 1}},
        {cmd::kBringForward, {0, 0, 1, 1, 1, 0, 0, 1}},  {cmd::kSendBackward, {0, 0, 1, 1, 1, 0, 0, 1}},
        {cmd::kSendToBack, {0, 0, 1, 1, 1, 0, 0, 1}},    {cmd::kLock, {0, 0, 1, 1, 1, 1, 1, 1}},
        {cmd::kUnlock, {0, 0, 0, 0, 0, 0, 1, 0}},        {cmd::kGroup, {0, 0, 0, 1, 1, 1, 0, 0}},
        {cmd::kStandardRatio, {0, 0, 1, 0, 0, 0, 0, 1}}, {cmd::kPositionAlign, {0, 0, 1, 1, 1, 1, 0, 1}},
        {cmd::kBlockAlign, {0, 0, 0, 1, 1, 1, 0, 0}},
    };
    // cardPositions is set because a frame without it disables the sheet view command, as
    // ChecksAndTexts shows.
    const FrameFacts frame{.hasDocument = true, .cardPositions = 10};
    for (const auto& [id, row] : expected) {
        for (size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(CommandRules::Update(id, frame, &states[i]).enabled, row[i] != 0)
                << "command " << id << " in state " << i;
        // The sheet view turns every card command off but the label's delete.
        EXPECT_EQ(CommandRules::Update(id, frame, &sheet).enabled, id == cmd::kDelete) << "command " << id;
    }
}

TEST(EditEnabling, ChecksAndTexts)
{
    EditFacts facts = Card(2, 1);
    const FrameFacts labels{.hasDocument = true, .cardPositions = 10};
    // The sheet view command's text depends on whether the sheet view is already shown. This id is
    // for when it is not; the id checked at the end is for after sheetView is set.
    EXPECT_EQ(CommandRules::Update(cmd::kSheetView, labels, &facts).textId, 42109u);
    EXPECT_FALSE(CommandRules::Update(cmd::kSheetView, FrameFacts{.hasDocument = true}, &facts).enabled);
    facts.toolMode = 3;
    EXPECT_TRUE(CommandRules::Update(cmd::kRotateTool, labels, &facts).checked);
    facts.gridShown = true;
    facts.guideSnap = true;
    EXPECT_TRUE(CommandRules::Update(cmd::kGridShow, labels, &facts).checked);
    EXPECT_TRUE(CommandRules::Update(cmd::kGuideSnap, labels, &facts).checked);
    // Grid snap stays unchecked because only gridShown and guideSnap were set, so each check
    // follows its own flag.
    EXPECT_FALSE(CommandRules::Update(cmd::kGridSnap, labels, &facts).checked);
    facts.sheetView = true;
    EXPECT_EQ(CommandRules::Update(cmd::kSheetView, labels, &facts).textId, 42108u);
}
