/*
 * Double-precision point and rectangle helpers, angle wrapping, turning points about a centre,
 * corner sets of turned boxes, piecewise-linear waves, archive storage and rounding. Turning goes
 * through VectorAngle: each point is reduced to an angle and a distance about the centre, and is
 * then rebuilt. The y offset is negated in both steps because y points down, so a positive angle
 * turns counter-clockwise on screen. The corner functions fill a Corners array in its fixed role
 * order and then turn all four points about one centre.
 */
#include "framework/geometry/Geometry.h"

#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Each coordinate goes through TruncToInt, not RoundToInt; call RoundToInt first where the nearest
// integer is wanted.
POINT DPoint::ToPoint() const { return {TruncToInt(x), TruncToInt(y)}; }

RECT DRect::ToRect() const { return {TruncToInt(left), TruncToInt(top), TruncToInt(right), TruncToInt(bottom)}; }

// NaN edges compare false, so they are left where they are.
void DRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void DRect::Inflate(double dx, double dy) { InflateRect(dx, dy, dx, dy); }

void DRect::InflateRect(double l, double t, double r, double b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void DRect::Offset(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Empty inputs are not skipped: a = {0,0,0,0} and b = {5,5,10,10} give {0,0,10,10}. The result is
// zeroed only when inverted inputs leave it inverted. The return is nonzero when both width and
// height are nonzero.
BOOL DRect::UnionRect(const DRect& a, const DRect& b)
{
    *this = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
    if (left > right || top > bottom)
        *this = {};
    return right != left && bottom != top;
}

// Example: {0,0,10,10} with {5,5,20,20} gives {5,5,10,10} and 1. With {20,0,30,10}, left 20 >
// right 10, so the result is zeroed and 0 is returned. Edges that only touch keep a zero-width
// rect and return 0.
BOOL DRect::Intersect(const DRect& a, const DRect& b)
{
    *this = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (right < left || top > bottom)
        *this = {};
    return right != left && bottom != top;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t RoundToInt(double x) { return TruncToInt(x < 0 ? x - 0.5 : x + 0.5); }

namespace {
// Wraps by repeated addition or subtraction; values far out of range are
// first brought near with fmod so the loop stays short.
double Wrap(double value, double period)
{
    // Non-finite input yields 0. fmod keeps the sign, so the loops below still lift negatives:
    // Wrap(-90, 360) is 270 and Wrap(720, 360) is 0.
    if (!std::isfinite(value))
        return 0.0;
    if (std::fabs(value) > period * 1024)
        value = std::fmod(value, period);
    while (value < 0)
        value += period;
    while (value >= period)
        value -= period;
    return value;
}
} // namespace

double NormalizeAngle2Pi(double radians) { return Wrap(radians, kTwoPi); }
double NormalizeAngle360(double degrees) { return Wrap(degrees, 360.0); }

double VectorAngle(double dx, double dy)
{
    // The result lies in [0, 2π). A zero dy returns exactly 0 or π, and (0, 0) returns 0. A vector
    // pointing up on screen, (0, -10), gives atan2(10, 0) = π/2.
    if (dy == 0.0)
        return dx >= 0 ? 0.0 : kPi;
    return NormalizeAngle2Pi(std::atan2(-dy, dx));
}

double DirectionAngle(double x1, double y1, double x2, double y2) { return VectorAngle(x2 - x1, y2 - y1); }

// With centre (0,0), point (10,0) and angle π/2: d = 0 and r = 10, so the point moves to about (0,
// -10), which is up on screen.
void RotatePoint(double angle, double cx, double cy, DPoint& point)
{
    const double dx = point.x - cx;
    const double dy = point.y - cy;
    const double d = VectorAngle(dx, dy);
    const double r = std::sqrt(dx * dx + dy * dy);
    point.x = cx + r * std::cos(d + angle);
    point.y = cy - r * std::sin(d + angle);
}

void RotatePoints(double angle, double cx, double cy, DPoint* points, int32_t count)
{
    // Each point is turned on its own, so the backward order does not affect the result; a count
    // of 0 or less does nothing.
    for (int32_t i = count - 1; i >= 0; --i)
        RotatePoint(angle, cx, cy, points[i]);
}

void RectCorners(double l, double t, double r, double b, Corners& out)
{
    out = {DPoint{l, t}, DPoint{r, t}, DPoint{r, b}, DPoint{l, b}};
}

// A count of 0 or less gives the all-zero rect. Otherwise the box starts at the first point, so
// the origin is not included unless a point lies there.
DRect BoundingBox(const DPoint* points, int32_t count)
{
    if (count <= 0)
        return {};
    DRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int32_t i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    return box;
}

void RotatedRectCorners(double angle, double l, double t, double r, double b, Corners& out)
{
    RectCorners(l, t, r, b, out);
    RotatePoints(angle, (l + r) / 2, (t + b) / 2, out.data(), 4);
}

// The exact quarter turns are built without trigonometry. Any other value, including 0, 360 and
// negatives, gives the unturned corners. Example (0,0,20,10) at 90: cx = 10, cy = 5, w2 = 10, h2 =
// 5, so corner 0 goes to (5,15) and corner 2 to (15,-5).
void QuarterTurnCorners(int32_t degrees, double l, double t, double r, double b, Corners& out)
{
    const double cx = (l + r) / 2;
    const double cy = (t + b) / 2;
    const double w2 = (r - l) / 2;
    const double h2 = (b - t) / 2;
    switch (degrees) {
    case 90:
        out = {DPoint{cx - h2, cy + w2}, DPoint{cx - h2, cy - w2}, DPoint{cx + h2, cy - w2}, DPoint{cx + h2, cy + w2}};
        break;
    case 180:
        out = {DPoint{r, b}, DPoint{l, b}, DPoint{l, t}, DPoint{r, t}};
        break;
    case 270:
        out = {DPoint{cx + h2, cy - w2}, DPoint{cx + h2, cy + w2}, DPoint{cx - h2, cy + w2}, DPoint{cx - h2, cy - w2}};
        break;
    default:
        RectCorners(l, t, r, b, out);
        break;
    }
}

// The diagonal's left/top (p) and right/bottom (q) are opposite corners of a box turned by angle.
// Turning p back by -a about q aligns the sides with the axes, so the other two corners can be
// built from x and y. Then all four are turned by a about q, and q stays where it is.
// pointIsCorner0 puts p at corner 0 with q at corner 2, or else p at corner 1 with q at corner 3.
void RotatedRectFromDiagonal(double angle, const DRect& diagonal, Corners& out, BOOL pointIsCorner0)
{
    const double a = NormalizeAngle2Pi(angle);
    const DPoint q{diagonal.right, diagonal.bottom};
    DPoint p{diagonal.left, diagonal.top};
    RotatePoint(-a, q.x, q.y, p);
    if (pointIsCorner0) {
        out[0] = p;
        out[2] = q;
        out[1] = {q.x, p.y};
        out[3] = {p.x, q.y};
    } else {
        out[1] = p;
        out[3] = q;
        out[2] = {p.x, q.y};
        out[0] = {q.x, p.y};
    }
    RotatePoints(a, q.x, q.y, out.data(), 4);
}

DRect AngleFittedRect(double angle, const DRect& box)
{
    DRect b = box;
    b.NormalizeRect();
    const double w = b.Width();
    const double h = b.Height();
    const DPoint c = b.CenterPoint();
    // The angle is folded into [0, π/2]: 3π/4 and 5π/4 both become π/4.
    double a = NormalizeAngle2Pi(angle);
    if (a >= kPi)
        a -= kPi;
    if (a >= kPi / 2)
        a = kPi - a;
    double k = 0;
    double e = 0;
    if (h > w) {
        const double d = DirectionAngle(c.x, c.y, b.right, b.top);
        const double cosine = std::cos(d - a);
        if (cosine == 0.0)
            return {};
        k = (w / 2) / cosine;
        e = d;
    } else {
        const double m = DirectionAngle(c.x, c.y, b.left, b.top) - kPi / 2;
        const double cosine = std::cos(m - a);
        if (cosine == 0.0)
            return {};
        k = (h / 2) / cosine;
        e = kPi / 2 - m;
    }
    // The result is centred on c, with corners at c ± k·(cos e, sin e). For the box {0,0,10,10},
    // angle 0 gives m = π/4, k ≈ 7.071 and e = π/4, which returns the box itself. Angle π/4 gives
    // k = 5, which returns {1.464,1.464,8.536,8.536}.
    DRect result{c.x - k * std::cos(e), c.y - k * std::sin(e), c.x + k * std::cos(e), c.y + k * std::sin(e)};
    result.NormalizeRect();
    return result;
}

double TriangleSin(double x)
{
    // The limit keeps the quarter count within uint64_t; beyond it, and for non-finite input, the
    // result is 0.
    if (!std::isfinite(x) || std::fabs(x) > 1e15)
        return 0.0;
    // Negative x is mapped to π - x, where sine has the same value. Examples: π/4 gives 0.5, 3π/4
    // gives 0.5, and -π/4 becomes 5π/4, which gives -0.5.
    const double a = x < 0 ? kPi - x : x;
    const double quarter = kPi / 2;
    const auto q = static_cast<uint64_t>(std::floor(a / quarter));
    const double f = (a - double(q) * quarter) / quarter;
    switch (q % 4) {
    case 0: return f;
    case 1: return 1 - f;
    case 2: return -f;
    default: return f - 1;
    }
}

double TriangleCos(double x) { return TriangleSin(x + kPi / 2); }

// The result is modulo/π - 1, which lies in [-1, 1), with the sign flipped for negative a.
// Example: x = 0 gives a = π/2 and -0.5; x = π/2 gives 0.
double SawtoothWave(double x)
{
    const double a = x + kPi / 2;
    const double magnitude = std::fabs(a);
    const double modulo = magnitude - std::floor(magnitude / kTwoPi) * kTwoPi;
    const double sign = a < 0 ? -1.0 : 1.0;
    return sign * (modulo / kPi - 1);
}

double SawtoothWaveShifted(double x) { return SawtoothWave(x + kPi / 2); }

// Coordinates are written x then y, the order LoadDPoint reads them back.
void StoreDPoint(Archive& ar, const DPoint& point)
{
    ar.RequireStoring();
    ar << point.x << point.y;
}

void LoadDPoint(Archive& ar, DPoint& point)
{
    ar.RequireLoading();
    ar >> point.x >> point.y;
}

// The edge order left, top, right, bottom must match LoadDRect.
void StoreDRect(Archive& ar, const DRect& rect)
{
    ar.RequireStoring();
    ar << rect.left << rect.top << rect.right << rect.bottom;
}

void LoadDRect(Archive& ar, DRect& rect)
{
    ar.RequireLoading();
    ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

namespace {
// printf-style fixed formatting and reading back, free of the locale.
double ThroughText(double value, int decimals)
{
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // If formatting fails, the value comes back unchanged; the buffer holds any fixed-format
    // double.
    if (written.ec != std::errc())
        return value;
    double result = 0;
    std::from_chars(buffer, written.ptr, result);
    return result;
}
} // namespace

// Example: x = 1.26 stays 1.26 in mode 2, becomes 1.3 in mode 1, and becomes 1 in mode 0.
DPoint RoundDPoint(double x, double y, int32_t mode)
{
    if (mode == 0)
        return {double(RoundToInt(x)), double(RoundToInt(y))};
    const int decimals = mode == 2 ? 2 : 1;
    return {ThroughText(x, decimals), ThroughText(y, decimals)};
}
