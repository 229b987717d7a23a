#pragma once
// CViewBackGround: the side pane of the background tool. Opening it gives
// a card without background a white one (no undo step, the document not
// marked changed); its background sheet then edits the current card's
// background, and follows the view to another card.
#include "app/mainframe/SidePane.h"

class CBackGroundSheet;
class CKadri7View;
class CVxBackGround;

class CViewBackGround : public CSidePane {
    Q_OBJECT
public:
    CViewBackGround(CKadri7View& view, QWidget* parent);

    // 0x402: the collection page reads its collection.
    void OnPaneMessage(uint32_t message) override;
    // The view's current card changed: its background into the sheet.
    void SetPart(CVxParts* part) override;
    void SetSheetBackground(CVxBackGround* background);

    CBackGroundSheet* Sheet() const { return m_sheet; }

private:
    CBackGroundSheet* m_sheet = nullptr;
};
