/*
 * Side pane that is filled by the design chooser, stretched to the pane's height, and refreshes
 * the chooser on kRefreshMessage.
 */
#include "app/panes/ViewDesign.h"

#include "app/panes/DesignSelectDialog.h"
#include "app/panes/PaneLayout.h"

#include <QVBoxLayout>

CViewDesign::CViewDesign(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewDesign", parent), m_chooser(new CDesignSelectDialog(view, {}, this))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_chooser, 1);
}

void CViewDesign::OnPaneMessage(uint32_t message)
{
    if (message == kRefreshMessage)
        m_chooser->Refresh();
}
