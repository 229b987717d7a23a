#include "codes/HolidayTable.h"

#include "codes/CivilDate.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <string>

namespace {
// The integer value of two characters, as the C run time reads a number
// from them: leading blanks, a sign, then digits.
int32_t TwoCharacterValue(const std::string& line, std::size_t offset)
{
    if (offset >= line.size())
        return 0;
    const std::string part = line.substr(offset, 2);
    try {
        return int32_t(std::stol(part));
    } catch (const std::exception&) {
        return 0;
    }
}

constexpr int32_t kFirstRuleYear = 2001;
constexpr int32_t kLastRuleYear = 2037;
constexpr int32_t kFirstEquinoxYear = 1980;
constexpr int32_t kLastEquinoxYear = 2099;

int32_t EquinoxDay(int32_t year, double base)
{
    const int32_t y = year - 1980;
    return int32_t(base + 0.242194 * y) - y / 4;
}

// The days the law names, before the citizens' and substitute holidays.
bool IsDayOfTheLaw(const civil::Date& date)
{
    const int32_t year = date.year;
    if (year < kFirstEquinoxYear || year > kLastEquinoxYear)
        return false;
    const int32_t rules = std::clamp(year, kFirstRuleYear, kLastRuleYear);
    const int32_t d = date.day;
    switch (date.month) {
    case 1: return d == 1 || d == GetNthMonday(year, 1, 2);
    case 2: return d == 11 || (d == 23 && rules >= 2020);
    case 3: return d == EquinoxDay(year, 20.8431);
    case 4: return d == 29;
    case 5: return d == 3 || d == 5 || (d == 4 && rules >= 2007) || (year == 2019 && d == 1);
    case 7:
        if (year == 2020)
            return d == 23 || d == 24;
        if (year == 2021)
            return d == 22 || d == 23;
        return d == (rules < 2003 ? 20 : GetNthMonday(year, 7, 3));
    case 8:
        if (year == 2020)
            return d == 10;
        if (year == 2021)
            return d == 8;
        return rules >= 2016 && d == 11;
    case 9: return d == (rules < 2003 ? 15 : GetNthMonday(year, 9, 3)) || d == EquinoxDay(year, 23.2488);
    case 10:
        if (year == 2020 || year == 2021)
            return false;
        return d == GetNthMonday(year, 10, 2) || (year == 2019 && d == 22);
    case 11: return d == 3 || d == 23;
    case 12: return d == 23 && rules <= 2018;
    default: return false;
    }
}

bool IsDayOfTheLaw(int64_t days) { return IsDayOfTheLaw(civil::CivilFromDays(days)); }

bool IsSunday(int64_t days) { return ((days + 4) % 7 + 7) % 7 == 0; }

// A day between two days of the law that is none itself; before 2007 the
// law left out Sundays.
bool IsCitizensHoliday(int64_t days, int32_t rules)
{
    if (IsDayOfTheLaw(days) || !IsDayOfTheLaw(days - 1) || !IsDayOfTheLaw(days + 1))
        return false;
    return rules >= 2007 || !IsSunday(days);
}

// Until 2006 the day after a day of the law on a Sunday; from 2007 the first
// day after it that is no day of the law.
bool IsSubstituteHoliday(int64_t days, int32_t rules)
{
    if (IsDayOfTheLaw(days))
        return false;
    if (rules < 2007)
        return IsDayOfTheLaw(days - 1) && IsSunday(days - 1);
    for (int64_t before = days - 1; IsDayOfTheLaw(before); --before)
        if (IsSunday(before))
            return true;
    return false;
}
} // namespace

bool ParseHolidayLine(const std::string& line, int32_t& month, int32_t& day)
{
    // " 1月 1日" is eight bytes; a line too short to hold the day at byte 4
    // names none.
    if (line.size() < 6)
        return false;
    month = TwoCharacterValue(line, 0);
    day = TwoCharacterValue(line, 4);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

void LoadHolidayTable(HOLIDAY_TABLE& table)
{
    table = HOLIDAY_TABLE{};
    const Profile& profile = Profile::User();
    // A damaged count must not stall the start: more lines than twelve
    // full months could hold are not looked at.
    constexpr int32_t kMaxLines = 12 * HOLIDAY_TABLE::kMaxDaysPerMonth * 8;
    const int32_t count = std::min(profile.GetInt("Holiday", "Count", 0), kMaxLines);
    for (int32_t i = 0; i < count; ++i) {
        const std::string line = profile.GetString("Holiday", "Table " + std::to_string(i), "");
        int32_t month = 0, day = 0;
        if (!ParseHolidayLine(line, month, day))
            continue;
        auto& row = table.months[std::size_t(month - 1)];
        if (row[0] >= HOLIDAY_TABLE::kMaxDaysPerMonth)
            continue;
        row[std::size_t(++row[0])] = day;
    }
}

int32_t IsNationalHoliday(int32_t year, int32_t month, int32_t day)
{
    if (month < 1 || month > 12 || day < 1 || day > civil::DaysInMonth(year, month))
        return 0;
    if (year < kFirstEquinoxYear || year > kLastEquinoxYear)
        return 0;
    const int32_t rules = std::clamp(year, kFirstRuleYear, kLastRuleYear);
    const int64_t days = civil::DaysFromCivil(year, month, day);
    return IsDayOfTheLaw(days) || IsCitizensHoliday(days, rules) || IsSubstituteHoliday(days, rules) ? 1 : 0;
}

int32_t IsHoliday(const HOLIDAY_TABLE& table, int32_t year, int32_t month, int32_t day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    const auto& row = table.months[std::size_t(month - 1)];
    const int32_t listed = std::clamp(row[0], 0, HOLIDAY_TABLE::kMaxDaysPerMonth);
    for (int32_t i = 1; i <= listed; ++i)
        if (row[std::size_t(i)] == day)
            return 1;
    return IsNationalHoliday(year, month, day);
}

int32_t GetNthMonday(int32_t year, int32_t month, int32_t n)
{
    if (month < 1 || month > 12)
        return 0;
    // w: 1 Sunday ... 7 Saturday, for day 1.
    const int32_t w = civil::Weekday(year, month, 1) + 1;
    int32_t d = 3 - w;
    if (d < 1)
        d += 7;
    return d + 7 * (n - 1);
}
