/*
 * Builds the seal pane's Insert button over the seal sheet; Insert fills a new seal from the
 * sheet's working copy and hands it to the document.
 */
#include "app/panes/stamp/ViewStamp.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/PaneButtons.h"
#include "app/panes/stamp/StampSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "shapes/StampParts.h"

namespace {
constexpr uint32_t kNoSealText = 42164;
} // namespace

CViewStamp::CViewStamp(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewStamp", parent), m_doc(document), m_insert(pane_buttons::MakeInsertButton(this)),
      m_sheet(new CStampSheet(document, this))
{
    pane_buttons::StackInsertAndSheet(this, m_insert, m_sheet);
    connect(m_insert, &QPushButton::clicked, this, &CViewStamp::OnInsert);
}

void CViewStamp::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewStamp::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewStamp::OnInsert()
{
    auto seal = std::make_unique<CVxStampParts>();
    m_sheet->ApplyToPart(seal.get());
    // ApplyToPart has already cut the text, so an empty block means nothing to stamp and the seal
    // is freed after the message.
    if (seal->Block().TextLen() == 0) {
        message_box::Show(string_table::Load(kNoSealText), message_box::ok);
        return;
    }
    // When the document refuses the seal, the unique_ptr still owns and frees it.
    if (m_doc.InsertStampPart(seal.get()))
        (void)seal.release(); // the card owns it now
}
