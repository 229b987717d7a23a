#pragma once
// CVxCalendarParts: a card object that shows one month as a calendar, all
// of it described by its 188-byte settings record. It draws the month into
// its box, turned and mirrored with the box as every other object; a record
// that names no drawable month draws a crossed box, without a message.
#include "codes/CalendarSettings.h"
#include "framework/parts/TurnableParts.h"

#include <optional>

class GdiFont;
struct HOLIDAY_TABLE;

class CVxCalendarParts : public CVxTurnableParts {
    KADRI_DECLARE_CLASS(CVxCalendarParts)
public:
    // A new calendar with the defaults of a new record (today's month).
    CVxCalendarParts();
    ~CVxCalendarParts() override;

    // The rectangle form, then the 188 bytes of the record, whatever the
    // stored schema.
    void Serialize(Archive& ar) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    // A 25.4 mm square from the first corner.
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    // Mirrors the box; a half turn mirrored both ways becomes neither.
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    int32_t GetParam(int32_t, void*, int32_t) override { return 0; }
    int32_t SetParam(int32_t, const void*, int32_t) override { return 0; }

    const CALENDAR_SETTINGS& Settings() const { return m_settings; }
    void SetSettings(const CALENDAR_SETTINGS& settings) { m_settings = settings; }

    // Lays the month out and draws it into the integer box in the DC's
    // logical units, with the holidays of the application. A record that
    // cannot be laid out draws a crossed box when crossedBox is set, else
    // nothing.
    void DrawCalendar(GdiDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool crossedBox);
    // The font of a text group (0 header, 1 weekday names, 2 dates) with
    // the positive cell height; the face of the stored name, or the default
    // face when that is not installed.
    static std::optional<GdiFont> CreateCalendarFont(const CALENDAR_SETTINGS& settings, int32_t group, int32_t cellHeight);
    static int32_t IsHoliday(int32_t year, int32_t month, int32_t day);

    // The holiday table the calendars read (the application's, loaded at
    // start); without one only the national holidays are coloured.
    static void SetHolidayTable(const HOLIDAY_TABLE* table);
    static const HOLIDAY_TABLE& HolidayTable();

protected:
    CVxCalendarParts(const CVxCalendarParts& other);

private:
    // The whole calendar: the month, or the crossed box when it shows,
    // turned and mirrored with the object.
    void DrawContent(GdiDC& dc, bool crossedBox);

    CALENDAR_SETTINGS m_settings;
};
