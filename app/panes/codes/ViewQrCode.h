#pragma once
// CViewQrCode: the QR pane. The Insert button (command 32780) above the QR
// sheet makes a typed QR frame (item 15, group 0) from the sheet's data and
// settings; it is disabled while a person's QR frame or a picture frame is
// selected. The view hands the pane the selected frame.
#include "app/mainframe/SidePane.h"

class CImgTextButton;
class CKadri7Doc;
class CQrCodeSheet;

class CViewQrCode : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kInsertCommand = 32780;

    CViewQrCode(CKadri7Doc& document, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    void OnInsert();
    CQrCodeSheet* Sheet() const { return m_sheet; }

private:
    void UpdateInsertButton();

    CKadri7Doc& m_doc;
    CImgTextButton* m_insert;
    CQrCodeSheet* m_sheet;
};
