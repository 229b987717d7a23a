#include "app/panes/partslist/ViewPartsList.h"

#include "app/panes/partslist/PartsListPage.h"
#include "app/panes/partslist/PartsListSheet.h"
#include "app/panes/common/PaneLayout.h"

#include <QVBoxLayout>

CViewPartsList::CViewPartsList(CMainFrame& frame, CKadri7View& view, QWidget* parent)
    : CSidePane("CViewPartsList", parent), m_sheet(new CPartsListSheet(frame, view, this))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_sheet);
}

// The view hands every side pane the selection after each change; the list
// takes it as the sign to follow the card.
void CViewPartsList::SetPart(CVxParts*) { m_sheet->Page()->FollowCard(); }
