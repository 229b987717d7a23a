/*
 * Turns a calendar record and a box into lists of fills, texts and lines without drawing anything,
 * and builds the month header string. LayOutCalendar sizes the cells, then places the header over
 * the whole box, the weekday row under it and one row per week of dates, colouring each cell by
 * weekday and holiday; the drawer consumes fills, then texts, then lines.
 */
#include "codes/CalendarLayout.h"

#include "codes/CivilDate.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

// Sunday first.
constexpr const char* kWeekdayNames[4][7] = {
    {"日", "月", "火", "水", "木", "金", "土"},
    {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
    {"SU", "MO", "TU", "WE", "TH", "FR", "SA"},
    {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"},
};

std::string Printf(const char* format, int32_t a, int32_t b = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, a, b);
    return buffer;
}

enum class ColourKind { ordinary, saturday, sunday };

COLORREF ColourOf(const CALENDAR_SETTINGS& s, ColourKind kind)
{
    switch (kind) {
    case ColourKind::saturday: return s.saturdayColor;
    case ColourKind::sunday: return s.sundayColor;
    default: return s.ordinaryColor;
    }
}
} // namespace

std::string CalendarHeaderText(int32_t format, int32_t year, int32_t month)
{
    if (month < 1 || month > 12)
        return {};
    const std::string name = kMonthNames[std::size_t(month - 1)];
    // Two-digit year kept in 0-99 even for negative years: -1 gives ((-1)+100)%100 = 99, and 2002
    // gives 2, printed as 02.
    const int32_t yy = ((year % 100) + 100) % 100;
    switch (format) {
    case 1: return Sjis(Printf("%d月", month));
    case 2: return Sjis(Printf("%d年%d月", year, month));
    // June 2002 in format 3 gives "2002/06"; formats 1 and 2 hold Japanese text and go through
    // Sjis, the others are ASCII already.
    case 3: return Printf("%04d/", year) + Printf("%02d", month);
    case 4: return Printf("%02d/", yy) + Printf("%02d", month);
    case 5: return Printf("%02d/", month) + Printf("%04d", year);
    case 6: return name;
    case 7: return name + Printf(" %04d", year);
    case 8: return name + Printf(" '%02d", yy);
    default: return {};
    }
}

CalendarLayout LayOutCalendar(const CALENDAR_SETTINGS& s, const RECT& box, const HOLIDAY_TABLE& holidays)
{
    CalendarLayout out;
    const int32_t left = box.left, top = box.top;
    out.cellWidth = int32_t((int64_t(box.right) - box.left) / 7);
    // A 700 by 750 box gives 100 by 100 cells and unit 100, so fonts of 75, 50 and 50 (66 for the
    // large layouts).
    out.cellHeight = int32_t((int64_t(box.bottom) - box.top) * 10 / 75);
    out.unit = std::min(out.cellWidth, out.cellHeight);
    // The cell sizes are set even for a refused record; its lists stay empty.
    if (s.year < 1900 || s.month < 1 || s.month > 12 || out.cellWidth < 1 || out.cellHeight < 1)
        return out;
    out.drawable = true;
    const int32_t cw = out.cellWidth, ch = out.cellHeight, unit = out.unit;
    const int32_t gridRight = left + 7 * cw;
    // A layout outside 0-5 counts as 0. Odd layouts use the larger date font, 2 and up draw
    // horizontal rules, 4 and up add vertical rules and may fill rows.
    const int32_t kind = s.layout >= 0 && s.layout <= 5 ? s.layout : 0;
    const bool large = kind == 1 || kind == 3 || kind == 5;
    const bool rules = kind >= 2;
    const bool grid = kind >= 4;
    const bool fill = grid && s.fillRows != 0;
    const bool monday = s.mondayFirst != 0;
    out.fontHeights[0] = 3 * unit / 4;
    out.fontHeights[1] = unit / 2;
    out.fontHeights[2] = large ? 2 * unit / 3 : unit / 2;

    // One vertical per cell edge, eight in all from left to gridRight; the int64_t step cannot
    // overflow near the int32 limit.
    auto verticals = [&](int32_t from, int32_t to) {
        for (int64_t x = left; x <= gridRight; x += cw)
            out.lines.push_back({{int32_t(x), from}, {int32_t(x), to}});
    };

    if (s.header != 0)
        out.texts.push_back({0, {left, top, gridRight, box.bottom}, CalendarHeaderText(s.header, s.year, s.month),
                             s.headerColor, CalendarAlign::centreTop});

    // The weekday row starts 4/5 of a cell below the top, below the header, and is half a cell
    // high; the dates start under it.
    const int32_t rowTop = top + 4 * ch / 5;
    if (s.weekdays != 0) {
        const int32_t rowBottom = rowTop + ch / 2;
        if (fill)
            out.fills.push_back({{left, rowTop, gridRight, rowBottom}, s.fillColor});
        for (int32_t i = 0; i < 7; ++i) {
            // With Monday first, column i shows weekday (i+1)%7, so column 6 is Sunday (0).
            const int32_t weekday = monday ? (i + 1) % 7 : i;
            const ColourKind colour = weekday == 0 ? ColourKind::sunday : weekday == 6 ? ColourKind::saturday : ColourKind::ordinary;
            // Name sets 1-4 index kWeekdayNames; any other value leaves the cells empty, which the
            // drawer skips.
            const bool named = s.weekdays >= 1 && s.weekdays <= 4;
            out.texts.push_back({1, {left + i * cw, rowTop, left + i * cw + cw, rowBottom},
                                 named ? Sjis(kWeekdayNames[s.weekdays - 1][weekday]) : std::string(),
                                 ColourOf(s, colour), CalendarAlign::centred});
        }
        if (rules) {
            out.lines.push_back({{left, rowTop}, {gridRight, rowTop}});
            out.lines.push_back({{left, rowBottom}, {gridRight, rowBottom}});
            if (grid)
                verticals(rowTop, rowBottom);
        }
    }

    const int32_t datesTop = rowTop + ch / 2;
    const int32_t firstWeekday = civil::Weekday(s.year, s.month, 1);
    // Column of day 1: Sunday-first uses the weekday as is; Monday-first shifts it back one,
    // Sunday going to column 6.
    int32_t column = monday ? (firstWeekday == 0 ? 6 : firstWeekday - 1) : firstWeekday;
    const int32_t saturdayColumn = monday ? 5 : 6;
    const int32_t sundayColumn = monday ? 6 : 0;
    const int32_t days = civil::DaysInMonth(s.year, s.month);
    const CalendarAlign dateAlign = kind == 2 || kind == 4 ? CalendarAlign::topLeft : CalendarAlign::centred;
    int32_t row = 0;
    int32_t rowTop0 = datesTop;
    for (int32_t d = 1; d <= days; ++d) {
        // A new week row after column 6; no empty row follows the last day.
        if (d > 1 && column == 0) {
            rowTop0 += ch;
            ++row;
        }
        if (fill && (d == 1 || column == 0))
            out.fills.push_back({{left, rowTop0, gridRight, rowTop0 + ch}, s.fillColor});
        ColourKind colour = ColourKind::ordinary;
        // A holiday takes the Sunday colour even in the Saturday column.
        if (column == sundayColumn || IsHoliday(holidays, s.year, s.month, d))
            colour = ColourKind::sunday;
        else if (column == saturdayColumn)
            colour = ColourKind::saturday;
        // Dates sit 2 units in from the cell's top-left and print with %2d, so single digits get a
        // leading space.
        CalendarText text{2, {left + column * cw + 2, rowTop0 + 2, left + column * cw + cw, rowTop0 + ch},
                          Printf("%2d", d), ColourOf(s, colour), dateAlign};
        text.day = d;
        text.row = row;
        text.column = column;
        out.texts.push_back(std::move(text));
        column = (column + 1) % 7;
    }
    // 31 days starting in column 6 put day 1 in row 0 and days 30-31 in row 5, so rows is 6 and
    // the dates end 600 units below datesTop in a 100-unit grid.
    out.rows = row + 1;
    const int32_t lastBottom = datesTop + out.rows * ch;
    if (rules) {
        for (int64_t y = datesTop; y <= lastBottom; y += ch)
            out.lines.push_back({{left, int32_t(y)}, {gridRight, int32_t(y)}});
        if (grid)
            verticals(datesTop, lastBottom);
    }
    return out;
}
