#pragma once
// CViewText: the text pane; it hosts the merge frames' text sheet and hands
// it the selected frame.
#include "app/mainframe/SidePane.h"

class CFrameTextSheet;
class CKadri7View;

class CViewText : public CSidePane {
    Q_OBJECT
public:
    CViewText(CKadri7View& view, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    CFrameTextSheet* Sheet() const { return m_sheet; }

private:
    CFrameTextSheet* m_sheet;
};
