/*
 * Reduces polygons, stored as one point list plus a count per polygon, to the points that keep
 * their shape and turns those into whole-unit points. PointsKeepingShape runs Douglas-Peucker on
 * each polygon's slice and returns one flag per point, in order. KeptPointsRounded walks the same
 * slices with those flags, so both must be given the same points and counts.
 */
#include "arttext/PolygonPoints.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The points of an open polyline that keep it within tolerance of itself
// (Douglas-Peucker): both ends and, between two kept points, the one
// farthest from the line joining them while it lies further than tolerance.
std::vector<bool> PointsToKeep(const DPoint* points, std::size_t count, double tolerance)
{
    std::vector<bool> keep(count, false);
    if (count == 0)
        return keep;
    keep.front() = keep.back() = true;
    // Spans still to split, as index pairs, worked off a stack rather than by recursion.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, count - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const DPoint& a = points[first];
        const double dx = points[last].x - a.x, dy = points[last].y - a.y;
        const double length = std::hypot(dx, dy);
        // Starting at tolerance keeps a point only when it is strictly farther away: with
        // tolerance 0.5, a point 0.5 off the chord is dropped.
        double farthest = tolerance;
        std::size_t split = 0;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double ux = points[i].x - a.x, uy = points[i].y - a.y;
            // The distance is |cross| divided by the chord's length; when both ends coincide the
            // chord has no direction, so the distance to the end is used.
            const double distance = length > 0.0 ? std::abs(ux * dy - uy * dx) / length : std::hypot(ux, uy);
            if (distance > farthest) {
                farthest = distance;
                split = i;
            }
        }
        // split stays 0 only when no point beat tolerance, since i starts at first + 1, which is
        // at least 1.
        if (split == 0)
            continue;
        keep[split] = true;
        spans.push_back({first, split});
        spans.push_back({split, last});
    }
    return keep;
}

} // namespace

std::vector<bool> PointsKeepingShape(const std::vector<DPoint>& points, const std::vector<int32_t>& counts,
                                     double tolerance)
{
    std::vector<bool> kept;
    kept.reserve(points.size());
    std::size_t at = 0;
    for (int32_t count : counts) {
        // A negative count counts as empty, and a count running past the end takes only the points
        // left, so the flags stay aligned with the points.
        const std::size_t n = std::min(std::size_t(std::max(count, 0)), points.size() - at);
        const std::vector<bool> keep = PointsToKeep(points.data() + at, n, tolerance);
        kept.insert(kept.end(), keep.begin(), keep.end());
        at += n;
    }
    return kept;
}

RoundedPolygons KeptPointsRounded(const std::vector<DPoint>& points, const std::vector<int32_t>& counts,
                                  const std::vector<bool>& kept)
{
    RoundedPolygons out;
    out.points.reserve(points.size());
    std::size_t at = 0;
    for (int32_t count : counts) {
        const std::size_t n = std::min(std::size_t(std::max(count, 0)), points.size() - at);
        const std::size_t first = out.points.size();
        for (std::size_t i = at; i < at + n; ++i) {
            if (i >= kept.size() || !kept[i])
                continue;
            const POINT p{RoundHalfAway(points[i].x), RoundHalfAway(points[i].y)};
            // Rounding can merge neighbours: 2.2 and 1.8 both give 2, and only one is kept.
            if (out.points.size() == first || out.points.back().x != p.x || out.points.back().y != p.y)
                out.points.push_back(p);
        }
        if (out.points.size() - first < 3)
            out.points.resize(first);
        out.counts.push_back(int32_t(out.points.size() - first));
        at += n;
    }
    return out;
}
