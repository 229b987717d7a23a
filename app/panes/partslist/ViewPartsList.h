#pragma once
// CViewPartsList: the side pane of the object list; it hosts the list's
// sheet and lets the list follow the view's card whenever the view reports
// a selection change.
#include "app/mainframe/SidePane.h"

class CKadri7View;
class CMainFrame;
class CPartsListSheet;

class CViewPartsList : public CSidePane {
    Q_OBJECT
public:
    CViewPartsList(CMainFrame& frame, CKadri7View& view, QWidget* parent);

    void SetPart(CVxParts* part) override;
    CPartsListSheet* Sheet() const { return m_sheet; }

private:
    CPartsListSheet* m_sheet;
};
