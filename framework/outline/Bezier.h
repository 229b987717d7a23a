#pragma once
// Cubic Bezier functions on one segment, given by four control values per
// coordinate (start, first control, second control, end).
#include "framework/geometry/Geometry.h"

// B(t) = a0 + a1 t + a2 t² + a3 t³ with the power-basis coefficients below.
double BezierValue(const double* c, double t);
double BezierDerivative(const double* c, double t);
// a0 = c0, a1 = 3 (c1 - c0), a2 = 3 (c0 - 2 c1 + c2), a3 = 3 (c1 - c2) - c0 + c3.
void BezierCoefficients(const double* x, const double* y, double* ax, double* ay);
// The parameter where the vector from the point to the curve is parallel to
// the cubic coefficients; in [0, 1] except for the linear case.
double BezierNearestParam(const double* x, const double* y, double px, double py);
// Sum of the chords at t = 0, 0.1, …, 1, truncated toward zero.
int32_t BezierLengthCoarse(const double* x, const double* y, const double* ax, const double* ay);
// Sum of the chords at n even steps (the straight distance when the
// controls sit on the end points).
double BezierLength(const double* x, const double* y, const double* ax, const double* ay, int32_t n);
void BezierPointAtLength(const double* x, const double* y, double distance, double* outX, double* outY);
// Minimum and maximum of one coordinate by sampling.
void BezierRange1D(const double* c, double* range);
// The exact box: min x, min y, max x, max y.
void BezierBoundingBox(const double* x, const double* y, DRect& box);
