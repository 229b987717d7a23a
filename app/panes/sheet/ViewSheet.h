#pragma once
// CViewSheet: the side pane of the sheet view; it hosts the sheet-copy page.
#include "app/mainframe/SidePane.h"

class CKadri7View;
class CSheetCopyDialog;

class CViewSheet : public CSidePane {
    Q_OBJECT
public:
    CViewSheet(CKadri7View& view, QWidget* parent);
    CSheetCopyDialog* Page() const { return m_page; }

private:
    CSheetCopyDialog* m_page;
};
