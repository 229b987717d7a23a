/*
 * Lays the figure pane out as the figure sheet above a stretch, forwards each selection change to
 * the sheet, and reports editing while the sheet's edit has focus.
 */
#include "app/panes/figure/ViewFigure.h"

#include "app/panes/common/PaneLayout.h"
#include "app/panes/figure/FigureSheet.h"

#include <QVBoxLayout>

CViewFigure::CViewFigure(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewFigure", parent), m_sheet(new CFigureSheet(document, this))
{
    QVBoxLayout* layout = MakePaneLayout(this);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
}

void CViewFigure::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewFigure::IsEditing() const { return m_sheet->IsEditFocused() != 0; }
