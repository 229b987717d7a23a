/*
 * Keeps the holiday lines sorted as they are loaded and added, and moves them to and from the
 * profile.
 */
#include "app/panes/calendar/HolidayList.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <cstdio>

void HolidayList::Load(const Profile& profile)
{
    m_lines.clear();
    // As many lines as twelve full months could hold; a damaged count is
    // no hang.
    const int32_t count = std::clamp(profile.GetInt("Holiday", "Count", 0), 0, 12 * 99 * 8);
    for (int32_t i = 0; i < count; ++i) {
        std::string line = profile.GetString("Holiday", "Table " + std::to_string(i), "");
        // Empty entries are skipped, so the loaded list can be shorter than Count.
        if (!line.empty())
            Insert(std::move(line));
    }
}

bool HolidayList::Save(Profile& profile) const
{
    bool written = profile.WriteInt("Holiday", "Count", int32_t(m_lines.size()));
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        written = profile.WriteString("Holiday", "Table " + std::to_string(i), m_lines[i]) && written;
    return written;
}

HolidayList::AddResult HolidayList::Add(int32_t month, int32_t day, const std::string& comment)
{
    if (month < 1 || month > 12)
        return AddResult::badMonth;
    if (day < 1 || day > 31)
        return AddResult::badDay;
    Insert(FormatLine(month, day, comment));
    return AddResult::added;
}

void HolidayList::Remove(std::size_t index)
{
    // An index past the end is ignored.
    if (index < m_lines.size())
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(index));
}

std::string HolidayList::FormatLine(int32_t month, int32_t day, const std::string& comment)
{
    char head[16];
    // %2d pads with a space: month 3 gives " 3", which sorts before "10" because a space orders
    // before any digit.
    std::snprintf(head, sizeof(head), "%2d", month);
    std::string line = head + Sjis("月");
    std::snprintf(head, sizeof(head), "%2d", day);
    line += head + Sjis("日") + "\t";
    return line + cp932::Cut(comment, kMaxComment);
}

void HolidayList::Insert(std::string line)
{
    // After the equal lines, as a sorted list box adds them.
    const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), line);
    m_lines.insert(at, std::move(line));
}
