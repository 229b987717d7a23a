/*
 * Converts between day counts from 1 January 1970 and proleptic Gregorian dates with integer
 * arithmetic only, and derives the weekday and month length. Both conversions count years from
 * March, so the leap day ends a year, and group years in eras of 146097 days (400 × 365 + 97).
 */
#include "codes/CivilDate.h"

namespace civil {

// The era arithmetic of 400-year cycles, which holds for any year.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day)
{
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    // Floors the era for negative years: y = -1 gives (-1-399)/400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int32_t day = int32_t(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int32_t month = int32_t(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return Date{int32_t(year), month, day};
}

int32_t Weekday(int32_t year, int32_t month, int32_t day)
{
    // 1 January 1970 was a Thursday.
    const int64_t w = (DaysFromCivil(year, month, day) + 4) % 7;
    return int32_t(w < 0 ? w + 7 : w);
}

int32_t DaysInMonth(int32_t year, int32_t month)
{
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace civil
