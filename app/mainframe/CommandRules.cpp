/*
 * Decides each command's enabled state, check mark and replacement text. Update first sends
 * editing-view commands, as listed by IsViewCommand, to ViewRule, which needs EditFacts; without
 * them those commands are disabled. The remaining commands are judged from FrameFacts. Pane
 * commands listed as missing kinds are disabled before any other rule, and a command named by no
 * rule is enabled. MenuText moves a trailing shortcut into the menu's key column.
 */
#include "app/mainframe/CommandRules.h"

#include "resources/CommandIds.h"

#include <algorithm>

using namespace cmd;

namespace {

// A textId of 0 keeps the menu's own text.
CommandUi Enabled(bool enabled, bool checked = false) { return {enabled, checked, 0}; }

// The rules of the commands the editing view carries out.
CommandUi ViewRule(int32_t id, const FrameFacts& frame, const EditFacts& e)
{
    // Most object commands need a card shown in card view rather than the sheet view.
    const bool card = !e.sheetView && e.hasCard;
    // Only Lock uses this count of unlocked selected objects.
    const int32_t unlocked = e.selectedCount - e.lockedSelected;
    const bool someSelectedNoneLocked = card && e.selectedCount > 0 && e.lockedSelected == 0;
    const bool oneUnlocked = card && e.selectedCount == 1 && e.lockedSelected == 0;
    // Block align and group need at least two selected objects and no locked one.
    const bool canAlignBlocks = card && e.selectedCount >= 2 && e.lockedSelected == 0;
    // Copy, cut and paste leave a locked selection and an in-place edit alone.
    const bool clipboardFree = card && e.lockedSelected == 0 && !e.inPlaceEditing && !frame.sidePaneEditing;
    if (id >= kZoom25 && id <= kZoom400) {
        static constexpr int32_t percents[] = {25, 50, 75, 100, 150, 200, 300, 400};
        // Zoom ids run in step with this table: kZoom25 + 3 means 100%. It is checked when the
        // percent matches and the zoom mode is not 3, the mode that checks kFitWhole.
        return Enabled(true, e.zoomMode != 3 && e.zoomPercent == percents[id - kZoom25]);
    }
    switch (id) {
    case kUndo: return Enabled(!e.sheetView && e.canUndo);
    case kRedo: return Enabled(!e.sheetView && e.canRedo);
    // Enabled only while at least one object is still unselected.
    case kSelectAll: return Enabled(card && e.objectCount > 0 && e.selectedCount < e.objectCount);
    case kSelectNone: return Enabled(card && e.selectedCount > 0);
    case kDelete:
        // The sheet view clears the current label's card.
        if (e.sheetView)
            return Enabled(e.hasCard && e.objectCount > 0);
        return Enabled(someSelectedNoneLocked && !frame.sidePaneEditing);
    case kCut:
    case kCopy: return Enabled(clipboardFree && e.selectedCount > 0);
    case kPaste: return Enabled(clipboardFree && e.clipboardHasParts);
    case kCopyWhole: return Enabled(e.hasCard);
    case kChangePaper: return Enabled(true);
    case kFitWhole: return Enabled(true, e.zoomMode == 3);
    case kRefresh:
    case kCentrePaper:
    case kZoomDialog: return Enabled(true);
    // These limits match the table's ends, 25 and 400.
    case kZoomIn: return Enabled(e.zoomPercent < 400);
    case kZoomOut: return Enabled(e.zoomPercent > 25);
    // Enabled only with more than one card position. The textId chooses one of two table strings
    // depending on whether the sheet view is on.
    case kSheetView: return {frame.cardPositions > 1, false, e.sheetView ? 42108u : 42109u};
    case kGridShow: return Enabled(card, e.gridShown);
    case kGridSnap: return Enabled(card, e.gridSnap);
    case kGridSettings:
    case kGuideAdd: return Enabled(card);
    case kGuideClear: return Enabled(card && e.guideCount > 0);
    case kGuideSnap: return Enabled(card, e.guideSnap);
    case kBlockFramesAll: return Enabled(e.hasCard, e.blockFrameMode == 1);
    case kBlockFramesMerge: return Enabled(e.hasCard, e.blockFrameMode == 2);
    case kBlockFramesNone: return Enabled(e.hasCard, e.blockFrameMode == 0);
    // The text alternates between two table strings depending on the side shown.
    case kCardSide: return {true, false, e.frontShown ? 42148u : 42147u};
    case kShowObjects: return Enabled(true, e.objectsShown);
    case kShowBackground: return Enabled(true, e.backgroundShown);
    case kShowDecoFrames: return Enabled(true, e.decoFramesShown);
    case kTwainSource: return Enabled(true);
    case kBringToFront:
    case kBringForward:
    case kSendBackward:
    // Stacking order needs at least one unselected object: with 3 objects and all 3 selected these
    // are disabled.
    case kSendToBack: return Enabled(someSelectedNoneLocked && e.selectedCount < e.objectCount);
    case kCentreH:
    case kCentreV:
    case kPositionAlign: return Enabled(someSelectedNoneLocked);
    case kRotateRight:
    case kRotateLeft: return Enabled(someSelectedNoneLocked && e.selectionCanRotate);
    // Needs exactly one unlocked object selected, and is checked while toolMode is 3.
    case kRotateTool: return Enabled(oneUnlocked && e.selectionCanRotate, e.toolMode == 3);
    case kResetRotation:
        return Enabled(someSelectedNoneLocked && (e.toolMode == 0 || e.toolMode == 3) && e.selectionTurned &&
                       e.selectionCanRotate);
    case kDistributeH:
    // Distributing needs three or more selected objects, none of them locked.
    case kDistributeV: return Enabled(card && e.selectedCount >= 3 && e.lockedSelected == 0);
    case kBlockAlign:
    case kGroup: return Enabled(canAlignBlocks);
    case kLock: return Enabled(card && unlocked > 0);
    case kUnlock: return Enabled(card && e.lockedSelected > 0);
    // Ungroup requires an unlocked group in the selection and no locked objects selected.
    case kUngroup: return Enabled(card && e.unlockedGroupSelected && e.lockedSelected == 0);
    case kFlipH:
    case kFlipV: return Enabled(oneUnlocked && e.singleCanFlip);
    case kStandardRatio: return Enabled(oneUnlocked && e.singleHasStandardRatio);
    case kProperties: return Enabled(oneUnlocked);
    // Any other id is disabled.
    default: return {};
    }
}

} // namespace

bool CommandRules::IsPaneCommand(int32_t id)
{
    switch (id) {
    case kDesign: case kBackground: case kText: case kArtText: case kImage: case kFigure: case kStamp:
    case kFrame: case kQrCode: case kCalendar: case kBarcode: case kPartsList: case kSelectPerson: case kPrint:
        return true;
    default:
        return false;
    }
}

// Returns string literals with static storage; the caller owns nothing.
const char* CommandRules::InsertedClassOfPane(int32_t id)
{
    switch (id) {
    case kStamp: return "CVxStampParts";
    case kArtText: return "CVxArtTextParts";
    case kCalendar: return "CVxCalendarParts";
    case kBarcode: return "CVxBarcodeParts";
    default: return nullptr;
    }
}

bool CommandRules::IsViewCommand(int32_t id)
{
    if (id >= kZoom25 && id <= kZoom400)
        return true;
    switch (id) {
    case kUndo: case kRedo: case kSelectAll: case kSelectNone: case kDelete: case kCut: case kCopy: case kPaste:
    case kCopyWhole: case kChangePaper: case kFitWhole: case kRefresh: case kCentrePaper: case kZoomIn:
    case kZoomOut: case kSheetView: case kGridShow: case kGridSnap: case kGridSettings: case kGuideAdd:
    case kGuideClear: case kGuideSnap: case kBlockFramesAll: case kBlockFramesMerge: case kBlockFramesNone:
    case kCardSide: case kShowObjects: case kShowBackground: case kShowDecoFrames: case kTwainSource: case kBringToFront:
    case kBringForward: case kSendBackward: case kSendToBack: case kRotateRight: case kRotateLeft:
    case kRotateTool: case kResetRotation: case kCentreH: case kCentreV: case kDistributeH: case kDistributeV:
    case kPositionAlign: case kBlockAlign: case kLock: case kUnlock: case kGroup: case kUngroup: case kFlipH:
    case kFlipV: case kStandardRatio: case kProperties:
        return true;
    default:
        return false;
    }
}

CommandUi CommandRules::Update(int32_t id, const FrameFacts& frame, const EditFacts* edit)
{
    if (IsViewCommand(id))
        return edit ? ViewRule(id, frame, *edit) : CommandUi{};

    // Without an editing view, sheetView is false, so the pane commands below stay enabled.
    const bool sheetView = edit && edit->sheetView;
    const bool shown = frame.sidePane == id;
    // This check comes before the switch, so it overrides even the default enable.
    if (std::find(frame.panesOfMissingKinds.begin(), frame.panesOfMissingKinds.end(), id) !=
        frame.panesOfMissingKinds.end())
        return {};
    switch (id) {
    case kDesign: return Enabled(true, shown);
    case kBackground: return Enabled(!frame.photoMode, shown);
    case kFrame: return Enabled(!sheetView && frame.mergesPersons, shown);
    case kText: case kArtText: case kImage: case kFigure: case kStamp: case kQrCode: case kCalendar:
    case kPartsList:
        return Enabled(!sheetView, shown);
    // The barcode command is never checked, even while its pane is shown.
    case kBarcode: return Enabled(!sheetView);
    case kSelectPerson: return Enabled(frame.mergesPersons, shown);
    case kPrint: return Enabled(true, shown);
    case kFileSave:
    case kFileSaveAs: return Enabled(frame.hasDocument);
    case kRegisterDesign:
        // Needs card view with at least one object, and not photo mode.
        return Enabled(!frame.photoMode && edit && !edit->sheetView && edit->hasCard && edit->objectCount > 0);
    case kBackupPersons: return Enabled(frame.hasPersonDataFile);
    case kBackupUserSheets: return Enabled(frame.hasUserSheetFile);
    case kBackupDesigns: return Enabled(frame.hasUserDesigns);
    case kRecentFiles: return Enabled(frame.hasRecentFiles);
    case kCardData: return Enabled(!frame.photoMode);
    case kLabelSwitch: return Enabled(!sheetView, frame.labelDialogOpen);
    // No embedding servers here: nothing to insert an object from.
    case kInsertObject: return {};
    // Any command not named in a rule is enabled.
    default: return Enabled(true);
    }
}

std::string CommandRules::MenuText(const std::string& text)
{
    // Text that already has a tab is returned unchanged.
    if (text.find('\t') != std::string::npos)
        return text;
    // Only the last space-separated word can be a key.
    const size_t space = text.rfind(' ');
    if (space == std::string::npos)
        return text;
    const std::string key = text.substr(space + 1);
    for (const char* modifier : {"Ctrl+", "Shift+", "Alt+"})
        if (key.rfind(modifier, 0) == 0 && key.size() > std::char_traits<char>::length(modifier))
            return text.substr(0, space) + '\t' + key;
    return text;
}
