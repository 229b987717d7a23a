/*
 * Answers the view's questions about the card's selection by reading GetSelection. A null card
 * yields 0 or null everywhere, except in CanRotateSelection, which yields 1 because no selected
 * part blocks the turn. SetPartOrder is the only function that changes the card.
 */
#include "view/SelectionQueries.h"

#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"

#include <algorithm>

namespace selection_queries {

namespace {
int32_t SelectedCount(const CVxPartsPage* card) { return card ? int32_t(card->GetSelection().size()) : 0; }

template <typename Test> bool AnySelected(const CVxPartsPage* card, Test test)
{
    if (!card)
        return false;
    const std::vector<CVxParts*>& selection = card->GetSelection();
    return std::any_of(selection.begin(), selection.end(), test);
}
} // namespace

int32_t HasSelection(const CVxPartsPage* card, bool sheetView, int32_t n)
{
    if (sheetView || !card)
        return 0;
    const int32_t count = SelectedCount(card);
    // The bool becomes 0 or 1. n = 0 means any selection; n = 1 means at least two selected; n =
    // -1 means exactly one.
    return n >= 0 ? count > n : count == 1;
}

int32_t IsAllSelected(const CVxPartsPage* card, bool sheetView)
{
    if (sheetView || !card)
        return 0;
    // When nothing is selected and GetPartCount is 0, this also gives 1.
    return SelectedCount(card) == card->GetPartCount();
}

int32_t CanRotateSelection(const CVxPartsPage* card)
{
    // An empty selection gives 1.
    return !AnySelected(card, [](CVxParts* part) { return part->CanRotate() == 0; });
}

int32_t IsAnySelectedLocked(const CVxPartsPage* card)
{
    return AnySelected(card, [](CVxParts* part) { return part->IsLocked() != 0; });
}

int32_t IsAnySelectedUnlocked(const CVxPartsPage* card)
{
    return AnySelected(card, [](CVxParts* part) { return part->IsLocked() == 0; });
}

int32_t CanAlignBlocks(const CVxPartsPage* card) { return SelectedCount(card) >= 2 && !IsAnySelectedLocked(card); }

int32_t CanUngroup(const CVxPartsPage* card)
{
    // Any selected group, with no locked part selected, allows ungrouping.
    return !IsAnySelectedLocked(card) &&
           AnySelected(card, [](CVxParts* part) { return dynamic_cast<CVxGroupParts*>(part) != nullptr; });
}

CVxParts* GetSingleSelectedPart(const CVxPartsPage* card, bool sheetView)
{
    // front() is reached only when HasSelection found a card with exactly one selected part.
    return HasSelection(card, sheetView, -1) ? card->GetSelection().front() : nullptr;
}

CVxBackGround* GetCurrentBackground(const CVxPartsPage* card)
{
    return card && card->HasBackGround() ? card->GetBackGround() : nullptr;
}

int32_t SetPartOrder(CVxPartsPage* card, const std::vector<CVxParts*>& parts)
{
    if (!card)
        return 0;
    // The selection is cleared before any part is taken off the card.
    card->Deselect(nullptr);
    std::vector<CVxParts*> taken;
    // A part named twice is taken only once, and a part that RemovePart does not remove is left
    // out of the rebuilt order.
    for (CVxParts* part : parts)
        if (std::find(taken.begin(), taken.end(), part) == taken.end() && card->RemovePart(part, 0))
            taken.push_back(part);
    // Added bottom first: the first part ends on top, above the parts the
    // array did not name.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        card->AddPart(*it);
    // Returns 1 even when none of the named parts was on the card.
    return 1;
}

} // namespace selection_queries
