#pragma once
// Picture cut-out shapes: the Bezier outline tables and their flattening.
// Turning the cut-out settings into a polygon, a region and a mask are CDIB
// operations (Dib.h, CutShapes.cpp).
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <span>
#include <vector>

struct CutShapePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The Bezier outline of a kind (8, 9, 10, 12 to 18, 20 to 54): 3 n + 1
// control points in the 0..255 box, the last equal to the first; empty for
// the other kinds.
std::span<const CutShapePoint> CutShapeTable(int32_t kind);

// Points a flattened cut-out outline may have.
constexpr int32_t kCutoutFlattenCapacity = 8096;

struct FlattenResult {
    int32_t segments = 0; // segments completed
    std::vector<POINT> points;
};
// Flattens n cubic segments (3 n + 1 control points) into at most
// kCutoutFlattenCapacity points; each segment gets its estimated length
// divided by the divisor (held within 2..2048) steps. Stops before a segment
// that would not fit.
FlattenResult FlattenCutoutBezier(int32_t divisor, std::span<const POINT> controls, int32_t segments);
