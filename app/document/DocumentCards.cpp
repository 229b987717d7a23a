// The document's label geometry and card operations: which card a label
// uses, which label holds a point, copying, moving and clearing cards.
#include "app/document/DocumentStrings.h"
#include "app/document/Kadri7Doc.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <algorithm>

namespace {
// One label of a side as the walks see it.
struct LabelSlot {
    // The label counter runs on across blocks, while row and column restart for each block and
    // row.
    int32_t label = 0;  // label index
    int32_t block = 0;  // fixed grid: block index
    int32_t row = 0;    // fixed grid: row and column index inside the block
    int32_t column = 0;
    // Points into the side's block or label vector; it is valid only during the visit.
    const FormLabelBase* record = nullptr;
    DRect box; // on the sheet, from its top-left corner
};

// Calls visit for every label of a fixed-grid or free side in label order
// until it answers true; answers whether it did.
template <class Visit>
bool ForEachLabel(const FORMDATA& paper, const FormSide& side, Visit visit)
{
    // One slot is reused for every label. For example, with two blocks of 2 rows by 3 columns
    // each, the first label of block 1 has label 6, row 0 and column 0.
    LabelSlot slot;
    if (paper.IsFixed()) {
        for (const FORMDATA_FIXED& block : side.blocks) {
            slot.record = &block;
            slot.row = 0;
            for (const double top : block.rows) {
                slot.column = 0;
                for (const double left : block.columns) {
                    // Each box is built from the block's row and column positions plus the block's
                    // label width and height.
                    slot.box = DRect{left, top, left + block.width, top + block.height};
                    if (visit(slot))
                        return true;
                    ++slot.label;
                    ++slot.column;
                }
                ++slot.row;
            }
            ++slot.block;
        }
    } else if (paper.IsFree()) {
        for (const FORMDATA_FREE& label : side.labels) {
            slot.record = &label;
            slot.box = DRect{label.x, label.y, label.x + label.width, label.y + label.height};
            if (visit(slot))
                return true;
            ++slot.label;
        }
    }
    // Paper that is neither fixed nor free visits nothing and answers false.
    return false;
}

bool SameShape(const FormLabelBase& a, const FormLabelBase& b)
{
    // Width and height are compared as exact doubles.
    return a.shape == b.shape && a.width == b.width && a.height == b.height;
}

bool Flagged(const std::vector<uint32_t>* flags, int32_t label)
{
    // Null flags, or a label outside the flag vector, count as not flagged.
    return flags && label >= 0 && std::size_t(label) < flags->size() && (*flags)[label] != 0;
}

CVxPartsPage* CardOf(const CardList& cards, int32_t index)
{
    // An index out of range gives null, not an error.
    return index >= 0 && std::size_t(index) < cards.size() ? cards[index].get() : nullptr;
}

int32_t IndexOf(const CardList& cards, const CVxPartsPage* card)
{
    const auto it = std::find_if(cards.begin(), cards.end(), [card](const auto& c) { return c.get() == card; });
    // Cards are matched by address; -1 means not in this list.
    return it == cards.end() ? -1 : int32_t(it - cards.begin());
}
} // namespace

// --- Sheet geometry -----------------------------------------------------------

DPoint CKadri7Doc::GetSheetSize() const { return DPoint{m_paper.Width, m_paper.Height}; }

DPoint CKadri7Doc::GetOrientedSheetSize() const
{
    // A value of 0 in m_horizontal swaps width and height.
    return m_horizontal == 0 ? DPoint{m_paper.Height, m_paper.Width} : GetSheetSize();
}

DRect CKadri7Doc::GetSheetRect() const
{
    return CentredRect(GetSheetSize());
}

const FormSide& CKadri7Doc::GetLabelList(int32_t side) const
{
    // Any side other than kSideShown and kSideBack means the front.
    if (side == kSideShown)
        return IsFrontSideShown() ? m_paper.Front : m_paper.Back;
    return side == kSideBack ? m_paper.Back : m_paper.Front;
}

int32_t CKadri7Doc::ShownLabelCount() const { return m_paper.GetSideLabelCount(IsFrontSideShown()); }

// --- Labels of cards -------------------------------------------------------------

int32_t CKadri7Doc::FindCard(const CVxPartsPage* card, BOOL& front) const
{
    // front is set to 1 before the front search and to 0 before the back search. A card found on
    // neither side returns -1 with front left at 0.
    front = 1;
    int32_t index = IndexOf(m_frontCards, card);
    if (index < 0) {
        front = 0;
        index = IndexOf(m_backCards, card);
    }
    return index;
}

const FORMDATA_FIXED* CKadri7Doc::GetLabelRecordOfCard(const CVxPartsPage* card) const
{
    BOOL front = 1;
    const int32_t index = FindCard(card, front);
    if (index < 0 || !m_paper.IsFixed())
        return nullptr;
    const std::vector<FORMDATA_FIXED>& blocks = (front ? m_paper.Front : m_paper.Back).blocks;
    // With one card per block, the card index is the block index. Otherwise the card index counts
    // labels: with blocks of 4 and 6 labels, card 5 passes the first block (4 is not more than 5)
    // and stops in the second (10 is more than 5).
    if (m_oneCardPerBlock)
        return std::size_t(index) < blocks.size() ? &blocks[index] : nullptr;
    int64_t labels = 0;
    for (const FORMDATA_FIXED& block : blocks) {
        labels += block.LabelCount();
        if (labels > index)
            return &block;
    }
    return nullptr;
}

const FORMDATA_FREE* CKadri7Doc::GetLabelRecordByIndex(const CVxPartsPage* card) const
{
    // The index comes from the current cards, and the label is taken from the shown side's
    // free-label list.
    const int32_t index = IndexOf(CurrentCards(), card);
    const std::vector<FORMDATA_FREE>& labels = GetLabelList(kSideShown).labels;
    return index >= 0 && std::size_t(index) < labels.size() ? &labels[index] : nullptr;
}

DPoint CKadri7Doc::GetCardSize(const CVxPartsPage* card) const
{
    const FormLabelBase* label = nullptr;
    if (card && m_paper.IsFixed()) {
        label = GetLabelRecordOfCard(card);
    } else if (card && m_paper.IsFree()) {
        BOOL front = 1;
        const int32_t index = FindCard(card, front);
        const std::vector<FORMDATA_FREE>& labels = (front ? m_paper.Front : m_paper.Back).labels;
        if (index >= 0 && std::size_t(index) < labels.size())
            label = &labels[index];
    }
    // A null card, a plain sheet, or a card with no label record gets the whole sheet size.
    return label ? DPoint{label->width, label->height} : GetSheetSize();
}

bool CKadri7Doc::IsPortraitCard(const CVxPartsPage* card) const
{
    const DPoint size = GetCardSize(card);
    return size.y > size.x;
}

DRect CKadri7Doc::GetCardRect() const
{
    return CentredRect(GetCardSize(m_view ? m_view->GetCurrentCard() : nullptr));
}

DPoint CKadri7Doc::GetBlockGaps(const FORMDATA_FIXED& block)
{
    const auto gap = [](const std::vector<double>& positions, double size) {
        if (positions.size() < 2)
            return 0.0;
        // The pitch is the mean spacing between the first and last positions, and the gap is the
        // pitch minus the label size, never below 0. For example, columns at 0, 60 and 120 with
        // width 55 give a pitch of 60 and a gap of 5. With fewer than two positions the gap is 0.
        const double pitch = (positions.back() - positions.front()) / double(positions.size() - 1);
        return std::max(pitch - size, 0.0);
    };
    return DPoint{gap(block.columns, block.width), gap(block.rows, block.height)};
}

CVxPartsPage* CKadri7Doc::HitTestCard(const DPoint* point, int32_t* index) const
{
    const CardList& cards = CurrentCards();
    // With no point, or on a plain sheet, the first card is used as label 0.
    if (!point || m_paper.IsPlain()) {
        if (index)
            *index = 0;
        return CardOf(cards, 0);
    }
    // The point is measured from the sheet's centre, while the label boxes are measured from its
    // top-left corner. Each box is therefore shifted by half the sheet: on a sheet 200 wide, a box
    // at left 10 becomes -90.
    const DPoint half{m_paper.Width / 2, m_paper.Height / 2};
    CVxPartsPage* found = nullptr;
    ForEachLabel(m_paper, GetLabelList(kSideShown), [&](const LabelSlot& slot) {
        const double left = slot.box.left - half.x, top = slot.box.top - half.y;
        // The test is half-open, so a point on a shared right or bottom edge belongs to the next
        // label.
        if (!(left <= point->x && point->x < left + slot.record->width && top <= point->y &&
              point->y < top + slot.record->height))
            return false;
        // With one card per block, the card is chosen by block index; otherwise by label index.
        const int32_t counter = m_paper.IsFixed() && m_oneCardPerBlock ? slot.block : slot.label;
        found = CardOf(cards, counter);
        if (found && index)
            *index = counter;
        // The walk stops at the first label that contains the point, even when no card exists for
        // it, in which case the result is null.
        return true;
    });
    return found;
}

CVxPartsPage* CKadri7Doc::GetCardAt(int32_t labelIndex) const
{
    const CardList& cards = CurrentCards();
    // The label index is checked against the shown side's label count before any card is looked
    // up.
    if (labelIndex < 0 || labelIndex >= ShownLabelCount())
        return nullptr;
    if (m_paper.IsPlain())
        return CardOf(cards, 0);
    if (!m_paper.IsFixed() || !m_oneCardPerBlock)
        return CardOf(cards, labelIndex);
    const std::vector<FORMDATA_FIXED>& blocks = GetLabelList(kSideShown).blocks;
    int64_t labels = 0;
    // The same running label count as in GetLabelRecordOfCard maps a label to its block's card.
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        labels += blocks[block].LabelCount();
        if (labels > labelIndex)
            return CardOf(cards, int32_t(block));
    }
    return nullptr;
}

// --- Card operations ---------------------------------------------------------------

CVxPartsPage* CKadri7Doc::SwitchSide(BOOL front, CVxPartsPage* card)
{
    CardList* side = front ? &m_frontCards : &m_backCards;
    // Sides are compared by list address; when the side does not change, the same card is
    // returned.
    if (side == m_currentSide)
        return card;
    // A card not found on the current side falls back to index 0. The result is the card at the
    // same index on the other side, or null if that side is shorter.
    const int32_t index = std::max(IndexOf(*m_currentSide, card), 0);
    m_currentSide = side;
    return CardOf(*side, index);
}

CVxPartsPage* CKadri7Doc::GetOppositeCard(BOOL front, CVxPartsPage* card) const
{
    // Uses the same index mapping as SwitchSide but does not change the current side.
    const int32_t index = std::max(IndexOf(front ? m_frontCards : m_backCards, card), 0);
    return CardOf(front ? m_backCards : m_frontCards, index);
}

void CKadri7Doc::CopyCard(CVxPartsPage* destination, CVxPartsPage* source)
{
    // A null card, or copying a card onto itself, does nothing and sends no notice.
    if (!destination || !source || destination == source)
        return;
    // Removing a background alone changes the card as much as removing parts.
    bool changed = destination->RemoveAll() != 0;
    if (CVxBackGround* background = source->GetBackGround()) {
        // Ownership is released only after the clone proves to be a background; any other clone is
        // freed by the unique_ptr.
        std::unique_ptr<CVxParts> copy = background->Clone(0);
        if (auto* copied = dynamic_cast<CVxBackGround*>(copy.get())) {
            copy.release();
            destination->SetBackGround(copied);
            changed = true;
        }
    }
    const std::vector<CVxParts*> parts = source->GetPartList(); // top first
    // Walks from the last entry of the top-first list to the first, giving every clone its page
    // before it is added.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        std::unique_ptr<CVxParts> copy = (*it)->Clone(0);
        if (!copy)
            continue;
        copy->SetPage(destination);
        destination->AddPart(copy.release());
        changed = true;
    }
    if (changed)
        SetModifiedFlag(1);
    // The notice is sent even when nothing changed, so every listener looks its parts up again.
    m_cardContents.ContentsReplaced(destination);
}

void CKadri7Doc::MoveCards(CardList& destination, CardList& source)
{
    for (auto& card : source)
        destination.push_back(std::move(card));
    source.clear();
}

void CKadri7Doc::ClearCards(const std::vector<uint32_t>* flags)
{
    CardList& cards = CurrentCards();
    if (m_paper.IsPlain())
        return;
    // With one card per block, cards are emptied only when no flags are given; with flags, no card
    // is emptied here, yet the notice is still sent.
    if (m_paper.IsFixed() && m_oneCardPerBlock) {
        if (!flags)
            for (auto& card : cards)
                card->RemoveAll();
        m_cardContents.ContentsReplaced(nullptr);
        return;
    }
    const int32_t labels = ShownLabelCount();
    // Here the label index is also the card index; labels without a card are skipped.
    for (int32_t label = 0; label < labels; ++label)
        if (!flags || Flagged(flags, label))
            if (CVxPartsPage* card = CardOf(cards, label))
                card->RemoveAll();
    m_cardContents.ContentsReplaced(nullptr);
}

void CKadri7Doc::CopyCardToLabels(CVxPartsPage* source, int32_t mode, int32_t column, int32_t row,
                                  const std::vector<uint32_t>* flags)
{
    if (!source || m_paper.IsPlain() || (m_paper.IsFixed() && m_oneCardPerBlock))
        return;
    // Free labels have no rows or columns, so the row and column modes do nothing.
    if (m_paper.IsFree() && (mode == kCopyRow || mode == kCopyColumn))
        return;
    const CardList& cards = CurrentCards();
    BOOL front = IsFrontCurrent();
    // The label record of the source card, for the same-shape mode.
    const FormLabelBase* sourceLabel = nullptr;
    // The first walk finds the source card's label record by matching card index to label index;
    // the same-shape mode needs it.
    ForEachLabel(m_paper, front ? m_paper.Front : m_paper.Back, [&](const LabelSlot& slot) {
        if (CardOf(cards, slot.label) != source)
            return false;
        sourceLabel = slot.record;
        return true;
    });
    // Every visit answers false, so all labels are walked; each chosen target receives its own
    // CopyCard and notice.
    ForEachLabel(m_paper, front ? m_paper.Front : m_paper.Back, [&](const LabelSlot& slot) {
        CVxPartsPage* target = CardOf(cards, slot.label);
        if (!target || target == source)
            return false;
        bool copy = false;
        switch (mode) {
        case kCopyAll: copy = true; break;
        case kCopyRow: copy = slot.row == row; break;
        case kCopyColumn: copy = slot.column == column; break;
        case kCopySameShape: copy = sourceLabel && SameShape(*slot.record, *sourceLabel); break;
        case kCopyFlagged: copy = Flagged(flags, slot.label); break;
        default: break;
        }
        if (copy)
            CopyCard(target, source);
        return false;
    });
}

void CKadri7Doc::RefitBackgrounds()
{
    for (const CardList* cards : {&m_frontCards, &m_backCards})
        for (const auto& card : *cards)
            if (card->GetBackGround())
                card->FitBackGround(CentredRect(GetCardSize(card.get())));
}

void CKadri7Doc::FreeFrontRenderCaches()
{
    // Only the front cards' render caches are flushed.
    for (const auto& card : m_frontCards)
        card->FlushRenderCaches();
}

void CKadri7Doc::ClearChosenCards(const std::vector<uint32_t>* flags)
{
    // Works only while a sheet view is shown, and asks before clearing: a different question with
    // flags than without.
    if (!m_view || !m_view->IsSheetView())
        return;
    const uint32_t question = flags ? doc_string::kAskClearChosenCards : doc_string::kAskClearAllCards;
    if (message_box::Show(string_table::Load(question), message_box::yesNo | message_box::iconQuestion) !=
        message_box::idYes)
        return;
    // This check comes after the question, so on plain or one-card-per-block paper a "yes" clears
    // nothing.
    if (m_paper.IsPlain() || (m_paper.IsFixed() && m_oneCardPerBlock))
        return;
    ClearCards(flags);
    // The edit view is redrawn after cards have been emptied.
    InvalidateEditView();
}
