/*
 * Keeps stored stop counts in range and copies a gradient between its own block and the gradient
 * fields of a fill.
 */
#include "framework/params/GradientFill.h"

#include "platform/core/Archive.h"

#include <algorithm>

bool IsValidStopCount(int32_t count) { return count >= kMinGradientStops && count <= kMaxGradientStops; }

// A valid count passes through. An invalid count makes the archive fail only when the block draws
// its gradient; otherwise 2 is returned.
int32_t CheckStopCount(const Archive& ar, int32_t count, bool drawsGradient)
{
    if (IsValidStopCount(count))
        return count;
    if (drawsGradient)
        ar.Fail(ArchiveException::badIndex);
    return kMinGradientStops;
}

void PutGradient(FILL_PARAM& fill, const GRADIENT_PARAM& g)
{
    fill.gradientKind = g.kind;
    fill.tileSide = g.tileSide;
    fill.gradientAngle = g.angle;
    fill.gradientCenter = g.center;
    fill.stopCount = g.stopCount;
    std::copy(std::begin(g.stopPositions), std::end(g.stopPositions), fill.stopPositions);
    std::copy(std::begin(g.stopColors), std::end(g.stopColors), fill.stopColors);
    fill.detailWord1 = g.detailWord1;
    fill.detailWord2 = g.detailWord2;
    fill.detailHalfWord = g.detailHalfWord;
}

GRADIENT_PARAM GetGradient(const FILL_PARAM& fill)
{
    GRADIENT_PARAM g;
    g.kind = fill.gradientKind;
    g.tileSide = fill.tileSide;
    g.angle = fill.gradientAngle;
    g.center = fill.gradientCenter;
    g.stopCount = fill.stopCount;
    std::copy(std::begin(fill.stopPositions), std::end(fill.stopPositions), g.stopPositions);
    std::copy(std::begin(fill.stopColors), std::end(fill.stopColors), g.stopColors);
    g.detailWord1 = fill.detailWord1;
    g.detailWord2 = fill.detailWord2;
    g.detailHalfWord = fill.detailHalfWord;
    return g;
}

FILL_PARAM MakeGradientFill(const GRADIENT_PARAM& gradient, int32_t side)
{
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.hatchKind = 0;
    // The count is clamped to 1..8 before the subtraction, so the index stays inside the table.
    // Example: a count of 0 gives stop 0, 5 gives stop 4 and 12 gives stop 7.
    const int32_t last = std::clamp(gradient.stopCount, 1, kMaxGradientStops) - 1;
    fill.faceColor = gradient.stopColors[0];
    fill.patternColor = gradient.stopColors[last];
    PutGradient(fill, gradient);
    // These come after PutGradient because it copies the angle and tile side, which they override.
    fill.gradientAngle = -gradient.angle;
    fill.tileSide = side;
    return fill;
}
