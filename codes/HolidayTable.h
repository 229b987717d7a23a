#pragma once
// The holidays the calendars colour: the user's list and the national
// holidays.
//
// The user's list, per month (January first): a row of 100 values, the count
// of listed days followed by the day numbers in the order they were read. It
// lives in the profile's section "Holiday": "Count" and the lines
// "Table 0" ... as the holiday dialog writes them (" 1月 1日", tab, comment).
//
// The national holidays follow the holiday law for the years 2001-2037; a
// year outside them takes the rules of the nearest of those years, and
// there are none outside 1980-2099, the span of the equinox formulas.
#include <array>
#include <cstdint>
#include <string>

struct HOLIDAY_TABLE {
    static constexpr int32_t kMaxDaysPerMonth = 99;
    std::array<std::array<int32_t, 100>, 12> months{};
};

// Empties the table and fills it from the profile; lines whose month is not
// 1-12 or whose day is not 1-31 are skipped, as are days past 99 in a month.
void LoadHolidayTable(HOLIDAY_TABLE& table);

// The month and day a list line names, read at its CP932 byte offsets (the
// month from bytes 0-1, the day from bytes 4-5); false for a line that names
// no day of a month.
bool ParseHolidayLine(const std::string& cp932Line, int32_t& month, int32_t& day);

// 1 when the day is listed by the user or is a national holiday (a day of
// the law, a citizens' holiday between two of them, or a substitute
// holiday); 0 otherwise, also for a month outside 1-12 or a day outside 1-31.
int32_t IsHoliday(const HOLIDAY_TABLE& table, int32_t year, int32_t month, int32_t day);

// 1 when the law makes the day a holiday (the user's list left aside).
int32_t IsNationalHoliday(int32_t year, int32_t month, int32_t day);

// The day of the month of the n-th Monday; 0 for a month outside 1-12.
int32_t GetNthMonday(int32_t year, int32_t month, int32_t n);
