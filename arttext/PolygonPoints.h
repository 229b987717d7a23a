#pragma once
// Polygons given as one point list with the point count of each, as drawn:
// the points that keep their shape, rounded to whole units.
#include "framework/geometry/Geometry.h"

#include <cstdint>
#include <vector>

// Polygons of rounded points, as one point list with the point count of each.
struct RoundedPolygons {
    std::vector<POINT> points;
    std::vector<int32_t> counts;
};

// Of polygons given as one point list with the point count of each: the
// points that keep each polygon within tolerance of itself (Douglas-Peucker:
// its ends and, between two kept points, the one farthest from the line
// joining them while that lies further than tolerance).
std::vector<bool> PointsKeepingShape(const std::vector<DPoint>& points, const std::vector<int32_t>& counts,
                                     double tolerance);
// The kept points rounded, without repeated points; a polygon left with
// fewer than three points encloses nothing and counts 0, so the counts stay
// those of the polygons given.
RoundedPolygons KeptPointsRounded(const std::vector<DPoint>& points, const std::vector<int32_t>& counts,
                                  const std::vector<bool>& kept);
