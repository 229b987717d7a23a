/*
 * Places the design sheet in the side pane, refreshes its chooser when the refresh message
 * arrives, and forwards selection changes to it.
 */
#include "app/panes/design/ViewDesign.h"

#include "app/panes/design/DesignSheet.h"
#include "app/panes/common/PaneLayout.h"
#include "framework/parts/PartsPage.h"
#include "view/Kadri7View.h"

#include <QVBoxLayout>

CViewDesign::CViewDesign(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewDesign", parent), m_view(view), m_sheet(new CDesignSheet(view, this, 0))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_sheet, 1);
    // Run after the sheet is laid out, so that it binds the card's existing frame at the start.
    m_sheet->OnInitDialog();
}

CDesignSelectDialog* CViewDesign::Chooser() const { return m_sheet->Chooser(); }

void CViewDesign::OnPaneMessage(uint32_t message)
{
    if (message == kRefreshMessage)
        m_sheet->Refresh(0);
}

bool CViewDesign::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

void CViewDesign::SetPart(CVxParts* part)
{
    // Another kind of object selected counts as such, not as nothing.
    CVxPartsPage* card = m_view.GetCurrentCard();
    // With no frame handed in, the first selected object of the card is passed instead. The sheet
    // then unbinds but keeps the fill tab, which it leaves only for a true null.
    if (!part && card && !card->GetSelection().empty())
        part = card->GetSelection().front();
    m_sheet->OnSelectionChanged(part);
}
