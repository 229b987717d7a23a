#include "arttext/SweptOutline.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double Cross(const DPoint& u, const DPoint& v) { return u.x * v.y - u.y * v.x; }
DPoint Minus(const DPoint& a, const DPoint& b) { return {a.x - b.x, a.y - b.y}; }

// Where the segments a-b and c-d meet, if they do.
std::optional<DPoint> Crossing(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d)
{
    const DPoint ab = Minus(b, a), cd = Minus(d, c), ac = Minus(c, a);
    const double denominator = Cross(ab, cd);
    if (denominator == 0.0)
        return std::nullopt;
    const double t = Cross(ac, cd) / denominator, u = Cross(ac, ab) / denominator;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return std::nullopt;
    return DPoint{a.x + t * ab.x, a.y + t * ab.y};
}

} // namespace

double DoubleArea(const std::vector<DPoint>& polygon)
{
    double area = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area;
}

std::vector<DPoint> SweptOutline(const std::vector<DPoint>& behind, const std::vector<DPoint>& before,
                                 double filledSide, double tolerance)
{
    const std::size_t n = behind.size();
    if (n < 3)
        return behind;
    // Edge k runs from point k to the next: 1 taken before, 0 taken behind,
    // -1 either, as it sweeps a strip narrower than tolerance.
    std::vector<int> ahead(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = (k + 1) % n;
        const DPoint along{(before[k].x - behind[k].x + before[next].x - behind[next].x) / 2,
                           (before[k].y - behind[k].y + before[next].y - behind[next].y) / 2};
        const DPoint edge = Minus(behind[next], behind[k]);
        const double length = std::hypot(edge.x, edge.y);
        const double across = Cross(edge, along);
        ahead[k] = length == 0.0 || std::abs(across) <= tolerance * length ? -1 : across * filledSide < 0 ? 1 : 0;
    }
    // An edge that may lie either way lies as the one before it, so that the
    // outline turns from one position to the other only where it must.
    const auto decided = std::find_if(ahead.begin(), ahead.end(), [](int a) { return a >= 0; });
    if (decided == ahead.end())
        return behind;
    for (std::size_t start = std::size_t(decided - ahead.begin()), step = 1; step < n; ++step)
        if (ahead[(start + step) % n] < 0)
            ahead[(start + step) % n] = ahead[(start + step - 1) % n];

    // Where an edge taken behind meets one taken before, the outline follows
    // the path of their point between them, unless the two edges cross (at a
    // corner turned towards the fill): there it turns where they cross.
    std::vector<DPoint> outline;
    outline.reserve(n + n / 4);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t previous = (k + n - 1) % n, next = (k + 1) % n;
        const std::vector<DPoint>& incoming = ahead[previous] == 1 ? before : behind;
        const std::vector<DPoint>& outgoing = ahead[k] == 1 ? before : behind;
        if (&incoming == &outgoing) {
            outline.push_back(incoming[k]);
        } else if (const auto corner = Crossing(incoming[previous], incoming[k], outgoing[k], outgoing[next])) {
            outline.push_back(*corner);
        } else {
            outline.push_back(incoming[k]);
            outline.push_back(outgoing[k]);
        }
    }
    return outline;
}
