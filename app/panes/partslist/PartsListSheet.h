#pragma once
// CPartsListSheet: the object list's property sheet, with the list page as
// its only page.
#include "app/panes/common/PropertySheet.h"

class CKadri7View;
class CMainFrame;
class CPartsListPage;

class CPartsListSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    CPartsListSheet(CMainFrame& frame, CKadri7View& view, QWidget* parent);
    CPartsListPage* Page() const { return m_page; }

private:
    CPartsListPage* m_page;
};
