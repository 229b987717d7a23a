// The national holidays and the user's list, against the law's days of
// 2001-2037 and against an independent list of them.
#include "codes/CivilDate.h"
#include "codes/HolidayTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace {

struct Day {
    int32_t year, month, day;
};

TEST(Holidays, DaysOfTheLawAndTheirSubstitutes)
{
    const HOLIDAY_TABLE none;
    const Day holidays[] = {
        {2009, 5, 6},   {2019, 4, 30}, {2019, 5, 1},  {2019, 5, 2},  {2019, 10, 22}, {2020, 2, 24},
        {2020, 7, 23},  {2020, 7, 24}, {2020, 8, 10}, {2021, 7, 22}, {2021, 7, 23},  {2021, 8, 9},
        {2016, 8, 11},  {2015, 9, 22}, {2006, 1, 2},  {2008, 11, 24}, {2010, 3, 22}, {2009, 9, 21},
        {2009, 9, 22},  {2009, 9, 23}, {2002, 7, 20}, {2003, 7, 21}, {2009, 5, 3},   {2009, 5, 4},
        {2009, 5, 5},   {2018, 12, 23}, {2018, 12, 24}, {2020, 2, 23}, {2019, 5, 6}, {2002, 9, 16},
    };
    // These checks use the table with no listed days, so only the national rules decide the
    // results.
    for (const Day& d : holidays)
        EXPECT_EQ(IsHoliday(none, d.year, d.month, d.day), 1) << d.year << "-" << d.month << "-" << d.day;
    // 29 February 2037 does not exist and must not count as a holiday.
    const Day workdays[] = {
        {2019, 12, 23}, {2020, 10, 12}, {2021, 10, 11}, {2020, 7, 20}, {2015, 8, 11}, {2002, 7, 15},
        {2003, 7, 20},  {2003, 5, 4},   {2010, 3, 23},  {2009, 5, 7},  {2037, 2, 29}, {1979, 1, 1},
        {2100, 1, 1},
    };
    for (const Day& d : workdays)
        EXPECT_EQ(IsHoliday(none, d.year, d.month, d.day), 0) << d.year << "-" << d.month << "-" << d.day;
    // Outside 2001-2037 the nearest year's rules: the 3rd Monday of July in
    // 2050, 20 July in 1990.
    EXPECT_EQ(IsHoliday(none, 2050, 7, GetNthMonday(2050, 7, 3)), 1);
    EXPECT_EQ(IsHoliday(none, 1990, 7, 20), 1);
}

TEST(Holidays, NthMondayCountsFromTheFirstMonday)
{
    EXPECT_EQ(GetNthMonday(2009, 9, 3), 21);
    EXPECT_EQ(GetNthMonday(2010, 2, 1), 1);
    // June 2002 starts on a Saturday, so its first Monday is the 3rd; month 13 gives 0.
    EXPECT_EQ(GetNthMonday(2002, 6, 1), 3);
    EXPECT_EQ(GetNthMonday(2002, 13, 1), 0);
}

TEST(Holidays, ListedDaysAreHolidaysWithoutSubstitutes)
{
    Profile& profile = Profile::User();
    // 31 February is kept although no calendar shows it; 20 June 2009 is a
    // Saturday; 21 June 2009, a listed Sunday, moves nothing to the Monday.
    const char* lines[] = {" 2月31日\t", " 6月20日\t土曜の休日", " 6月21日\t", "12月24日\tイブ"};
    // This writes into the real user profile; the count is set back to 0 at the end of the test.
    profile.WriteInt("Holiday", "Count", 4);
    for (int i = 0; i < 4; ++i)
        profile.WriteString("Holiday", "Table " + std::to_string(i), Sjis(lines[i]));
    HOLIDAY_TABLE table;
    LoadHolidayTable(table);
    EXPECT_EQ(table.months[1][0], 1);
    // February, index 1, holds a count of 1 and day 31, so the table keeps a listed date that does
    // not exist.
    EXPECT_EQ(table.months[1][1], 31);
    EXPECT_EQ(IsHoliday(table, 2009, 2, 31), 1);
    EXPECT_EQ(IsHoliday(table, 2009, 6, 20), 1);
    EXPECT_EQ(IsHoliday(table, 2009, 6, 21), 1);
    // Listed days get no substitute, so Monday 22 June stays a workday.
    EXPECT_EQ(IsHoliday(table, 2009, 6, 22), 0);
    EXPECT_EQ(IsHoliday(table, 2009, 12, 24), 1);
    // A month of 13 and a day of 32 are rejected even though 24 December is listed.
    EXPECT_EQ(IsHoliday(table, 2009, 13, 24), 0);
    EXPECT_EQ(IsHoliday(table, 2009, 12, 32), 0);
    profile.WriteInt("Holiday", "Count", 0);
    // Reloading with a count of 0 clears the earlier entries.
    LoadHolidayTable(table);
    EXPECT_EQ(IsHoliday(table, 2009, 12, 24), 0);
}

// The data of the npm package @holiday-jp/holiday_jp (MIT), fetched by
// scripts/install-deps.sh: its lib/holidays.js lists every day as
// date: "YYYY-MM-DD".
std::filesystem::path HolidayListFile()
{
    // The environment variable, when set, wins over the built-in folder.
    if (const char* dir = std::getenv("KADRI_HOLIDAY_JP_DIR"))
        return std::filesystem::path(dir) / "lib" / "holidays.js";
    return std::filesystem::path(KADRI_HOLIDAY_JP_DIR) / "lib" / "holidays.js";
}

TEST(Holidays, EveryDayOf2001To2037AgreesWithTheIndependentList)
{
    const std::filesystem::path file = HolidayListFile();
    std::ifstream in(file);
    if (!in)
        GTEST_SKIP() << "No independent holiday list at " << file
                     << " (scripts/install-deps.sh fetches @holiday-jp/holiday_jp with npm); not compared.";
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    std::set<std::tuple<int, int, int>> listed;
    std::set<int> years;
    // Every date: "YYYY-MM-DD" entry in the file adds its date to the set and its year to the
    // years seen.
    const std::regex pattern(R"re(date: "(\d{4})-(\d{2})-(\d{2})")re");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), pattern); it != std::sregex_iterator(); ++it) {
        const int y = std::stoi((*it)[1]), m = std::stoi((*it)[2]), d = std::stoi((*it)[3]);
        listed.insert({y, m, d});
        years.insert(y);
    }
    ASSERT_FALSE(listed.empty()) << "no dates found in " << file;
    const HOLIDAY_TABLE none;
    int compared = 0;
    for (int y = 2001; y <= 2037; ++y) {
        // Years absent from the list are skipped, so a partial list is not read as a year without
        // holidays.
        if (!years.contains(y))
            continue;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= civil::DaysInMonth(y, m); ++d) {
                const bool expected = listed.contains({y, m, d});
                // Every day of each compared year is checked both ways: the code must find each
                // listed day and no other.
                EXPECT_EQ(IsHoliday(none, y, m, d) == 1, expected) << y << "-" << m << "-" << d;
                ++compared;
            }
    }
    EXPECT_GT(compared, 0) << "the list holds none of the years 2001-2037";
}

TEST(CivilDates, RoundTripAndWeekdays)
{
    // Steps of 997 days cover about ±2190 years and must map back to the same day count.
    for (int64_t days = -800000; days <= 800000; days += 997) {
        const civil::Date date = civil::CivilFromDays(days);
        EXPECT_EQ(civil::DaysFromCivil(date.year, date.month, date.day), days);
    }
    // Weekday counts from 0 for Sunday: 1 June 2002 is a Saturday, 6, and 1 February 2009 is a
    // Sunday, 0.
    EXPECT_EQ(civil::Weekday(2002, 6, 1), 6);
    EXPECT_EQ(civil::Weekday(2009, 2, 1), 0);
    EXPECT_EQ(civil::Weekday(1900, 1, 1), 1);
    // 2000 is a leap year and 1900 is not, which exercises the century rule.
    EXPECT_EQ(civil::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(civil::DaysInMonth(1900, 2), 28);
}

} // namespace
