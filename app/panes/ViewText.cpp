#include "app/panes/ViewText.h"

#include "app/panes/FrameTextSheet.h"
#include "view/Kadri7View.h"

#include <QVBoxLayout>

CViewText::CViewText(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewText", parent), m_sheet(new CFrameTextSheet(view, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
    // A new pane shows the one selected frame, as the sheet does on opening.
    m_sheet->OnSelectionChanged(view.GetSingleSelectedPart());
}

void CViewText::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewText::IsEditing() const { return m_sheet->IsEditFocused() != 0; }
