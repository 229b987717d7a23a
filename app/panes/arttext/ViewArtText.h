#pragma once
// CViewArtText: the decorated-text pane: the Insert button and, below it,
// the decorated-text sheet. Insert makes a new decorated text from the
// sheet's settings; the view hands the pane the selected object, which the
// sheet binds.
#include "app/mainframe/SidePane.h"

class CArtSheet;
class CImgTextButton;
class CKadri7Doc;

class CViewArtText : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kInsertCommand = 32780;

    CViewArtText(CKadri7Doc& document, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    // A new decorated text from the sheet; one with an empty text is never
    // inserted. Answers whether the card took it.
    int32_t OnInsert();

    CArtSheet* Sheet() const { return m_sheet; }

private:
    CKadri7Doc& m_doc;
    CImgTextButton* m_insert;
    CArtSheet* m_sheet;
};
