// Drawing of the free text object: the shadow pass, the face pass, the
// gradient passes over the glyph region, underlines, the decoration extent
// and the outline.
#include "framework/dc/VxFDC.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/ClippedFill.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiFont.h"
#include "text/TextParts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kStandardSlant = 14.0;
constexpr uint32_t kGradientMirrorTopBottom = 0x100;
constexpr uint32_t kGradientMirrorLeftRight = 0x200;

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The kind is clamped to 0-5, so an out-of-range kind draws the nearest end pattern instead of
// reading past the table.
Qt::BrushStyle HatchOf(int32_t kind)
{
    static constexpr Qt::BrushStyle kHatches[6] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                                   Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return kHatches[std::clamp(kind, 0, 5)];
}

// Codes above 0xFF are two-byte characters, high byte first, which is the form the font's text
// path receives.
std::string CharacterOf(uint32_t code)
{
    return code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)} : std::string(1, char(code));
}

// A far-off or undefined point of a damaged text is not drawn.
bool Drawable(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6; }
} // namespace

// The frame every pass draws in: box units with the origin at the box's
// top-left corner, the centre the object turns and mirrors about.
struct CVxTextParts::DrawFrame {
    DPoint centre;
    double angle = 0;   // radians
    uint16_t mirror = 0;
    intptr_t clip = 0;
    QTransform toDevice;
};

void CVxTextParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    const DRect box = Box();
    DrawFrame frame;
    frame.centre = {box.Width() / 2, box.Height() / 2};
    frame.angle = DegToRad(m_angle);
    frame.mirror = m_mirror;
    frame.clip = event ? intptr_t(event->m_clipMode) : 0;
    const QPointF origin = dc.MapToDevice(box.left, box.top);
    // A box-unit point p lands at the box's top-left device point plus p scaled by the DC's
    // scales, since QTransform applies the later scale before the earlier translate.
    frame.toDevice.translate(origin.x(), origin.y());
    frame.toDevice.scale(dc.ScaleX(), dc.ScaleY());
    // The buffer is expanded before its byte count is read; it is discarded again only when this
    // call reports having expanded it.
    const int32_t expanded = ExpandText();
    if (m_buffer->byteCount > 0 && Drawable({box.left, box.top}) && Drawable({box.right, box.bottom}))
        DrawText(dc, frame);
    if (expanded)
        DiscardBuffer();
}

void CVxTextParts::DrawText(GdiDC& dc, DrawFrame& frame)
{
    // The shadow goes first so the face covers it. Without a shadow decoration the shadow glyphs
    // are filled plainly; with one, the gradient shadow is drawn only when the first style has its
    // shadow on.
    if (!m_shadowDeco.on)
        DrawGlyphPass(dc, frame, true, true);
    else if (m_buffer->styles[0].shadowOn)
        DrawGradientPass(dc, frame, true);
    // A decorated face is the gradient clipped to the glyphs, then a glyph pass without fills,
    // which adds only outlines and underlines.
    if (m_faceDeco.on) {
        DrawGradientPass(dc, frame, false);
        DrawGlyphPass(dc, frame, false, false);
    } else {
        DrawGlyphPass(dc, frame, true, false);
    }
}

DPoint CVxTextParts::GlyphOrigin(int32_t j, int32_t i, bool shadow, const GdiFont& font) const
{
    const TEXT_BUFFER& b = *m_buffer;
    const TEXT_LINE& line = b.lines[std::size_t(j)];
    const TEXT_STYLE& style = StyleAt(i);
    const bool horizontal = m_direction == kHorizontal;
    const double along = line.offset + b.positions[std::size_t(i)];
    // Horizontal lines run along x at their across offset; vertical lines run down y and stack
    // leftward from the box's right edge.
    DPoint p = horizontal ? DPoint{along, line.across} : DPoint{Box().Width() - line.across, along};
    if (shadow) {
        const double s = GetSizeInUnits(style);
        // Shadow offsets are percentages of the style's size: 5 at a size of 200 units moves by
        // 10.
        p.x += style.shadowX * s / 100.0;
        p.y += style.shadowY * s / 100.0;
    }
    // Across the line by the cross alignment, then down to the baseline:
    // the cell's top sits where the reference would put it, and the
    // baseline half the descent below the cell's middle.
    const TEXTMETRICA tm = font.GetTextMetrics();
    const double l = line.crossSize;
    const double c = horizontal ? double(tm.tmHeight) : GetCrossSize(style);
    // Example: line cross size 120, font height 100 and middle alignment (1) give a shift of 10;
    // with ascent 80 the baseline lies 90 further, 100 in all, added to y for horizontal text and
    // taken from x for vertical text.
    const double shift = m_crossAlignment == 0 ? l - c : m_crossAlignment == 1 ? (l - c) / 2 : 0.0;
    const double toBaseline = (tm.tmHeight + tm.tmAscent) / 2.0;
    if (horizontal)
        p.y += shift + toBaseline;
    else
        p.x -= shift + toBaseline;
    return p;
}

QPainterPath CVxTextParts::GlyphPath(const DrawFrame& frame, const GdiFont& font, const TEXT_STYLE& style,
                                     uint32_t code, DPoint origin) const
{
    // The origin is turned about the frame centre in box units; the font was made with the same
    // angle as escapement, so the glyph turns with it.
    if (frame.angle != 0)
        RotatePoint(frame.angle, frame.centre.x, frame.centre.y, origin);
    // TextPath hangs the glyph from the top of its cell; the baseline lies
    // the ascent below it, along the turned cell.
    const double ascent = font.GetPixelTextMetrics().tmAscent / font.PixelsPerUnit();
    QTransform turn;
    turn.rotate(-font.EscapementDegrees());
    const QPointF down = turn.map(QPointF(0, ascent));
    QPainterPath path = font.TextPath(origin.x - down.x(), origin.y - down.y(), CharacterOf(code));
    if ((style.styleBits & TEXT_STYLE::kItalic) && style.slantMode == 1) {
        // Forward along the baseline by tan(slant) per unit above it.
        QTransform slant;
        slant.translate(origin.x, origin.y);
        slant.rotate(-font.EscapementDegrees());
        slant.shear(-std::tan(DegToRad(style.slantAngle)), 0);
        slant.rotate(font.EscapementDegrees());
        slant.translate(-origin.x, -origin.y);
        path = slant.map(path);
    }
    // The finished, turned and slanted path is reflected about the frame centre on each mirror
    // axis that is set.
    if (frame.mirror & 3) {
        QTransform mirror;
        mirror.translate(frame.centre.x, frame.centre.y);
        mirror.scale(frame.mirror & kMirrorLeftRight ? -1 : 1, frame.mirror & kMirrorTopBottom ? -1 : 1);
        mirror.translate(-frame.centre.x, -frame.centre.y);
        path = mirror.map(path);
    }
    return path;
}

void CVxTextParts::DrawGlyphPass(GdiDC& dc, DrawFrame& frame, bool fill, bool shadow)
{
    const TEXT_BUFFER& b = *m_buffer;
    dc.PreparePainter();
    QPainter& painter = dc.Painter();
    painter.save();
    std::optional<GdiFont> font;
    // The font is rebuilt only when the style index differs from the previous character's, across
    // lines too; -1 forces the first build. A face that cannot be made leaves the font empty, and
    // its characters are skipped without a new attempt while the index stays the same.
    int32_t fontStyle = -1;
    for (int32_t j = 0; j < b.lineCount; ++j) {
        const TEXT_LINE& line = b.lines[std::size_t(j)];
        const int32_t end = line.first + line.count;
        // The underline reference is the lowest glyph origin (horizontal) or the leftmost
        // (vertical) of the line; it stays at ±1e300 when no glyph is drawn, which Drawable
        // rejects, so such a line gets no underline.
        double reference = m_direction == kHorizontal ? -1e300 : 1e300;
        for (int32_t i = line.first; i < end; i += CharBytes(i, end)) {
            if (b.text[std::size_t(i)] == '\n')
                break;
            const TEXT_STYLE& style = StyleAt(i);
            if (shadow && !style.shadowOn)
                continue;
            if (b.styleIndex[std::size_t(i)] != fontStyle) {
                fontStyle = b.styleIndex[std::size_t(i)];
                font = CreateStyleFont(style, frame.angle);
            }
            if (!font)
                continue;
            const DPoint origin = GlyphOrigin(j, i, shadow, *font);
            if (!Drawable(origin))
                continue;
            reference = m_direction == kHorizontal ? std::max(reference, origin.y) : std::min(reference, origin.x);
            const QPainterPath path = frame.toDevice.map(GlyphPath(frame, *font, style, CharCode(i, end), origin));
            if (path.isEmpty())
                continue;
            const int32_t kind = shadow ? style.shadowFill : style.faceFill;
            const COLORREF colour = shadow ? style.shadowColor : style.faceColor;
            const COLORREF background = shadow ? style.shadowHatchBack : style.faceHatchBack;
            // Fill kind 1 is solid and kind 2 a hatch over its background colour with antialiasing
            // off; other kinds leave the glyph unfilled. The hatch brush is anchored at the device
            // origin so neighbouring glyphs' patterns line up.
            painter.setRenderHint(QPainter::Antialiasing, kind != 2);
            if (fill && kind == 1) {
                FillPathInClip(painter, path, ColorOf(colour));
            } else if (fill && kind == 2) {
                FillPathInClip(painter, path, ColorOf(background));
                painter.setBrushOrigin(0, 0);
                FillPathInClip(painter, path, QBrush(ColorOf(colour), HatchOf(shadow ? style.shadowHatch : style.faceHatch)));
            }
            if (!shadow && style.outlineOn) {
                // The outline width is converted at 2540 per inch to document units, rounded, and
                // drawn at least one device pixel wide; it is drawn in every face pass, filled or
                // not.
                const double width = RoundHalfAway(style.outlineWidth * m_unitsPerInch / 2540.0);
                QPen pen(ColorOf(style.outlineColor), std::max(width * std::fabs(dc.ScaleX()), 1.0));
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.strokePath(path, pen);
            }
        }
        // Underlines belong to the face pass only and follow each line's glyphs, using that line's
        // reference.
        if (!shadow)
            DrawUnderlines(dc, frame, j, reference);
    }
    painter.restore();
}

void CVxTextParts::DrawUnderlines(GdiDC& dc, DrawFrame& frame, int32_t j, double reference)
{
    const TEXT_BUFFER& b = *m_buffer;
    const TEXT_LINE& line = b.lines[std::size_t(j)];
    const bool horizontal = m_direction == kHorizontal;
    const double thickness = 0.06 * line.crossSize;
    const int32_t end = line.first + line.count;
    QPainter& painter = dc.Painter();
    // Each bar is built in box units below the reference for horizontal text and to its left for
    // vertical text, then turned and mirrored like the glyphs before mapping to the device.
    auto bar = [&](double from, double to, COLORREF colour) {
        std::array<DPoint, 4> c;
        if (horizontal)
            c = {DPoint{from, reference}, {to, reference}, {to, reference + thickness}, {from, reference + thickness}};
        else
            c = {DPoint{reference - thickness, from}, {reference, from}, {reference, to}, {reference - thickness, to}};
        QPolygonF polygon;
        for (DPoint p : c) {
            if (frame.angle != 0)
                RotatePoint(frame.angle, frame.centre.x, frame.centre.y, p);
            if (frame.mirror & kMirrorLeftRight)
                p.x = 2 * frame.centre.x - p.x;
            if (frame.mirror & kMirrorTopBottom)
                p.y = 2 * frame.centre.y - p.y;
            polygon << QPointF(p.x, p.y);
        }
        QPainterPath path;
        path.addPolygon(frame.toDevice.map(polygon));
        painter.setRenderHint(QPainter::Antialiasing, true);
        FillPathInClip(painter, path, ColorOf(colour));
    };
    int32_t runStart = -1;
    COLORREF runColour = 0;
    // Underlined characters of one face colour form one bar; a run ends at a character not
    // underlined, a colour change, a line feed or the line's end, which is why the loop also
    // visits i == end.
    for (int32_t i = line.first; i <= end;) {
        const bool inText = i < end && b.text[std::size_t(i)] != '\n';
        const bool underlined = inText && (StyleAt(i).styleBits & TEXT_STYLE::kUnderline);
        if (runStart >= 0 && (!underlined || StyleAt(i).faceColor != runColour)) {
            double to = line.offset;
            // A run broken by another character ends where that one starts, so the bar covers the
            // spacing up to it; a run reaching the line's end stops at its last character's end
            // (advance, or size for vertical text), capped at the extent: a last character at 200
            // with advance 100 on a line of extent 280 ends at 280.
            if (inText) {
                to += b.positions[std::size_t(i)];
            } else {
                // The start byte of the run's last character, stepped by character so the second
                // byte of a two-byte character is never taken.
                const int32_t last = [&] {
                    int32_t k = runStart;
                    for (int32_t m = runStart; m < i; m += CharBytes(m, end))
                        k = m;
                    return k;
                }();
                const double length = horizontal ? b.advances[std::size_t(last)] : GetSizeInUnits(StyleAt(last));
                to += std::min(b.positions[std::size_t(last)] + length, line.extent);
            }
            if (Drawable({reference, to}))
                bar(line.offset + b.positions[std::size_t(runStart)], to, runColour);
            runStart = -1;
        }
        if (!inText)
            break;
        if (underlined && runStart < 0) {
            runStart = i;
            runColour = StyleAt(i).faceColor;
        }
        i += CharBytes(i, end);
    }
}

namespace {
// The angle is negated, the stop count clamped to 2 through kMaxGradientStops, every stop slot
// copied whatever the count, and the flag and option words passed through unchanged.
FILL_PARAM GradientFillOf(const TEXT_DECO& deco)
{
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.hatchKind = 0;
    fill.faceColor = 0;
    fill.patternColor = 0xFFFFFF;
    fill.gradientKind = deco.kind;
    fill.tileSide = 256;
    fill.gradientAngle = -deco.angle;
    fill.gradientCenter = {deco.centerX, deco.centerY};
    fill.stopCount = std::clamp(deco.stopCount, 2, kMaxGradientStops);
    for (int i = 0; i < kMaxGradientStops; ++i) {
        fill.stopPositions[i] = deco.stopPositions[i];
        fill.stopColors[i] = deco.stopColors[i];
    }
    fill.detailWord1 = int32_t(deco.flags);
    fill.detailWord2 = deco.option36;
    fill.detailHalfWord = deco.option40;
    return fill;
}
} // namespace

void CVxTextParts::DrawGradientPass(GdiDC& dc, DrawFrame& frame, bool shadow)
{
    const TEXT_BUFFER& b = *m_buffer;
    QPainterPath glyphs;
    // All glyphs go into one winding-filled path so the gradient spans the whole text rather than
    // each glyph.
    glyphs.setFillRule(Qt::WindingFill);
    std::optional<GdiFont> font;
    int32_t fontStyle = -1;
    double longest = 0;
    for (int32_t j = 0; j < b.lineCount; ++j) {
        const TEXT_LINE& line = b.lines[std::size_t(j)];
        longest = std::max(longest, line.extent);
        const int32_t end = line.first + line.count;
        for (int32_t i = line.first; i < end; i += CharBytes(i, end)) {
            if (b.text[std::size_t(i)] == '\n')
                break;
            if (b.styleIndex[std::size_t(i)] != fontStyle) {
                fontStyle = b.styleIndex[std::size_t(i)];
                font = CreateStyleFont(StyleAt(i), frame.angle);
            }
            if (!font)
                continue;
            const DPoint origin = GlyphOrigin(j, i, shadow, *font);
            if (Drawable(origin))
                glyphs.addPath(GlyphPath(frame, *font, StyleAt(i), CharCode(i, end), origin));
        }
    }
    const QPainterPath device = frame.toDevice.map(glyphs);
    // Glyphs reaching far past the device are cut to it first: a region is
    // as slow to make as its area is large.
    const QRectF reach = QRectF(dc.DeviceBounds()).adjusted(-2, -2, 2, 2);
    QRegion region;
    for (const QPolygonF& polygon : device.toFillPolygons()) {
        const QPolygonF kept = reach.contains(polygon.boundingRect()) ? polygon : polygon.intersected(QPolygonF(reach));
        region += QRegion(kept.toPolygon(), Qt::WindingFill);
    }
    // No glyphs, or glyphs wholly outside the device, leave an empty region and nothing is drawn.
    if (region.isEmpty())
        return;
    const QRectF area = glyphs.boundingRect();
    TEXT_DECO deco = shadow ? m_shadowDeco : m_faceDeco;
    // The centre percentages refer to the unturned text block. Example: with a longest line of 400
    // and text 100 across, a centre of 25 %, 50 % starts 100 left of the glyph box's middle before
    // being turned and re-expressed as a clamped percentage of the turned glyph box.
    if (m_angle != 0 && deco.kind != 0 && area.width() > 0 && area.height() > 0) {
        // The centre as placed in the unturned text, turned with it.
        const TEXT_LINE& last = b.lines[std::size_t(b.lineCount) - 1];
        double w = longest, h = last.across + last.crossSize;
        if (m_direction == kVertical)
            std::swap(w, h);
        const QPointF mid = area.center();
        DPoint c{mid.x() - w / 2 + w * deco.centerX / 100, mid.y() - h / 2 + h * deco.centerY / 100};
        RotatePoint(frame.angle, mid.x(), mid.y(), c);
        deco.centerX = std::clamp((c.x - area.left()) * 100 / area.width(), 0.0, 100.0);
        deco.centerY = std::clamp((c.y - area.top()) * 100 / area.height(), 0.0, 100.0);
    }
    // The gradient angle becomes relative to the turned text and is reflected by each mirror: a
    // turn of 30 on a gradient of 90 gives 60, and a left-right mirror then gives 120. The two
    // mirror bits of the flags are replaced by the object's mirroring.
    if (m_angle != 0)
        deco.angle = NormalizeAngle360(deco.angle - m_angle);
    if (m_mirror & kMirrorLeftRight)
        deco.angle = NormalizeAngle360(180 - deco.angle);
    if (m_mirror & kMirrorTopBottom)
        deco.angle = NormalizeAngle360(360 - deco.angle);
    deco.flags = (deco.flags & ~(kGradientMirrorTopBottom | kGradientMirrorLeftRight)) |
                 ((m_mirror & kMirrorLeftRight) ? kGradientMirrorLeftRight : 0) |
                 ((m_mirror & kMirrorTopBottom) ? kGradientMirrorTopBottom : 0);
    const FILL_PARAM fill = GradientFillOf(deco);
    // The clip is narrowed to the glyph region between SaveDC and RestoreDC, so the earlier clip
    // returns afterwards.
    const int32_t saved = dc.SaveDC();
    dc.ExtSelectClipRgn(&region, RGN_AND);
    // The fill in document units: the glyph box moved back to the page.
    const DRect box = Box();
    CVxFDC fdc(dc);
    fdc.SetClipContext(frame.clip);
    fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
    // The gradient rectangle is the glyph box moved back to the page by the box's top-left corner,
    // with its middle passed along.
    const double l = box.left + area.left(), t = box.top + area.top();
    const double r = box.left + area.right(), btm = box.top + area.bottom();
    fdc.DrawRect(l, t, r, btm, 0, (l + r) / 2, (t + btm) / 2);
    dc.RestoreDC(saved);
}

void CVxTextParts::GetExtentCorners(Corners& out, double margin)
{
    // The extent is the box grown by the farthest shadow offsets, italic slants and half the
    // widest outline over all styles, then by the margin, and turned about the box centre. s is
    // the size of the style with the largest size number, taken in the first style's unit.
    const int32_t expanded = ExpandText();
    const TEXT_BUFFER& b = *m_buffer;
    const bool horizontal = m_direction == kHorizontal;
    int32_t largest = 0;
    int32_t largestIndex = 0;
    double slantLeft = 0, slantRight = 0, slantTop = 0, slantBottom = 0;
    double outline = 0;
    double shadowMinX = 0, shadowMaxX = 0, shadowMinY = 0, shadowMaxY = 0;
    for (int32_t i = 0; i < b.styleCount; ++i) {
        const TEXT_STYLE& s = b.styles[std::size_t(i)];
        if (s.size > largest) {
            largest = s.size;
            largestIndex = i;
        }
        if (s.styleBits & TEXT_STYLE::kItalic) {
            const double a = s.slantMode == 1 ? s.slantAngle : kStandardSlant;
            // Horizontal slants lean right for positive angles and left for negative; vertical
            // ones grow bottom and left for positive, top and right for negative.
            if (horizontal) {
                (a >= 0 ? slantRight : slantLeft) = std::max(a >= 0 ? slantRight : slantLeft, std::fabs(a));
            } else if (a >= 0) {
                slantBottom = std::max(slantBottom, a);
                slantLeft = std::max(slantLeft, a);
            } else {
                slantTop = std::max(slantTop, -a);
                slantRight = std::max(slantRight, -a);
            }
        }
        if (s.outlineOn)
            outline = std::max(outline, double(s.outlineWidth));
        if (s.shadowOn) {
            shadowMinX = std::min(shadowMinX, double(s.shadowX));
            shadowMaxX = std::max(shadowMaxX, double(s.shadowX));
            shadowMinY = std::min(shadowMinY, double(s.shadowY));
            shadowMaxY = std::max(shadowMaxY, double(s.shadowY));
        }
    }
    // A mirror swaps the slanted sides and turns the shadow range over: offsets -5 to 10 become
    // -10 to 5.
    if (m_mirror & kMirrorLeftRight) {
        std::swap(slantLeft, slantRight);
        std::tie(shadowMinX, shadowMaxX) = std::pair(-shadowMaxX, -shadowMinX);
    }
    if (m_mirror & kMirrorTopBottom) {
        std::swap(slantTop, slantBottom);
        std::tie(shadowMinY, shadowMaxY) = std::pair(-shadowMaxY, -shadowMinY);
    }
    TEXT_STYLE sized = b.styleCount > 0 ? b.styles[std::size_t(largestIndex)] : m_currentStyle;
    if (b.styleCount > 0)
        sized.sizeUnit = b.styles[0].sizeUnit;
    // With no styles s is 0, so only the outline and margin grow the box.
    const double s = b.styleCount > 0 ? GetSizeInUnits(sized) : 0.0;
    if (expanded)
        DiscardBuffer();
    const DRect box = Box();
    DRect e = box;
    DRect moved = box;
    moved.left += shadowMinX * s / 100;
    moved.right += shadowMaxX * s / 100;
    moved.top += shadowMinY * s / 100;
    moved.bottom += shadowMaxY * s / 100;
    e.left = std::min(e.left, moved.left);
    e.right = std::max(e.right, moved.right);
    e.top = std::min(e.top, moved.top);
    e.bottom = std::max(e.bottom, moved.bottom);
    // Example: s 100 and an italic at the standard 14 degrees add tan 14° × 100 ≈ 24.9 on the
    // slanted side.
    e.left -= std::tan(DegToRad(slantLeft)) * s;
    e.right += std::tan(DegToRad(slantRight)) * s;
    e.top -= std::tan(DegToRad(slantTop)) * s;
    e.bottom += std::tan(DegToRad(slantBottom)) * s;
    const double halfOutline = outline * m_unitsPerInch / 2540.0 / 2;
    e.left = std::min(e.left, box.left - halfOutline);
    e.top = std::min(e.top, box.top - halfOutline);
    e.right = std::max(e.right, box.right + halfOutline);
    e.bottom = std::max(e.bottom, box.bottom + halfOutline);
    e.Inflate(margin, margin);
    RectCorners(e.left, e.top, e.right, e.bottom, out);
    // The angle is reflected by each mirror, but the corners are turned only when the object's own
    // angle is not 0.
    double angle = m_angle;
    if (m_mirror & kMirrorLeftRight)
        angle = 180 - angle;
    if (m_mirror & kMirrorTopBottom)
        angle = 360 - angle;
    if (m_angle != 0) {
        const DPoint c = box.CenterPoint();
        RotatePoints(DegToRad(angle), c.x, c.y, out.data(), 4);
    }
}

void CVxTextParts::Invalidate(CVxEventDefine* event, int32_t) { InvalidateExtent(event); }

void CVxTextParts::DrawOutline(GdiDC& dc, const DPoint*)
{
    Corners c;
    GetBoundCorners(c, 0);
    DrawQuad(dc, c);
    // The chevron's tip sits on the edge between corners 0 and 1; with exactly one mirror it moves
    // to the edge between corners 2 and 3, while two mirrors leave it as with none.
    const bool oneMirror = ((m_mirror & kMirrorLeftRight) != 0) != ((m_mirror & kMirrorTopBottom) != 0);
    if (oneMirror) {
        const DPoint chevron[3] = {c[1], {(c[2].x + c[3].x) / 2, (c[2].y + c[3].y) / 2}, c[0]};
        DrawPolyline(dc, chevron, 3);
    } else {
        const DPoint chevron[3] = {c[3], {(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2}, c[2]};
        DrawPolyline(dc, chevron, 3);
    }
}
