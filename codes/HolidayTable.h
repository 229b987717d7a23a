#pragma once
// The user's holidays, as the calendars read them: per month (January
// first) a row of 100 values, the count of listed days followed by the day
// numbers in the order they were read. The list lives in the profile's
// section "Holiday": "Count" and the lines "Table 0" ... ("MM??DD...").
#include <array>
#include <cstdint>

struct HOLIDAY_TABLE {
    static constexpr int32_t kMaxDaysPerMonth = 99;
    std::array<std::array<int32_t, 100>, 12> months{};
};

// Empties the table and fills it from the profile; lines whose month is not
// 1-12 or whose day is not 1-31 are skipped, as are days past 99 in a month.
void LoadHolidayTable(HOLIDAY_TABLE& table);
