/*
 * A side pane that pairs an insert button with a stamp sheet bound to the document. The button
 * makes a new stamp part, lets the sheet fill it, and hands it to the document; the selected part
 * and edit focus are forwarded to the sheet.
 */
#include "app/panes/ViewStamp.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/StampSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "shapes/StampParts.h"

#include <QVBoxLayout>

namespace {
constexpr uint32_t kInsertCaption = 42111; // "挿入"
constexpr uint32_t kNoSealText = 42164;
// Side-pane metrics in pixels.
constexpr int kMargin = 11, kTopMargin = 9, kGap = 9, kButtonWidth = 102, kButtonHeight = 23;
} // namespace

CViewStamp::CViewStamp(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewStamp", parent), m_doc(document), m_insert(new CImgTextButton(this)),
      m_sheet(new CStampSheet(document, this))
{
    // The button's control id is set before the click is connected, so the id is in place by the
    // time the pane is shown.
    control_id::Set(m_insert, kInsertCommand);
    const QString caption = QString::fromStdString(string_table::LoadUtf8(kInsertCaption));
    m_insert->SetText(&caption, 1);
    m_insert->setFixedSize(kButtonWidth, kButtonHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kTopMargin, 0, 0);
    layout->setSpacing(kGap);
    layout->addWidget(m_insert);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
    connect(m_insert, &QPushButton::clicked, this, &CViewStamp::OnInsert);
}

void CViewStamp::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewStamp::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewStamp::OnInsert()
{
    // The unique_ptr owns the new part until the document accepts it, so each early return frees
    // it.
    auto seal = std::make_unique<CVxStampParts>();
    m_sheet->ApplyToPart(seal.get());
    // A stamp with no text is refused with a message and never reaches the document.
    if (seal->Block().TextLen() == 0) {
        message_box::Show(string_table::Load(kNoSealText), message_box::ok);
        return;
    }
    // When the document refuses the part, the unique_ptr deletes it on return.
    if (m_doc.InsertStampPart(seal.get()))
        (void)seal.release(); // the card owns it now
}
