#pragma once
// CViewPhoto: the side pane of the design command in photo mode. It hosts
// the photo sheet, which starts from the current card's background and
// follows the view's selection.
#include "app/mainframe/SidePane.h"

class CKadri7View;
class CPhotoSheet;

class CViewPhoto : public CSidePane {
    Q_OBJECT
public:
    CViewPhoto(CKadri7View& view, QWidget* parent);

    bool IsEditing() const override;
    void SetPart(CVxParts* part) override;

    CPhotoSheet* Sheet() const { return m_sheet; }

private:
    CPhotoSheet* m_sheet = nullptr;
};
