/*
 * Builds the sheet view's side pane as one sheet-copy page at the top of the pane layout, with
 * stretch below it.
 */
#include "app/panes/sheet/ViewSheet.h"

#include "app/panes/sheet/SheetCopyDialog.h"
#include "app/panes/common/PaneLayout.h"

#include <QVBoxLayout>

CViewSheet::CViewSheet(CKadri7View& view, QWidget* parent)
    : CSidePane("CViewSheet", parent), m_page(new CSheetCopyDialog(view, this))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_page);
    layout->addStretch(1);
}
