/*
 * Hosts the Insert button above the decorated-text sheet, passes the selected object to the sheet,
 * and builds each new decorated text from the sheet's settings.
 */
#include "app/panes/arttext/ViewArtText.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/PaneButtons.h"
#include "app/panes/arttext/ArtSheet.h"
#include "app/ui/controls/ImgTextButton.h"
#include "arttext/ArtTextParts.h"

CViewArtText::CViewArtText(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewArtText", parent), m_doc(document), m_insert(pane_buttons::MakeInsertButton(this)),
      m_sheet(new CArtSheet(document, this))
{
    pane_buttons::StackInsertAndSheet(this, m_insert, m_sheet);
    connect(m_insert, &QPushButton::clicked, this, &CViewArtText::OnInsert);
}

void CViewArtText::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewArtText::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

int32_t CViewArtText::OnInsert()
{
    auto part = std::make_unique<CVxArtTextParts>();
    m_sheet->Apply(*part);
    // On an empty text or a refused insert, 0 is returned and the unique_ptr frees the object;
    // ownership is released only once the document has taken it.
    if (part->GetText().empty() || !m_doc.InsertArtTextPart(part.get()))
        return 0;
    (void)part.release(); // the card owns it now
    return 1;
}
