/*
 * Puts an Insert button above a barcode sheet and passes the selected part, edit focus and insert
 * requests straight to the sheet, leaving insertion to its InsertNew.
 */
#include "app/panes/codes/ViewBarcode.h"

#include "app/panes/codes/BarcodeSheet.h"
#include "app/panes/common/PaneButtons.h"
#include "app/ui/controls/ImgTextButton.h"

CViewBarcode::CViewBarcode(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewBarcode", parent), m_insert(pane_buttons::MakeInsertButton(this)), m_sheet(new CBarcodeSheet(document, this))
{
    pane_buttons::StackInsertAndSheet(this, m_insert, m_sheet);
    connect(m_insert, &QPushButton::clicked, this, &CViewBarcode::OnInsert);
}

void CViewBarcode::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewBarcode::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewBarcode::OnInsert() { m_sheet->InsertNew(); }
