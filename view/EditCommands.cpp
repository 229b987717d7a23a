// The editing commands of the view on its current card: delete, selection,
// flips and turns, centring and distributing, stacking order, locks, groups
// and the standard ratio. Each change takes an undo snapshot first, and
// only when something is going to change.
#include "view/Kadri7View.h"

#include "view/MainWindowServices.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/EditArrange.h"
#include "framework/tools/ToolSet.h"
#include "view/Kadri7Event.h"
#include "view/SelectionQueries.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>

namespace {

using edit_arrange::Span;
using edit_arrange::Stacking;

// Axis-aligned box around the part's four bound corners.
DRect PartBox(CVxParts* part)
{
    Corners corners;
    part->GetBoundCorners(corners, 0);
    return BoundingBox(corners.data(), 4);
}

// The part's extent along one axis: left to right when horizontal, top to bottom otherwise.
Span PartSpan(CVxParts* part, bool horizontal)
{
    const DRect box = PartBox(part);
    return horizontal ? Span{box.left, box.right} : Span{box.top, box.bottom};
}

bool IsUnlocked(const CVxParts* part) { return part->IsLocked() == 0; }

} // namespace

// Cut, copy and paste go to RunClipboardCommand before the current card is ensured. In the sheet
// view, or without a card, every other id except sheet delete returns false. Past that point every
// known id returns true whether or not it changed anything, and unknown ids return false.
bool CKadri7View::RunEditCommand(int32_t id)
{
    using namespace cmd;
    if (id == kCut || id == kCopy || id == kPaste)
        return RunClipboardCommand(id);
    EnsureCurrentCard();
    CVxPartsPage* card = m_card;
    if (id == kDelete && m_sheetView) {
        // The sheet view clears the whole label, after asking.
        if (!card || message_box::Show(string_table::Load(own_string::kAskDeleteLabel),
                                       message_box::yesNo | message_box::iconQuestion, {}, this) != message_box::idYes)
            return true;
        // The parts are let go of before RemoveAll empties the card.
        LetGoOfParts();
        // The document is marked modified only when RemoveAll reports a change; the repaint
        // happens either way.
        if (card->RemoveAll()) {
            m_doc.CardContents().ContentsReplaced(card);
            SetDocModified();
        }
        InvalidateAll(true);
        return true;
    }
    if (m_sheetView || !card)
        return false;
    // A copy of the selection taken before any change, so the cases below can iterate it while the
    // card's own selection changes.
    const std::vector<CVxParts*> selection = card->GetSelection();
    // Takes the snapshot, applies the change to the card and repaints.
    const auto change = [&](const auto& apply) {
        m_host->PushUndo();
        apply();
        InvalidateAll(true);
        SetDocModified();
        OnSelectionChanged();
    };
    // shifts[i] belongs to parts[i] and moves it along one axis; a set of shifts that are all zero
    // records nothing.
    const auto shiftEach = [&](const std::vector<CVxParts*>& parts, const std::vector<double>& shifts, bool horizontal) {
        if (std::all_of(shifts.begin(), shifts.end(), [](double shift) { return shift == 0.0; }))
            return;
        change([&] {
            for (std::size_t i = 0; i < parts.size(); ++i)
                parts[i]->Offset(horizontal ? shifts[i] : 0.0, horizontal ? 0.0 : shifts[i]);
        });
    };
    // Turning is allowed only with the select or the rotate tool.
    const bool turningMode = m_tools.GetMode() == CVxToolSet::selectMode || m_tools.GetMode() == CVxToolSet::rotateMode;

    switch (id) {
    case kDelete: {
        // Locked parts stay on the card. If no selected part is unlocked, or a part of the card is
        // active, nothing is deleted.
        std::vector<CVxParts*> doomed;
        std::copy_if(selection.begin(), selection.end(), std::back_inserter(doomed), IsUnlocked);
        if (doomed.empty() || card->GetActivePart())
            return true;
        change([&] {
            LetGoOfParts();
            PartsListEdits* list = m_frame ? m_frame->ShownPartsList() : nullptr;
            for (CVxParts* part : doomed) {
                // Each part is reported to the card contents and dropped from the shown object
                // list before the card removes it.
                m_doc.CardContents().PartDeleted(part);
                if (list)
                    list->RemovePart(part, 0);
                card->RemovePart(part, 1);
            }
            // A final call with no part follows the per-part removals.
            if (list)
                list->RemovePart(nullptr, 1);
        });
        return true;
    }
    case kSelectAll:
        // From the top down, so that the bottom-most part ends as the most
        // recently selected; what the display switches hide stays out.
        for (CVxParts* part : card->GetPartList())
            if (m_doc.IsPartShown(nullptr, part))
                card->Select(part, 0);
        InvalidateAll(true);
        OnSelectionChanged();
        return true;
    case kSelectNone:
        // Deselect reports whether anything was selected, and the repaint happens only then.
        if (card->Deselect(nullptr)) {
            InvalidateAll(true);
            OnSelectionChanged();
        }
        return true;
    case kFlipH:
    case kFlipV:
        // Only the first part of the selection is flipped, and only when it is unlocked and can
        // flip; 1 asks for the horizontal flip.
        if (!selection.empty() && IsUnlocked(selection.front()) && selection.front()->CanFlip())
            change([&] { selection.front()->Flip(m_host.get(), id == kFlipH ? 1 : 0); });
        return true;
    case kRotateRight:
    case kRotateLeft:
        // Every selected part turns, whether locked or not: right is -90 degrees and left is +90.
        if (!selection.empty() && turningMode)
            change([&] {
                for (CVxParts* part : selection)
                    part->Rotate(id == kRotateRight ? -90.0 : 90.0, nullptr);
            });
        return true;
    case kResetRotation:
        // Only parts with a nonzero angle are reset, and no snapshot is taken when every angle is
        // already 0.
        if (turningMode && std::any_of(selection.begin(), selection.end(), [](CVxParts* p) { return p->GetAngle() != 0.0; }))
            change([&] {
                for (CVxParts* part : selection)
                    if (part->GetAngle() != 0.0)
                        part->SetAngle(0.0);
            });
        return true;
    case kRotateTool:
        // Switches to the rotate tool and leaves the selection as it is.
        m_tools.SetMode(CVxToolSet::rotateMode, card, nullptr);
        InvalidateAll(true);
        return true;
    case kCentreH:
    case kCentreV: {
        const bool horizontal = id == kCentreH;
        const DRect shown = GetShownRect();
        // The centre line comes from the shown rectangle, so parts centre on the visible area;
        // locked parts are left out and keep their place.
        const double line = horizontal ? shown.CenterPoint().x : shown.CenterPoint().y;
        std::vector<CVxParts*> movable;
        std::copy_if(selection.begin(), selection.end(), std::back_inserter(movable), IsUnlocked);
        std::vector<double> shifts;
        for (CVxParts* part : movable)
            shifts.push_back(edit_arrange::CentreShift(PartSpan(part, horizontal), line));
        shiftEach(movable, shifts, horizontal);
        return true;
    }
    case kDistributeH:
    case kDistributeV: {
        const bool horizontal = id == kDistributeH;
        // Spans follow the selection order, so each shift from DistributeShifts lines up with its
        // part.
        std::vector<Span> spans;
        for (CVxParts* part : selection)
            spans.push_back(PartSpan(part, horizontal));
        shiftEach(selection, edit_arrange::DistributeShifts(spans), horizontal);
        return true;
    }
    case kBringToFront:
    case kBringForward:
    case kSendBackward:
    case kSendToBack: {
        const Stacking kind = id == kBringToFront  ? Stacking::toFront
                              : id == kBringForward ? Stacking::forward
                              : id == kSendBackward ? Stacking::backward
                                                    : Stacking::toBack;
        // When the restacked order equals the current one, as when the front-most part is brought
        // to the front, nothing is recorded.
        const std::vector<CVxParts*> before = card->GetPartList();
        const std::vector<CVxParts*> after = edit_arrange::Restack<CVxParts*>(
            before, [card](CVxParts* const& part) { return card->IsSelected(part) != 0; }, kind);
        if (after == before)
            return true;
        change([&] {
            // The new order empties the selection: it is chosen again, in
            // its old order, the most recent last.
            selection_queries::SetPartOrder(card, after);
            for (auto it = selection.rbegin(); it != selection.rend(); ++it)
                card->Select(*it, 0);
            // The object list moves the row of a single part; it reloads
            // for several.
            if (PartsListEdits* list = selection.size() == 1 && m_frame ? m_frame->ShownPartsList() : nullptr) {
                CVxParts* part = selection.front();
                switch (kind) {
                case Stacking::toFront: list->MoveToTop(part); break;
                case Stacking::forward: list->MoveUp(part); break;
                case Stacking::backward: list->MoveDown(part); break;
                case Stacking::toBack: list->MoveToBottom(part); break;
                }
            }
        });
        return true;
    }
    case kLock:
    case kUnlock: {
        // 1 locks and 0 unlocks; when every selected part already has that state, nothing is
        // recorded.
        const int32_t locked = id == kLock ? 1 : 0;
        if (std::none_of(selection.begin(), selection.end(), [&](CVxParts* p) { return p->IsLocked() != locked; }))
            return true;
        change([&] {
            for (CVxParts* part : selection)
                part->SetLocked(locked);
        });
        return true;
    }
    case kPositionAlign:
    case kBlockAlign:
        // Starts an alignment, with the block variant chosen by the command.
        StartAlign(id == kBlockAlign);
        return true;
    case kStandardRatio: {
        std::vector<CVxParts*> parts;
        // Only unlocked parts that accept the standard ratio are changed; the others are skipped
        // without stopping the rest.
        std::copy_if(selection.begin(), selection.end(), std::back_inserter(parts),
                     [](CVxParts* p) { return IsUnlocked(p) && p->CanSetStandardRatio(); });
        if (!parts.empty())
            change([&] {
                for (CVxParts* part : parts)
                    part->SetStandardRatio();
            });
        return true;
    }
    case kGroup: {
        // Grouping needs two or more selected parts, all of them unlocked.
        if (selection.size() < 2 || !std::all_of(selection.begin(), selection.end(), IsUnlocked))
            return true;
        change([&] {
            LetGoOfParts();
            // The unique_ptr owns the group until InsertPartBelow accepts it into the card, placed
            // below the part that GroupSelection returns.
            auto group = std::make_unique<CVxGroupParts>();
            try {
                CVxParts* above = group->GroupSelection(card);
                CVxGroupParts* made = group.get();
                if (card->InsertPartBelow(made, above))
                    group.release();
                card->Select(made, 0);
            } catch (const std::exception&) {
                message_box::Show(string_table::Load(42041), message_box::ok | message_box::iconExclamation, {}, this);
            }
        });
        return true;
    }
    case kUngroup: {
        std::vector<CVxGroupParts*> groups;
        // Only unlocked groups are collected. The command runs only when there is at least one and
        // no selected part is locked.
        for (CVxParts* part : selection)
            if (auto* group = dynamic_cast<CVxGroupParts*>(part); group && IsUnlocked(group))
                groups.push_back(group);
        if (groups.empty() || !std::all_of(selection.begin(), selection.end(), IsUnlocked))
            return true;
        change([&] {
            LetGoOfParts();
            for (CVxGroupParts* group : groups) {
                // Each group leaves the selection and is reported as deleted before Ungroup(card)
                // is called on it.
                card->Deselect(group);
                m_doc.CardContents().PartDeleted(group);
                group->Ungroup(card);
            }
        });
        return true;
    }
    default:
        return false;
    }
}
