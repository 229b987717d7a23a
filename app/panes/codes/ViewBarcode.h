#pragma once
// CViewBarcode: the barcode pane. The Insert button (command 32780) above
// the barcode sheet makes a new barcode object from the sheet's values; the
// view hands the pane the selected barcode, which the sheet binds.
#include "app/mainframe/SidePane.h"

class CBarcodeSheet;
class CImgTextButton;
class CKadri7Doc;

class CViewBarcode : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kInsertCommand = 32780;

    CViewBarcode(CKadri7Doc& document, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    void OnInsert();
    CBarcodeSheet* Sheet() const { return m_sheet; }

private:
    CImgTextButton* m_insert;
    CBarcodeSheet* m_sheet;
};
