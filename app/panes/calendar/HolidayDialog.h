#pragma once
// CHolidayDialog "休日の設定": the user's holiday list, sorted, with month,
// day and comment fields to add a line and a button to delete the selected
// one. OK writes the list to the profile and reloads the holiday table the
// calendars draw with.
#include "app/panes/calendar/HolidayList.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class SpinArrows;

class CHolidayDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 540;
    static constexpr int32_t kList = 1021, kAdd = 907, kDelete = 1023, kMonthEdit = 1024, kDayEdit = 1025,
                             kMonthSpin = 1026, kDaySpin = 1027, kComment = 1028, kOk = 1, kCancel = 2;

    explicit CHolidayDialog(QWidget* parent = nullptr);

    void OnAdd();
    void OnDelete();
    // Saves, reloads the table and closes with OK.
    void OnOK();
    const HolidayList& List() const { return m_list; }

private:
    void FillList();
    void Step(QLineEdit* edit, int32_t delta, int32_t low, int32_t high);

    HolidayList m_list;
    QListWidget* m_box;
    QLineEdit* m_month;
    QLineEdit* m_day;
    QLineEdit* m_comment;
};

// Reads the user's holiday list again into the table the calendars draw
// with (the application's, or the calendars' own when there is none).
void ReloadCalendarHolidays();
