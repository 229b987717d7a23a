/*
 * Runs the holiday dialog over a HolidayList. The constructor loads the list from the user profile
 * and shows it, Add and Delete change the list and then rebuild the list box from it, and OK saves
 * the list and reloads the holiday table the calendars draw with. Because the box is always
 * rebuilt from m_list in its own order, a box row is also an index into the list. Cancel rejects
 * without saving, so the edits made so far are dropped.
 */
#include "app/panes/calendar/HolidayDialog.h"

#include "app/dialogs/SpinArrows.h"
#include "app/startup/Kadri7App.h"
#include "codes/CalendarParts.h"
#include "codes/HolidayTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

void ReloadCalendarHolidays()
{
    if (CKadri7App* app = CKadri7App::Instance()) {
        app->ReloadHolidayTable();
        return;
    }
    // Static so the table outlives this call, since the calendar parts are handed only its
    // address; each call reloads the same table in place.
    static HOLIDAY_TABLE own;
    LoadHolidayTable(own);
    CVxCalendarParts::SetHolidayTable(&own);
}

CHolidayDialog::CHolidayDialog(QWidget* parent)
    : QDialog(parent), m_box(control_id::Set(new QListWidget(this), kList)),
      m_month(control_id::Set(new QLineEdit(this), kMonthEdit)), m_day(control_id::Set(new QLineEdit(this), kDayEdit)),
      m_comment(control_id::Set(new QLineEdit(this), kComment))
{
    setWindowTitle(QStringLiteral("休日の設定"));
    m_comment->setMaxLength(int(HolidayList::kMaxComment));
    auto* monthSpin = new SpinArrows(kMonthSpin, this);
    monthSpin->SetRange(1, 12);
    auto* daySpin = new SpinArrows(kDaySpin, this);
    daySpin->SetRange(1, 31);
    auto* add = control_id::Set(new QPushButton(QStringLiteral("追加"), this), kAdd);
    auto* remove = control_id::Set(new QPushButton(QStringLiteral("削除"), this), kDelete);
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK"), this), kOk);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), kCancel);
    ok->setDefault(true);
    m_month->setFixedWidth(40);
    m_day->setFixedWidth(40);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_box, 0, 0, 1, 3);
    auto* fields = new QHBoxLayout;
    fields->addWidget(m_month);
    fields->addWidget(monthSpin);
    fields->addWidget(new QLabel(QStringLiteral("月"), this));
    fields->addWidget(m_day);
    fields->addWidget(daySpin);
    fields->addWidget(new QLabel(QStringLiteral("日"), this));
    fields->addWidget(m_comment, 1);
    layout->addLayout(fields, 1, 0, 1, 3);
    layout->addWidget(add, 2, 0);
    layout->addWidget(remove, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 3);

    connect(add, &QPushButton::clicked, this, &CHolidayDialog::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CHolidayDialog::OnDelete);
    connect(ok, &QPushButton::clicked, this, &CHolidayDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The arrows step the text itself; Step parses it, adds the delta and clamps the result on
    // every press.
    connect(monthSpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { Step(m_month, delta, 1, 12); });
    connect(daySpin, &SpinArrows::DeltaPos, this, [this](int32_t delta) { Step(m_day, delta, 1, 31); });

    m_list.Load(Profile::User());
    FillList();
}

void CHolidayDialog::Step(QLineEdit* edit, int32_t delta, int32_t low, int32_t high)
{
    // Text that does not parse becomes low; otherwise value plus delta is clamped. For example,
    // "12" with +1 in the month field stays 12, and "" becomes 1.
    bool read = false;
    const int32_t value = edit->text().trimmed().toInt(&read);
    edit->setText(QString::number(std::clamp(read ? value + delta : low, low, high)));
}

void CHolidayDialog::FillList()
{
    m_box->clear();
    for (const std::string& line : m_list.Lines())
        m_box->addItem(cp932::ToQString(line));
}

void CHolidayDialog::OnAdd()
{
    // toInt gives 0 for text that is not a number, which Add then reports as a bad month or a bad
    // day.
    const int32_t month = m_month->text().trimmed().toInt();
    const int32_t day = m_day->text().trimmed().toInt();
    switch (m_list.Add(month, day, cp932::FromQString(m_comment->text()))) {
    case HolidayList::AddResult::badMonth:
        message_box::Show(string_table::Load(own_string::kHolidayMonthRange), message_box::ok, {}, this);
        return;
    case HolidayList::AddResult::badDay:
        message_box::Show(string_table::Load(own_string::kHolidayDayRange), message_box::ok, {}, this);
        return;
    case HolidayList::AddResult::added: FillList(); return;
    }
}

void CHolidayDialog::OnDelete()
{
    // currentRow is -1 when nothing is selected; because the box mirrors m_list, row is also the
    // list index.
    const int row = m_box->currentRow();
    if (row < 0)
        return;
    m_list.Remove(std::size_t(row));
    FillList();
}

void CHolidayDialog::OnOK()
{
    // Saving comes first so the reload reads the list that was just written.
    m_list.Save(Profile::User());
    ReloadCalendarHolidays();
    accept();
}
