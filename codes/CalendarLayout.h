#pragma once
// The month laid out in a box: what a calendar draws, in the integer
// logical units of the box, before anything is drawn. Cells are a seventh
// of the width wide and 10/75 of the height high (7.5 cell heights fill
// the box); the unit, the smaller of the two, sizes the fonts.
#include "codes/CalendarSettings.h"
#include "codes/HolidayTable.h"

#include <string>
#include <vector>

enum class CalendarAlign { topLeft, centreTop, centred };

struct CalendarText {
    int32_t group = 0; // 0 header, 1 weekday names, 2 dates
    RECT rect;
    std::string text; // CP932
    COLORREF color = 0;
    CalendarAlign align = CalendarAlign::centred;
    int32_t day = 0;    // the day of a date, else 0
    int32_t row = -1;   // the week row of a date
    int32_t column = -1;
};

struct CalendarFill {
    RECT rect;
    COLORREF color = 0;
};

struct CalendarLine {
    POINT from;
    POINT to;
};

struct CalendarLayout {
    // False for a record that names no drawable month (a year before 1900,
    // a month outside 1-12) or a box too small for a cell (narrower than 7
    // or lower than 8 units): the calendar is then drawn as a crossed box.
    bool drawable = false;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t unit = 0;
    int32_t rows = 0;
    // Font cell heights of the three groups.
    int32_t fontHeights[3] = {};
    std::vector<CalendarFill> fills; // drawn first
    std::vector<CalendarText> texts;
    std::vector<CalendarLine> lines; // drawn last, in the rule pen
};

CalendarLayout LayOutCalendar(const CALENDAR_SETTINGS& settings, const RECT& box, const HOLIDAY_TABLE& holidays);

// The month header of a format (0 none, 1-8), CP932; the month names are
// English whatever the locale ("June", "June 2002", "June '02").
std::string CalendarHeaderText(int32_t format, int32_t year, int32_t month);
