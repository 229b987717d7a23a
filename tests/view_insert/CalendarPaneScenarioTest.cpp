// The calendar pane in the main window offscreen: Insert puts a calendar on
// the card and binds the sheet to it; a layout is one undo step and a value
// the calendar already has is none; a month out of range is not stored and
// keeps the format page; the holiday list's new day colours the calendar.
#include "resources/CommandIds.h"
#include "app/panes/calendar/ViewCalendar.h"
#include "app/panes/calendar/CalendarFormatPage.h"
#include "app/panes/calendar/CalendarSheet.h"
#include "app/panes/calendar/HolidayDialog.h"
#include "codes/CalendarLayout.h"
#include "codes/CalendarParts.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/Kadri7Event.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Sets the profile before the main window is built and puts it back after, so the holiday list
// starts empty and the day added by a scenario is not left in the profile for other tests.
class CalendarPaneScenario : public MainWindowScenario {
protected:
    void SetUp() override
    {
        // Written before MainWindowScenario::SetUp so the values are in place when the window is
        // created; the undo setting of 50 lets the history keep the steps counted below.
        Profile::User().WriteInt("Config", "Undo", 50);
        Profile::User().WriteInt("Holiday", "Count", 0);
        MainWindowScenario::SetUp();
    }
    void TearDown() override
    {
        // The base TearDown runs first, and only then are the profile entries removed and the
        // holiday count reset, with the calendar holidays reloaded from that empty count.
        MainWindowScenario::TearDown();
        Profile::User().Remove("Config", "Undo");
        Profile::User().WriteInt("Holiday", "Count", 0);
        ReloadCalendarHolidays();
    }

    // Pane is null when the side pane is not a calendar pane, and Sheet dereferences it, so Sheet
    // is only called after the test has asserted Pane.
    CViewCalendar* Pane() { return dynamic_cast<CViewCalendar*>(frame.GetSidePane()); }
    CCalendarSheet* Sheet() { return Pane()->Sheet(); }
    // Scenarios compare this count with a value taken earlier, not with an absolute number.
    std::size_t UndoSteps() { return view->Event().History().UndoCount(); }

    // Qt's setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // page's handler as a user's choice would.
    void Choose(int32_t id, int index)
    {
        auto* box = control_id::Find<QComboBox>(Sheet()->FormatPage(), id);
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // The text is selected first so the typed keys replace it instead of being appended; keyClicks
    // edits the text one character at a time.
    void Type(int32_t id, const char* text)
    {
        auto* edit = control_id::Find<QLineEdit>(Sheet()->FormatPage(), id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

    // Each picture goes under the test output folder in calendar-pane, which is created if needed;
    // a failed save is not checked.
    void Shot(const QString& name)
    {
        const QString dir = QString(KADRI_TEST_OUTPUT_DIR) + "/calendar-pane";
        QDir().mkpath(dir);
        Pane()->grab().save(dir + "/" + name + ".png");
    }
};

TEST_F(CalendarPaneScenario, InsertLayoutUndoMonthAndHolidays)
{
    frame.RunCommand(cmd::kCalendar);
    ASSERT_NE(Pane(), nullptr);
    ASSERT_EQ(Sheet()->Tabs()->count(), 3);
    EXPECT_EQ(Sheet()->Tabs()->tabText(0), "書式");
    EXPECT_EQ(Sheet()->Tabs()->tabText(1), "文字");
    Shot("01-format-page");

    // Insert: one calendar at its natural size, selected, the sheet bound.
    control_id::Find<QPushButton>(Pane(), CViewCalendar::kInsertCommand)->click();
    QApplication::processEvents();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    auto* calendar = dynamic_cast<CVxCalendarParts*>(Card()->GetPartAt(0));
    ASSERT_NE(calendar, nullptr);
    EXPECT_DOUBLE_EQ(calendar->GetRectPoints().Width(), 254);
    EXPECT_EQ(view->GetSingleSelectedPart(), calendar);
    EXPECT_EQ(Sheet()->GetBoundPart(), calendar);

    // 枠付き（大）: one undo step, undone by one.
    const std::size_t start = UndoSteps();
    ASSERT_NO_FATAL_FAILURE(Choose(CCalendarFormat::kLayout, 5));
    EXPECT_EQ(calendar->Settings().layout, 5);
    EXPECT_EQ(UndoSteps(), start + 1);
    // The same choice again changes nothing: no step.
    ASSERT_NO_FATAL_FAILURE(Choose(CCalendarFormat::kLayout, 5));
    EXPECT_EQ(UndoSteps(), start + 1);
    Shot("02-format-page-bound");
    Sheet()->Tabs()->setCurrentIndex(CCalendarSheet::kStylePage);
    Shot("03-style-page");
    Sheet()->Tabs()->setCurrentIndex(CCalendarSheet::kEffectPage);
    Shot("04-effect-page");
    Sheet()->Tabs()->setCurrentIndex(CCalendarSheet::kFormatPage);
    // The undo runs with the format page current again, and the part at index 0 is fetched afresh
    // instead of being read through the old pointer.
    view->Event().Undo();
    QApplication::processEvents();
    auto* restored = dynamic_cast<CVxCalendarParts*>(Card()->GetPartAt(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Settings().layout, 0);

    // December 2026, then 24 December added to the holiday list: the bound
    // calendar colours it as a holiday.
    SelectOnly(restored);
    ASSERT_EQ(Sheet()->GetBoundPart(), restored);
    ASSERT_NO_FATAL_FAILURE(Type(CCalendarFormat::kYearEdit, "2026"));
    ASSERT_NO_FATAL_FAILURE(Type(CCalendarFormat::kMonthEdit, "12"));
    EXPECT_EQ(restored->Settings().year, 2026);
    EXPECT_EQ(restored->Settings().month, 12);
    // Lays the calendar out in a fixed 700 x 750 box with the current holiday table and returns
    // the colour of the text for day 24, or 0xFFFFFFFF when no text has that day.
    auto colourOf24 = [&] {
        const RECT box{0, 0, 700, 750};
        const CalendarLayout layout = LayOutCalendar(restored->Settings(), box, CVxCalendarParts::HolidayTable());
        for (const CalendarText& text : layout.texts)
            if (text.day == 24)
                return text.color;
        return COLORREF(0xFFFFFFFF);
    };
    // Before the dialog, 24 December 2026 is drawn in the ordinary colour; after it, in the Sunday
    // colour, which is how the holiday shows.
    EXPECT_EQ(colourOf24(), restored->Settings().ordinaryColor);
    {
        // Given the holiday dialog when the button opens it, this fills the month, day and
        // comment, adds the line, saves a picture and confirms with OnOK; any other dialog returns
        // 2.
        modal_dialog::ScopedAnswerer answer([](QDialog& dialog) {
            auto* holidays = dynamic_cast<CHolidayDialog*>(&dialog);
            EXPECT_NE(holidays, nullptr);
            if (!holidays)
                return int32_t(2);
            control_id::Find<QLineEdit>(holidays, CHolidayDialog::kMonthEdit)->setText("12");
            control_id::Find<QLineEdit>(holidays, CHolidayDialog::kDayEdit)->setText("24");
            control_id::Find<QLineEdit>(holidays, CHolidayDialog::kComment)->setText(QStringLiteral("イブ"));
            holidays->OnAdd();
            holidays->resize(360, 280);
            holidays->grab().save(QString(KADRI_TEST_OUTPUT_DIR) + "/calendar-pane/06-holiday-dialog.png");
            holidays->OnOK();
            return int32_t(QDialog::Accepted);
        });
        control_id::Find<QPushButton>(Sheet()->FormatPage(), CCalendarFormat::kHolidays)->click();
    }
    // A count of 1, up from the 0 that SetUp wrote, shows that OnOK saved the new line to the
    // profile.
    EXPECT_EQ(Profile::User().GetInt("Holiday", "Count", 0), 1);
    EXPECT_EQ(colourOf24(), restored->Settings().sundayColor);

    // Nothing selected: month 13 is not stored and the format page stays.
    Card()->Deselect(nullptr);
    view->OnSelectionChanged();
    EXPECT_EQ(Sheet()->GetBoundPart(), nullptr);
    // Month 13 is outside 1 to 12, so the record keeps this value.
    const int32_t month = Sheet()->Record().month;
    // Typed "1" then "3" would store 1 first; the whole text at once.
    control_id::Find<QLineEdit>(Sheet()->FormatPage(), CCalendarFormat::kMonthEdit)->setText("13");
    EXPECT_EQ(Sheet()->Record().month, month);
    std::vector<std::string> messages;
    {
        message_box::ScopedAnswerer answer([&](const message_box::Request& request) {
            messages.push_back(request.text);
            return int32_t(message_box::idOk);
        });
        // Leaving the format page with month 13 shows exactly one message, and the tab change is
        // refused.
        Sheet()->Tabs()->setCurrentIndex(CCalendarSheet::kStylePage);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Sjis("年は2001～2037,月は1～12で指定してください。"));
    EXPECT_EQ(Sheet()->Tabs()->currentIndex(), CCalendarSheet::kFormatPage);
    Shot("05-month-13");
}

} // namespace
