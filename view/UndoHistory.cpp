/*
 * Takes whole-card snapshots for undo and redo by cloning every part of a card into a separate
 * page object. Push clones the card with share 1 and trims the list from its oldest end;
 * RestoreNewest copies the newest snapshot back with share 0 and drops it. Step first pushes the
 * current card onto the opposite list, so every undo can be redone and the other way round.
 */
#include "view/UndoHistory.h"

#include "framework/parts/BackGround.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"

#include <algorithm>
#include <new>
#include <vector>

void CopyPageContents(CVxPartsPage& destination, const CVxPartsPage& source, int32_t share)
{
    destination.RemoveAll();
    destination.SetDocument(source.GetDocument());
    const std::vector<CVxParts*>& selection = source.GetSelection();
    // Slots follow the source selection's order, so each clone lands at its original's selection
    // index; a slot stays null when that part's clone fails.
    std::vector<CVxParts*> selectedClones(selection.size(), nullptr);
    CVxParts* below = nullptr;
    for (CVxParts* part : source.GetPartList()) {
        std::unique_ptr<CVxParts> clone = part->Clone(share);
        if (!clone)
            continue;
        clone->SetSerial(part->GetSerial());
        CVxParts* placed = clone.release();
        // Each clone goes under the one before it: the z-order stays.
        destination.InsertPartBelow(placed, below);
        below = placed;
        if (part == source.GetActivePart())
            destination.SetActivePart(placed);
        const int32_t index = source.GetSelectedIndex(part);
        if (index >= 0)
            selectedClones[std::size_t(index)] = placed;
    }
    // Select puts a part at the head: the last entry goes first.
    for (auto it = selectedClones.rbegin(); it != selectedClones.rend(); ++it)
        if (*it)
            destination.Select(*it, 0);
    if (CVxBackGround* background = source.GetBackGround()) {
        std::unique_ptr<CVxParts> clone = background->Clone(1);
        // A clone that is not a background stays owned by the unique_ptr and is freed.
        if (auto* copied = dynamic_cast<CVxBackGround*>(clone.get())) {
            clone.release();
            copied->SetSerial(background->GetSerial());
            destination.SetBackGround(copied);
        }
    }
}

void UndoHistory::SetLimit(int32_t limit)
{
    // Negative limits become 0, and both lists are trimmed at once: lowering 4 to 2 drops the two
    // oldest snapshots of each.
    m_limit = std::max(0, limit);
    Trim(m_undo);
    Trim(m_redo);
}

void UndoHistory::Push(List& list, const CVxPartsPage& card)
{
    if (m_limit <= 0)
        return;
    // Without memory for the copy the lists stay as they are.
    std::unique_ptr<CVxPartsPage> snapshot(new (std::nothrow) CVxPartsPage(card.GetDocument()));
    if (!snapshot)
        return;
    CopyPageContents(*snapshot, card, 1);
    list.push_back(std::move(snapshot));
    Trim(list);
}

void UndoHistory::Trim(List& list)
{
    // Pops from the front, where the oldest snapshot sits.
    while (list.size() > std::size_t(std::max(0, m_limit)))
        list.pop_front();
}

void UndoHistory::RestoreNewest(CVxPartsPage& card, List& list)
{
    if (list.empty())
        return;
    // The snapshot is taken off the list before copying and destroyed when the function returns.
    const std::unique_ptr<CVxPartsPage> newest = std::move(list.back());
    list.pop_back();
    CopyPageContents(card, *newest, 0);
}

bool UndoHistory::Undo(CVxPartsPage& card) { return Step(m_undo, m_redo, card); }

bool UndoHistory::Redo(CVxPartsPage& card) { return Step(m_redo, m_undo, card); }

bool UndoHistory::Step(List& from, List& other, CVxPartsPage& card)
{
    // With undo list S1, S2 and card C, Undo pushes C onto redo, copies S2 into the card and
    // leaves S1 on the undo list.
    if (from.empty())
        return false;
    Push(other, card);
    RestoreNewest(card, from);
    return true;
}

void UndoHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}
