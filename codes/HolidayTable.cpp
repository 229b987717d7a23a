#include "codes/HolidayTable.h"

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
} // namespace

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
        if (line.empty())
            continue;
        const int32_t month = TwoCharacterValue(line, 0);
        const int32_t day = TwoCharacterValue(line, 4);
        if (month < 1 || month > 12 || day < 1 || day > 31)
            continue;
        auto& row = table.months[std::size_t(month - 1)];
        if (row[0] >= HOLIDAY_TABLE::kMaxDaysPerMonth)
            continue;
        row[std::size_t(++row[0])] = day;
    }
}
