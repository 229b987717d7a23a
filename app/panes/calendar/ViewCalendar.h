#pragma once
// CViewCalendar: the calendar pane: the Insert button over the calendar
// sheet. Insert makes a calendar with the sheet's values, at its natural
// size in the middle of the card; the view hands the pane the selection.
#include "app/mainframe/SidePane.h"

class CCalendarSheet;
class CImgTextButton;
class CKadri7Doc;

class CViewCalendar : public CSidePane {
    Q_OBJECT
public:
    static constexpr int32_t kInsertCommand = 32780;

    CViewCalendar(CKadri7Doc& document, QWidget* parent);

    void SetPart(CVxParts* part) override;
    bool IsEditing() const override;
    void OnInsert();
    CCalendarSheet* Sheet() const { return m_sheet; }

private:
    CKadri7Doc& m_doc;
    CImgTextButton* m_insert;
    CCalendarSheet* m_sheet;
};
