#include "app/panes/ViewSheet.h"

#include "app/panes/SheetCopyDialog.h"
#include "app/panes/PaneLayout.h"

#include <QVBoxLayout>

CViewSheet::CViewSheet(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewSheet", parent), m_page(new CSheetCopyDialog(view, this))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_page);
    layout->addStretch(1);
}
