/*
 * Draws a calendar object: DrawCalendar takes the month's fills, texts and lines from
 * LayOutCalendar, sets the painter to logical units turned and mirrored with the object, and
 * paints fills, texts in the three group fonts and rules, or a crossed box when the record cannot
 * be laid out. Draw chooses direct drawing or an off-screen pass for transparency or edge blur.
 * One holiday table pointer is shared by every calendar.
 */
#include "codes/CalendarParts.h"

#include "codes/CalendarLayout.h"
#include "codes/CodeFonts.h"
#include "codes/CodeParts.h"
#include "codes/HolidayTable.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GlyphRuns.h"
#include "platform/gdi/PainterStateScope.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxCalendarParts, CVxRectParts, 9, true)

namespace {
// Not owned: the table must outlive every draw that reads it; null means the empty table of
// HolidayTable.
const HOLIDAY_TABLE* g_holidays = nullptr;

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The offset of a text inside its rectangle for the alignment.
QPointF TextOrigin(const CalendarText& text, const SIZE& extent)
{
    const double width = text.rect.right - text.rect.left;
    const double height = text.rect.bottom - text.rect.top;
    switch (text.align) {
    case CalendarAlign::topLeft: return {double(text.rect.left), double(text.rect.top)};
    case CalendarAlign::centreTop: return {text.rect.left + (width - extent.cx) / 2, double(text.rect.top)};
    default: return {text.rect.left + (width - extent.cx) / 2, text.rect.top + (height - extent.cy) / 2};
    }
}

// The characters of a text along its line from the top-left corner at, each
// where the font's outlines put it.
std::vector<PlacedGlyph> PlaceGlyphs(const GdiFont& font, const QPointF& at, const std::string& text)
{
    std::vector<PlacedGlyph> glyphs;
    double pen = at.x();
    for (std::size_t i = 0; i < text.size();) {
        const std::string c = text.substr(i, cp932::CharLength(text, i));
        glyphs.push_back({c, &font, pen, at.y()});
        // Each step takes one CP932 character and advances by its width in pixels divided by the
        // font's pixels per unit, giving logical units.
        pen += font.CharAdvancePixels(Cp932FirstCode(c)) / font.PixelsPerUnit();
        i += c.size();
    }
    return glyphs;
}

// Writes a text from the top-left corner at (logical units, unturned) as
// glyph runs, the painter's transform set aside and its clip kept; false,
// with nothing written, where the font's text cannot be written so.
bool WriteText(GdiDC& dc, const GdiFont& font, const QPointF& at, const std::string& text, COLORREF colour)
{
    QPainter& painter = dc.Painter();
    // The scope restores the transform and other painter state on return, so the reset does not
    // reach later texts.
    const PainterStateScope kept(painter);
    painter.resetTransform();
    return WriteGlyphRuns(dc, PlaceGlyphs(font, at, text), colour);
}
} // namespace

CVxCalendarParts::CVxCalendarParts() : m_settings(calendar_settings::Defaults()) {}

CVxCalendarParts::CVxCalendarParts(const CVxCalendarParts& other) = default;

CVxCalendarParts::~CVxCalendarParts() = default;

std::unique_ptr<CVxParts> CVxCalendarParts::Clone(int32_t)
{
    return std::unique_ptr<CVxParts>(new CVxCalendarParts(*this));
}

void CVxCalendarParts::Serialize(Archive& ar)
{
    // The base rectangle data comes first and the record after it, in the same order when storing
    // and loading.
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        const CALENDAR_SETTINGS::Bytes bytes = m_settings.ToBytes();
        ar.WriteBytes(bytes.data(), bytes.size());
        return;
    }
    CALENDAR_SETTINGS::Bytes bytes{};
    ar.ReadBytes(bytes.data(), bytes.size());
    m_settings = CALENDAR_SETTINGS::FromBytes(bytes);
}

void CVxCalendarParts::FitNaturalSize(const DPoint*, CVxEventDefine*)
{
    if (m_points.size() < 2)
        return;
    m_points[1] = {m_points[0].x + 254, m_points[0].y + 254};
    RecalcPoints();
}

void CVxCalendarParts::Flip(CVxEventDefine* event, int32_t leftRight)
{
    CVxRectParts::Flip(event, leftRight);
    // Only a half turn mirrored both ways is changed, and only after the base class has applied
    // the flip.
    if (m_angle == 180 && m_mirror == (kMirrorLeftRight | kMirrorTopBottom))
        UnmirrorHalfTurn();
}

void CVxCalendarParts::SetHolidayTable(const HOLIDAY_TABLE* table) { g_holidays = table; }

const HOLIDAY_TABLE& CVxCalendarParts::HolidayTable()
{
    static const HOLIDAY_TABLE none;
    return g_holidays ? *g_holidays : none;
}

int32_t CVxCalendarParts::IsHoliday(int32_t year, int32_t month, int32_t day)
{
    return ::IsHoliday(HolidayTable(), year, month, day);
}

std::optional<GdiFont> CVxCalendarParts::CreateCalendarFont(const CALENDAR_SETTINGS& settings, int32_t group,
                                                             int32_t cellHeight)
{
    const CALENDAR_FONT_GROUP& g = settings.Group(group);
    LOGFONTA font;
    // A positive lfHeight asks GDI for the cell height; zero or negative input becomes 1 so the
    // height never means GDI's default or the character height.
    font.lfHeight = std::max(cellHeight, 1);
    font.lfWeight = g.bold ? 700 : 400;
    font.lfItalic = BYTE(g.italic & 0xFF);
    font.lfUnderline = BYTE(g.underline & 0xFF);
    font.lfCharSet = SHIFTJIS_CHARSET;
    // FaceField bounds the read by the 32-byte field, so a name without a terminator is read to
    // the field's end.
    CopyFaceField(font.lfFaceName, sizeof(font.lfFaceName), FaceField(g.face, sizeof(g.face)));
    return CreateFontOrDefault(font);
}

void CVxCalendarParts::DrawCalendar(GdiDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                    bool crossedBox)
{
    const RECT box{left, top, right, bottom};
    const CalendarLayout layout = LayOutCalendar(m_settings, box, HolidayTable());
    // Without a crossed box an unlayable record draws nothing and leaves the painter untouched.
    if (!layout.drawable && !crossedBox)
        return;
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    painter.save();
    // Logical units, turned and mirrored with the object, onto the device.
    QTransform toDevice;
    const QPointF origin = dc.MapToDevice(0, 0);
    toDevice.translate(origin.x(), origin.y());
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    const QTransform turn = ContentTransform(DRect{double(left), double(top), double(right), double(bottom)});
    // Qt composes left to right: points go through the object's turn first, then into device
    // pixels.
    painter.setTransform(turn * toDevice);
    QPen rule(Colour(m_settings.ruleColor));
    // A positive width is in logical units and scales with the transform; zero or less gives a
    // cosmetic pen one device pixel wide.
    if (m_settings.ruleWidth > 0)
        rule.setWidthF(m_settings.ruleWidth);
    else
        rule.setCosmetic(true);
    rule.setCapStyle(Qt::FlatCap);

    if (!layout.drawable) {
        // A record that names no month, or a box too small for a cell.
        QPen cross(Qt::black);
        cross.setCosmetic(true);
        painter.setPen(cross);
        painter.setBrush(Qt::NoBrush);
        const QRectF r(QPointF(left, top), QPointF(right, bottom));
        painter.drawRect(r);
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomLeft());
        painter.restore();
        return;
    }
    for (const CalendarFill& f : layout.fills)
        painter.fillRect(QRectF(QPointF(f.rect.left, f.rect.top), QPointF(f.rect.right, f.rect.bottom)), Colour(f.color));

    std::optional<GdiFont> fonts[3];
    // Fonts are made once per draw for each group at the layout's heights; a group whose font
    // cannot be made has its texts skipped.
    for (int32_t group = 0; group < 3; ++group)
        fonts[group] = CreateCalendarFont(m_settings, group, layout.fontHeights[group]);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // Paper and PDF get the text as text where the calendar stands unturned,
    // the screen and pictures outlines.
    const bool asText = !dc.Image() && turn.type() <= QTransform::TxTranslate;
    for (const CalendarText& text : layout.texts) {
        const std::optional<GdiFont>& font = fonts[text.group];
        if (!font || text.text.empty())
            continue;
        const SIZE extent = font->GetTextExtent(text.text);
        const QPointF at = TextOrigin(text, extent);
        QPainterPath underline;
        if (font->LogFont().lfUnderline) {
            const TEXTMETRICA tm = font->GetTextMetrics();
            const double thickness = std::max(1.0, tm.tmHeight / 20.0);
            // The underline is a bar at the baseline plus a third of the descent, as wide as the
            // text and tmHeight/20 thick, at least 1.
            underline.addRect(QRectF(at.x(), at.y() + tm.tmAscent + tm.tmDescent / 3.0, extent.cx, thickness));
        }
        painter.save();
        // The text stays inside its rectangle, as in a clipped text box.
        if (text.align != CalendarAlign::centreTop)
            painter.setClipRect(QRectF(QPointF(text.rect.left, text.rect.top), QPointF(text.rect.right, text.rect.bottom)),
                                Qt::IntersectClip);
        // WriteText drops the painter transform, so its origin goes through turn first; on false
        // the outlines are filled at the unmapped origin instead.
        if (!asText || !WriteText(dc, *font, turn.map(at), text.text, text.color))
            painter.fillPath(font->TextPath(at.x(), at.y(), text.text), Colour(text.color));
        painter.fillPath(underline, Colour(text.color));
        painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(rule);
    for (const CalendarLine& line : layout.lines)
        painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
    painter.restore();
}

void CVxCalendarParts::DrawContent(GdiDC& dc, bool crossedBox)
{
    const DRect r = GetRectPoints();
    // min and max order the corners, so points running right to left or bottom to top still give
    // left<=right and top<=bottom; values are truncated to int.
    DrawCalendar(dc, TruncToInt(std::min(r.left, r.right)), TruncToInt(std::min(r.top, r.bottom)),
                 TruncToInt(std::max(r.left, r.right)), TruncToInt(std::max(r.top, r.bottom)), crossedBox);
}

void CVxCalendarParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    if (m_points.size() != 2)
        return;
    const bool crossedBox = CVxCodeParts::ShowsCrossedBox(dc, event);
    // With neither transparency nor edge blur the content goes straight to the DC; otherwise
    // DrawOffScreen gets one callback drawing onto its DC and one listing the angle, mirror and
    // record bytes as they are when called.
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        DrawContent(dc, crossedBox);
        return;
    }
    OffScreenDrawing drawing;
    drawing.draw = [this, crossedBox](GdiDC& target) { DrawContent(target, crossedBox); };
    drawing.records = [this] {
        StockParams records;
        records.push_back(std::make_unique<CStockParamRectParts>(m_angle, m_mirror));
        const CALENDAR_SETTINGS::Bytes bytes = m_settings.ToBytes();
        records.push_back(std::make_unique<CStockParamBlocks>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
        return records;
    };
    DrawOffScreen(dc, *this, drawing);
}
