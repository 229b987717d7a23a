/*
 * Builds the 書式 page and ties its controls to the sheet's record. A combo choice or the Monday box
 * writes into CCalendarSheet::Record and calls OnPageChanged at once. Year and month text go in
 * through StoreYear and StoreMonth on every edit, and the sheet is told only when those accept the
 * text. m_refreshing is raised while Refresh copies the record into the controls, because setText
 * emits textChanged and would otherwise store the text back and trigger an edit.
 */
#include "app/panes/calendar/CalendarFormatPage.h"

#include "app/dialogs/SpinArrows.h"
#include "app/panes/calendar/CalendarSheet.h"
#include "app/panes/calendar/CalendarSheetRules.h"
#include "app/panes/calendar/HolidayDialog.h"
#include "app/ui/controls/GestureWatch.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

CCalendarFormat::CCalendarFormat(CCalendarSheet& sheet)
    : m_sheet(sheet), m_year(control_id::Set(new QLineEdit(this), kYearEdit)),
      m_month(control_id::Set(new QLineEdit(this), kMonthEdit)), m_layout(control_id::Set(new QComboBox(this), kLayout)),
      m_header(control_id::Set(new QComboBox(this), kHeader)),
      m_weekdays(control_id::Set(new QComboBox(this), kWeekdays)),
      m_monday(control_id::Set(new QCheckBox(QStringLiteral("週の先頭を月曜日とする"), this), kMonday))
{
    setWindowTitle(QStringLiteral("書式"));
    // The spin arrows only send deltas; Step applies each one to the edit's text within these
    // ranges.
    auto* yearSpin = new SpinArrows(kYearSpin, this);
    yearSpin->SetRange(calendar_settings::kFirstYear, calendar_settings::kLastYear);
    auto* monthSpin = new SpinArrows(kMonthSpin, this);
    monthSpin->SetRange(1, 12);
    m_year->setFixedWidth(56);
    m_month->setFixedWidth(40);
    m_layout->addItems(calendar_sheet::LayoutNames());
    m_header->addItems(calendar_sheet::HeaderNames());
    m_weekdays->addItems(calendar_sheet::WeekdayNames());
    auto* holidays = control_id::Set(new QPushButton(QStringLiteral("休日の設定"), this), kHolidays);

    auto* layout = new QGridLayout(this);
    auto* date = new QHBoxLayout;
    date->addWidget(m_year);
    date->addWidget(yearSpin);
    date->addWidget(new QLabel(QStringLiteral("年"), this));
    date->addWidget(m_month);
    date->addWidget(monthSpin);
    date->addWidget(new QLabel(QStringLiteral("月"), this));
    date->addStretch(1);
    layout->addLayout(date, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("配置"), this), 1, 0);
    layout->addWidget(m_layout, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("月表示"), this), 2, 0);
    layout->addWidget(m_header, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("曜日表示"), this), 3, 0);
    layout->addWidget(m_weekdays, 3, 1);
    layout->addWidget(m_monday, 4, 0, 1, 2);
    layout->addWidget(holidays, 5, 0, 1, 2, Qt::AlignLeft);
    layout->setRowStretch(6, 1);

    gesture_watch::WatchAll(m_year, m_month, yearSpin, monthSpin);
    connect(m_year, &QLineEdit::textChanged, this, &CCalendarFormat::OnYearChanged);
    connect(m_month, &QLineEdit::textChanged, this, &CCalendarFormat::OnMonthChanged);
    connect(yearSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) {
        Step(m_year, delta, calendar_settings::kFirstYear, calendar_settings::kLastYear);
    });
    connect(monthSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { Step(m_month, delta, 1, 12); });
    // Binds a combo to one int field of the record through a member pointer; the chosen index is
    // stored as it is. activated fires only on a user's choice, not on setCurrentIndex.
    const auto choose = [this](QComboBox* box, int32_t CALENDAR_SETTINGS::*field) {
        connect(box, &QComboBox::activated, this, [this, field](int index) {
            if (m_refreshing)
                return;
            m_sheet.Record().*field = index;
            m_sheet.OnPageChanged(0, 0);
        });
    };
    choose(m_layout, &CALENDAR_SETTINGS::layout);
    choose(m_header, &CALENDAR_SETTINGS::header);
    choose(m_weekdays, &CALENDAR_SETTINGS::weekdays);
    // Stored as 1 or 0, and the calendar is updated at once.
    connect(m_monday, &QCheckBox::clicked, this, [this](bool checked) {
        m_sheet.Record().mondayFirst = checked ? 1 : 0;
        m_sheet.OnPageChanged(0, 0);
    });
    connect(holidays, &QPushButton::clicked, this, &CCalendarFormat::OnHolidays);
    Refresh();
}

void CCalendarFormat::Refresh()
{
    // The rollback puts m_refreshing back to its previous value on return, so a nested Refresh
    // does not clear it early.
    const QScopedValueRollback<bool> guard(m_refreshing, true);
    const CALENDAR_SETTINGS& s = m_sheet.Record();
    m_year->setText(QString::asprintf("%4d", s.year));
    m_month->setText(QString::asprintf("%2d", s.month));
    // An index outside the combo's items shows no selection (-1) rather than a wrong entry; the
    // same holds for the next two combos.
    m_layout->setCurrentIndex(s.layout >= 0 && s.layout < m_layout->count() ? s.layout : -1);
    m_header->setCurrentIndex(s.header >= 0 && s.header < m_header->count() ? s.header : -1);
    m_weekdays->setCurrentIndex(s.weekdays >= 0 && s.weekdays < m_weekdays->count() ? s.weekdays : -1);
    m_monday->setChecked(s.mondayFirst != 0);
}

void CCalendarFormat::Step(QLineEdit* edit, int32_t delta, int32_t low, int32_t high)
{
    // Example: "2024" with +1 gives 2025. For the month, "12" with +1 stays 12 by the clamp, and
    // unreadable text gives the low bound 1. The new text then reaches the record through
    // textChanged.
    const std::optional<int32_t> value = calendar_sheet::NumberOf(edit->text().toStdString());
    edit->setText(QString::number(std::clamp(value ? *value + delta : low, low, high)));
}

void CCalendarFormat::OnYearChanged()
{
    // StoreYear's result decides both whether the record takes the text and whether the sheet is
    // told.
    if (!m_refreshing && calendar_sheet::StoreYear(m_sheet.Record(), m_year->text().toStdString()))
        m_sheet.OnPageChanged(0, 0);
}

void CCalendarFormat::OnMonthChanged()
{
    if (!m_refreshing && calendar_sheet::StoreMonth(m_sheet.Record(), m_month->text().toStdString()))
        m_sheet.OnPageChanged(0, 0);
}

void CCalendarFormat::StoreYearMonth()
{
    const std::string year = m_year->text().toStdString(), month = m_month->text().toStdString();
    // Both values are stored only when both pass CanLeaveFormat; otherwise neither is stored.
    if (!calendar_sheet::CanLeaveFormat(year, month))
        return;
    calendar_sheet::StoreYear(m_sheet.Record(), year);
    calendar_sheet::StoreMonth(m_sheet.Record(), month);
}

bool CCalendarFormat::OnKillActive()
{
    // With both values valid this returns true with no message; otherwise the range message is
    // shown and the sheet keeps the tab.
    if (calendar_sheet::CanLeaveFormat(m_year->text().toStdString(), m_month->text().toStdString()))
        return true;
    message_box::Show(string_table::Load(own_string::kCalendarYearMonthRange), message_box::ok, {}, this);
    return false;
}

bool CCalendarFormat::IsEditFocused() const { return m_year->hasFocus() || m_month->hasFocus(); }

void CCalendarFormat::OnHolidays()
{
    CHolidayDialog dialog(this);
    // On acceptance nothing from the dialog goes into the record here; OnPageChanged only draws
    // the bound calendar again.
    if (modal_dialog::Run(dialog) == QDialog::Accepted)
        m_sheet.OnPageChanged(0, 0);
}
