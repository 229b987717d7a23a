// CKadri7View's label operations in the sheet view: picking a label,
// dropping one label's design on another, copying the current label to
// others, and emptying labels.
#include "view/Kadri7View.h"

#include "app/document/Kadri7Doc.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7Event.h"
#include "view/SheetLabelRules.h"

namespace {
// String-table ids of the two clearing questions: ClearLabel always asks the first, and
// ClearChosenLabels asks the first when flags are given and the second when they are null.
constexpr uint32_t kAskClearChosen = 42166; // "指定された名刺を削除します。よろしいですか？"
constexpr uint32_t kAskClearAll = 42198;    // "全ての名刺を削除します。よろしいですか？"

// A card counts as holding a design when it has at least one part or a background; a null card
// counts as empty.
bool HasDesign(const CVxPartsPage* card) { return card && (card->GetPartCount() > 0 || card->GetBackGround()); }
} // namespace

// True only when the user answers Yes; any other result of the box, such as closing it, counts as
// no.
bool CKadri7View::AskYesNo(uint32_t question)
{
    return message_box::Show(string_table::Load(question), message_box::yesNo | message_box::iconQuestion, {}, this) ==
           message_box::idYes;
}

int32_t CKadri7View::CanCopyLabels() const
{
    return sheet_labels::CanCopyLabels(m_doc.Paper(), m_doc.GetOneCardPerBlock()) ? 1 : 0;
}

// The old card's tool and selection are ended while m_card still points at it. The undo history is
// then dropped, because its steps belong to the card left behind, and the zoom is reset to fit the
// whole card.
void CKadri7View::SelectCard(int32_t labelIndex)
{
    CVxPartsPage* card = m_doc.GetCardAt(labelIndex);
    if (!card)
        return;
    m_tools.SetMode(CVxToolSet::selectMode, m_card, nullptr);
    LetGoOfParts();
    if (m_card)
        m_card->Deselect(nullptr);
    // Only the first switch records the card shown before it; later switches keep that index while
    // m_labelChanged stays set.
    if (!m_labelChanged)
        m_previousCardIndex = m_cardIndex;
    m_labelChanged = 1;
    m_card = card;
    m_cardIndex = labelIndex;
    m_host->ClearHistory();
    m_fixedZoom = 100.0;
    m_zoomMode = zoom_rules::kZoomFitWhole;
    UpdateScrollSizes(true, nullptr);
    InvalidateAll(true);
    OnSelectionChanged();
}

void CKadri7View::DropLabel(CVxPartsPage* target, CVxPartsPage* source, int32_t copy)
{
    if (!target || !source || target == source)
        return;
    if (!AskYesNo(copy ? own_string::kAskCopyLabel : own_string::kAskMoveLabel))
        return;
    // A label that holds a design is only replaced after a second question.
    if (HasDesign(target) && !AskYesNo(copy ? own_string::kAskCopyOverLabel : own_string::kAskMoveOverLabel))
        return;
    LetGoOfParts();
    m_doc.CopyCard(target, source);
    // On a move the source is emptied, and the contents notification goes out only when RemoveAll
    // returns true.
    if (!copy && source->RemoveAll())
        m_doc.CardContents().ContentsReplaced(source);
    SetDocModified();
    InvalidateAll(true);
}

// Row and column copies need fixed paper. The current card's column and row come from its index
// and the label record's counts, and stay default when there is no record. The document is marked
// modified only when the copied card holds a design.
void CKadri7View::CopyLabelTo(int32_t mode, bool gridOnly, const std::vector<uint32_t>* flags)
{
    if (!m_sheetView || !m_card || !CanCopyLabels() || (gridOnly && !m_doc.Paper().IsFixed()))
        return;
    sheet_labels::ColumnRow place;
    if (const FORMDATA_FIXED* record = m_doc.GetLabelRecordOfCard(m_card))
        place = sheet_labels::ColumnRowOf(m_cardIndex, int32_t(record->columns.size()), int32_t(record->rows.size()));
    LetGoOfParts();
    m_doc.CopyCardToLabels(m_card, mode, place.column, place.row, flags);
    m_doc.RefitBackgrounds();
    if (HasDesign(m_card))
        SetDocModified();
    InvalidateAll(true);
}

void CKadri7View::CopyLabelToPositions(const std::vector<uint32_t>* flags)
{
    CopyLabelTo(CKadri7Doc::kCopyFlagged, false, flags);
}
void CKadri7View::CopyLabelToAll() { CopyLabelTo(CKadri7Doc::kCopyAll, false, nullptr); }
// Of these, only the row and column copies pass gridOnly, so only they need fixed paper.
void CKadri7View::CopyLabelToRow() { CopyLabelTo(CKadri7Doc::kCopyRow, true, nullptr); }
void CKadri7View::CopyLabelToColumn() { CopyLabelTo(CKadri7Doc::kCopyColumn, true, nullptr); }

void CKadri7View::ClearLabel()
{
    if (!m_sheetView || !m_card || !AskYesNo(kAskClearChosen))
        return;
    LetGoOfParts();
    // The document counts as modified only when RemoveAll returns true; the view is repainted
    // either way.
    if (m_card->RemoveAll()) {
        m_doc.CardContents().ContentsReplaced(m_card);
        SetDocModified();
    }
    InvalidateAll(true);
}

void CKadri7View::ClearChosenLabels(const std::vector<uint32_t>* flags)
{
    // Null flags mean every label, so the question asked depends on whether flags were given.
    if (!m_sheetView || !AskYesNo(flags ? kAskClearChosen : kAskClearAll) || !CanCopyLabels())
        return;
    LetGoOfParts();
    m_doc.ClearCards(flags);
    SetDocModified();
    InvalidateAll(true);
}

// Saves the three merge settings in m_savedMerge in the order data merge, selected only, count per
// person, then turns merging on and the other two off; RestoreMergeFlags reads them back in the
// same order.
void CKadri7View::SaveMergeFlags()
{
    MergeSettings& merge = m_doc.Merge();
    m_savedMerge = {merge.dataMerge, merge.selectedOnly, merge.countPerPerson};
    merge.dataMerge = 1;
    merge.selectedOnly = 0;
    merge.countPerPerson = 0;
}

void CKadri7View::RestoreMergeFlags()
{
    MergeSettings& merge = m_doc.Merge();
    merge.dataMerge = m_savedMerge[0];
    merge.selectedOnly = int16_t(m_savedMerge[1]);
    merge.countPerPerson = int16_t(m_savedMerge[2]);
}

void CKadri7View::MoveDropFeedback(POINT device)
{
    DPoint point{double(device.x), double(device.y)};
    m_host->DeviceToDocPoint(point);
    int32_t index = -1;
    SaveMergeFlags();
    const CVxPartsPage* card = m_doc.HitTestCard(&point, &index);
    RestoreMergeFlags();
    // The card being edited is no drop target: both it and empty space become -1.
    if (!card || index == m_cardIndex)
        index = -1;
    if (index == m_dropIndex)
        return;
    // With the NOT-XOR pen, drawing the old box a second time erases it before the new one is
    // drawn; an index of -1 draws nothing.
    DrawDropFeedback(m_dropIndex);
    DrawDropFeedback(index);
    m_dropIndex = index;
}

void CKadri7View::DrawDropFeedback(int32_t labelIndex)
{
    const FORMDATA& paper = m_doc.Paper();
    DRect box;
    int32_t shape = 0;
    if (labelIndex < 0 || !paper.GetLabelRect(labelIndex, box, &shape, m_front))
        return;
    const std::unique_ptr<GdiDC> dc = m_host->GetPreparedClientDC();
    if (!dc)
        return;
    // Label boxes are drawn shifted by half the paper's size: on a paper 2000 wide, a label whose
    // left is 100 is drawn at -900.
    const double x = paper.Width / 2, y = paper.Height / 2;
    const GdiBrush hatch = GdiBrush::Hatch(HS_BDIAGONAL, 0x000000);
    dc->SelectPen(GdiPen::Create(PS_SOLID, 0, 0x000000));
    dc->SetROP2(R2_NOTXORPEN);
    FORMDATA::DrawLabelShape(*dc, box.left - x, box.top - y, box.right - x, box.bottom - y, shape, &hatch);
}
