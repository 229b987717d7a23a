/*
 * Side pane for barcodes: an insert button, with a caption loaded from the string table, sits at
 * the left above the barcode sheet. Selection changes, the editing check and the insert command
 * are all passed on to the sheet.
 */
#include "app/panes/ViewBarcode.h"

#include "app/panes/BarcodeSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kInsertCaption = 42111; // "挿入"
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9, kButtonWidth = 102, kButtonHeight = 23;
} // namespace

CViewBarcode::CViewBarcode(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewBarcode", parent), m_insert(new CImgTextButton(this)), m_sheet(new CBarcodeSheet(document, this))
{
    control_id::Set(m_insert, kInsertCommand);
    const QString caption = QString::fromStdString(string_table::LoadUtf8(kInsertCaption));
    m_insert->SetText(&caption, 1);
    m_insert->setFixedSize(kButtonWidth, kButtonHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kTopMargin, kMargin, kTopMargin);
    layout->setSpacing(kGap);
    auto* top = new QHBoxLayout;
    top->addWidget(m_insert);
    // The stretch keeps the fixed-size button at the left of its row.
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
    connect(m_insert, &QPushButton::clicked, this, &CViewBarcode::OnInsert);
}

void CViewBarcode::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

// Any nonzero answer from the sheet counts as editing.
bool CViewBarcode::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewBarcode::OnInsert() { m_sheet->InsertNew(); }
