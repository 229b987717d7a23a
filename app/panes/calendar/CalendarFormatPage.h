#pragma once
// CCalendarFormat "書式": year and month (typed or stepped; a value out of
// range is not stored and the page cannot be left with it), layout, month
// header, weekday row, Monday first, and the holiday list dialog.
#include <QWidget>
#include <cstdint>

class CCalendarSheet;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CCalendarFormat : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 765;
    static constexpr int32_t kYearEdit = 1002, kYearSpin = 1005, kMonthEdit = 1024, kMonthSpin = 1026, kLayout = 1000,
                             kHeader = 1001, kWeekdays = 1003, kMonday = 1013, kHolidays = 1014;

    explicit CCalendarFormat(CCalendarSheet& sheet);

    // The sheet's record into the controls.
    void Refresh();
    // Year and month into the record when both are valid (Apply).
    void StoreYearMonth();
    // False, after the message, while the year or month is out of range.
    bool OnKillActive();
    bool IsEditFocused() const;
    void OnHolidays();

private:
    void OnYearChanged();
    void OnMonthChanged();
    void Step(QLineEdit* edit, int32_t delta, int32_t low, int32_t high);

    CCalendarSheet& m_sheet;
    QLineEdit* m_year;
    QLineEdit* m_month;
    QComboBox* m_layout;
    QComboBox* m_header;
    QComboBox* m_weekdays;
    QCheckBox* m_monday;
    bool m_refreshing = false;
};
