#pragma once
// CViewFrame: the merge-frame pane; it hosts the merge-frame sheet and hands
// it the selected object.
#include "app/mainframe/SidePane.h"

class CFrameSheet;
class CKadri7View;

class CViewFrame : public CSidePane {
    Q_OBJECT
public:
    CViewFrame(CKadri7View& view, QWidget* parent);

    void SetPart(CVxParts* part) override;
    CFrameSheet* Sheet() const { return m_sheet; }

private:
    CFrameSheet* m_sheet;
};
