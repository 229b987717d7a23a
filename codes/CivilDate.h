#pragma once
// Dates of the proleptic Gregorian calendar counted as whole days, without
// the clock: no time zone and no daylight saving can repeat or skip a day.
#include <cstdint>

namespace civil {

struct Date {
    int32_t year = 0;
    int32_t month = 0; // 1-12
    int32_t day = 0;   // 1-31
    friend bool operator==(const Date&, const Date&) = default;
};

// Days since 1 January 1970 (negative before).
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day);
Date CivilFromDays(int64_t days);
// 0 Sunday ... 6 Saturday.
int32_t Weekday(int32_t year, int32_t month, int32_t day);
int32_t DaysInMonth(int32_t year, int32_t month);

} // namespace civil
