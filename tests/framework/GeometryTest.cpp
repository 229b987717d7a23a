/*
 * Checks the geometry helpers with fixed inputs and worked results: rounding and angle wrapping,
 * screen-oriented vector angles and rotation, rectangle intersection, union and containment,
 * quarter-turn and rotated corners, angle-fitted boxes, triangle and sawtooth waves,
 * locale-independent decimal rounding, and the raw-double archive forms of points and rectangles.
 * Each test builds its own values. Only the locale test changes process state, and it sets
 * LC_NUMERIC back to "C" before it ends.
 */
#include "framework/geometry/Geometry.h"
#include "framework/geometry/PointTurn.h"
#include "platform/core/Archive.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

TEST(Geometry, RoundingAndAngleWrapping)
{
    EXPECT_EQ(RoundToInt(2.5), 3);
    // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, not the even
    // neighbour.
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(-0.4), 0);
    EXPECT_EQ(RoundToInt(0.0), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle360(-30), 330);
    EXPECT_DOUBLE_EQ(NormalizeAngle360(720), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle360(359.9), 359.9);
    EXPECT_DOUBLE_EQ(NormalizeAngle2Pi(-kPi / 2), 3 * kPi / 2);
    // 1e300 is far too large to bring into range by counting whole turns; this check only proves
    // that the call returns, whatever value it gives.
    EXPECT_DOUBLE_EQ(NormalizeAngle360(1e300), NormalizeAngle360(1e300)); // terminates
}

TEST(Geometry, VectorAnglesPointUpOnScreen)
{
    // Angles follow a y axis that grows downward: (0,-1), which points up on screen, gives pi/2,
    // and (0,1) gives 3pi/2.
    EXPECT_DOUBLE_EQ(VectorAngle(-5, 0), kPi);
    EXPECT_DOUBLE_EQ(VectorAngle(5, 0), 0);
    EXPECT_DOUBLE_EQ(VectorAngle(0, -1), kPi / 2);
    EXPECT_DOUBLE_EQ(VectorAngle(0, 1), 3 * kPi / 2);
    DPoint p{10, 0};
    // Turning (10,0) by pi/2 about the origin lands on (0,-10), so a positive angle turns
    // counter-clockwise as seen on screen; the tolerance absorbs cos(pi/2) not being exactly 0.
    RotatePoint(kPi / 2, 0, 0, p);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -10, 1e-12);
}

TEST(Geometry, PointTurnForDrawingAgreesWithRotatePoint)
{
    // The centre is off the origin and is also one of the start points, which must stay where it
    // is; the angles include negative values and values above pi.
    const DPoint centre{-123.25, 47.5};
    for (const double angle : {0.0, 0.3, kPi / 2, 2.5, kPi, -1.2, 5.9})
        for (const DPoint start : {DPoint{10, 0}, DPoint{-123.25, 47.5}, DPoint{-300.75, 212.125}, DPoint{0.5, -4000}}) {
            DPoint expected = start;
            RotatePoint(angle, centre.x, centre.y, expected);
            // PointTurn is built once from the angle and centre and is then applied like a
            // function to each point; it must match RotatePoint to within 1e-9.
            const DPoint turned = PointTurn(angle, centre)(start);
            EXPECT_NEAR(turned.x, expected.x, 1e-9) << angle;
            EXPECT_NEAR(turned.y, expected.y, 1e-9) << angle;
        }
}

TEST(Geometry, RectangleOperations)
{
    DRect r;
    // Rectangles that share only the edge x=10 do not count as intersecting, yet r is left holding
    // their zero-width overlap; fully disjoint ones reset r to an empty DRect.
    EXPECT_EQ(r.Intersect({0, 0, 10, 10}, {10, 0, 20, 10}), 0); // touching edge
    EXPECT_EQ(r, (DRect{10, 0, 10, 10}));                        // kept, not cleared
    EXPECT_EQ(r.Intersect({0, 0, 10, 10}, {20, 20, 30, 30}), 0);
    EXPECT_EQ(r, DRect{});
    EXPECT_EQ(r.Intersect({0, 0, 10, 10}, {5, 5, 20, 20}), 1);
    EXPECT_EQ(r, (DRect{5, 5, 10, 10}));
    EXPECT_EQ(r.UnionRect({0, 0, 1, 1}, {5, 5, 6, 6}), 1);
    EXPECT_EQ(r, (DRect{0, 0, 6, 6}));
    // Two empty rectangles give 0.
    EXPECT_EQ(r.UnionRect({0, 0, 0, 0}, {0, 0, 0, 0}), 0);

    const DRect box{0, 0, 10, 10};
    // The left and top edges are inside and the right and bottom edges are outside, so (0,0) is in
    // while (10,5) and (5,10) are not.
    EXPECT_TRUE(box.PtInRect(0, 0));
    EXPECT_FALSE(box.PtInRect(10, 5));
    EXPECT_FALSE(box.PtInRect(5, 10));

    DRect flipped{10, 20, 0, 5};
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, (DRect{0, 5, 10, 20}));
    // ToRect truncates toward zero: -1.9 becomes -1 and 2.5 becomes 2.
    EXPECT_EQ((DRect{-1.9, 1.9, 2.5, -2.5}.ToRect()), (RECT{-1, 1, 2, -2}));
    EXPECT_EQ(BoundingBox(nullptr, 0), DRect{});
}

TEST(Geometry, QuarterTurnsEqualTurnedCornersWithoutRoundingError)
{
    // For multiples of 90 degrees, QuarterTurnCorners must agree with the sin/cos result and give
    // whole x values, with no trace of floating error.
    for (int degrees : {90, 180, 270}) {
        Corners exact;
        Corners turned;
        QuarterTurnCorners(degrees, 10, 20, 110, 70, exact);
        RotatedRectCorners(DegToRad(degrees), 10, 20, 110, 70, turned);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(exact[i].x, turned[i].x, 1e-9) << degrees << " corner " << i;
            EXPECT_NEAR(exact[i].y, turned[i].y, 1e-9) << degrees << " corner " << i;
            EXPECT_EQ(exact[i].x, std::round(exact[i].x));
        }
    }
    Corners unturned;
    // 45 is not a quarter turn, so the corners are left unturned: corner 0 is the top-left and
    // corner 2 the bottom-right.
    QuarterTurnCorners(45, 10, 20, 110, 70, unturned);
    EXPECT_EQ(unturned[0], (DPoint{10, 20}));
    EXPECT_EQ(unturned[2], (DPoint{110, 70}));
}

TEST(Geometry, RotatedRectFromDiagonalKeepsBothPoints)
{
    // The flag chooses which pair of corners lands on the given diagonal: c[0] and c[2] when it is
    // set, c[1] and c[3] when it is not; without the flag the side from corner 0 to corner 1 runs
    // the other way, at 30 + 180 = 210 degrees.
    for (BOOL flag : {0, 1}) {
        Corners c;
        RotatedRectFromDiagonal(DegToRad(30), DRect{0, 0, 100, 50}, c, flag);
        const DPoint p = flag ? c[0] : c[1];
        const DPoint q = flag ? c[2] : c[3];
        EXPECT_NEAR(p.x, 0, 1e-9);
        EXPECT_NEAR(p.y, 0, 1e-9);
        EXPECT_NEAR(q.x, 100, 1e-9);
        EXPECT_NEAR(q.y, 50, 1e-9);
        // Sides run at the angle: corner 0 to corner 1 points 30 degrees up.
        EXPECT_NEAR(DirectionAngle(c[0].x, c[0].y, c[1].x, c[1].y), DegToRad(flag ? 30 : 210), 1e-9);
    }
}

TEST(Geometry, AngleFittedRectIsTheBoxAtZeroAndFitsWhenTurned)
{
    const DRect box{0, 0, 200, 100};
    const DRect same = AngleFittedRect(0, box);
    EXPECT_NEAR(same.left, 0, 1e-9);
    EXPECT_NEAR(same.bottom, 100, 1e-9);
    // At 30 degrees the fitted rectangle, once turned, must lie inside the 200 by 100 box with
    // 1e-9 slack and keep the box's 2:1 proportion.
    const DRect fitted = AngleFittedRect(DegToRad(30), box);
    Corners c;
    RotatedRectCorners(DegToRad(30), fitted.left, fitted.top, fitted.right, fitted.bottom, c);
    for (const auto& p : c) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 200 + 1e-9);
        EXPECT_GE(p.y, -1e-9);
        EXPECT_LE(p.y, 100 + 1e-9);
    }
    EXPECT_NEAR(fitted.Width() / fitted.Height(), 2.0, 1e-9);
}

TEST(Geometry, PeriodicWaves)
{
    struct Case { double x, sine; };
    const Case cases[] = {{0, 0}, {kPi / 2, 1}, {kPi, 0}, {3 * kPi / 2, -1}, {-kPi / 2, -1}};
    for (const auto& c : cases)
        EXPECT_NEAR(TriangleSin(c.x), c.sine, 1e-12) << c.x;
    EXPECT_NEAR(TriangleCos(0), 1, 1e-12);
    EXPECT_NEAR(SawtoothWave(-kPi / 2), -1, 1e-12);
    EXPECT_NEAR(SawtoothWave(kPi / 2), 0, 1e-12);
    EXPECT_NEAR(SawtoothWaveShifted(0), 0, 1e-12);
}

TEST(Geometry, RoundDPointGoesThroughTextWhateverTheLocale)
{
    const char* locales[] = {"C", "de_DE.UTF-8", "ja_JP.UTF-8"};
    for (const char* locale : locales) {
        std::setlocale(LC_NUMERIC, locale); // missing locales leave the C one
        // In de_DE the decimal separator is a comma, so rounding through text must not depend on
        // LC_NUMERIC.
        const DPoint tenth = RoundDPoint(1.25, -1.35, 1);
        EXPECT_EQ(tenth.x, 1.2) << locale;   // 1.25 is exact and rounds to even
        EXPECT_EQ(tenth.y, -1.4) << locale;  // -1.35 is stored below -1.35
        // 0.125 is exact and rounds to even, giving 0.12; 2.0049 rounds to 2.00.
        const DPoint hundredth = RoundDPoint(0.125, 2.0049, 2);
        EXPECT_EQ(hundredth.x, 0.12) << locale;
        EXPECT_EQ(hundredth.y, 2.0) << locale;
        // With 0 places the halves go away from zero, 2.5 to 3 and -2.5 to -3.
        EXPECT_EQ(RoundDPoint(2.5, -2.5, 0), (DPoint{3, -3})) << locale;
    }
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Geometry, ArchiveFormsAreRawDoubles)
{
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        StoreDPoint(ar, {1.0, -2.0});
        StoreDRect(ar, {1, 2, 3, 4});
        DPoint unused;
        // A store-mode archive refuses to load.
        EXPECT_THROW(LoadDPoint(ar, unused), ArchiveException);
    }
    // 48 bytes is 6 doubles of 8 bytes each, 2 for the point and 4 for the rectangle, with no
    // header or tag.
    EXPECT_EQ(stream.Size(), 48u);
    stream.Seek(0);
    Archive ar(stream, Archive::Mode::load);
    DPoint p;
    DRect r;
    LoadDPoint(ar, p);
    LoadDRect(ar, r);
    EXPECT_EQ(p, (DPoint{1.0, -2.0}));
    EXPECT_EQ(r, (DRect{1, 2, 3, 4}));
    // All 48 bytes are used up, so a further read throws.
    EXPECT_THROW(LoadDPoint(ar, p), ArchiveException);
}
