/*
 * Works on one cubic Bezier segment given as four control values per coordinate. Control values
 * are turned into power-basis coefficients, which Horner's rule evaluates. Lengths and
 * point-at-length walk the curve by straight chords between even parameter steps;
 * BezierPointAtLength takes its step count from the coarse ten-step length through SampleCount.
 * Ranges come either from sampling or exactly from the roots of the derivative. The length
 * functions expect ax and ay from BezierCoefficients for the same x and y.
 */
#include "framework/outline/Bezier.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

namespace {

// Example: c = {0, 0, 10, 10} gives a = {0, 0, 30, -20}, and B(0.5) = 7.5 - 2.5 = 5.
void Coefficients(const double* c, double* a)
{
    a[0] = c[0];
    a[1] = 3.0 * (c[1] - c[0]);
    a[2] = 3.0 * (c[0] - 2.0 * c[1] + c[2]);
    a[3] = 3.0 * (c[1] - c[2]) - c[0] + c[3];
}

double Evaluate(const double* a, double t) { return a[0] + t * (a[1] + t * (a[2] + t * a[3])); }

double Chord(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The sample count of the walking functions: a fifth of the measure, kept
// within 2 .. 2047.
int32_t SampleCount(int32_t measure)
{
    int32_t n = measure / 5;
    if (n < 2)
        n = 2;
    if (n >= 2048)
        n = 2047;
    return n;
}

} // namespace

double BezierValue(const double* c, double t)
{
    double a[4];
    Coefficients(c, a);
    return Evaluate(a, t);
}

double BezierDerivative(const double* c, double t)
{
    // This equals a1 + 2·a2·t + 3·a3·t², with the common factor 3 taken out.
    return 3.0 * ((c[1] - c[0]) + 2.0 * t * (c[0] - 2.0 * c[1] + c[2]) +
                  t * t * (3.0 * (c[1] - c[2]) - c[0] + c[3]));
}

void BezierCoefficients(const double* x, const double* y, double* ax, double* ay)
{
    Coefficients(x, ax);
    Coefficients(y, ay);
}

double BezierNearestParam(const double* x, const double* y, double px, double py)
{
    double ax[4], ay[4];
    BezierCoefficients(x, y, ax, ay);
    const double cx = ax[3], cy = ay[3];
    // In cy·(X(t) - px) - cx·(Y(t) - py) the t³ terms cancel, leaving the quadratic a·t² + b·t +
    // c, which is solved here.
    const double a = 3.0 * (cy * (x[2] - 2.0 * x[1] + x[0]) - cx * (y[2] - 2.0 * y[1] + y[0]));
    const double b = 3.0 * (cy * (x[1] - x[0]) - cx * (y[1] - y[0]));
    const double c = cy * (x[0] - px) - cx * (y[0] - py);
    // In the linear case -c/b is returned unclamped. If b is also 0, as when both cubic
    // coefficients are 0, the result is 0.
    if (a == 0.0)
        return b != 0.0 ? -c / b : 0.0;
    // A negative discriminant is raised to 0, so both roots become the vertex -b/(2a).
    const double d = std::max(0.0, b * b - 4.0 * a * c);
    const double t1 = (std::sqrt(d) - b) / (2.0 * a);
    const double t2 = (-std::sqrt(d) - b) / (2.0 * a);
    double t = t1;
    const bool in1 = t1 >= 0.0 && t1 <= 1.0;
    const bool in2 = t2 >= 0.0 && t2 <= 1.0;
    // One root in [0, 1] is taken as is. If both are in, the one closer to the point wins. If
    // neither is in, t2 is clamped.
    if (!in1) {
        t = t2;
    } else if (in2) {
        auto distance = [&](double u) {
            const double dx = Evaluate(ax, u) - px, dy = Evaluate(ay, u) - py;
            return dx * dx + dy * dy;
        };
        t = distance(t2) < distance(t1) ? t2 : t1;
    }
    return std::clamp(t, 0.0, 1.0);
}

int32_t BezierLengthCoarse(const double* x, const double* y, const double* ax, const double* ay)
{
    double length = 0.0;
    double lastX = x[0], lastY = y[0];
    for (double t = 0.1; t < 1.0; t += 0.1) {
        const double px = Evaluate(ax, t), py = Evaluate(ay, t);
        length += Chord(lastX, lastY, px, py);
        lastX = px;
        lastY = py;
    }
    // The last chord ends at the control end point, not at an evaluated t = 1.
    length += Chord(lastX, lastY, x[3], y[3]);
    return TruncToInt(length);
}

double BezierLength(const double* x, const double* y, const double* ax, const double* ay, int32_t n)
{
    // When both controls sit on their end points, the curve is the straight segment. A count below
    // 1 leaves a single chord.
    if (x[1] == x[0] && y[1] == y[0] && x[2] == x[3] && y[2] == y[3])
        return Chord(x[0], y[0], x[3], y[3]);
    if (n < 1)
        n = 1;
    const double step = 1.0 / n;
    double length = 0.0;
    double lastX = x[0], lastY = y[0];
    for (double t = step; t < 1.0; t += step) {
        const double px = Evaluate(ax, t), py = Evaluate(ay, t);
        length += Chord(lastX, lastY, px, py);
        lastX = px;
        lastY = py;
    }
    return length + Chord(lastX, lastY, x[3], y[3]);
}

void BezierPointAtLength(const double* x, const double* y, double distance, double* outX, double* outY)
{
    double ax[4], ay[4];
    BezierCoefficients(x, y, ax, ay);
    // Integer k / n keeps the sample parameters free of accumulated step error.
    const int32_t n = SampleCount(BezierLengthCoarse(x, y, ax, ay));
    double sum = 0.0;
    double lastX = x[0], lastY = y[0];
    for (int32_t k = 1; double(k) / n < 1.0; ++k) {
        const double t = double(k) / n;
        const double px = Evaluate(ax, t), py = Evaluate(ay, t);
        sum += Chord(lastX, lastY, px, py);
        // The result snaps to the first sample whose running sum reaches the distance, with no
        // interpolation. A distance of 0 or less gives the sample at t = 1/n, not the start, and a
        // distance past the end gives the end point.
        if (sum >= distance) {
            *outX = px;
            *outY = py;
            return;
        }
        lastX = px;
        lastY = py;
    }
    *outX = x[3];
    *outY = y[3];
}

void BezierRange1D(const double* c, double* range)
{
    double a[4];
    Coefficients(c, a);
    double variation = 0.0;
    double last = c[0];
    for (double t = 0.1; t < 1.0; t += 0.1) {
        const double v = Evaluate(a, t);
        variation += std::fabs(v - last);
        last = v;
    }
    variation += std::fabs(c[3] - last);
    // The ten-step total variation sets the sample count: a variation of 50 gives 10 samples.
    // Extremes between samples can be missed, so the range never exceeds the exact one.
    const int32_t n = SampleCount(TruncToInt(variation));
    range[0] = std::min(c[0], c[3]);
    range[1] = std::max(c[0], c[3]);
    for (int32_t k = 1; double(k) / n < 1.0; ++k) {
        const double v = Evaluate(a, double(k) / n);
        range[0] = std::min(range[0], v);
        range[1] = std::max(range[1], v);
    }
}

namespace {

// Start and end values widened by B at the roots of B' strictly inside (0, 1).
void ExactRange(const double* c, double& low, double& high)
{
    double a[4];
    Coefficients(c, a);
    low = std::min(c[0], c[3]);
    high = std::max(c[0], c[3]);
    double roots[2];
    int count = 0;
    // Roots of a1 + 2·a2·t + 3·a3·t² are (-a2 ± √(a2² - 3·a1·a3)) / (3·a3). When a3 = 0 the single
    // root is -a1 / (2·a2). A negative d means no interior extreme.
    const double d = a[2] * a[2] - 3.0 * a[1] * a[3];
    if (a[3] == 0.0) {
        if (a[2] != 0.0)
            roots[count++] = -a[1] / (2.0 * a[2]);
    } else if (d >= 0.0) {
        roots[count++] = (std::sqrt(d) - a[2]) / (3.0 * a[3]);
        roots[count++] = (-std::sqrt(d) - a[2]) / (3.0 * a[3]);
    }
    for (int i = 0; i < count; ++i) {
        // Example: c = {0, 10, 10, 0} gives a3 = 0 and a root of 0.5, so high becomes B(0.5) =
        // 7.5.
        if (roots[i] > 0.0 && roots[i] < 1.0) {
            const double v = Evaluate(a, roots[i]);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
}

} // namespace

void BezierBoundingBox(const double* x, const double* y, DRect& box)
{
    // x fills left and right, y fills top and bottom.
    ExactRange(x, box.left, box.right);
    ExactRange(y, box.top, box.bottom);
}
