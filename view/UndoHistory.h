#pragma once
// Whole-card undo and redo: two bounded lists of card copies, the oldest
// at the front. A copy holds clones of every part in the same z-order, the
// selection in the same order, the in-place edited part and the background.
#include <cstdint>
#include <deque>
#include <memory>

class CVxPartsPage;

// Empties the destination and fills it with clones of the source's parts
// (share: clones may share reference-counted data with the source). Each
// clone keeps its original's serial, so that panes find the part again.
// The in-place edited part becomes its clone from the list, and a part
// whose clone fails is missing from the copy and from its selection.
void CopyPageContents(CVxPartsPage& destination, const CVxPartsPage& source, int32_t share);

class UndoHistory {
public:
    explicit UndoHistory(int32_t limit = 4) : m_limit(limit) {}

    // Most snapshots kept in each list ("Config"/"Undo"); 0 keeps none.
    void SetLimit(int32_t limit);
    int32_t GetLimit() const { return m_limit; }

    // A snapshot of the card onto the undo (redo) list, the oldest dropped
    // beyond the limit.
    void PushUndo(const CVxPartsPage& card) { Push(m_undo, card); }
    void PushRedo(const CVxPartsPage& card) { Push(m_redo, card); }
    // The card goes onto the other list and the newest snapshot of this one
    // is copied back into it; false (nothing done) when the list is empty.
    bool Undo(CVxPartsPage& card);
    bool Redo(CVxPartsPage& card);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }
    void Clear();

private:
    using List = std::deque<std::unique_ptr<CVxPartsPage>>;
    void Push(List& list, const CVxPartsPage& card);
    void Trim(List& list);
    // The card onto the other list, the newest of from back into the card.
    bool Step(List& from, List& other, CVxPartsPage& card);
    // Copies the newest snapshot of the list into the card and drops it.
    static void RestoreNewest(CVxPartsPage& card, List& list);

    int32_t m_limit;
    List m_undo;
    List m_redo;
};
