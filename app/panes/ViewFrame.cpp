/*
 * Side pane holding the frame sheet, which receives every selection change.
 */
#include "app/panes/ViewFrame.h"

#include "app/panes/FrameSheet.h"
#include "view/Kadri7View.h"

#include <QVBoxLayout>

CViewFrame::CViewFrame(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewFrame", parent), m_sheet(new CFrameSheet(view, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 9, 11, 9);
    layout->addWidget(m_sheet);
    // Shows the view's single selected part at once, so the sheet matches the selection before the
    // first change.
    m_sheet->OnSelectionChanged(view.GetSingleSelectedPart());
}

void CViewFrame::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }
