/*
 * Lays the merge-frame pane out as the sheet alone, loads the view's single selected object into
 * it at once, and forwards later selection changes to it.
 */
#include "app/panes/frame/ViewFrame.h"

#include "app/panes/frame/FrameSheet.h"
#include "app/panes/common/PaneLayout.h"
#include "view/Kadri7View.h"

#include <QVBoxLayout>

CViewFrame::CViewFrame(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewFrame", parent), m_sheet(new CFrameSheet(view, this))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_sheet);
    m_sheet->OnSelectionChanged(view.GetSingleSelectedPart());
}

void CViewFrame::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }
