/*
 * Builds the photo side pane around a CPhotoSheet that fills its column, and loads the current
 * card's background into it, or null when there is no card. Editing state and selection changes
 * are passed through to the sheet.
 */
#include "app/panes/photo/ViewPhoto.h"

#include "app/panes/common/PaneLayout.h"
#include "app/panes/photo/PhotoSheet.h"
#include "framework/parts/PartsPage.h"
#include "view/Kadri7View.h"

#include <QVBoxLayout>

CViewPhoto::CViewPhoto(CKadri7View& view, QWidget* parent) : CSidePane("CViewPhoto", parent)
{
    QVBoxLayout* column = MakePaneLayout(this);
    m_sheet = new CPhotoSheet(view, this);
    column->addWidget(m_sheet, 1);
    CVxPartsPage* card = view.GetCurrentCard();
    m_sheet->LoadBackground(card ? card->GetBackGround() : nullptr);
}

bool CViewPhoto::IsEditing() const { return m_sheet->IsEditFocused() != 0 || CSidePane::IsEditing(); }

void CViewPhoto::SetPart(CVxParts* part) { m_sheet->SelectionChanged(part); }
