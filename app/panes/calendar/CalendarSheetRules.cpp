/*
 * Reads and range-checks the year and month texts of the calendar format page, supplies the texts
 * of its three lists, and tells whether the sheet's values differ from a calendar part. StoreYear
 * and StoreMonth both read through NumberOf and write the record only after the value passes the
 * calendar_settings range check, so a failed call leaves the record unchanged.
 */
#include "app/panes/calendar/CalendarSheetRules.h"

#include "codes/CalendarParts.h"

#include <cctype>

namespace calendar_sheet {

std::optional<int32_t> NumberOf(const std::string& text)
{
    // Skips spaces and tabs, then reads decimal digits; a sign or any other character ends the
    // number.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int64_t value = 0;
    const std::size_t first = i;
    // Reading stops once the value reaches 1000000, so the result always fits in int32_t:
    // "12345678" gives 1234567, and "  42x" gives 42.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000000; ++i)
        value = value * 10 + (text[i] - '0');
    // No digit after the blanks, as in "" or "-5", gives nullopt.
    if (i == first)
        return std::nullopt;
    return int32_t(value);
}

bool StoreYear(CALENDAR_SETTINGS& settings, const std::string& text)
{
    const std::optional<int32_t> year = NumberOf(text);
    if (!year || !calendar_settings::IsValidYear(*year))
        return false;
    settings.year = *year;
    return true;
}

bool StoreMonth(CALENDAR_SETTINGS& settings, const std::string& text)
{
    const std::optional<int32_t> month = NumberOf(text);
    if (!month || !calendar_settings::IsValidMonth(*month))
        return false;
    settings.month = *month;
    return true;
}

bool CanLeaveFormat(const std::string& yearText, const std::string& monthText)
{
    // A throwaway record, so checking the page's texts never writes the sheet's own record.
    CALENDAR_SETTINGS scratch;
    return StoreYear(scratch, yearText) && StoreMonth(scratch, monthText);
}

QStringList LayoutNames()
{
    return {QStringLiteral("文字のみ（小）"), QStringLiteral("文字のみ（大）"), QStringLiteral("下線付き（小）"),
            QStringLiteral("下線付き（大）"), QStringLiteral("枠付き（小）"),   QStringLiteral("枠付き（大）")};
}

QStringList HeaderNames()
{
    return {QStringLiteral("なし"),    QStringLiteral("６月"),  QStringLiteral("２００２年６月"),
            QStringLiteral("2002/06"), QStringLiteral("02/06"), QStringLiteral("06/2002"),
            QStringLiteral("June"),    QStringLiteral("June 2002"), QStringLiteral("June '02")};
}

QStringList WeekdayNames()
{
    return {QStringLiteral("なし"), QStringLiteral("日,月,火,..."), QStringLiteral("日曜日,月曜日,火,..."),
            QStringLiteral("SU,MO,TU,..."), QStringLiteral("SUN,MON,TUE,...")};
}

bool WouldChange(const CALENDAR_SETTINGS& settings, const BLOCK_EFFECT_PARAM& effect, const CVxCalendarParts& part)
{
    const BLOCK_EFFECT_PARAM& now = part.GetBlockEffect();
    // The record is compared as raw bytes; of the block effect only transparency, edge blur and
    // edge flags are compared, so its other fields never make this true.
    return settings.ToBytes() != part.Settings().ToBytes() || effect.transparency != now.transparency ||
           effect.edgeBlur != now.edgeBlur || effect.edgeFlags != now.edgeFlags;
}

} // namespace calendar_sheet
