// Lines, layout units, fonts and line lengths of a frame's text.
#include "text/FrameParts.h"

#include "framework/dc/FontFaceList.h"
#include "framework/geometry/Geometry.h"
#include "framework/strings/MbText.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <array>
#include <cmath>
#include <map>

namespace {

bool IsSingleByteCode(uint32_t code) { return code <= 0xFF; }

// The LOGFONT of a face name from the application's installed-font list,
// enumerated once; the faces found are remembered by name.
LOGFONTA InstalledLogFont(const std::string& name)
{
    // The installed-font list is enumerated on the first call only and kept for the life of the
    // process.
    static const CFontFaceList* list = [] {
        auto* faces = new CFontFaceList;
        faces->Enumerate();
        return faces;
    }();
    // Lookups are cached by name, whether or not the face was found, so later font installs are
    // not seen.
    static std::map<std::string, LOGFONTA> found;
    const auto known = found.find(name);
    if (known != found.end())
        return known->second;
    LOGFONTA logFont;
    if (const ENUMLOGFONTA* installed = list->Find(name)) {
        logFont = installed->elfLogFont;
    } else {
        // Not installed and not in the substitution table: the name is kept
        // and the fallback face draws it.
        CopyFaceField(logFont.lfFaceName, LF_FACESIZE, name);
        logFont.lfCharSet = SHIFTJIS_CHARSET;
    }
    found.emplace(name, logFont);
    return logFont;
}

} // namespace

int32_t CVxFrameParts::SplitLines(std::string_view text, std::vector<std::string>& lines, int32_t fullWidth,
                                  int32_t kanji, const LOGFONTA* japanese, const LOGFONTA*)
{
    // A line ends only at CRLF; a lone LF stays inside its line. For example "a\r\n\r\nb" gives
    // "a", "" and "b".
    lines.clear();
    const bool shiftJisFace = japanese && japanese->lfCharSet == SHIFTJIS_CHARSET;
    std::string_view rest = text;
    for (;;) {
        const std::size_t end = rest.find("\r\n");
        if (end == std::string_view::npos)
            break;
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
    // A trailing CRLF adds no empty line, and empty text gives no lines.
    if (!rest.empty())
        lines.emplace_back(rest);
    // Conversion happens only for a Shift-JIS Japanese face. Kanji digits are applied after full
    // width because ToKanjiNumerals matches only full-width digits.
    if (fullWidth && shiftJisFace)
        for (std::string& line : lines) {
            line = MakeFullWidth(line, 0);
            if (kanji)
                line = ToKanjiNumerals(line);
        }
    return int32_t(lines.size());
}

std::string CVxFrameParts::ToKanjiNumerals(std::string_view text)
{
    // The kanji table is converted to Shift-JIS once and reused.
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> table;
        const char* kanji[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = Sjis(kanji[i]);
        return table;
    }();
    // Full-width ０ to ９ are 0x824F to 0x8258.
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Stepping by whole characters keeps a trail byte of another character from being read as
        // a digit.
        const std::size_t length = cp932::CharLength(text, at);
        const auto lead = uint8_t(text[at]);
        const auto trail = length == 2 && at + 1 < text.size() ? uint8_t(text[at + 1]) : 0;
        // For example full-width five (0x82 0x54) picks digits[0x54 - 0x4F], which is digits[5].
        // Half-width digits pass through unchanged.
        if (lead == 0x82 && trail >= 0x4F && trail <= 0x58)
            out += digits[trail - 0x4F];
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

int32_t CVxFrameParts::CountChars(std::string_view text) { return ::CountChars(text); }

// A unit is either one double-byte pair or the longest run of single-byte characters before the
// next pair. For example "AB" followed by one kanji gives "AB" with singleByte 1, then the kanji
// with 0.
bool CVxFrameParts::NextUnit(std::string_view& rest, std::string& unit, int32_t& singleByte)
{
    unit.clear();
    // Returns false, with unit empty, once the text is used up.
    if (rest.empty())
        return false;
    if (cp932::PairLength(rest, 0) == 2) {
        unit = rest.substr(0, 2);
        singleByte = 0;
        rest.remove_prefix(2);
        return true;
    }
    singleByte = 1;
    std::size_t at = 0;
    while (at < rest.size() && cp932::PairLength(rest, at) != 2)
        ++at;
    unit = rest.substr(0, at);
    rest.remove_prefix(at);
    return true;
}

int32_t CVxFrameParts::CountUnits(std::string_view text)
{
    // For example "AB", a kanji, then "C" counts as 3 units.
    int32_t count = 0;
    std::string unit;
    int32_t single = 0;
    while (NextUnit(text, unit, single))
        ++count;
    return count;
}

LOGFONTA CVxFrameParts::StyleLogFont(const FRAME_FONT& face)
{
    std::string name = face.face;
    // A leading '@' marks a vertical face. It is dropped so the installed list finds the face, and
    // CreateLayoutFont adds it back for vertical writing.
    if (!name.empty() && name.front() == '@')
        name.erase(0, 1);
    LOGFONTA logFont = InstalledLogFont(name);
    // Style bit 0 makes the weight 700 and bit 1 makes the font italic.
    logFont.lfWeight = (face.style & 1) ? 700 : FW_NORMAL;
    logFont.lfItalic = (face.style & 2) ? 1 : 0;
    return logFont;
}

int32_t CVxFrameParts::CreateLayoutFont(std::optional<GdiFont>& out, const LOGFONTA& source, double size,
                                        double width, double angle, int32_t upright) const
{
    out.reset();
    LOGFONTA logFont = source;
    const bool vertical = m_style.direction == 0;
    // Compares the left-right mirror bit with the top-bottom bit shifted down by one.
    const bool oneMirror = (m_mirror & kMirrorLeftRight) != (m_mirror & kMirrorTopBottom) >> 1;
    double escapement = 0;
    // Escapement is in tenths of a degree. For example horizontal text at angle 30 gives 300, or
    // 3300 with one mirror.
    if (!vertical)
        escapement = oneMirror ? 10 * NormalizeAngle360(360 - angle) : 10 * angle;
    else if (oneMirror)
        escapement = 10 * NormalizeAngle360(180 - (angle + 90));
    else
        escapement = upright ? 10 * angle : 10 * (angle - 90);
    logFont.lfEscapement = TruncToInt(escapement);
    logFont.lfStrikeOut = 0;
    logFont.lfUnderline = 0;
    std::string face = FaceField(source.lfFaceName, LF_FACESIZE);
    const std::size_t at = face.rfind('@');
    // Everything up to the last '@' is removed, so repeated prefixes never build up.
    if (at != std::string::npos)
        face.erase(0, at + 1);
    CopyFaceField(logFont.lfFaceName, LF_FACESIZE, vertical ? "@" + face : face);
    logFont.lfWidth = 0;
    // A width ratio of 100 keeps the face's natural width, with lfWidth left at 0.
    if (width == 100.0) {
        logFont.lfHeight = -TruncToInt(size);
    } else {
        LOGFONTA natural = logFont;
        natural.lfHeight = -RoundHalfAway(size);
        const std::optional<GdiFont> probe = GdiFont::Create(natural);
        if (probe) {
            // The average width in logical units of the measuring device.
            const double average = probe->GetPixelTextMetrics().tmAveCharWidth / probe->PixelsPerUnit();
            // A probe font at natural width gives the average character width, which the ratio
            // scales. For example an average of 20 at ratio 80 gives 16.
            logFont.lfWidth = RoundHalfAway(average * width / 100.0);
        }
        logFont.lfHeight = -TruncToInt(size);
        // A width of 0 would mean the natural width.
        if (logFont.lfWidth == 0)
            logFont.lfWidth = 1;
    }
    // A zero height would ask for the face's default height, so the smallest real height is used
    // instead.
    if (logFont.lfHeight == 0)
        logFont.lfHeight = -1;
    out = GdiFont::Create(logFont);
    // Returns 1 with out set, or 0 with out empty.
    return out ? 1 : 0;
}

int32_t CVxFrameParts::CreateStyleFont(std::optional<GdiFont>& out, const FRAME_FONT& face, double size,
                                       double width, double angle, int32_t upright) const
{
    return CreateLayoutFont(out, StyleLogFont(face), size, width, angle, upright);
}

double CVxFrameParts::MeasureLineRun(std::string_view line, const GdiFont* japanese, const GdiFont* alpha,
                                     double spacing)
{
    double widths = 0.0;
    double gaps = 0.0;
    const std::vector<uint32_t> codes = Cp932Codes(line);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // A missing font or zero advance still counts 1 unit, so each character takes up room.
        const GdiFont* font = IsSingleByteCode(codes[i]) ? alpha : japanese;
        int32_t w = 0;
        if (font)
            w = RoundHalfAway(font->CharAdvancePixels(codes[i]) / font->PixelsPerUnit());
        if (w <= 0)
            w = 1;
        widths += w;
        // Spacing applies after every character but the last, as a percentage of that character's
        // width. For example three widths of 10 at spacing 20 give 30 + 20 * 0.2 = 34.
        if (i + 1 < codes.size())
            gaps += w;
    }
    return widths + gaps * spacing / 100.0;
}

double CVxFrameParts::MeasureLine(std::string_view line, const LOGFONTA& japanese, const LOGFONTA& alpha,
                                  double size, double width, double spacing) const
{
    std::optional<GdiFont> j;
    std::optional<GdiFont> a;
    // The fonts are created for every call, at the frame's own angle.
    CreateLayoutFont(j, japanese, size, width, m_angle, 0);
    CreateLayoutFont(a, alpha, size, width, m_angle, 0);
    return MeasureLineRun(line, j ? &*j : nullptr, a ? &*a : nullptr, spacing);
}

double CVxFrameParts::MeasureLongestLine(const std::vector<std::string>& lines, const LOGFONTA& japanese,
                                         const LOGFONTA& alpha, double size, double width, double spacing) const
{
    // No lines means a length of 0 and no font is created.
    if (lines.empty())
        return 0.0;
    std::optional<GdiFont> j;
    std::optional<GdiFont> a;
    // The fonts are created once and shared by every line.
    CreateLayoutFont(j, japanese, size, width, m_angle, 0);
    CreateLayoutFont(a, alpha, size, width, m_angle, 0);
    double longest = 0.0;
    for (const std::string& line : lines)
        longest = std::max(longest, MeasureLineRun(line, j ? &*j : nullptr, a ? &*a : nullptr, spacing));
    return longest;
}

void CVxFrameParts::DrawPlaceholderLabel(GdiDC& dc, std::string_view label)
{
    const DRect bound = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    const int32_t left = TruncToInt(bound.left), top = TruncToInt(bound.top);
    const int32_t boxWidth = TruncToInt(bound.right) - left, boxHeight = TruncToInt(bound.bottom) - top;
    LOGFONTA logFont;
    CopyFaceField(logFont.lfFaceName, LF_FACESIZE, Sjis("ＭＳ ゴシック"));
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    // The label starts at a height of one fifth of the box width.
    int32_t h = boxWidth / 5;
    logFont.lfHeight = -std::max(h, 1);
    // Drawn at the device's own resolution, as the label is drawn once.
    const double pixelsPerUnit = std::max(std::abs(dc.ScaleX()), 1e-6);
    std::optional<GdiFont> font = GdiFont::Create(logFont, pixelsPerUnit);
    if (!font)
        return;
    SIZE extent = font->GetTextExtent(label);
    // A label wider than the box shrinks by (boxWidth - 4) / extent, capped at the box height less
    // 2. For example width 100, height 20 and extent 150 give 13; a box only 10 high then gives 8.
    if (boxWidth < extent.cx && extent.cx > 0) {
        h = MulDiv(h, boxWidth - 4, extent.cx);
        logFont.lfHeight = boxHeight < h ? -(boxHeight - 2) : -h;
        if (logFont.lfHeight == 0)
            logFont.lfHeight = -1;
        font = GdiFont::Create(logFont, pixelsPerUnit);
        if (!font)
            return;
        extent = font->GetTextExtent(label);
    }
    // The text path is centred in the box in logical units.
    const QPainterPath path = font->TextPath(left + (boxWidth - extent.cx) / 2, top + (boxHeight - extent.cy) / 2,
                                             label);
    QTransform toDevice;
    const QPointF origin = dc.MapToDevice(0, 0);
    toDevice.translate(origin.x(), origin.y());
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    const QPointF a = dc.MapToDevice(left, top), b = dc.MapToDevice(left + boxWidth, top + boxHeight);
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    painter.save();
    // The corners are normalized because the dc's scale may be negative; drawing is clipped to the
    // frame's box.
    painter.setClipRect(QRectF(a, b).normalized(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(toDevice.map(path), Qt::black);
    // Restoring the painter keeps the clip and antialiasing from reaching later drawing.
    painter.restore();
}
