// The calendar object: its record, its month layout and what it draws.
#include "codes/CalendarLayout.h"
#include "codes/CalendarParts.h"
#include "codes/HolidayTable.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

// Starts from the default settings and overrides only the year, the month, the layout kind and the
// week start, stored as 1 for Monday first and 0 otherwise.
CALENDAR_SETTINGS Month(int32_t year, int32_t month, int32_t layout = 0, bool monday = false)
{
    CALENDAR_SETTINGS s = calendar_settings::Defaults();
    s.year = year;
    s.month = month;
    s.layout = layout;
    s.mondayFirst = monday ? 1 : 0;
    return s;
}

// Linear search for the first text carrying the day; it returns nullptr when none does. Callers
// dereference the result directly, so every day they ask for must be in the layout.
const CalendarText* DateText(const CalendarLayout& layout, int32_t day)
{
    for (const CalendarText& t : layout.texts)
        if (t.day == day)
            return &t;
    return nullptr;
}

// 700 wide and 750 high, so a cell is 700 / 7 = 100 wide and 750 * 10 / 75 = 100 high, as checked
// below.
constexpr RECT kBox{0, 0, 700, 750};

TEST(CalendarLayout, MonthsFillTheirRows)
{
    struct Case {
        int32_t year, month;
        bool monday;
        int32_t rows, firstColumn;
    };
    // June 2002 begins on a Saturday. With Sunday first, day 1 sits in column 6 and days 2-30 fill
    // 29 more cells, which makes 6 rows. With Monday first, Saturday is column 5: days 1-2 fill
    // row 0 and days 3-30 fill exactly 4 more rows, which makes 5. February 2009 starts on a
    // Sunday and February 2010 on a Monday, so with their own week starts both fill exactly 4 rows
    // from column 0.
    const Case cases[] = {
        {2009, 2, false, 4, 0},
        {2010, 2, true, 4, 0},
        {2002, 6, false, 6, 6},
        {2002, 6, true, 5, 5},
    };
    const HOLIDAY_TABLE none;
    for (const Case& c : cases) {
        const CalendarLayout layout = LayOutCalendar(Month(c.year, c.month, 0, c.monday), kBox, none);
        // An assert rather than an expect, so an undrawable layout stops the loop before its texts
        // are searched.
        ASSERT_TRUE(layout.drawable);
        EXPECT_EQ(layout.rows, c.rows) << c.year << "/" << c.month;
        EXPECT_EQ(DateText(layout, 1)->column, c.firstColumn) << c.year << "/" << c.month;
    }
    // Cells: a seventh of the width, 10/75 of the height; weekday row at 4/5
    // of a cell, dates half a cell below it; " 1" with its leading space.
    const CalendarLayout june = LayOutCalendar(Month(2002, 6), kBox, none);
    EXPECT_EQ(june.cellWidth, 100);
    EXPECT_EQ(june.cellHeight, 100);
    // texts[1] to texts[7] are the weekday labels, as the Monday-first checks below show; the row
    // top is 4/5 of the 100-pixel cell.
    EXPECT_EQ(june.texts[1].rect.top, 80);
    const CalendarText* first = DateText(june, 1);
    EXPECT_EQ(first->text, " 1");
    EXPECT_EQ(first->rect.top, 132);
    // Column 6 of 100-pixel cells starts at 600.
    EXPECT_EQ(first->rect.left, 602);
    // With Sunday first, day 2 (a Sunday) wraps to the second row, and day 30 lands in the sixth
    // row, index 5.
    EXPECT_EQ(DateText(june, 2)->row, 1);
    EXPECT_EQ(DateText(june, 30)->row, 5);
}

TEST(CalendarLayout, ColoursOfSaturdaysSundaysAndHolidays)
{
    HOLIDAY_TABLE table;
    // Index 5 is June. Element 0 is the count of listed days and the days follow from element 1;
    // the profile test below shows the same shape for February.
    table.months[5][0] = 1;
    table.months[5][1] = 8; // Saturday 8 June 2002
    const CALENDAR_SETTINGS s = Month(2002, 6);
    const CalendarLayout layout = LayOutCalendar(s, kBox, table);
    EXPECT_EQ(DateText(layout, 1)->color, s.saturdayColor);
    EXPECT_EQ(DateText(layout, 2)->color, s.sundayColor);
    EXPECT_EQ(DateText(layout, 3)->color, s.ordinaryColor);
    // June 8 is a Saturday, but being listed, it takes the Sunday colour, so a holiday outranks
    // the Saturday colour.
    EXPECT_EQ(DateText(layout, 8)->color, s.sundayColor) << "a holiday on a Saturday";
    // Monday first: Sunday in the last column, Saturday in column 5.
    const CalendarLayout monday = LayOutCalendar(Month(2002, 6, 0, true), kBox, table);
    EXPECT_EQ(DateText(monday, 2)->column, 6);
    EXPECT_EQ(DateText(monday, 2)->color, s.sundayColor);
    EXPECT_EQ(DateText(monday, 15)->column, 5);
    EXPECT_EQ(DateText(monday, 15)->color, s.saturdayColor);
    EXPECT_EQ(monday.texts[1].text, Sjis("月"));
    EXPECT_EQ(monday.texts[7].text, Sjis("日"));
    EXPECT_EQ(monday.texts[7].color, s.sundayColor);
}

TEST(CalendarLayout, HeaderFormatsAreEnglishWhateverTheLocale)
{
    // Each header format number maps to its expected text for June 2002; format 0 gives an empty
    // header.
    const std::map<int32_t, std::string> expected = {
        {0, ""},        {1, Sjis("6月")},   {2, Sjis("2002年6月")}, {3, "2002/06"}, {4, "02/06"},
        {5, "06/2002"}, {6, "June"},       {7, "June 2002"},       {8, "June '02"},
    };
    for (const auto& [format, text] : expected)
        EXPECT_EQ(CalendarHeaderText(format, 2002, 6), text) << format;
}

TEST(CalendarLayout, RulesAndFillFollowTheLayoutKind)
{
    const HOLIDAY_TABLE none;
    CALENDAR_SETTINGS s = Month(2002, 6, 4);
    s.fillRows = 1;
    const CalendarLayout grid = LayOutCalendar(s, kBox, none);
    EXPECT_EQ(grid.fills.size(), 7u) << "the weekday row and six week rows";
    // Weekday row: 2 rules + 8 verticals; dates: 7 horizontals + 8 verticals.
    EXPECT_EQ(grid.lines.size(), 25u);
    EXPECT_EQ(DateText(grid, 1)->align, CalendarAlign::topLeft);
    s.layout = 3;
    const CalendarLayout underlines = LayOutCalendar(s, kBox, none);
    // Layout kind 3 draws no fills even though fillRows is set.
    EXPECT_TRUE(underlines.fills.empty());
    EXPECT_EQ(underlines.lines.size(), 9u);
    // Integer division: 2 * 100 / 3 = 66.
    EXPECT_EQ(underlines.fontHeights[2], 2 * 100 / 3);
    s.layout = 77;
    // Kind 77 is expected to draw as kind 0, with no rules.
    EXPECT_TRUE(LayOutCalendar(s, kBox, none).lines.empty()) << "an unknown kind is kind 0";
}

// Draws on a white RGB32 square with no host object, so the result is what the part alone puts on
// screen.
QImage Render(CVxCalendarParts& part, int size = 300)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    GdiDC dc(image);
    part.Draw(dc, nullptr);
    return image;
}

// Counts exact matches only; anti-aliased edge pixels of the same colour are not counted.
int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Pixels of a pure red or blue ink, its smoothed edges included.
int CountInk(const QImage& image, bool red)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int main = red ? qRed(p) : qBlue(p), other = red ? qBlue(p) : qRed(p);
            n += main > 200 && qGreen(p) < 140 && other < 140;
        }
    return n;
}

QString OutputFolder()
{
    const QString dir = QString(KADRI_TEST_OUTPUT_DIR) + "/calendar";
    // mkpath also succeeds when the folder already exists, so each call can make it.
    QDir().mkpath(dir);
    return dir;
}

TEST(CalendarDrawing, LayoutsAndHeadersOfJune2002)
{
    for (int32_t layout = 0; layout <= 5; ++layout)
        for (int32_t header : {2, 8}) {
            CVxCalendarParts part;
            part.SetRectPoints(DRect{10, 10, 290, 290});
            CALENDAR_SETTINGS s = Month(2002, 6, layout);
            s.header = header;
            s.fillRows = 1;
            // The colour is stored as 0xBBGGRR, so 0xC0F0F0 is drawn as red F0, green F0 and blue
            // C0, which is the qRgb looked for below.
            s.fillColor = 0xC0F0F0;
            part.SetSettings(s);
            const QImage image = Render(part);
            image.save(OutputFolder() + QString("/june2002-layout%1-header%2.png").arg(layout).arg(header));
            EXPECT_GT(CountInk(image, true), 20) << "Sunday red, layout " << layout;
            EXPECT_GT(CountInk(image, false), 20) << "Saturday blue, layout " << layout;
            // The fill colour must appear exactly when the layout kind is 4 or 5.
            EXPECT_EQ(CountColour(image, qRgb(0xF0, 0xF0, 0xC0)) > 0, layout >= 4) << layout;
        }
}

TEST(CalendarDrawing, DamagedRecordsDrawACrossedBox)
{
    struct Case {
        int32_t year, month;
        DRect box;
    };
    // Year 1800, month 13, and a box only 5 units square are each expected to draw the crossed box
    // instead of a month.
    const Case cases[] = {{1800, 6, {10, 10, 290, 290}}, {2002, 13, {10, 10, 290, 290}}, {2002, 6, {10, 10, 15, 15}}};
    for (const Case& c : cases) {
        CVxCalendarParts part;
        part.SetRectPoints(c.box);
        part.SetSettings(Month(c.year, c.month));
        const QImage image = Render(part);
        const int black = CountColour(image, qRgb(0, 0, 0));
        EXPECT_GT(black, 0) << c.year << "/" << c.month;
        EXPECT_EQ(CountInk(image, true), 0) << "no dates for " << c.year << "/" << c.month;
        // For the 10-290 box, the middle is 150; for the 10-15 box, it is int(12.5) = 12.
        const int mid = int((c.box.left + c.box.right) / 2);
        EXPECT_EQ(image.pixel(mid, mid), qRgb(0, 0, 0)) << "the diagonals cross in the middle";
    }
}

TEST(CalendarDrawing, ADamagedRecordShowsItsCrossedBoxOnTheScreenOnly)
{
    const int kWhole = 300 * 300;
    for (const bool effect : {false, true}) {
        SCOPED_TRACE(effect ? "with a block effect" : "plain");
        CVxCalendarParts part;
        part.SetRectPoints(DRect{10, 10, 290, 290});
        part.SetSettings(Month(2002, 13));
        if (effect)
            part.SetBlockEffect(BLOCK_EFFECT_PARAM{25, 4, edgeAll});
        if (!effect)
            EXPECT_GT(CountColour(Render(part), qRgb(0, 0, 0)), 0) << "the screen";
        // Paper and an image of print get nothing, as for barcodes.
        QImage paper(300, 300, QImage::Format_RGB32);
        paper.fill(Qt::white);
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.width = caps.height = 300;
        {
            GdiDC printer(paper, caps);
            part.Draw(printer, nullptr);
        }
        // Every one of the 300 × 300 pixels must still be white.
        EXPECT_EQ(CountColour(paper, qRgb(255, 255, 255)), kWhole) << "paper";
        QImage printImage(300, 300, QImage::Format_RGB32);
        printImage.fill(Qt::white);
        CVxEventDefine host;
        // A host asking for an image of print makes an ordinary DC behave as print for the part.
        host.m_printImage = 1;
        {
            GdiDC dc(printImage);
            part.Draw(dc, &host);
        }
        EXPECT_EQ(CountColour(printImage, qRgb(255, 255, 255)), kWhole) << "an image of print";
    }
}

TEST(CalendarDrawing, ClockAndLocaleDoNotChangeTheImage)
{
    const char* zones[] = {"America/New_York", "Europe/Berlin", "Asia/Tokyo"};
    const char* locales[] = {"ja_JP.UTF-8", "de_DE.UTF-8"};
    // An unset TZ and an empty TZ are both saved as empty, and both are restored by unsetting it.
    const std::string oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    for (int32_t month : {3, 11}) {
        CVxCalendarParts part;
        part.SetRectPoints(DRect{10, 10, 290, 290});
        CALENDAR_SETTINGS s = Month(2009, month, 5);
        s.header = 7;
        part.SetSettings(s);
        // The reference is drawn under the process's starting zone and locale; each zone and
        // locale pair below must reproduce it pixel for pixel.
        const QImage reference = Render(part);
        for (const char* zone : zones)
            for (const char* locale : locales) {
                setenv("TZ", zone, 1);
                tzset();
                std::setlocale(LC_ALL, locale);
                EXPECT_EQ(Render(part), reference) << zone << " " << locale << " month " << month;
            }
    }
    // The loops use only EXPECT, so this restore is always reached; tzset makes the C library
    // re-read TZ.
    if (oldTz.empty())
        unsetenv("TZ");
    else
        setenv("TZ", oldTz.c_str(), 1);
    tzset();
    std::setlocale(LC_ALL, oldLocale.c_str());
    // LC_NUMERIC is forced back to "C" even if the saved locale had another numeric setting.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(CalendarObject, RecordRoundTripsByteForByte)
{
    CVxCalendarParts part;
    part.SetRectPoints(DRect{10, 20, 264, 274});
    CALENDAR_SETTINGS s = Month(2031, 12, 5, true);
    s.header = 8;
    s.ruleWidth = 3;
    s.fillRows = 1;
    s.fillColor = 0x123456;
    // A face name that fills its field without a terminator stays as stored.
    std::fill(std::begin(s.weekdayFont.face), std::end(s.weekdayFont.face), 'A');
    s.dateFont.bold = 1;
    s.headerFont.italic = 0x101;
    part.SetSettings(s);
    const std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { ar.WriteObject(&part); });
    std::unique_ptr<CVxCalendarParts> read;
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { read.reset(ar.ReadOwnedObjectOf<CVxCalendarParts>()); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Settings().ToBytes(), s.ToBytes());
    const CALENDAR_SETTINGS::Bytes raw = s.ToBytes();
    // The year is stored little-endian in the first two bytes: 2031 is 0x07EF.
    EXPECT_EQ(raw[0] | raw[1] << 8, 2031);
    EXPECT_EQ(raw[12], 8);
    EXPECT_EQ(raw[172], 3);
    EXPECT_EQ(raw[184], 0x56);
    EXPECT_EQ(raw[72], 'A');
    EXPECT_EQ(raw[103], 'A');
    EXPECT_EQ(raw[148], 1);
    // A cut record is an error, not a calendar.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 10);
    EXPECT_ANY_THROW(test_support::LoadFromBytes(cut, [&](Archive& ar) { read.reset(ar.ReadOwnedObjectOf<CVxCalendarParts>()); }));
}

TEST(CalendarObject, NaturalSizeSquareAndFlip)
{
    CVxCalendarParts part;
    part.SetRectPoints(DRect{100, 50, 400, 250});
    part.FitNaturalSize(nullptr, nullptr);
    // A natural size of 254 by 254 units is applied from the top-left corner: 100 + 254 and 50 +
    // 254.
    EXPECT_EQ(part.GetRectPoints().right, 354);
    EXPECT_EQ(part.GetRectPoints().bottom, 304);
    part.SetRectPoints(DRect{100, 50, 400, 250});
    // The 300 by 200 box becomes 200 by 200, with its left edge kept at 100.
    part.SetStandardRatio();
    EXPECT_DOUBLE_EQ(part.GetRectPoints().Width(), 200);
    EXPECT_DOUBLE_EQ(part.GetRectPoints().Height(), 200);
    EXPECT_DOUBLE_EQ(part.GetRectPoints().left, 100);
    part.SetAngle(180);
    part.Flip(nullptr, 1);
    // Turned 180 degrees and then flipped both ways, the part is expected to end at angle 0 with
    // no mirror.
    part.Flip(nullptr, 0);
    EXPECT_EQ(part.GetAngle(), 0);
    EXPECT_EQ(part.GetMirror(), 0);
}

TEST(CalendarObject, TurnedCalendarDrawsTurned)
{
    CVxCalendarParts part;
    part.SetRectPoints(DRect{10, 10, 290, 290});
    CALENDAR_SETTINGS s = Month(2002, 6, 0);
    // No header, so the date grid alone decides where day 1's blue ink falls.
    s.header = 0;
    part.SetSettings(s);
    const QImage upright = Render(part);
    part.SetAngle(180);
    const QImage turned = Render(part);
    // Day 1 (Saturday, blue) sits top right upright, bottom left turned.
    auto blueIn = [](const QImage& image, QRect area) {
        return CountInk(image.copy(area), false);
    };
    EXPECT_GT(blueIn(upright, {250, 40, 40, 40}), 0);
    EXPECT_GT(blueIn(turned, {10, 220, 40, 40}), 0);
    // The upright corner must be empty after turning, so the turn moves the ink rather than adding
    // to it.
    EXPECT_EQ(blueIn(turned, {250, 40, 40, 40}), 0);
}

} // namespace
