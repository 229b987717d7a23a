// The holiday list's lines and the calendar format page's numbers, apart
// from their widgets.
#include "app/panes/calendar/CalendarSheetRules.h"
#include "app/panes/calendar/HolidayList.h"
#include "codes/HolidayTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"

#include <gtest/gtest.h>

namespace {

// Add checks the month before the day, so month 0 with day 40 gives badMonth, and it keeps the
// lines sorted by month and then day whatever the order of adding: 12/24, added first, ends up
// last.
TEST(HolidayListRules, LinesSortByDateAndReadBack)
{
    HolidayList list;
    EXPECT_EQ(list.Add(12, 24, Sjis("イブ")), HolidayList::AddResult::added);
    EXPECT_EQ(list.Add(1, 1, Sjis("元日")), HolidayList::AddResult::added);
    EXPECT_EQ(list.Add(10, 5, ""), HolidayList::AddResult::added);
    EXPECT_EQ(list.Add(2, 31, ""), HolidayList::AddResult::added) << "a day the month lacks is taken";
    EXPECT_EQ(list.Add(13, 1, ""), HolidayList::AddResult::badMonth);
    EXPECT_EQ(list.Add(0, 40, ""), HolidayList::AddResult::badMonth) << "the month is checked first";
    EXPECT_EQ(list.Add(5, 32, ""), HolidayList::AddResult::badDay);
    ASSERT_EQ(list.Lines().size(), 4u);
    // Month and day are each padded to two columns, followed by a tab and the comment, so an empty
    // comment leaves a trailing tab.
    EXPECT_EQ(list.Lines()[0], Sjis(" 1月 1日\t元日"));
    EXPECT_EQ(list.Lines()[1], Sjis(" 2月31日\t"));
    EXPECT_EQ(list.Lines()[2], Sjis("10月 5日\t"));
    EXPECT_EQ(list.Lines()[3], Sjis("12月24日\tイブ"));
    // A comment longer than 40 bytes is cut on a character boundary.
    const std::string longComment = Sjis("あいうえおかきくけこさしすせそたちつてとなに");
    const std::string line = HolidayList::FormatLine(3, 3, longComment);
    // " 3月 3日\t" is 9 bytes in Shift_JIS, and the 22 kana would take 44 bytes, so the comment is
    // cut to 20 characters, or 40 bytes.
    EXPECT_EQ(line.size(), 9u + 40u);

    Profile& profile = Profile::User();
    ASSERT_TRUE(list.Save(profile));
    HOLIDAY_TABLE table;
    LoadHolidayTable(table);
    EXPECT_EQ(table.months[1][1], 31);
    // The saved 12/24 counts as a holiday in 2030 as well, so the lines carry no year.
    EXPECT_EQ(IsHoliday(table, 2030, 12, 24), 1);
    HolidayList again;
    again.Load(profile);
    EXPECT_EQ(again.Lines(), list.Lines());
    again.Remove(0);
    // An index past the end removes nothing, so only Remove(0) takes a line and 3 are left.
    again.Remove(99);
    EXPECT_EQ(again.Lines().size(), 3u);
    profile.WriteInt("Holiday", "Count", 0);
}

// A year outside 2001 to 2037, a month outside 1 to 12 or text that does not parse keeps the old
// value. Leading spaces and trailing letters are allowed, so " 2020x" stores 2020, and
// CanLeaveFormat is true only when both fields are valid.
TEST(CalendarFormatRules, OnlyYearsAndMonthsInRangeAreStored)
{
    CALENDAR_SETTINGS s = calendar_settings::Defaults();
    s.year = 2010;
    s.month = 5;
    struct Case {
        const char* year;
        const char* month;
        int32_t storedYear, storedMonth;
        bool canLeave;
    };
    const Case cases[] = {
        {"2037", "12", 2037, 12, true}, {"2001", " 1", 2001, 1, true}, {"2000", "13", 2010, 5, false},
        {"2038", "0", 2010, 5, false},  {"abc", "", 2010, 5, false},   {" 2020x", "7", 2020, 7, true},
    };
    for (const Case& c : cases) {
        CALENDAR_SETTINGS t = s;
        calendar_sheet::StoreYear(t, c.year);
        calendar_sheet::StoreMonth(t, c.month);
        EXPECT_EQ(t.year, c.storedYear) << c.year;
        EXPECT_EQ(t.month, c.storedMonth) << c.month;
        EXPECT_EQ(calendar_sheet::CanLeaveFormat(c.year, c.month), c.canLeave) << c.year << "/" << c.month;
    }
}

} // namespace
