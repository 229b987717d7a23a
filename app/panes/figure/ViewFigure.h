#pragma once
// CViewFigure: the figure pane; it hosts the figure sheet and hands it the
// selected object.
#include "app/mainframe/SidePane.h"

class CFigureSheet;
class CKadri7Doc;

class CViewFigure : public CSidePane {
    Q_OBJECT
public:
    CViewFigure(CKadri7Doc& document, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    CFigureSheet* Sheet() const { return m_sheet; }

private:
    CFigureSheet* m_sheet;
};
