// The enabling rules of the main window's commands over the facts of the
// frame and of the editing view.
#include "resources/CommandIds.h"
#include "app/mainframe/CommandRules.h"

#include <gtest/gtest.h>
#include <array>
#include <map>

namespace {

// One column of the enabling table: the edit facts of a situation, with a name shown in failure
// messages.
struct Situation {
    const char* name;
    EditFacts edit;
};

// The clipboard holds parts, rotation is possible with any selection and flipping only with
// exactly one, so each situation differs only in the facts changed after this call.
EditFacts CardWith(int32_t objects, int32_t selected)
{
    EditFacts facts;
    facts.hasCard = true;
    facts.objectCount = objects;
    facts.selectedCount = selected;
    facts.clipboardHasParts = true;
    facts.selectionCanRotate = selected > 0;
    facts.singleCanFlip = selected == 1;
    return facts;
}

// The order must match the table's columns: entry i here is column i of every row.
std::vector<Situation> Situations()
{
    std::vector<Situation> situations;
    situations.push_back({"no selection", CardWith(3, 0)});
    situations.push_back({"one selected", CardWith(3, 1)});
    EditFacts locked = CardWith(3, 1);
    locked.lockedSelected = 1;
    situations.push_back({"locked", locked});
    EditFacts group = CardWith(3, 1);
    group.unlockedGroupSelected = true;
    situations.push_back({"group", group});
    EditFacts emptyClipboard = CardWith(3, 1);
    emptyClipboard.clipboardHasParts = false;
    situations.push_back({"empty clipboard", emptyClipboard});
    situations.push_back({"two selected", CardWith(3, 2)});
    return situations;
}

} // namespace

// Reading the rows: a locked selection turns off editing of the selection and turns on Unlock,
// Group and BlockAlign need two selected, and DistributeH is off in every situation here.
TEST(CommandRules, EnablingBySelection)
{
    // Columns: no selection, one selected, locked, group, empty clipboard, two selected.
    const std::map<int32_t, std::array<int, 6>> expected = {
        {cmd::kSelectAll, {1, 1, 1, 1, 1, 1}},   {cmd::kSelectNone, {0, 1, 1, 1, 1, 1}},
        {cmd::kDelete, {0, 1, 0, 1, 1, 1}},      {cmd::kCut, {0, 1, 0, 1, 1, 1}},
        {cmd::kCopy, {0, 1, 0, 1, 1, 1}},        {cmd::kPaste, {1, 1, 0, 1, 0, 1}},
        {cmd::kLock, {0, 1, 0, 1, 1, 1}},        {cmd::kUnlock, {0, 0, 1, 0, 0, 0}},
        {cmd::kGroup, {0, 0, 0, 0, 0, 1}},       {cmd::kUngroup, {0, 0, 0, 1, 0, 0}},
        {cmd::kBlockAlign, {0, 0, 0, 0, 0, 1}},  {cmd::kBringToFront, {0, 1, 0, 1, 1, 1}},
        {cmd::kRotateRight, {0, 1, 0, 1, 1, 1}}, {cmd::kRotateTool, {0, 1, 0, 1, 1, 0}},
        {cmd::kFlipH, {0, 1, 0, 1, 1, 0}},       {cmd::kProperties, {0, 1, 0, 1, 1, 0}},
        {cmd::kPositionAlign, {0, 1, 0, 1, 1, 1}}, {cmd::kDistributeH, {0, 0, 0, 0, 0, 0}},
        {cmd::kRegisterDesign, {1, 1, 1, 1, 1, 1}},
    };
    // Only hasDocument is set; every other frame fact keeps its default.
    const FrameFacts frame{.hasDocument = true};
    const auto situations = Situations();
    // Each row is checked in every situation, and a failure names the command id and the
    // situation.
    for (const auto& [id, row] : expected)
        for (size_t i = 0; i < situations.size(); ++i)
            EXPECT_EQ(CommandRules::Update(id, frame, &situations[i].edit).enabled, row[i] != 0)
                << "command " << id << " with " << situations[i].name;
}

// Editing in the side pane turns off Delete, Cut, Copy and Paste; in-place editing turns off Cut,
// Copy and Paste, with Delete not checked there; clearing both turns all four on again.
TEST(CommandRules, EditFieldOfSidePaneOrInPlaceEditTakesClipboardCommands)
{
    FrameFacts frame{.hasDocument = true, .sidePaneEditing = true};
    EditFacts edit = CardWith(3, 1);
    for (int32_t id : {cmd::kDelete, cmd::kCut, cmd::kCopy, cmd::kPaste})
        EXPECT_FALSE(CommandRules::Update(id, frame, &edit).enabled) << id;
    frame.sidePaneEditing = false;
    edit.inPlaceEditing = true;
    for (int32_t id : {cmd::kCut, cmd::kCopy, cmd::kPaste})
        EXPECT_FALSE(CommandRules::Update(id, frame, &edit).enabled) << id;
    edit.inPlaceEditing = false;
    for (int32_t id : {cmd::kDelete, cmd::kCut, cmd::kCopy, cmd::kPaste})
        EXPECT_TRUE(CommandRules::Update(id, frame, &edit).enabled) << id;
}

TEST(CommandRules, SheetViewDisablesCardCommandsAndTools)
{
    // Sheet view with merged persons and ten card positions: card editing commands and tools turn
    // off, while design, background, print, person choice, the sheet-view toggle and Delete stay
    // on.
    EditFacts edit = CardWith(3, 1);
    edit.sheetView = true;
    const FrameFacts frame{.hasDocument = true, .mergesPersons = true, .cardPositions = 10};
    for (int32_t id : {cmd::kSelectAll, cmd::kLock, cmd::kText, cmd::kImage, cmd::kFrame, cmd::kBarcode,
                       cmd::kPartsList, cmd::kLabelSwitch, cmd::kGridShow, cmd::kUndo})
        EXPECT_FALSE(CommandRules::Update(id, frame, &edit).enabled) << id;
    for (int32_t id : {cmd::kDesign, cmd::kBackground, cmd::kPrint, cmd::kSelectPerson, cmd::kSheetView, cmd::kDelete})
        EXPECT_TRUE(CommandRules::Update(id, frame, &edit).enabled) << id;
    // The toggle's text id follows whether sheet view is shown; the ids are compared as given.
    EXPECT_EQ(CommandRules::Update(cmd::kSheetView, frame, &edit).textId, 42108u);
    edit.sheetView = false;
    EXPECT_EQ(CommandRules::Update(cmd::kSheetView, frame, &edit).textId, 42109u);
}

TEST(CommandRules, DocumentStateRules)
{
    const EditFacts edit = CardWith(0, 0);
    // A default FrameFacts has no document, so Save is off.
    FrameFacts frame;
    EXPECT_FALSE(CommandRules::Update(cmd::kFileSave, frame, &edit).enabled);
    EXPECT_FALSE(CommandRules::Update(cmd::kSheetView, frame, &edit).enabled) << "plain sheet: one card position";
    // In photo mode with a document, Save is on while the commands listed after it are off, each
    // for the reason in its message.
    frame.hasDocument = true;
    frame.photoMode = true;
    EXPECT_TRUE(CommandRules::Update(cmd::kFileSave, frame, &edit).enabled);
    EXPECT_FALSE(CommandRules::Update(cmd::kInsertObject, frame, &edit).enabled) << "no embedding servers";
    EXPECT_FALSE(CommandRules::Update(cmd::kBackground, frame, &edit).enabled);
    EXPECT_FALSE(CommandRules::Update(cmd::kCardData, frame, &edit).enabled);
    EXPECT_FALSE(CommandRules::Update(cmd::kFrame, frame, &edit).enabled) << "no person data merged";
    EXPECT_FALSE(CommandRules::Update(cmd::kSelectPerson, frame, &edit).enabled);
    EXPECT_FALSE(CommandRules::Update(cmd::kRegisterDesign, frame, &edit).enabled) << "no objects, photo mode";
    // sidePane holds a command id; only the command matching it is checked.
    frame.sidePane = cmd::kPrint;
    EXPECT_TRUE(CommandRules::Update(cmd::kPrint, frame, &edit).checked);
    EXPECT_FALSE(CommandRules::Update(cmd::kDesign, frame, &edit).checked);
}

TEST(CommandRules, ViewCommandsNeedTheView)
{
    const FrameFacts frame{.hasDocument = true};
    // A null edit pointer stands for no editing view: commands that read the view are off, while
    // Text stays on.
    for (int32_t id : {cmd::kUndo, cmd::kPaste, cmd::kZoomIn, cmd::kCardSide, cmd::kLock, cmd::kSheetView})
        EXPECT_FALSE(CommandRules::Update(id, frame, nullptr).enabled) << id;
    EXPECT_TRUE(CommandRules::Update(cmd::kText, frame, nullptr).enabled);
}

TEST(CommandRules, ZoomAndDisplayStates)
{
    const FrameFacts frame{.hasDocument = true};
    EditFacts edit = CardWith(1, 0);
    edit.zoomPercent = 100;
    // The zoom presets are consecutive ids from kZoom25; at 100 percent kZoom25 + 3 is checked and
    // kZoom25 + 4 is not.
    EXPECT_TRUE(CommandRules::Update(cmd::kZoom25 + 3, frame, &edit).checked);
    EXPECT_FALSE(CommandRules::Update(cmd::kZoom25 + 4, frame, &edit).checked);
    // Zoom mode 3 checks FitWhole and no preset, even though the percent is still 100.
    edit.zoomMode = 3;
    EXPECT_FALSE(CommandRules::Update(cmd::kZoom25 + 3, frame, &edit).checked) << "fit to window has no preset";
    EXPECT_TRUE(CommandRules::Update(cmd::kFitWhole, frame, &edit).checked);
    // At 400 percent zoom in is off and zoom out on; at 25 percent zoom out is off.
    edit.zoomPercent = 400;
    EXPECT_FALSE(CommandRules::Update(cmd::kZoomIn, frame, &edit).enabled);
    EXPECT_TRUE(CommandRules::Update(cmd::kZoomOut, frame, &edit).enabled);
    edit.zoomPercent = 25;
    EXPECT_FALSE(CommandRules::Update(cmd::kZoomOut, frame, &edit).enabled);
    // The card-side command's text id follows which side is shown.
    edit.frontShown = false;
    EXPECT_EQ(CommandRules::Update(cmd::kCardSide, frame, &edit).textId, 42147u);
    edit.frontShown = true;
    EXPECT_EQ(CommandRules::Update(cmd::kCardSide, frame, &edit).textId, 42148u);
    // CardWith leaves guideCount at its default, which turns clearing off; two guides turn it on.
    EXPECT_FALSE(CommandRules::Update(cmd::kGuideClear, frame, &edit).enabled);
    edit.guideCount = 2;
    EXPECT_TRUE(CommandRules::Update(cmd::kGuideClear, frame, &edit).enabled);
}
