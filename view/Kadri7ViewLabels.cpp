// The sheet view's copies of the current label onto other labels and the
// clearing of the current label, as the document's label commands ask.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

namespace {
constexpr uint32_t kClearLabelQuestion = 42166;
} // namespace

void CKadri7View::CopyLabel(int32_t mode, const std::vector<uint32_t>* flags)
{
    if (!m_sheetView || !m_card)
        return;
    int32_t column = 0, row = 0;
    if (mode == CKadri7Doc::kCopyRow || mode == CKadri7Doc::kCopyColumn) {
        const FORMDATA_FIXED* record = m_doc.GetLabelRecordOfCard(m_card);
        if (!m_doc.Paper().IsFixed() || !record)
            return;
        const int32_t columns = int32_t(record->columns.size());
        if (columns > 0) {
            column = m_cardIndex % columns;
            row = record->rows.empty() ? 0 : m_cardIndex / columns;
        }
    }
    m_doc.CopyCardToLabels(m_card, mode, column, row, flags);
    m_doc.RefitBackgrounds();
    InvalidateAll(true);
}

void CKadri7View::CopyLabelToPositions(const std::vector<uint32_t>* flags) { CopyLabel(CKadri7Doc::kCopyFlagged, flags); }
void CKadri7View::CopyLabelToAll() { CopyLabel(CKadri7Doc::kCopyAll, nullptr); }
void CKadri7View::CopyLabelToRow() { CopyLabel(CKadri7Doc::kCopyRow, nullptr); }
void CKadri7View::CopyLabelToColumn() { CopyLabel(CKadri7Doc::kCopyColumn, nullptr); }

void CKadri7View::ClearLabel()
{
    if (!m_sheetView || !m_card)
        return;
    if (message_box::Show(string_table::Load(kClearLabelQuestion), message_box::yesNo | message_box::iconQuestion, {},
                          this) != message_box::idYes)
        return;
    m_card->RemoveAll();
    m_doc.CardContents().ContentsReplaced(m_card);
    SetDocModified();
    InvalidateAll(true);
}
