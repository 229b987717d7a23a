#pragma once
// What a polygon covers while it moves a little: the outline the sides of a
// solid text are filled with, one strip at a time.
#include "framework/geometry/Geometry.h"

#include <vector>

// Twice the signed area of a polygon: its sign tells which side of its edges
// its inside lies on (that of cross(edge, towards the inside)).
double DoubleArea(const std::vector<DPoint>& polygon);

// The outline of what a polygon covers while it moves from its points behind
// to its points before: each edge is taken where it ends up when it moves
// away from the filled side (filledSide, the sign of cross(edge, towards the
// fill)) and where it starts otherwise. Where that changes, the two are
// joined by the path of the point between them, or, at a corner turned
// towards the fill, meet where they cross. Edges that sweep a strip narrower
// than tolerance lie as the edge before them.
std::vector<DPoint> SweptOutline(const std::vector<DPoint>& behind, const std::vector<DPoint>& before,
                                 double filledSide, double tolerance);
