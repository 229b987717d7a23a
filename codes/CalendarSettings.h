#pragma once
// CALENDAR_SETTINGS: everything that describes a month calendar, a fixed
// 188-byte record that documents store byte for byte and that is compared
// byte for byte. Face names are CP932 and normally zero-terminated; a field
// without a terminator is kept as stored and read up to its end.
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

struct CALENDAR_FONT_GROUP {
    char face[32] = {};
    int32_t bold = 0;
    int32_t underline = 0; // low byte used
    int32_t italic = 0;    // low byte used
};

struct CALENDAR_SETTINGS {
    static constexpr std::size_t kBytes = 188;
    using Bytes = std::array<uint8_t, kBytes>;

    int32_t year = 0;
    int32_t month = 0;
    int32_t layout = 0;       // CalendarLayoutKind 0-5
    int32_t header = 1;       // CalendarHeaderFormat 0-8, 0 none
    int32_t weekdays = 1;     // CalendarWeekdayNames 0-5, 0 none
    int32_t mondayFirst = 0;
    CALENDAR_FONT_GROUP headerFont;  // offset 24
    COLORREF headerColor = 0;        // offset 68
    CALENDAR_FONT_GROUP weekdayFont; // offset 72 (no colour of its own)
    CALENDAR_FONT_GROUP dateFont;    // offset 116
    COLORREF ordinaryColor = 0x000000;
    COLORREF saturdayColor = 0xFF0000;
    COLORREF sundayColor = 0x0000FF;
    int32_t ruleWidth = 0;
    COLORREF ruleColor = 0x000000;
    int32_t fillRows = 0;
    COLORREF fillColor = 0xFFFFFF;

    // The record's stored form, field by field at its offsets.
    Bytes ToBytes() const;
    static CALENDAR_SETTINGS FromBytes(const Bytes& bytes);
    friend bool operator==(const CALENDAR_SETTINGS& a, const CALENDAR_SETTINGS& b) { return a.ToBytes() == b.ToBytes(); }

    // The font group 0 header, 1 weekday names, 2 dates.
    const CALENDAR_FONT_GROUP& Group(int32_t group) const;
    CALENDAR_FONT_GROUP& Group(int32_t group);
};

namespace calendar_settings {
// A new calendar's record: today's year and month (0 when the clock cannot
// be read), "ＭＳ 明朝" for the three groups, the colours of the table.
CALENDAR_SETTINGS Defaults();
// The years and months the sheet accepts.
constexpr int32_t kFirstYear = 2001;
constexpr int32_t kLastYear = 2037;
inline bool IsValidYear(int32_t year) { return year >= kFirstYear && year <= kLastYear; }
inline bool IsValidMonth(int32_t month) { return month >= 1 && month <= 12; }
} // namespace calendar_settings
