#include "text/FrameFit.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMaxWidth = 10000.0;

double TruncTenth(double value) { return std::trunc(10.0 * value) / 10.0; }

// Steps of w so that the walk stops at or before the bound; a walk from a
// start that is no number, or too far, counts as many as an int32_t holds.
int32_t StepsTo(double from, double to, double step)
{
    const double steps = std::ceil(std::abs(to - from) / step) + 1;
    return steps < double(std::numeric_limits<int32_t>::max()) ? int32_t(steps)
                                                                : std::numeric_limits<int32_t>::max();
}

// Whole sizes stay within this many units (1.6 km), so that a search over
// them counts its steps in an int32_t whatever the stored sizes and
// resolution.
constexpr double kMaxWholeSize = 1 << 24;

// The automatic size of lines too long at the proportional size `guess`:
// from the guess down by whole units to the first size at which they fit
// (one unit at the least), or, when they fall short at the guess, up to the
// last size before they reach the box. Along either walk the length
// crosses the box once at most (from one unit up it never shrinks as the
// size grows: each character's width is rounded from an em that grows with
// the size, and the spacing stays within -100..100 percent), so the walks
// are searched, in a few dozen measures.
double WholeSizeThatFits(double guess, double A, const std::function<double(double)>& lengthAt)
{
    const double sp = std::clamp(guess, -kMaxWholeSize, kMaxWholeSize);
    const double L = lengthAt(sp);
    if (L > A) {
        if (!(sp - 1.0 >= 1.0))
            return 1.0;
        return FirstStepWhere(sp - 1.0, -1.0, StepsTo(sp - 1.0, 1.0, 1.0),
                              [&](double x) { return x > 1.0 && lengthAt(x) > A; });
    }
    if (L < A)
        return FirstStepWhere(sp + 1.0, 1.0, StepsTo(sp + 1.0, kMaxWholeSize, 1.0),
                              [&](double x) { return x < kMaxWholeSize && lengthAt(x) < A; }) -
               1.0;
    return sp - 1.0;
}

} // namespace

double FirstStepWhere(double start, double step, int32_t maxSteps, const std::function<bool(double)>& keepGoing)
{
    auto value = [&](int32_t k) { return start + k * step; };
    if (!keepGoing(value(0)))
        return value(0);
    // keepGoing(low) holds; find a high where it fails.
    int32_t low = 0;
    int32_t high = 1;
    while (high < maxSteps && keepGoing(value(high))) {
        low = high;
        high = high > maxSteps / 2 ? maxSteps : high * 2;
    }
    if (high >= maxSteps && keepGoing(value(maxSteps)))
        return value(maxSteps);
    while (high - low > 1) {
        const int32_t middle = low + (high - low) / 2;
        if (keepGoing(value(middle)))
            low = middle;
        else
            high = middle;
    }
    return value(high);
}

void FitTextStyle(FRAME_TEXT_STYLE& style, double& workingSpacing, const FitBox& box,
                  const LongestLineMeasure& measure)
{
    const double A = box.along;
    const double C = box.across;
    const int32_t n = std::max(box.lines, 1);
    const double toPoints = 720.0 / box.unitsPerInch;
    double c = style.LayoutCharSpacing();
    double w = 100.0;
    if (style.sizeMode == 1)
        workingSpacing = c;
    // The size at which the lines and their gaps fill the box across.
    double s = TruncTenth(C / (n + (n - 1) * style.LayoutLineSpacing() / 100.0));
    bool tooBig = false;
    bool shrink = false;
    if (style.sizeMode == 2) {
        const double given = TruncTenth(style.size / toPoints);
        if (s >= given)
            s = given;
        else
            tooBig = true;
    }
    double L = measure(s, 100.0, c);
    auto store = [&] {
        if (style.sizeMode != 2 || tooBig)
            style.size = int16_t(TruncToInt(s * toPoints));
        style.widthRatio = TruncTenth(w);
    };
    if (style.sizeMode == 1) {
        if (L > 0.0 && L != A)
            w = A / L * 100.0;
        // Down by whole percents while too long, up while too short, then
        // up from one percent below in tenths to the first width that
        // reaches the box, and a tenth back.
        w = FirstStepWhere(w, -1.0, StepsTo(w, 1.0, 1.0), [&](double x) { return measure(s, x, c) > A && x > 1.0; });
        w = FirstStepWhere(w, 1.0, StepsTo(w, kMaxWidth, 1.0),
                           [&](double x) { return measure(s, x, c) < A && x < kMaxWidth; });
        w = w - 1.0;
        w = FirstStepWhere(w, 0.1, StepsTo(w, kMaxWidth, 0.1),
                           [&](double x) { return measure(s, x, c) < A && x < kMaxWidth; });
        w -= 0.1;
        store();
    } else if (L > A) {
        if (style.sizeMode == 2 && c > 0) {
            const double L0 = measure(s, 100.0, 0.0);
            if (L0 <= A) {
                // Less spacing alone makes it fit.
                style.charSpacing = int16_t(TruncToInt((A - L0) * c / (L - L0)));
                workingSpacing = style.charSpacing;
                if (tooBig)
                    style.size = int16_t(TruncToInt(s * toPoints));
                style.widthRatio = 100.0;
                return;
            }
            c = 0;
            style.charSpacing = 0;
            workingSpacing = 0;
        }
        if (style.sizeMode != 2 || tooBig)
            s = s * A / L;
        else
            w = A / L * 100.0;
        shrink = true;
        store();
    } else {
        store();
    }
    if (shrink) {
        double sp = style.size / toPoints;
        if (style.sizeMode == 0) {
            L = measure(sp, 100.0, c);
            if (L > A)
                sp = WholeSizeThatFits(std::trunc(sp * A / L), A, [&](double size) { return measure(size, 100.0, c); });
            style.size = int16_t(TruncToInt(sp * toPoints));
            style.widthRatio = 100.0;
        } else {
            // L is still the length that was too long, so the first width
            // tried is a tenth below the proportional one.
            w = style.widthRatio;
            if (L > A && w > 1.0)
                w = FirstStepWhere(w - 0.1, -0.1, StepsTo(w, 1.0, 0.1),
                                   [&](double x) { return measure(sp, x, c) > A && x > 1.0; });
            style.widthRatio = TruncTenth(w);
            w = style.widthRatio;
            if (measure(sp, w, c) < A)
                c = FirstStepWhere(c, 1.0, 101, [&](double x) { return x < 100.0 && measure(sp, w, x) < A; });
            style.charSpacing = int16_t(TruncToInt(c - 1.0));
            workingSpacing = style.charSpacing;
        }
    }
    if (style.widthRatio < 1.0)
        style.widthRatio = 1.0;
}
