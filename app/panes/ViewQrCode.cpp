/*
 * Side pane for QR codes: an insert button above the QR code sheet. Insert builds a new frame part
 * and lets the sheet fill it. It then makes the part a QR frame of the phone-book item with no
 * person and offers it to the document. The button is disabled while the sheet shows a person QR
 * or a picture frame, and this is checked again each time the sheet shows a selection.
 */
#include "app/panes/ViewQrCode.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/QrCodeSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/ui/ControlId.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"
#include "text/TextFrameFields.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr uint32_t kInsertCaption = 42111; // "挿入"
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9, kButtonWidth = 102, kButtonHeight = 23;
} // namespace

CViewQrCode::CViewQrCode(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewQrCode", parent), m_doc(document), m_insert(new CImgTextButton(this)),
      m_sheet(new CQrCodeSheet(document, this))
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
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
    connect(m_insert, &QPushButton::clicked, this, &CViewQrCode::OnInsert);
    // The sheet calls back after it shows a selection; the direct call sets the button for the
    // starting state.
    m_sheet->selectionShown = [this] { UpdateInsertButton(); };
    UpdateInsertButton();
}

void CViewQrCode::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewQrCode::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewQrCode::UpdateInsertButton()
{
    // Inserting is allowed only when the sheet shows neither a person QR nor a picture frame.
    m_insert->setEnabled(!m_sheet->IsPersonQr() && !m_sheet->IsPictureFrame());
}

void CViewQrCode::OnInsert()
{
    auto frame = std::make_unique<CVxFrameParts>();
    m_sheet->ApplyToPart(frame.get());
    // A typed QR frame: the phone-book item of no person, showing a QR code.
    frame->SetContent(contentQr, BuildQrText(nullptr, frame->Barcode().qr, frame->QrData()), 1, 0);
    frame->SetItemIndex(TextFrameFields::kPhoneBookItem);
    frame->SetItemGroup(0);
    // The frame is deleted here unless InsertPart accepts it.
    if (m_doc.InsertPart(frame.get()))
        (void)frame.release(); // the card owns it now
}
