/*
 * Gives the background side pane one sheet that fills its layout. The card's background from
 * EnsureCardBackground is loaded at construction and again whenever the view hands a part over.
 */
#include "app/panes/background/ViewBackGround.h"

#include "app/panes/background/BackGroundSheet.h"
#include "app/panes/common/PaneLayout.h"
#include "app/panes/common/ViewerPage.h"
#include "framework/parts/BackGround.h"
#include "view/Kadri7View.h"

#include <QVBoxLayout>

CViewBackGround::CViewBackGround(CKadri7View& view, QWidget* parent) : CSidePane("CViewBackGround", parent)
{
    QVBoxLayout* column = MakePaneLayout(this);
    m_sheet = new CBackGroundSheet(view, this);
    column->addWidget(m_sheet, 1);
    SetSheetBackground(view.EnsureCardBackground());
}

void CViewBackGround::OnPaneMessage(uint32_t message)
{
    if (message == 0x402)
        m_sheet->CollectionPage()->Reinitialise();
}

void CViewBackGround::SetPart(CVxParts* part) { SetSheetBackground(dynamic_cast<CVxBackGround*>(part)); }

void CViewBackGround::SetSheetBackground(CVxBackGround* background)
{
    // A part that is not a CVxBackGround, or null, leaves the sheet as it is.
    if (background)
        m_sheet->LoadBackground(*background);
}
