#pragma once
// The rules of the calendar sheet apart from its widgets: the numbers the
// format page accepts, the texts of its lists, and whether a page change
// alters the bound calendar.
#include "codes/CalendarSettings.h"
#include "framework/params/DrawParams.h"

#include <QStringList>
#include <optional>
#include <string>

class CVxCalendarParts;

namespace calendar_sheet {

// The value of an edit's text as the C run time reads it (blanks, then
// digits); nullopt for a text without digits.
std::optional<int32_t> NumberOf(const std::string& text);
// The year and month texts of the format page, each stored into the
// record only when it is in range (2001-2037, 1-12); true when stored.
bool StoreYear(CALENDAR_SETTINGS& settings, const std::string& text);
bool StoreMonth(CALENDAR_SETTINGS& settings, const std::string& text);
// The format page may be left only with both in range.
bool CanLeaveFormat(const std::string& yearText, const std::string& monthText);

// The three lists of the format page, in the record's order.
QStringList LayoutNames();
QStringList HeaderNames();
QStringList WeekdayNames();

// True when applying the sheet's record and block effect would change the
// calendar (its record byte for byte, or its transparency, blur or edges).
bool WouldChange(const CALENDAR_SETTINGS& settings, const BLOCK_EFFECT_PARAM& effect, const CVxCalendarParts& part);

} // namespace calendar_sheet
