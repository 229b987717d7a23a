/*
 * Lays text out inside an envelope of two cubic curves, a top and a bottom, taken from a table of
 * shapes, and draws it by warping each glyph outline into the patch between them. SetAttr sizes a
 * table row to the text's writing extent, and UpdateAttr and ScaleBy reshape the curves in place;
 * each ends in RecalcExtent, which derives the box, offset and overall size. Drawing reads glyph
 * outlines, maps each character's span along and band across the curves to a patch, and warps its
 * contours. It then shifts them to the draw origin and hands them to the painter. Serialize stores
 * the state raw and loads it into a copy first.
 */
#include "arttext/Henkei.h"

#include "arttext/ArtDraw.h"
#include "arttext/ArtGlyphSource.h"
#include "arttext/Text3D.h"
#include "framework/outline/Bezier.h"
#include "framework/outline/TTBezier.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>

KADRI_IMPLEMENT_CLASS(CHenkei, Serializable, 0, false)

const EnvelopeRow kEnvelopeRows[kArtEnvelopeRows] = {
    {150, 100, {{0,0}, {25,0}, {75,0}, {100,0}}, {{-25,100}, {0,100}, {100,100}, {125,100}}}, // 0
    {100, 100, {{0,0}, {0,-67}, {100,-67}, {100,0}}, {{0,0}, {0,67}, {100,67}, {100,0}}}, // 1
    {100, 125, {{0,0}, {33,33}, {67,33}, {100,0}}, {{0,100}, {33,133}, {67,133}, {100,100}}}, // 2
    {125, 100, {{0,0}, {33,33}, {33,67}, {0,100}}, {{100,0}, {133,33}, {133,67}, {100,100}}}, // 3
    {100, 125, {{0,0}, {33,-33}, {67,-33}, {100,0}}, {{15,100}, {35,67}, {65,67}, {85,100}}}, // 4
    {125, 100, {{0,15}, {33,35}, {33,65}, {0,85}}, {{100,0}, {133,33}, {133,67}, {100,100}}}, // 5
    {100, 120, {{0,0}, {33,-33}, {67,33}, {100,0}}, {{0,100}, {33,67}, {67,133}, {100,100}}}, // 6
    {120, 100, {{0,0}, {33,33}, {-33,67}, {0,100}}, {{100,0}, {133,33}, {67,67}, {100,100}}}, // 7
    {100, 150, {{0,0}, {33,-33}, {67,-33}, {100,0}}, {{0,100}, {33,133}, {67,133}, {100,100}}}, // 8
    {100, 100, {{0,0}, {33,33}, {67,33}, {100,0}}, {{0,100}, {33,67}, {67,67}, {100,100}}}, // 9
    {100, 100, {{0,0}, {33,11}, {67,22}, {100,33}}, {{0,100}, {33,89}, {67,78}, {100,67}}}, // 10
    {100, 100, {{0,33}, {33,22}, {67,11}, {100,0}}, {{0,67}, {33,78}, {67,89}, {100,100}}}, // 11
    {100, 125, {{0,0}, {33,-33}, {67,-33}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}, // 12
    {100, 125, {{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {33,133}, {67,133}, {100,100}}}, // 13
    {100, 100, {{0,0}, {33,33}, {67,33}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}, // 14
    {100, 100, {{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {33,67}, {67,67}, {100,100}}}, // 15
    {100, 100, {{0,0}, {33,17}, {67,33}, {100,50}}, {{0,100}, {33,100}, {67,100}, {100,100}}}, // 16
    {100, 100, {{0,50}, {33,33}, {67,17}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}, // 17
    {100, 100, {{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {33,83}, {67,67}, {100,50}}}, // 18
    {100, 100, {{0,0}, {33,0}, {67,0}, {100,0}}, {{0,50}, {33,67}, {67,83}, {100,100}}}, // 19
    {100, 100, {{0,0}, {33,0}, {67,0}, {100,0}}, {{33,100}, {42,100}, {58,100}, {67,100}}}, // 20
    {100, 125, {{0,0}, {33,-33}, {67,-33}, {100,0}}, {{0,100}, {33,67}, {67,67}, {100,100}}}, // 21
    {100, 100, {{15,0}, {37,47}, {63,47}, {85,0}}, {{0,47}, {22,118}, {78,118}, {100,47}}}, // 22
    {100, 150, {{0,0}, {33,-17}, {67,-33}, {100,-50}}, {{0,100}, {33,83}, {67,67}, {100,50}}}, // 23
    {100, 150, {{0,0}, {33,17}, {67,33}, {100,50}}, {{0,100}, {33,117}, {67,133}, {100,150}}}, // 24
    {100, 125, {{0,0}, {33,-8}, {67,-17}, {100,-25}}, {{0,100}, {33,75}, {67,50}, {100,25}}}, // 25
    {100, 125, {{0,0}, {33,8}, {67,17}, {100,25}}, {{0,50}, {33,75}, {67,100}, {100,125}}}, // 26
    {100, 125, {{0,50}, {33,25}, {67,0}, {100,-25}}, {{0,100}, {33,92}, {67,83}, {100,75}}}, // 27
    {100, 125, {{0,0}, {33,25}, {67,50}, {100,75}}, {{0,100}, {33,108}, {67,117}, {100,125}}}, // 28
    {100, 100, {{0,35}, {33,53}, {67,43}, {100,0}}, {{0,85}, {33,105}, {67,105}, {100,85}}}, // 29
    {100, 100, {{0,0}, {33,43}, {67,53}, {100,15}}, {{0,85}, {33,105}, {67,105}, {100,85}}}, // 30
};

namespace {

// Serialize writes each curve as raw bytes, so the stored size depends on four points of two
// doubles each taking exactly 64 bytes.
static_assert(sizeof(CubicCurve) == 64);

// f = 0 gives a and f = 1 gives b; values outside that range extend past them.
DPoint Lerp(const DPoint& a, const DPoint& b, double f) { return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}; }

// Blends two cubics point by point. A cubic is linear in its control points, so the result traces
// the same blend of both curves at every parameter.
CubicCurve LerpCurves(const CubicCurve& a, const CubicCurve& b, double f)
{
    CubicCurve out;
    for (int i = 0; i < 4; ++i)
        out[i] = Lerp(a[i], b[i], f);
    return out;
}

void Coordinates(const CubicCurve& curve, double* xs, double* ys)
{
    for (int i = 0; i < 4; ++i) {
        xs[i] = curve[i].x;
        ys[i] = curve[i].y;
    }
}

// Evaluates the curve at t, with t = 0 at the first control point and t = 1 at the last.
DPoint CurvePoint(const CubicCurve& curve, double t)
{
    double xs[4], ys[4];
    Coordinates(curve, xs, ys);
    return {BezierValue(xs, t), BezierValue(ys, t)};
}

// The part [a, b] of a cubic as a cubic of its own.
CubicCurve Restrict(const CubicCurve& curve, double a, double b)
{
    double xs[4], ys[4];
    Coordinates(curve, xs, ys);
    // The inner control points come from the end derivatives scaled by a third of the interval,
    // because the restricted cubic's derivative is the original's times (b − a). This reproduces
    // the piece exactly; for example, a = 0.25 and b = 0.75 give third = 1/6.
    const double third = (b - a) / 3.0;
    const DPoint start{BezierValue(xs, a), BezierValue(ys, a)};
    const DPoint end{BezierValue(xs, b), BezierValue(ys, b)};
    return {start,
            DPoint{start.x + third * BezierDerivative(xs, a), start.y + third * BezierDerivative(ys, a)},
            DPoint{end.x - third * BezierDerivative(xs, b), end.y - third * BezierDerivative(ys, b)}, end};
}

// A shape past the table's end falls back to the last row, so any block indexes inside the table.
// Loading fails on such shapes.
const EnvelopeRow& RowOf(const ARTTEXT_ATTR& attr) { return kEnvelopeRows[std::min<int32_t>(attr.shape, kArtEnvelopeRows - 1)]; }

} // namespace

// Copies the layout state but not the block. The extrusion values follow only when the other
// engine's text is extruded; otherwise this engine keeps its own.
bool CHenkei::CopyFrom(const CHenkei& other)
{
    m_scale = other.m_scale;
    m_drawOrigin = other.m_drawOrigin;
    m_envelopeSize = other.m_envelopeSize;
    m_envelopeOffset = other.m_envelopeOffset;
    m_overallSize = other.m_overallSize;
    m_mirror = other.m_mirror;
    m_rotation = other.m_rotation;
    m_top = other.m_top;
    m_bottom = other.m_bottom;
    if (other.m_attr.threeD != 0) {
        m_extrudedSize = other.m_extrudedSize;
        m_extrusionOffset = other.m_extrusionOffset;
    }
    return true;
}

void CHenkei::SetAttr(const ARTTEXT_ATTR& attr, double scale)
{
    m_scale = scale;
    m_attr = attr;
    // The text runs along the curves (horizontal text, or vertical text
    // kept upright) or down from the top curve to the bottom one (the other
    // two): the envelope is as long as the text that way and as wide as a
    // line across.
    const DPoint extent = CArtShared(scale).WritingExtent(attr);
    const double length = IsHorizontal() ? extent.x : extent.y;
    const double across = IsHorizontal() ? extent.y : extent.x;
    // Example: horizontal text that is not upright runs along the curves, so the envelope is
    // extent.x long and extent.y across.
    const bool alongCurves = IsUpright() != IsHorizontal();
    // Passing 100 for both percentages maps the row's coordinates so that 100 lands on the text's
    // length and width.
    FitEnvelopeToRow(100.0, 100.0, alongCurves ? length : across, alongCurves ? across : length);
    RecalcExtent();
}

// A new shape keeps the envelope's current size: the new row is scaled so its own width and height
// percentages land on the current box. An unchanged shape only recomputes the extent.
void CHenkei::UpdateAttr(const ARTTEXT_ATTR& attr)
{
    const uint16_t oldRow = m_attr.shape;
    m_attr = attr;
    if (attr.shape != oldRow) {
        const EnvelopeRow& row = RowOf(m_attr);
        FitEnvelopeToRow(row.widthPercent, row.heightPercent, m_envelopeSize.x, m_envelopeSize.y);
    }
    RecalcExtent();
}

// Scales the curve points about the envelope's own origin. RecalcExtent then moves the offset so
// that the box again starts at zero.
void CHenkei::ScaleBy(double sx, double sy)
{
    for (CubicCurve* curve : {&m_top, &m_bottom})
        for (DPoint& p : *curve) {
            p.x *= sx;
            p.y *= sy;
        }
    RecalcExtent();
}

// Each row coordinate is scaled so that widthPercent maps to w and heightPercent maps to h.
// Example: w 200 with widthPercent 100 places a row x of 25 at 50.
void CHenkei::FitEnvelopeToRow(double widthPercent, double heightPercent, double w, double h)
{
    const EnvelopeRow& row = RowOf(m_attr);
    for (int i = 0; i < 4; ++i) {
        m_top[i] = {row.top[i][0] * w / widthPercent, row.top[i][1] * h / heightPercent};
        m_bottom[i] = {row.bottom[i][0] * w / widthPercent, row.bottom[i][1] * h / heightPercent};
    }
}

// The box spans both curves on each axis, and the offset shifts it so its top-left sits at zero.
// Example: curves spanning x from −25 to 125 give offset 25 and width 150.
void CHenkei::RecalcExtent()
{
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool first = true;
    for (const CubicCurve* curve : {&m_top, &m_bottom}) {
        double xs[4], ys[4], rangeX[2], rangeY[2];
        Coordinates(*curve, xs, ys);
        BezierRange1D(xs, rangeX);
        BezierRange1D(ys, rangeY);
        minX = first ? rangeX[0] : std::min(minX, rangeX[0]);
        maxX = first ? rangeX[1] : std::max(maxX, rangeX[1]);
        minY = first ? rangeY[0] : std::min(minY, rangeY[0]);
        maxY = first ? rangeY[1] : std::max(maxY, rangeY[1]);
        first = false;
    }
    m_envelopeOffset = {-minX, -minY};
    m_envelopeSize = {maxX - minX, maxY - minY};
    m_extrudedSize = m_envelopeSize;
    if (m_attr.threeD != 0) {
        // The envelope's box extruded.
        Polygons box{{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}, {4}};
        m_extrusionOffset = CText3D::Measure(m_attr, minX, minY, m_extrudedSize, std::move(box));
    }
    // The overall size is the extruded one, which equals the envelope size when the text is flat.
    m_overallSize = m_extrudedSize;
}

// Gives a character's span along the writing direction as parameters on the curves. Horizontal
// text divides the pen position and the black box's right edge by the block's extent width (at
// least 1); vertical text uses the glyph's top and black box height against the writing extent's
// height. Example: pos 50, origin x 2, black box 20 and extent 200 give 0.25 to 0.36.
ParamRange CHenkei::GetCharSpan(double pos, const GLYPHMETRICS& glyph, const TEXTMETRICA& font) const
{
    if (IsHorizontal()) {
        const double w = std::max(1, m_attr.extentCx);
        return {pos / w, (pos + glyph.gmptGlyphOrigin.x + glyph.gmBlackBoxX) / w};
    }
    const double h = std::max(1.0, CArtShared(m_scale).WritingExtent(m_attr).y);
    const double top = pos + font.tmAscent - glyph.gmptGlyphOrigin.y;
    return {top / h, (top + glyph.gmBlackBoxY) / h};
}

// Horizontal text takes the band from the glyph's top, measured down from the ascent, to the
// bottom of its black box, over the line height.
ParamRange CHenkei::GetCharBand(int32_t i, const GLYPHMETRICS& glyph, const TEXTMETRICA& font) const
{
    if (IsHorizontal()) {
        const double height = std::max<LONG>(1, font.tmHeight);
        const double top = font.tmAscent - glyph.gmptGlyphOrigin.y;
        return {top / height, (top + glyph.gmBlackBoxY) / height};
    }
    // Vertical text gets a centred band whose width is the character's advance out of the column
    // width. Example: width 100 and advance 60 give u0 = 0.2, so the band runs from 0.2 to 0.8. An
    // index outside the table uses advance 0, giving 0.5 to 0.5.
    const double w = std::max(1.0, CArtShared(m_scale).WritingExtent(m_attr).x);
    const double advance = i >= 0 && i < kArtTextMaxChars ? m_attr.advances[i] : 0.0;
    const double u0 = std::max(0.0, (w - advance) / (2.0 * w));
    return {u0, 1.0 - u0};
}

// When the text runs along the curves, the span cuts both curves and the band blends between the
// cut pieces. Otherwise each span end is a blend of the whole curves, and the band cuts that
// blend. WarpContour blends between the two curves returned.
CharPatch CHenkei::GetCharPatch(const ParamRange& span, const ParamRange& band) const
{
    if (IsUpright() != IsHorizontal()) {
        const CubicCurve top = Restrict(m_top, span.from, span.to);
        const CubicCurve bottom = Restrict(m_bottom, span.from, span.to);
        return {LerpCurves(top, bottom, band.from), LerpCurves(top, bottom, band.to)};
    }
    return {Restrict(LerpCurves(m_top, m_bottom, span.from), band.from, band.to),
            Restrict(LerpCurves(m_top, m_bottom, span.to), band.from, band.to)};
}

std::vector<DPoint> CHenkei::WarpContour(const std::vector<DPoint>& contour, const CharPatch& patch,
                                         const DPoint& boxMin, const DPoint& boxMax) const
{
    // Each point becomes u across the glyph box and v down from its top, since font y grows
    // upward. One picks the parameter on both patch curves and the other blends between them; a
    // box of zero width or height maps that coordinate to 0.
    const double width = boxMax.x - boxMin.x;
    const double height = boxMax.y - boxMin.y;
    std::vector<DPoint> out;
    out.reserve(contour.size());
    for (const DPoint& q : contour) {
        const double u = width != 0.0 ? (q.x - boxMin.x) / width : 0.0;
        const double v = height != 0.0 ? 1.0 - (q.y - boxMin.y) / height : 0.0;
        // Upright turns the glyph a quarter counter-clockwise: its top along
        // the curve, its left side on the far one.
        const double param = IsUpright() ? v : u;
        const double blend = IsUpright() ? 1.0 - u : v;
        // Example, not upright: the box's top-left gives u 0 and v 0, so the point lands on the
        // first point of patch.a.
        out.push_back(Lerp(CurvePoint(patch.a, param), CurvePoint(patch.b, param), blend));
    }
    return out;
}

// Walks the text by character index i and byte position k, stopping at the character count or the
// end of the text. Characters whose outline loads add their warped contours. contoursPerChar gets
// one count per character, 0 when there is no outline, which Draw uses to group the contours.
std::vector<std::vector<DPoint>> CHenkei::WarpedOutlines(const ArtGlyphSource& source,
                                                         std::vector<int32_t>* contoursPerChar) const
{
    if (contoursPerChar)
        contoursPerChar->clear();
    std::vector<std::vector<DPoint>> contours;
    const std::string_view text = ArtText(m_attr);
    const int32_t count = ArtCharCount(m_attr);
    double advances[kArtTextMaxChars], heights[kArtTextMaxChars];
    CArtShared(m_scale).GetCharSizes(advances, heights, m_attr);
    const TEXTMETRICA font = source.TextMetrics();
    double pos = 0.0;
    int32_t k = 0;
    for (int32_t i = 0; i < count && std::size_t(k) < text.size(); ++i, ++k) {
        const uint32_t code = CArtShared::GetChar(text.data(), text.size(), k);
        CharOutline outline;
        GLYPHMETRICS metrics;
        const std::size_t before = contours.size();
        if (ReadCharOutline(source, code, outline, metrics)) {
            const CharPatch patch = GetCharPatch(GetCharSpan(pos, metrics, font), GetCharBand(i, metrics, font));
            for (const std::vector<DPoint>& contour : outline.contours)
                contours.push_back(WarpContour(contour, patch, outline.boxMin, outline.boxMax));
        }
        if (contoursPerChar)
            contoursPerChar->push_back(int32_t(contours.size() - before));
        // The pen moves by the advance for horizontal text and by the height for vertical text,
        // whether or not the glyph had an outline.
        pos += IsHorizontal() ? advances[i] : heights[i];
    }
    return contours;
}

// The draw origin is the box's top-left plus the envelope offset, which puts the curves' top-left
// corner on the box.
bool CHenkei::Draw(GdiDC& dc, const ArtGlyphSource& source, double x, double y, double rotation, WORD mirror,
                   const DPoint& centre, intptr_t clipContext)
{
    m_rotation = rotation;
    m_mirror = mirror;
    m_drawOrigin = {x + m_envelopeOffset.x, y + m_envelopeOffset.y};
    std::vector<int32_t> perChar;
    std::vector<std::vector<DPoint>> contours = WarpedOutlines(source, &perChar);
    TextChains chains;
    std::size_t next = 0;
    // Contours are consumed in order, each character taking as many as its count.
    for (int32_t count : perChar) {
        CharChains& character = chains.emplace_back();
        for (int32_t c = 0; c < count; ++c, ++next) {
            for (DPoint& p : contours[next])
                p = {p.x + m_drawOrigin.x, p.y + m_drawOrigin.y};
            character.push_back(std::move(contours[next]));
        }
    }
    const ArtPlacement placement{centre, rotation, mirror, clipContext};
    ArtTextPainter painter(dc, m_attr, m_scale);
    const DRect box{x, y, x + m_envelopeSize.x, y + m_envelopeSize.y};
    // The 3D path gets the chains before placement, together with the box and the extrusion
    // values. Returns true when it drew, or for flat text after the 2D path; extruded text that
    // falls back to 2D returns false.
    if (m_attr.threeD != 0 && painter.Draw3D(chains, box, m_extrudedSize, m_extrusionOffset, placement))
        return true;
    // The text box is taken from the chains before PlaceChains applies the turn and mirror.
    const DRect textBox = ChainsBox(chains);
    PlaceChains(chains, placement);
    painter.Draw2D(chains, textBox, placement);
    return m_attr.threeD == 0;
}

// Returns false when the source has no glyph data or the conversion yields no contours. Otherwise
// it fills one point list per contour, walking the converted buffer from each contour to the next.
bool ReadCharOutline(const ArtGlyphSource& source, uint32_t code, CharOutline& outline, GLYPHMETRICS& metrics)
{
    const std::vector<uint8_t> native = source.Glyph(code, metrics);
    if (native.empty())
        return false;
    CTTBezier bezier;
    const int32_t count = bezier.ConvertNative(native);
    if (count <= 0)
        return false;
    const uint8_t* contour = bezier.Outline().data();
    outline.contours.clear();
    for (int32_t c = 0; c < count; ++c) {
        const uint32_t n = ContourPointCount(contour);
        std::vector<DPoint>& points = outline.contours.emplace_back(n);
        for (uint32_t i = 0; i < n; ++i)
            points[i] = ContourPoint(contour, i);
        contour = NextContour(contour);
    }
    // The box of the control points widened to the black box.
    const double left = metrics.gmptGlyphOrigin.x;
    const double top = metrics.gmptGlyphOrigin.y;
    outline.boxMin = {std::min(bezier.BoxMin().x, left), std::min(bezier.BoxMin().y, top - metrics.gmBlackBoxY)};
    outline.boxMax = {std::max(bezier.BoxMax().x, left + metrics.gmBlackBoxX), std::max(bezier.BoxMax().y, top)};
    // A flat box gets one unit of size so that the box never has zero width or height.
    if (outline.boxMax.x == outline.boxMin.x)
        outline.boxMax.x += 1.0;
    if (outline.boxMax.y == outline.boxMin.y)
        outline.boxMax.y += 1.0;
    return true;
}

void CHenkei::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_scale;
        for (const DPoint* p : {&m_drawOrigin, &m_envelopeSize, &m_envelopeOffset, &m_overallSize})
            StoreDPoint(ar, *p);
        // The mirror is stored in 16 bits and the block is written as raw bytes.
        ar << uint16_t(m_mirror) << m_rotation;
        ar.WriteBytes(&m_attr, sizeof m_attr);
        ar.WriteBytes(m_top.data(), sizeof m_top);
        ar.WriteBytes(m_bottom.data(), sizeof m_bottom);
        // Extrusion values are stored only for extruded text, and loading reads them under the
        // same condition, taken from the loaded block.
        if (m_attr.threeD != 0) {
            StoreDPoint(ar, m_extrudedSize);
            StoreDPoint(ar, m_extrusionOffset);
        }
        return;
    }
    // Read into a copy: a damaged engine leaves this one as it was.
    CHenkei read;
    ar >> read.m_scale;
    for (DPoint* p : {&read.m_drawOrigin, &read.m_envelopeSize, &read.m_envelopeOffset, &read.m_overallSize})
        LoadDPoint(ar, *p);
    uint16_t mirror = 0;
    ar >> mirror >> read.m_rotation;
    read.m_mirror = mirror;
    LoadAttr(ar, read.m_attr);
    // A shape outside the table fails the archive before the curves are read.
    if (read.m_attr.shape >= kArtEnvelopeRows)
        ar.Fail(ArchiveException::badIndex);
    ar.ReadBytes(read.m_top.data(), sizeof read.m_top);
    ar.ReadBytes(read.m_bottom.data(), sizeof read.m_bottom);
    if (read.m_attr.threeD != 0) {
        LoadDPoint(ar, read.m_extrudedSize);
        LoadDPoint(ar, read.m_extrusionOffset);
    }
    *this = read;
}
