/*
 * Side pane that holds only the figure sheet, with no right or bottom margin; selection changes
 * and the editing check go to the sheet.
 */
#include "app/panes/ViewFigure.h"

#include "app/panes/figure/FigureSheet.h"

#include <QVBoxLayout>

CViewFigure::CViewFigure(CKadri7Doc& document, QWidget* parent)
    : CSidePane("CViewFigure", parent), m_sheet(new CFigureSheet(document, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 9, 0, 0);
    layout->addWidget(m_sheet);
    layout->addStretch(1);
}

void CViewFigure::SetPart(CVxParts* part) { m_sheet->OnSelectionChanged(part); }

bool CViewFigure::IsEditing() const { return m_sheet->IsEditFocused() != 0; }
