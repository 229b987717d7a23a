#include "app/panes/codes/ViewQrCode.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/PaneButtons.h"
#include "app/panes/codes/QrCodeSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "text/FrameParts.h"
#include "text/TextFrameFields.h"

#include <memory>

CViewQrCode::CViewQrCode(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewQrCode", parent), m_doc(document), m_insert(pane_buttons::MakeInsertButton(this)),
      m_sheet(new CQrCodeSheet(document, this))
{
    pane_buttons::StackInsertAndSheet(this, m_insert, m_sheet);
    connect(m_insert, &QPushButton::clicked, this, &CViewQrCode::OnInsert);
    m_sheet->selectionShown = [this] { UpdateInsertButton(); };
    UpdateInsertButton();
}

void CViewQrCode::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewQrCode::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewQrCode::UpdateInsertButton()
{
    m_insert->setEnabled(!m_sheet->IsPersonQr() && !m_sheet->IsPictureFrame());
}

void CViewQrCode::OnInsert()
{
    auto frame = std::make_unique<CVxFrameParts>();
    m_sheet->ApplyToPart(frame.get());
    // A typed QR frame: the phone-book item of no person, showing a QR code
    // with the pane's settings, which a frame new to QR content starts without.
    const QR_SETTINGS chosen = frame->Barcode().qr;
    frame->SetContent(contentQr, BuildQrText(nullptr, chosen, frame->QrData()), 1, 0);
    frame->Barcode().qr = chosen;
    frame->SetItemIndex(TextFrameFields::kPhoneBookItem);
    frame->SetItemGroup(0);
    if (m_doc.InsertPart(frame.get()))
        (void)frame.release(); // the card owns it now
}
