// Fitting and laying out a frame's text: the size-mode fitting, the content
// size, the character cells of the general road and the drawn extent.
#include "text/FrameParts.h"

#include "persons/ProfileStore.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameFit.h"
#include "text/FrameItemInfo.h"

#include <cmath>

namespace {
constexpr double kItalicSlant = 0.24932800284318068; // tan 14 degrees
} // namespace

// Splits the text into lines, then lets FitTextStyle try sizes, width ratios and spacings against
// the frame's box. The lambda measures the longest line at each trial. ProbeFittedSize reads
// m_style.size after this runs.
void CVxFrameParts::FitText(std::string_view text, std::vector<std::string>& lines)
{
    const LOGFONTA japanese = StyleLogFont(m_style.fontJapanese);
    const LOGFONTA alpha = StyleLogFont(m_style.fontAlpha);
    const bool vertical = m_style.direction == 0;
    // Kanji digits are used unless they are limited to vertical writing and the frame is
    // horizontal; for example toKanjiDigits 1, kanjiVerticalOnly 1 and direction 1 give 0.
    const int32_t kanji = m_style.toKanjiDigits && !(m_style.kanjiVerticalOnly && !vertical) ? 1 : 0;
    SplitLines(text, lines, m_style.toFullWidth, kanji, &japanese, &alpha);
    FitBox box = TextFitBox();
    // An empty split still counts as one line, so the fitter always has at least one line to
    // divide the box across.
    box.lines = std::max<int32_t>(int32_t(lines.size()), 1);
    FitTextStyle(m_style, m_layout.charSpacing, box, [&](double size, double width, double spacing) {
        return MeasureLongestLine(lines, japanese, alpha, size, width, spacing);
    });
}

void CVxFrameParts::LayoutText()
{
    // Free-text frames lay out their own text; every other group lays out the person item it is
    // bound to.
    if (m_group == frameFreeText)
        LayoutFreeText(m_freeText);
    else
        LayoutPersonItem();
}

void CVxFrameParts::LayoutFreeText(std::string_view text)
{
    // With no text, m_style and m_layout are left as they are.
    if (text.empty())
        return;
    std::vector<std::string> lines;
    FitText(text, lines);
}

int32_t CVxFrameParts::GetFieldKind() const
{
    int32_t storeGroup = 0;
    int32_t language = 0;
    // An adjust of 0 asks for the plain store index, which the profile store then maps to a field
    // kind.
    const int32_t index = CFrameItemInfo::GetStoreAddress(*this, storeGroup, language, 0);
    return CProfileStore::GetFieldKind(storeGroup, language, index);
}

void CVxFrameParts::LayoutPersonItem()
{
    // The range test depends on the six person groups lying between frameNameJapanese and
    // frameCompanyEnglish in the enumeration. Image and barcode content never reaches the text
    // fitting.
    if (m_contentType != contentText || m_group < frameNameJapanese || m_group > frameCompanyEnglish)
        return;
    // English fields are plain text. The name road (even spacing) and the
    // address road (lot numbers) fit by their own rules, which live with
    // those roads; every other field is plain text.
    if (m_group == frameNameJapanese || m_group == framePersonalJapanese || m_group == frameCompanyJapanese) {
        const int32_t kind = GetFieldKind();
        // Kind 2 with bit 0 of nameArrange goes to the even-spaced name road instead of plain
        // fitting.
        if (kind == 2 && (m_style.nameArrange & 1)) {
            FitSpacedName(m_itemText);
            return;
        }
        // Kinds 3 and 4 pass 0 or 1 to FitAddressLine; for example kind 4 passes 1. This road is
        // taken only when full-width conversion is on.
        if ((kind == 3 || kind == 4) && m_style.toFullWidth) {
            std::vector<std::string> lines;
            FitAddressLine(kind - 3, m_itemText, lines);
            return;
        }
    }
    LayoutFreeText(m_itemText);
}

// Runs the layout only for the size it would pick. Style and layout values are restored
// afterwards, so the frame's stored size never changes from a probe.
double CVxFrameParts::ProbeFittedSize()
{
    const FRAME_TEXT_STYLE saved = m_style;
    const FrameLayoutValues savedLayout = m_layout;
    LayoutText();
    const double size = m_style.size;
    m_style = saved;
    m_layout = savedLayout;
    return size;
}

DPoint CVxFrameParts::GetContentSize()
{
    if (m_item == kPhoneBookItem) {
        // A phone-book QR item is a square whose side includes the quiet zone.
        const double side = m_barcode.qr.GetQrSizeWithQuietZone();
        return {side, side};
    }
    // Name items 2 to 4 report a fixed 200 by 200 size instead of a measured text block.
    if (m_group == frameNameJapanese && m_item >= 2 && m_item <= 4)
        return {200, 200};
    return MeasureTextBlock(m_group == frameFreeText ? m_freeText : m_itemText);
}

DPoint CVxFrameParts::MeasureTextBlock(std::string_view text) const
{
    // An empty text reports a default 500 by 50 block.
    if (text.empty())
        return {500, 50};
    const LOGFONTA japanese = StyleLogFont(m_style.fontJapanese);
    const LOGFONTA alpha = StyleLogFont(m_style.fontAlpha);
    std::vector<std::string> lines;
    // The split passes 0 for both conversions, so the block measures the text as typed, with no
    // full-width or kanji digits.
    const int32_t n = SplitLines(text, lines, 0, 0, &japanese, &alpha);
    // The character size in layout units, never below 1; for example size 100 with m_unitsPerInch
    // 720 gives 100.
    const double s = std::max(m_style.size * m_unitsPerInch / 720.0, 1.0);
    // There are n line heights plus n - 1 gaps, each gap a percentage of s. For example s 100,
    // line spacing 50 and three lines give 100 + 300 = 400.
    const double across = s * m_style.LayoutLineSpacing() / 100.0 * (n - 1) + s * n;
    const double along = MeasureLongestLine(lines, japanese, alpha, s, m_style.widthRatio, m_style.LayoutCharSpacing());
    // Direction 0 is vertical writing: lines run down the page and stack sideways, so across is
    // the width.
    return m_style.direction == 0 ? DPoint{across, along} : DPoint{along, across};
}

std::vector<DRect>& CVxFrameParts::GetLayoutCache(const GdiDC& dc)
{
    // Screen and printer keep separate cell lists, so printing never overwrites the cells the
    // screen uses.
    return dc.IsPrinting() ? m_printCells : m_screenCells;
}

void CVxFrameParts::ClearLayoutCache(const GdiDC* dc)
{
    // A null dc clears both caches. Otherwise only the cache that matches the dc is cleared.
    if (!dc || !dc->IsPrinting())
        std::vector<DRect>().swap(m_screenCells);
    if (!dc || dc->IsPrinting())
        std::vector<DRect>().swap(m_printCells);
}

int32_t CVxFrameParts::LayoutGlyphs(const GdiDC& dc, std::string_view text)
{
    ClearLayoutCache(&dc);
    // For the rest of this call the frame sits at the origin with no angle; the guard restores it
    // on every return.
    const AtOrigin atOrigin(*this);

    GetTextBox();
    std::vector<std::string> lines;
    PrepareLayout(text, lines);
    int32_t count = 0;
    for (const std::string& line : lines)
        count += CountChars(line);
    // Returns 0, with the cache left empty, when the lines hold no character.
    if (count == 0)
        return 0;
    std::vector<DRect>& cells = GetLayoutCache(dc);
    cells.reserve(std::size_t(count));
    std::optional<GdiFont> japanese;
    std::optional<GdiFont> alpha;
    CreateStyleFont(japanese, m_style.fontJapanese, m_layout.charSize, m_layout.widthRatio, 0, 0);
    CreateStyleFont(alpha, m_style.fontAlpha, m_layout.charSize, m_layout.widthRatio, 0, 0);
    const GdiFont* j = japanese ? &*japanese : nullptr;
    // Single-byte characters use the Japanese font when the alpha face is flagged as unused, or
    // when the alpha font could not be created.
    const GdiFont* a = (m_style.fontAlpha.flags & FRAME_FONT::kAlphaFaceUnused) ? j : (alpha ? &*alpha : j);
    // The cell height comes from the Japanese font's metrics, falling back to the character size
    // when that font is missing.
    const double height = j ? j->GetTextMetrics().tmHeight : m_layout.charSize;
    for (int32_t n = 0; n < int32_t(lines.size()); ++n) {
        // Alignment 3 needs its spacing measured before the line is placed.
        if (m_style.alignment == 3)
            MeasureJustifySpacing(lines[std::size_t(n)]);
        PlaceSingleLine(lines[std::size_t(n)], j, a, n);
        double position = 0;
        for (const uint32_t code : Cp932Codes(lines[std::size_t(n)])) {
            // Codes up to 0xFF are single-byte characters and take the alpha font.
            const GdiFont* font = code <= 0xFF ? a : j;
            // The device advance is converted back to layout units and rounded. A missing font
            // gives a zero-width cell, so the line still has one cell per character.
            const double width = font ? RoundHalfAway(font->CharAdvancePixels(code) / font->PixelsPerUnit()) : 0;
            DRect cell;
            GetLineBox(position, {width, height}, cell, n);
            cells.push_back(cell);
        }
    }
    // Returns 1 when cells were laid out; the cache then holds one cell per character.
    return 1;
}

namespace {

// The grown box turned by the angle about the centre of the ungrown one.
void TurnedCorners(const DRect& grown, const DPoint& centre, double angle, Corners& out)
{
    // The corners come from the grown box, but the turn is about the centre of the box before
    // growth. Italic lean and shadow growth therefore turn with the frame instead of moving its
    // pivot.
    RectCorners(grown.left, grown.top, grown.right, grown.bottom, out);
    if (angle != 0)
        RotatePoints(DegToRad(angle), centre.x, centre.y, out.data(), 4);
}

} // namespace

void CVxFrameParts::GetExtentCorners(Corners& out, double margin)
{
    DRect box = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    box.Inflate(margin, margin);
    // The centre is taken before text growth, so the extent turns about the frame's own centre.
    const DPoint centre = box.CenterPoint();
    // Text frames grow by italic, shadow and outline reach at the stored size.
    if (m_group == frameFreeText || m_contentType == contentText)
        box = ExpandTextExtent(box, m_style.size);
    TurnedCorners(box, centre, m_angle, out);
}

void CVxFrameParts::GetDrawnExtent(Corners& out, double margin)
{
    DRect box = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    box.Inflate(margin, margin);
    const DPoint centre = box.CenterPoint();
    // Unlike GetExtentCorners, the growth uses the size the layout would fit, not the stored one.
    if (m_group == frameFreeText || m_contentType == contentText)
        box = ExpandTextExtent(box, ProbeFittedSize());
    TurnedCorners(box, centre, m_angle, out);
}

DRect CVxFrameParts::ExpandTextExtent(const DRect& rect, double size) const
{
    // The same size-to-units conversion as ResetLayoutValues, but without the floor of 1.
    const double s = size * m_unitsPerInch / 720.0;
    const bool italic = (m_style.fontJapanese.style & 2) || (m_style.fontAlpha.style & 2);
    const FRAME_SHADOW& shadow = m_style.shadow;
    DRect out = rect;
    // Outside outline mode 2 only italic lean and the shadow offset widen the box.
    if (m_style.outline.mode != 2) {
        if (italic) {
            // For example s 100 leans about 24.9 units past the right and bottom edges.
            out.right += kItalicSlant * s;
            out.bottom += kItalicSlant * s;
        }
        if (shadow.on) {
            (shadow.dx >= 0 ? out.right : out.left) += shadow.dx;
            (shadow.dy >= 0 ? out.bottom : out.top) += shadow.dy;
        }
        return out;
    }
    double widths = 0;
    // At most ten layer widths are summed.
    const int32_t layers = std::clamp<int32_t>(m_style.outline.layerCount, 0, 10);
    for (int32_t i = 0; i < layers; ++i)
        widths += m_style.outline.layers[std::size_t(i)].width;
    double r = s * widths / 1000.0;
    // With no outline width, a reach of 1 is still kept.
    if (r == 0)
        r = 1.0;
    // Join kind 1 widens the reach ninefold; SetupOutlinePen maps this kind to a miter join.
    if (m_style.outline.joinKind == 1)
        r *= 9;
    r = r * m_unitsPerInch / 254.0;
    const double reachBefore = italic ? r * (1 + kItalicSlant) : r;
    // An italic glyph leans forward over its full height plus the outline, so the trailing reach
    // grows by (s + r) times the slant.
    const double reachAfter = italic ? r + (s + r) * kItalicSlant : r;
    const double slant = italic ? s * kItalicSlant : 0;
    const double shadowRight = shadow.on ? slant + (shadow.dx >= 0 ? shadow.dx : 0) : 0;
    const double shadowBottom = shadow.on ? slant + (shadow.dy >= 0 ? shadow.dy : 0) : 0;
    const double shadowLeft = shadow.on && shadow.dx < 0 ? -shadow.dx : 0;
    const double shadowTop = shadow.on && shadow.dy < 0 ? -shadow.dy : 0;
    // Each side grows by the larger of the outline reach and the shadow on that side. For example
    // r 2 with shadow dx 5 grows the right by 5 and the left by 2.
    out.left -= std::max(reachBefore, shadowLeft);
    out.top -= std::max(reachBefore, shadowTop);
    out.right += std::max(reachAfter, shadowRight);
    out.bottom += std::max(reachAfter, shadowBottom);
    return out;
}

void CVxFrameParts::DrawCellUnderline(GdiDC& dc, const DRect& first, const DRect& last)
{
    DPoint a{first.left, first.bottom};
    DPoint b{last.right, first.bottom};
    // Horizontal text puts the line under the run of cells; vertical text puts it beside the
    // column.
    if (m_style.direction == 0) {
        // One cell width to the left of the column.
        const double x = first.left - (first.right - first.left);
        a = {x, first.top};
        b = {x, last.bottom};
    }
    if (m_angle != 0) {
        // The ends turn about the frame's centre, as the cells do.
        const DPoint centre = BoundingBox(GetPoints(), int32_t(GetPointCount())).CenterPoint();
        RotatePoint(DegToRad(m_angle), centre.x, centre.y, a);
        RotatePoint(DegToRad(m_angle), centre.x, centre.y, b);
    }
    DrawUnderlineBand(dc, a.x, a.y, b.x, b.y);
}

void CVxFrameParts::DrawUnderlineBand(GdiDC& dc, double x1, double y1, double x2, double y2)
{
    // The band is about 5% of the character size thick, at least one stroke; for example charSize
    // 100 gives 5 strokes.
    const int32_t n = std::max(TruncToInt(0.05 * m_layout.charSize), 1);
    const GdiPen old = dc.SelectPen(GdiPen::Create(PS_SOLID, 1, m_style.fill.color));
    const double sinA = std::sin(DegToRad(m_angle)), cosA = std::cos(DegToRad(m_angle));
    // Each one-pixel stroke is offset by i along (sin, cos) of the frame angle; at angle 0
    // successive strokes step down by one unit.
    for (int32_t i = 0; i < n; ++i) {
        dc.MoveTo(TruncToInt(x1 + sinA * i), TruncToInt(y1 + cosA * i));
        dc.LineTo(TruncToInt(x2 + sinA * i), TruncToInt(y2 + cosA * i));
    }
    // Puts back the caller's pen, since the band pen was selected into the dc.
    dc.SelectPen(old);
}
