#pragma once
// A gradient block on its own and inside a fill: the fill the previews draw
// a gradient with, and the limits of the stop table that a stored block
// must keep.
#include "framework/params/DrawParams.h"

class Archive;

constexpr int32_t kMinGradientStops = 2;

bool IsValidStopCount(int32_t count);
// A stored stop count. A block that draws its gradient with a count outside
// 2..8 raises the archive's generic error, so that its stops are never read
// past their arrays; an unused count outside 2..8 reads as 2.
int32_t CheckStopCount(const Archive& ar, int32_t count, bool drawsGradient);

// The gradient block in bytes 16-127 of a fill, and back.
void PutGradient(FILL_PARAM& fill, const GRADIENT_PARAM& gradient);
GRADIENT_PARAM GetGradient(const FILL_PARAM& fill);

// The fill a preview draws the gradient with: fill type gradient, the first
// and last stop colours as face and pattern colour, the angle negated (the
// screen's y axis points down) and the tile side given.
FILL_PARAM MakeGradientFill(const GRADIENT_PARAM& gradient, int32_t side);
