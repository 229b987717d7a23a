#pragma once
// CViewStamp: the seal pane: the Insert button above the seal sheet. Insert
// makes a new seal from the sheet's working copy.
#include "app/mainframe/SidePane.h"

class CImgTextButton;
class CKadri7Doc;
class CStampSheet;

class CViewStamp : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kInsertCommand = 32780;

    CViewStamp(CKadri7Doc& document, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    // Insert: a new seal of the sheet's settings, refused with a message
    // when it has no text.
    void OnInsert();

    CStampSheet* Sheet() const { return m_sheet; }

private:
    CKadri7Doc& m_doc;
    CImgTextButton* m_insert;
    CStampSheet* m_sheet;
};
