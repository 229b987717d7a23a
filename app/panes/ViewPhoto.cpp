/*
 * Side pane holding the photo sheet on a background in the button colour. The sheet loads the
 * current card's background when the pane is built and follows later selection changes.
 */
#include "app/panes/ViewPhoto.h"

#include "app/panes/PhotoSheet.h"
#include "framework/parts/PartsPage.h"
#include "view/Kadri7View.h"

#include <QPalette>
#include <QVBoxLayout>

CViewPhoto::CViewPhoto(CKadri7View& view, QWidget* parent) : CSidePane("CViewPhoto", parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 9, 11, 9);
    m_sheet = new CPhotoSheet(view, this);
    column->addWidget(m_sheet, 1);
    CVxPartsPage* card = view.GetCurrentCard();
    // With no current card, the sheet gets a null background.
    m_sheet->LoadBackground(card ? card->GetBackGround() : nullptr);
}

// Counts as editing if either the sheet's edit control or the base pane reports it.
bool CViewPhoto::IsEditing() const { return m_sheet->IsEditFocused() != 0 || CSidePane::IsEditing(); }

void CViewPhoto::SetPart(CVxParts* part) { m_sheet->SelectionChanged(part); }
