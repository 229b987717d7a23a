/*
 * Draws lines, polylines and Bézier chains on a GdiDC in logical coordinates, saving and restoring
 * the context's pen and background mode around each stroke. StrokePoints is the common path. A
 * thin or solid line goes to GDI in one Polyline or Polygon call. A wide dashed line is cut here
 * by DashSegment into pieces that follow DashPatternTable, and the dash phase kept in m_dash
 * carries across segments so dashes continue round corners. Bézier chains are flattened to
 * polylines by FlattenBezier, which retries with coarser steps when its buffer fills.
 */
#include "framework/dc/FDC.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

// In each row, entry 0 is the number of elements and entries 1 onward are their lengths; odd
// elements are drawn and even ones skipped. StrokePoints picks the row from the style clamped to
// 1–5, minus 1, so {2, 1, 1} means one unit on and one unit off.
const int32_t DashPatternTable[5][7] = {
    {1, 3, 0, 0, 0, 0, 0},
    {2, 1, 1, 0, 0, 0, 0},
    {2, 3, 1, 0, 0, 0, 0},
    {4, 3, 1, 1, 1, 0, 0},
    {6, 3, 1, 1, 1, 1, 1},
};

namespace {
constexpr int32_t kBezierCapacity = 8192;
constexpr int32_t kFineStepPixels = 6;
constexpr int32_t kCoarseStepPixels = 12;
// A segment walk stops after this many dash elements: only absurd
// coordinates need more, and they must not hang the drawing.
constexpr int64_t kMaxDashElements = 4'000'000;

int32_t GdiPenStyle(int32_t style)
{
    switch (style) {
    case lineSolid: return PS_SOLID;
    case lineDot: return PS_DOT;
    case lineDash: return PS_DASH;
    case lineDashDot: return PS_DASHDOT;
    case lineDashDotDot: return PS_DASHDOTDOT;
    // Any unknown style maps to a pen that draws nothing.
    default: return PS_NULL;
    }
}

std::vector<POINT> RoundPoints(const DPoint* points, int32_t count)
{
    // A negative count gives an empty vector.
    std::vector<POINT> out(std::max(count, 0));
    for (int32_t i = 0; i < count; ++i)
        out[i] = RoundToPoint(points[i].x, points[i].y);
    return out;
}
} // namespace

POINT RoundToPoint(double x, double y) { return {RoundHalfAway(x), RoundHalfAway(y)}; }

BOOL IntersectLines(POINT a, POINT b, POINT c, POINT d, POINT* out)
{
    const bool secondVertical = c.x == d.x;
    // Differences in doubles: points of far-off shapes saturate at the ends
    // of the integer range.
    const double m2 = secondVertical ? 0.0 : (double(c.y) - d.y) / (double(c.x) - d.x);
    const double k2 = c.y - m2 * c.x;
    if (a.x != b.x) {
        const double m1 = (double(a.y) - b.y) / (double(a.x) - b.x);
        const double k1 = a.y - m1 * a.x;
        if (!secondVertical) {
            // Equal slopes (parallel or identical lines) have no single crossing point.
            if (m1 == m2)
                return 0;
            // For example, a = (0,0), b = (2,2) gives m1 = 1, k1 = 0, and c = (0,2), d = (2,0)
            // gives m2 = -1, k2 = 2, so x = 2 / 2 = 1 and y = 1.
            const double x = (k2 - k1) / (m1 - m2);
            *out = {RoundHalfAway(x), RoundHalfAway(k1 + m1 * x)};
        } else {
            *out = {c.x, RoundHalfAway(k1 + m1 * c.x)};
        }
        return 1;
    }
    // Two vertical lines never give a single point.
    if (secondVertical)
        return 0;
    *out = {a.x, RoundHalfAway(k2 + m2 * a.x)};
    return 1;
}

namespace {
// One pass over all segments; the number of points, or minus the number of
// segments completed when the buffer ran full.
int32_t FlattenBezierSegments(const DPoint* chain, int32_t segments, DPoint* out, int32_t capacity, int32_t step)
{
    // The step has a floor of 6 logical units.
    step = std::max(step, 6);
    int32_t n = 0;
    if (capacity < 1)
        return 0;
    // The chain's first point is written once; each segment adds its inner points and its end, so
    // shared ends are not repeated.
    out[n++] = chain[0];
    for (int32_t s = 0; s < segments; ++s) {
        const DPoint& p0 = chain[3 * s];
        const DPoint& p1 = chain[3 * s + 1];
        const DPoint& p2 = chain[3 * s + 2];
        const DPoint& p3 = chain[3 * s + 3];
        // A segment whose control points sit on its ends is a straight line and adds only its end
        // point.
        if (p1 == p0 && p2 == p3) {
            if (n >= capacity)
                return -s;
            out[n++] = p3;
            continue;
        }
        // This is the curve's point at t = 0.5, truncated.
        const double mx = TruncToInt((p0.x + 3 * (p1.x + p2.x) + p3.x) / 8);
        const double my = TruncToInt((p0.y + 3 * (p1.y + p2.y) + p3.y) / 8);
        // Manhattan distances from each end to the midpoint estimate the length. For p0 = (0,0),
        // p1 = (40,0), p2 = (80,0), p3 = (120,0) the midpoint is (60,0), so c = 120, and 120 / 6 =
        // 20 subdivisions.
        int32_t c = TruncToInt(std::fabs(mx - p0.x) + std::fabs(my - p0.y) + std::fabs(mx - p3.x) +
                               std::fabs(my - p3.y));
        if (c >= 3)
            c /= step;
        c = std::clamp(c, 2, 2048);
        // Power form of the cubic.
        const double ax = 3 * (p1.x - p0.x), ay = 3 * (p1.y - p0.y);
        const double bx = 3 * (p0.x - 2 * p1.x + p2.x), by = 3 * (p0.y - 2 * p1.y + p2.y);
        const double cx = p3.x - p0.x + 3 * (p1.x - p2.x), cy = p3.y - p0.y + 3 * (p1.y - p2.y);
        // The cubic is evaluated at t = k / c, giving c - 1 inner points.
        for (int32_t k = 1; k < c; ++k) {
            const double t = double(k) / c;
            // On a full buffer the negative count of finished segments is returned, which is zero
            // or less, so the caller retries.
            if (n >= capacity)
                return -s;
            out[n++] = {p0.x + ax * t + bx * t * t + cx * t * t * t + 0.5, p0.y + ay * t + by * t * t + cy * t * t * t + 0.5};
        }
        if (n >= capacity)
            return -s;
        out[n++] = p3;
    }
    return n;
}
} // namespace

int32_t FlattenBezier(const DPoint* chain, int32_t count, DPoint* out, int32_t capacity, int32_t step)
{
    // 4 points make 1 segment and 7 make 2; any points past the last full segment are ignored.
    const int32_t segments = (count - 1) / 3;
    if (segments <= 0)
        return 0;
    do {
        const int32_t result = FlattenBezierSegments(chain, segments, out, capacity, step);
        if (result > 0)
            return result;
        // Each retry doubles the step: 6, 12, 24 and so on up to 1536. After that the loop ends
        // and returns 0.
        step = std::max(step, 6) * 2;
    } while (step <= 2048);
    return 0;
}

CFDC::CFDC(GdiDC& dc) : m_dc(dc) {}

int32_t CFDC::NormalizeState()
{
    if (penStyle < lineNone || penStyle > lineDashDotDot)
        penStyle = lineSolid;
    if (fillMode < fillNone || fillMode > fillPicture)
        fillMode = fillSolid;
    if (fillMode == fillGradient) {
        // An out-of-range stop count falls back to 2 stops.
        if (stopCount < 2 || stopCount > kMaxGradientStops)
            stopCount = 2;
        for (int32_t i = 0; i < stopCount; ++i)
            stopPositions[i] = std::clamp(stopPositions[i], 0, 100);
        // This selection sort moves the smallest remaining position into slot i - 1 and swaps
        // colours along with positions, so each stop keeps its colour.
        for (int32_t i = 1; i < stopCount; ++i)
            for (int32_t j = i; j < stopCount; ++j)
                if (stopPositions[j] < stopPositions[i - 1]) {
                    std::swap(stopPositions[j], stopPositions[i - 1]);
                    std::swap(stopColors[j], stopColors[i - 1]);
                }
    }
    return 0;
}

// The previous clip mode is returned so the caller can restore it.
intptr_t CFDC::SetClipContext(intptr_t clipMode) { return std::exchange(m_clipMode, clipMode); }

int32_t CFDC::LogicalToDeviceX(int32_t units) const
{
    SIZE size{units, units};
    // Both axes get the same value, but only the x extent is used.
    m_dc.LPtoDP(size);
    return size.cx;
}

int32_t CFDC::DeviceToLogicalStep(int32_t pixels) const
{
    SIZE size{pixels, pixels};
    // The result converts a pixel step into logical units, so Bézier flattening follows screen
    // resolution.
    m_dc.DPtoLP(size);
    return size.cx;
}

int32_t CFDC::StrokePoints(const DPoint* points, int32_t count, BOOL closed)
{
    // Returning 0 when nothing is drawn lets the line functions skip arrow heads.
    if (penStyle == lineNone || penColor == kNoColor)
        return 0;
    // The dash state is reset for each stroke, with its pattern row taken from the clamped style.
    m_dash = DashState{1, std::clamp(penStyle, 1, 5) - 1, 0, 0.0};
    const int32_t width = TruncToInt(penWidth);
    const GdiPen oldPen = m_dc.GetPen();
    const int32_t oldBkMode = m_dc.SetBkMode(TRANSPARENT);
    // A pen is wide when its width maps to more than one device pixel.
    const bool wide = LogicalToDeviceX(width) > 1;
    if (wide && penStyle != lineSolid) {
        // Dashes of a wide line are laid out along the points here.
        m_dc.SelectPen(GdiPen::Create(PS_SOLID, width, penColor));
        for (int32_t i = 0; i + 1 < count; ++i)
            DashSegment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        // A closing segment is added only when the last point differs from the first.
        if (closed && count > 0 && !(points[count - 1] == points[0]))
            DashSegment(points[count - 1].x, points[count - 1].y, points[0].x, points[0].y);
    } else {
        // One stroke: a solid wide pen's round joins cover what the round
        // ends of separate segments would.
        m_dc.SelectPen(wide ? GdiPen::Create(PS_SOLID, width, penColor)
                            : GdiPen::Create(GdiPenStyle(penStyle), 0, penColor));
        const std::vector<POINT> rounded = RoundPoints(points, count);
        if (closed) {
            // The null brush makes Polygon draw only the outline.
            const GdiBrush oldBrush = m_dc.SelectBrush(StockBrush(NULL_BRUSH));
            m_dc.Polygon(rounded.data(), count);
            m_dc.SelectBrush(oldBrush);
        } else {
            m_dc.Polyline(rounded.data(), count);
        }
    }
    m_dc.SetBkMode(oldBkMode);
    m_dc.SelectPen(oldPen);
    return 1;
}

void CFDC::NextDashElement()
{
    const int32_t* row = DashPatternTable[m_dash.row];
    ++m_dash.index;
    // After the row's last element the index wraps back to 1, and odd indexes are on.
    if (m_dash.index > row[0] || m_dash.index < 1)
        m_dash.index = 1;
    m_dash.on = m_dash.index % 2 == 1 ? 1 : 0;
    const double length = row[m_dash.index];
    if (penWidth > 1.0)
        m_dash.remaining = m_dash.on ? length * penWidth - penWidth : length * penWidth + penWidth;
    else
        m_dash.remaining = length;
    // A non-finite pen width falls back to the raw pattern length.
    if (!std::isfinite(m_dash.remaining))
        m_dash.remaining = length;
}

void CFDC::DashSegment(double x0, double y0, double x1, double y1)
{
    if (penStyle == lineNone || penColor == kNoColor)
        return;
    const POINT start = RoundToPoint(x0, y0);
    if (penStyle == lineSolid) {
        const POINT end = RoundToPoint(x1, y1);
        m_dc.MoveTo(start.x, start.y);
        m_dc.LineTo(end.x, end.y);
        return;
    }
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    // Horizontal and vertical segments move only along one axis, which keeps the fixed coordinate
    // exact.
    const bool horizontal = y0 == y1;
    const bool vertical = !horizontal && x0 == x1;
    const double length = horizontal ? std::fabs(dx) : vertical ? std::fabs(dy) : std::sqrt(dx * dx + dy * dy);
    double x = x0;
    double y = y0;
    double travelled = 0.0;
    for (int64_t guard = 0; guard < kMaxDashElements; ++guard) {
        // A new element is fetched only when the current one is used up; leftover length from the
        // previous segment carries over.
        if (m_dash.remaining == 0.0)
            NextDashElement();
        const POINT from = horizontal ? RoundToPoint(x, y0) : vertical ? RoundToPoint(x0, y) : RoundToPoint(x, y);
        bool reachedEnd = false;
        if (horizontal || vertical) {
            const double left = length - travelled;
            // The step is the smaller of what remains of the element and what remains of the
            // segment.
            const double step = std::min(m_dash.remaining, left);
            travelled += step;
            m_dash.remaining -= step;
            reachedEnd = travelled >= length;
            if (horizontal)
                x = reachedEnd ? x1 : x0 + (dx < 0 ? -travelled : travelled);
            else
                y = reachedEnd ? y1 : y0 + (dy < 0 ? -travelled : travelled);
        } else {
            // A diagonal segment advances by the whole element; any overshoot past the end becomes
            // the remaining length for the next segment.
            travelled += m_dash.remaining;
            if (travelled < length) {
                x = x0 + travelled / length * dx;
                y = y0 + travelled / length * dy;
                m_dash.remaining = 0.0;
            } else {
                x = x1;
                y = y1;
                m_dash.remaining = travelled - length;
                reachedEnd = true;
            }
        }
        // Only on elements are drawn; off elements only move the position forward.
        if (m_dash.on) {
            const POINT to = horizontal ? RoundToPoint(x, y0) : vertical ? RoundToPoint(x0, y) : RoundToPoint(x, y);
            m_dc.MoveTo(from.x, from.y);
            m_dc.LineTo(to.x, to.y);
        }
        if (reachedEnd)
            return;
    }
}

void CFDC::DrawLine(double x0, double y0, double x1, double y1)
{
    const DPoint points[2] = {{x0, y0}, {x1, y1}};
    if (!StrokePoints(points, 2, 0))
        return;
    // Each arrow gets its tip and the vector from the tip back along the line.
    if (arrowEnds & arrowStart)
        DrawArrowHead(x0, y0, x1 - x0, y1 - y0);
    if (arrowEnds & arrowEnd)
        DrawArrowHead(x1, y1, x0 - x1, y0 - y1);
}

void CFDC::DrawPolyline(const DPoint* points, int32_t count)
{
    if (count < 2 || !StrokePoints(points, count, 0))
        return;
    if (arrowEnds & arrowStart)
        DrawArrowHead(points[0].x, points[0].y, points[1].x - points[0].x, points[1].y - points[0].y);
    if (arrowEnds & arrowEnd) {
        const DPoint& last = points[count - 1];
        const DPoint& before = points[count - 2];
        // The end arrow follows the direction of the last segment.
        DrawArrowHead(last.x, last.y, before.x - last.x, before.y - last.y);
    }
}

std::vector<DPoint> CFDC::FlattenBezierFine(const DPoint* chain, int32_t count) const
{
    std::vector<DPoint> out(kBezierCapacity);
    const int32_t n = FlattenBezier(chain, count, out.data(), kBezierCapacity, DeviceToLogicalStep(kFineStepPixels));
    // Fewer than two points, including a failed flattening, give an empty vector.
    out.resize(n >= 2 ? n : 0);
    return out;
}

std::vector<DPoint> CFDC::FlattenBezierCoarse(const DPoint* chain, int32_t count) const
{
    std::vector<DPoint> out(kBezierCapacity);
    const int32_t n = FlattenBezier(chain, count, out.data(), kBezierCapacity, DeviceToLogicalStep(kCoarseStepPixels));
    out.resize(n >= 2 ? n : 0);
    return out;
}

void CFDC::DrawBezier(const DPoint* chain, int32_t count)
{
    if (count < 4)
        return;
    const std::vector<DPoint> flat = FlattenBezierFine(chain, count);
    // When flattening fails, the control points themselves are drawn as a polyline.
    if (flat.size() > 1)
        DrawPolyline(flat.data(), int32_t(flat.size()));
    else
        DrawPolyline(chain, count);
}
