#pragma once
// The user's holiday list as the holiday dialog edits it: lines of
// "%2d月%2d日", a tab and a comment (CP932), kept in text order, which the
// fixed-width month and day make date order. The profile's section
// "Holiday" holds them as "Count" and "Table 0" ...
#include <cstdint>
#include <string>
#include <vector>

class Profile;

class HolidayList {
public:
    static constexpr std::size_t kMaxComment = 40; // bytes

    enum class AddResult { added, badMonth, badDay };

    void Load(const Profile& profile);
    // Writes "Count" and every line; the lines of a longer earlier list stay
    // behind "Count" and are not read.
    bool Save(Profile& profile) const;
    // Adds the line of the month, day and comment; days a month does not
    // have (31 February) and repeated dates are taken.
    AddResult Add(int32_t month, int32_t day, const std::string& cp932Comment);
    void Remove(std::size_t index);
    const std::vector<std::string>& Lines() const { return m_lines; }

    // " 1月 1日", tab, the comment cut to 40 bytes on a character boundary.
    static std::string FormatLine(int32_t month, int32_t day, const std::string& cp932Comment);

private:
    void Insert(std::string line);
    std::vector<std::string> m_lines;
};
