#include "framework/outline/Bezier.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(Bezier, ValueAndDerivativeAtTheEnds)
{
    const double c[4] = {3.0, 10.0, -4.0, 7.0};
    EXPECT_DOUBLE_EQ(BezierValue(c, 0.0), 3.0);
    EXPECT_DOUBLE_EQ(BezierValue(c, 1.0), 7.0);
    EXPECT_DOUBLE_EQ(BezierDerivative(c, 0.0), 21.0);
    EXPECT_DOUBLE_EQ(BezierDerivative(c, 1.0), 33.0);
    // The middle of the curve: (c0 + 3 c1 + 3 c2 + c3) / 8.
    EXPECT_DOUBLE_EQ(BezierValue(c, 0.5), (3.0 + 30.0 - 12.0 + 7.0) / 8.0);
    double ax[4], ay[4];
    BezierCoefficients(c, c, ax, ay);
    EXPECT_DOUBLE_EQ(ax[0], 3.0);
    EXPECT_DOUBLE_EQ(ax[1], 21.0);
    EXPECT_DOUBLE_EQ(ax[2], 3.0 * (3.0 - 20.0 - 4.0));
    EXPECT_DOUBLE_EQ(ax[3], 3.0 * 14.0 - 3.0 + 7.0);
}

TEST(Bezier, LengthsOfStraightAndCurvedSegments)
{
    // Controls on the end points: the straight distance for any step count.
    const double x[4] = {0.0, 0.0, 30.0, 30.0}, y[4] = {0.0, 0.0, 40.0, 40.0};
    double ax[4], ay[4];
    BezierCoefficients(x, y, ax, ay);
    for (int n : {1, 3, 100})
        EXPECT_DOUBLE_EQ(BezierLength(x, y, ax, ay, n), 50.0);
    // 9.9 units long: the coarse length truncates to 9.
    const double sx[4] = {0.0, 3.3, 6.6, 9.9}, sy[4] = {0.0, 0.0, 0.0, 0.0};
    BezierCoefficients(sx, sy, ax, ay);
    EXPECT_EQ(BezierLengthCoarse(sx, sy, ax, ay), 9);
    // A quarter-circle-like arc of radius 100 is about 157 long.
    const double qx[4] = {100.0, 100.0, 55.23, 0.0}, qy[4] = {0.0, 55.23, 100.0, 100.0};
    BezierCoefficients(qx, qy, ax, ay);
    EXPECT_NEAR(BezierLength(qx, qy, ax, ay, 200), 157.08, 0.1);
    EXPECT_EQ(BezierLengthCoarse(qx, qy, ax, ay), 156);
}

TEST(Bezier, PointAtLength)
{
    const double x[4] = {0.0, 100.0, 200.0, 300.0}, y[4] = {0.0, 0.0, 0.0, 0.0};
    double px = -1, py = -1;
    BezierPointAtLength(x, y, 1000.0, &px, &py);
    EXPECT_EQ(px, 300.0);
    // n = 300 / 5 = 60 samples: distance 0 gives the first sample, not the start.
    BezierPointAtLength(x, y, 0.0, &px, &py);
    EXPECT_DOUBLE_EQ(px, 5.0);
    BezierPointAtLength(x, y, 151.0, &px, &py);
    EXPECT_DOUBLE_EQ(px, 155.0);
    EXPECT_EQ(py, 0.0);
}

TEST(Bezier, RangesAndBoundingBox)
{
    const double x[4] = {0.0, 100.0, 100.0, 0.0}, y[4] = {0.0, -50.0, 20.0, 10.0};
    DRect box;
    BezierBoundingBox(x, y, box);
    EXPECT_DOUBLE_EQ(box.left, 0.0);
    EXPECT_DOUBLE_EQ(box.right, 75.0);
    double range[2];
    BezierRange1D(x, range);
    EXPECT_EQ(range[0], 0.0);
    EXPECT_NEAR(range[1], 75.0, 0.05);
    EXPECT_LE(range[1], 75.0);
    // y: a3 = 3 (-50 - 20) - 0 + 10 = -200, the minimum inside (0, 1).
    EXPECT_LT(box.top, -15.0);
    EXPECT_GT(box.bottom, 10.0);
    // Sampling stays inside the exact range and comes close to it.
    BezierRange1D(y, range);
    EXPECT_GE(range[0], box.top);
    EXPECT_NEAR(range[0], box.top, 0.5);
    EXPECT_LE(range[1], box.bottom);
}

TEST(Bezier, NearestParameter)
{
    // Both cubic coefficients zero (a straight, evenly parametrised line):
    // A = B = 0 gives 0.
    const double lx[4] = {0.0, 10.0, 20.0, 30.0}, ly[4] = {0.0, 10.0, 20.0, 30.0};
    EXPECT_EQ(BezierNearestParam(lx, ly, 15.0, 15.0), 0.0);
    // A symmetric arch: the point above the top gives t = 0.5.
    const double ax[4] = {0.0, 0.0, 100.0, 100.0}, ay[4] = {0.0, 100.0, 100.0, 0.0};
    EXPECT_NEAR(BezierNearestParam(ax, ay, 50.0, 200.0), 0.5, 1e-9);
    const double t = BezierNearestParam(ax, ay, -500.0, -500.0);
    EXPECT_GE(t, 0.0);
    EXPECT_LE(t, 1.0);
}

} // namespace
