#pragma once
// Fitting a frame's text into its box: the character size, the width
// percentage and the character spacing that make every line fit, by the
// style's size mode. A pure algorithm over a line measurer, so that it runs
// the same on every device and can be tested with a fake measurer.
#include "text/FrameTextStyle.h"

#include <cstdint>
#include <functional>

// The length of the longest line at a size (document units), a width
// percentage and a character spacing (percent).
using LongestLineMeasure = std::function<double(double size, double width, double spacing)>;

struct FitBox {
    double along = 0.0;  // box width (horizontal writing) or height (vertical)
    double across = 0.0; // the other side
    int32_t lines = 1;
    double unitsPerInch = 254.0;
};

// Writes the fitted size, width percentage and spacing into the style;
// workingSpacing is the frame's working character spacing, kept equal to
// the spacing fitting decides.
void FitTextStyle(FRAME_TEXT_STYLE& style, double& workingSpacing, const FitBox& box,
                  const LongestLineMeasure& measure);

// The first value start + k * step (k = 0, 1, … up to maxSteps) for which
// keepGoing is false, for a keepGoing that stays false once it turned false
// (a length that only grows or only shrinks along the steps); the value at
// maxSteps when it never turns. Found by doubling and bisection, so a walk
// of thousands of steps costs a few dozen calls.
double FirstStepWhere(double start, double step, int32_t maxSteps, const std::function<bool(double)>& keepGoing);
