#pragma once
// CViewImage: the side pane of the picture tool. Below "挿入" and
// "スキャナ" the image adjustment sheet: in mode 0 its picture browsers (the
// illustration collection, the user's folders, the favourite illustrations)
// choose the picture "挿入" puts on the card with the sheet's adjustments,
// and a double click on a thumbnail does the same; while a picture object is
// selected the sheet's adjustment pages edit it. "スキャナ" brings a picture
// in from a scanner. In mode 1 the sheet edits the picture of the selected
// merge frame and neither button inserts.
#include "app/mainframe/SidePane.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "platform/core/Volumes.h"

class CDibSheet;
class CKadri7Doc;

class CViewImage : public CSidePane, public PictureBrowserHost {
    Q_OBJECT
public:
    enum ControlId : int { kInsert = 32780, kTwain = 32958 };

    CViewImage(CKadri7Doc& document, int32_t mode, QWidget* parent);

    // Inserts the picture chosen on the sheet's active browsing page with
    // the sheet's adjustments and binds the sheet to it; 1 when the card
    // shows the picture.
    int32_t OnInsert();

    // 0x402: the collection page reads its collection; without one the
    // keyboard goes back to the card.
    void OnPaneMessage(uint32_t message) override;
    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;

    // 0x405 from the browsers: a double click inserts, after the click is done.
    void InsertChosenPicture(const std::string& path) override;
    // Illustrations are inserted, never applied: nothing to do.
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj& entry) override;

    CDibSheet* Sheet() const { return m_sheet; }

private:
    CKadri7Doc& m_doc;
    SystemVolumeSource m_volumes;
    CDibSheet* m_sheet = nullptr;
};
