/*
 * Converts the calendar record to and from its 188-byte stored form and builds a new calendar's
 * defaults. ToBytes and FromBytes walk the fields in one fixed order through Writer and Reader,
 * which keep a running offset and move 32-bit little-endian integers and 32 raw face bytes, so
 * both lists must keep the same order. Defaults fills in today's month and one shared face name.
 */
#include "codes/CalendarSettings.h"

#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/FontFaces.h"

#include <cstring>
#include <ctime>

static_assert(sizeof(CALENDAR_FONT_GROUP) == 44);
// Six integers (24) plus a 44-byte group reach offset 68, the header colour 72, two more groups
// 160, and seven integers 188.
static_assert(sizeof(CALENDAR_SETTINGS) == CALENDAR_SETTINGS::kBytes);

namespace {
class Writer {
public:
    explicit Writer(CALENDAR_SETTINGS::Bytes& bytes) : m_bytes(bytes) {}
    void Int(uint32_t value)
    {
        WriteLe32(m_bytes.data() + m_offset, value);
        m_offset += 4;
    }
    void Group(const CALENDAR_FONT_GROUP& group)
    {
        // All 32 bytes are copied raw, terminator or not, so a face without one round-trips
        // unchanged.
        std::memcpy(m_bytes.data() + m_offset, group.face, sizeof(group.face));
        m_offset += sizeof(group.face);
        Int(uint32_t(group.bold));
        Int(uint32_t(group.underline));
        Int(uint32_t(group.italic));
    }
    std::size_t Offset() const { return m_offset; }

private:
    CALENDAR_SETTINGS::Bytes& m_bytes;
    std::size_t m_offset = 0;
};

class Reader {
public:
    explicit Reader(const CALENDAR_SETTINGS::Bytes& bytes) : m_bytes(bytes) {}
    // Reads carry no bounds check; the fixed field list keeps the offset within 188.
    uint32_t Int()
    {
        const uint32_t value = ReadLe32(m_bytes.data() + m_offset);
        m_offset += 4;
        return value;
    }
    void Group(CALENDAR_FONT_GROUP& group)
    {
        std::memcpy(group.face, m_bytes.data() + m_offset, sizeof(group.face));
        m_offset += sizeof(group.face);
        group.bold = int32_t(Int());
        group.underline = int32_t(Int());
        group.italic = int32_t(Int());
    }

private:
    const CALENDAR_SETTINGS::Bytes& m_bytes;
    std::size_t m_offset = 0;
};
} // namespace

CALENDAR_SETTINGS::Bytes CALENDAR_SETTINGS::ToBytes() const
{
    Bytes bytes{};
    Writer w(bytes);
    w.Int(uint32_t(year));
    w.Int(uint32_t(month));
    w.Int(uint32_t(layout));
    w.Int(uint32_t(header));
    w.Int(uint32_t(weekdays));
    w.Int(uint32_t(mondayFirst));
    w.Group(headerFont);
    w.Int(headerColor);
    w.Group(weekdayFont);
    w.Group(dateFont);
    w.Int(ordinaryColor);
    w.Int(saturdayColor);
    w.Int(sundayColor);
    w.Int(uint32_t(ruleWidth));
    w.Int(ruleColor);
    w.Int(uint32_t(fillRows));
    w.Int(fillColor);
    return bytes;
}

CALENDAR_SETTINGS CALENDAR_SETTINGS::FromBytes(const Bytes& bytes)
{
    CALENDAR_SETTINGS s;
    Reader r(bytes);
    s.year = int32_t(r.Int());
    s.month = int32_t(r.Int());
    s.layout = int32_t(r.Int());
    s.header = int32_t(r.Int());
    s.weekdays = int32_t(r.Int());
    s.mondayFirst = int32_t(r.Int());
    r.Group(s.headerFont);
    s.headerColor = r.Int();
    r.Group(s.weekdayFont);
    r.Group(s.dateFont);
    s.ordinaryColor = r.Int();
    s.saturdayColor = r.Int();
    s.sundayColor = r.Int();
    s.ruleWidth = int32_t(r.Int());
    s.ruleColor = r.Int();
    s.fillRows = int32_t(r.Int());
    s.fillColor = r.Int();
    return s;
}

const CALENDAR_FONT_GROUP& CALENDAR_SETTINGS::Group(int32_t group) const
{
    // Any index other than 0 or 1 selects the date font.
    return group == 0 ? headerFont : group == 1 ? weekdayFont : dateFont;
}

CALENDAR_FONT_GROUP& CALENDAR_SETTINGS::Group(int32_t group)
{
    return group == 0 ? headerFont : group == 1 ? weekdayFont : dateFont;
}

CALENDAR_SETTINGS calendar_settings::Defaults()
{
    CALENDAR_SETTINGS s;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If time or localtime_r fails, year and month stay 0, which the layout refuses as a year
    // before 1900.
    if (now != std::time_t(-1) && localtime_r(&now, &local)) {
        s.year = local.tm_year + 1900;
        s.month = local.tm_mon + 1;
    }
    // Converted once: every calendar made, read ones too, starts from it.
    static const std::string mincho = Sjis("ＭＳ 明朝");
    for (int32_t group = 0; group < 3; ++group)
        CopyFaceField(s.Group(group).face, sizeof(s.Group(group).face), mincho);
    return s;
}
