#include "framework/dc/VxFDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/dc/DcTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace dc_test;

TEST(CFDCShapes, EllipsesUnderFourPixelsAreOctagons)
{
    QImage image = WhiteImage(200, 200);
    GdiDC dc(image);
    CFDC fdc(dc);
    // Half-perimeter (1 + 1)·π/2 = 3 pixels: 45-degree steps, 0 to 360.
    std::vector<DPoint> small = fdc.GetEllipsePoints(10, 10, 12, 12, 0, 0, 0);
    ASSERT_EQ(small.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(small[i].x, 11 + std::cos(i * kPi / 4), 1e-9);
        EXPECT_NEAR(small[i].y, 11 - std::sin(i * kPi / 4), 1e-9);
    }
    // Drawn, the small ellipse covers exactly the pixels of that octagon.
    const QImage drawn = DrawnImage(30, 30, [](CFDC& f) {
        f.fillMode = fillSolid;
        f.DrawEllipse(10, 10, 13, 12, 0, 0, 0); // (1.5 + 1)·π/2 = 3.9 pixels
    });
    const QImage octagon = DrawnImage(30, 30, [](CFDC& f) {
        std::vector<POINT> points;
        for (int i = 0; i < 9; ++i)
            points.push_back(RoundToPoint(11.5 + 1.5 * std::cos(i * kPi / 4), 11 - std::sin(i * kPi / 4)));
        f.DC().SelectBrush(GdiBrush::Solid(0));
        f.DC().Polygon(points.data(), 9);
    });
    EXPECT_GT(CountNotWhite(drawn), 6);
    EXPECT_EQ(drawn, octagon);
    // The same radii on a device 3 times larger: 9 pixels, steps of 20 degrees.
    Zoom(dc, 3);
    EXPECT_EQ(fdc.GetEllipsePoints(10, 10, 12, 12, 0, 0, 0).size(), 19u);
    // A large ellipse gets about a point per pixel and never more than 361.
    Zoom(dc, 1);
    EXPECT_EQ(fdc.GetEllipsePoints(0, 0, 2000, 2000, 0, 0, 0).size(), 361u);
    // Turned by 90 degrees about the centre, the first point moves to the top.
    const std::vector<DPoint> turned = fdc.GetEllipsePoints(0, 0, 100, 50, 90, 50, 25);
    EXPECT_NEAR(turned[0].x, 50, 1e-9);
    EXPECT_NEAR(turned[0].y, -25, 1e-9);
}

TEST(CFDCShapes, FillsBeforeOutlinesAndFaceColourNoneFillsNothing)
{
    // A thick outline covers the fill's edge.
    const QImage image = DrawnImage(100, 100, [](CFDC& fdc) {
        fdc.penWidth = 8;
        fdc.penColor = RGB(255, 0, 0);
        fdc.fillMode = fillSolid;
        fdc.faceColor = RGB(0, 0, 255);
        EXPECT_EQ(fdc.DrawRect(20, 20, 80, 80, 0, 50, 50), 1);
    });
    EXPECT_EQ(At(image, 22, 50), RGB(255, 0, 0));
    EXPECT_EQ(At(image, 50, 50), RGB(0, 0, 255));

    // Face colour -1 suppresses every fill mode.
    std::vector<uint8_t> picture = MakePackedDib24(2, 2);
    for (int32_t mode : {fillSolid, fillHatch, fillGradient, fillPicture}) {
        QImage blank = WhiteImage(60, 60);
        GdiDC dc(blank);
        CFDC fdc(dc);
        fdc.penStyle = lineNone;
        fdc.fillMode = mode;
        fdc.faceColor = kNoColor;
        fdc.patternPicture = &picture;
        fdc.DrawEllipse(5, 5, 55, 55, 30, 30, 30);
        EXPECT_EQ(CountNotWhite(blank), 0) << "mode " << mode;
        fdc.faceColor = 0x123456;
        fdc.DrawEllipse(5, 5, 55, 55, 30, 30, 30);
        EXPECT_GT(CountNotWhite(blank), 1000) << "mode " << mode;
    }
}

TEST(CFDCShapes, RotatedRectangleTurnsCounterClockwise)
{
    const QImage image = DrawnImage(100, 100, [](CFDC& fdc) {
        fdc.penStyle = lineNone;
        fdc.fillMode = fillSolid;
        // A flat bar turned by 90 degrees about its centre stands upright.
        fdc.DrawRect(20, 45, 80, 55, 90, 50, 50);
    });
    EXPECT_TRUE(IsBlack(image, 50, 25));
    EXPECT_TRUE(IsBlack(image, 50, 75));
    EXPECT_TRUE(IsWhite(image, 25, 50));
}

TEST(CFDCShapes, RoundRectangleCorners)
{
    QImage image = WhiteImage(10, 10);
    GdiDC dc(image);
    CFDC fdc(dc);
    // Corner size 0: a plain rectangle with the repeated corner points removed.
    const std::vector<DPoint> square = fdc.GetRoundRectPoints(0, 0, 100, 50, 0, 0, 0, 0, 0);
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[0], (DPoint{0, 0}));
    EXPECT_NEAR(square[1].y, 50, 1e-9);
    // A corner width beyond the box width uses half the box width.
    const std::vector<DPoint> capsule = fdc.GetRoundRectPoints(0, 0, 100, 40, 500, 20, 0, 0, 0);
    const DRect box = BoundingBox(capsule.data(), int32_t(capsule.size()));
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.right, 100, 1e-9);
    EXPECT_NEAR(box.bottom, 40, 1e-9);
    // Every point lies on one of the corner ellipses (rx 50, ry 10).
    auto onCorner = [](const DPoint& p, double cy) {
        return std::fabs(std::pow((p.x - 50) / 50, 2) + std::pow((p.y - cy) / 10, 2) - 1) < 1e-9;
    };
    for (const DPoint& p : capsule)
        EXPECT_TRUE(onCorner(p, 10) || onCorner(p, 30)) << p.x << "," << p.y;
}

TEST(CFDCShapes, PiesChordsAndArcs)
{
    QImage image = WhiteImage(10, 10);
    GdiDC dc(image);
    CFDC fdc(dc);
    // Start and end in the same direction: the whole ellipse with one radius.
    const std::vector<DPoint> full = fdc.GetPiePoints(0, 0, 100, 100, {100, 50}, {90, 50}, 0, 0, 0);
    EXPECT_EQ(full.front(), (DPoint{50, 50}));
    EXPECT_NEAR(full[1].x, 100, 1e-9);
    EXPECT_NEAR(full.back().x, 100, 1e-6);
    const DRect bounds = fdc.GetArcBounds(0, 0, 100, 100, {100, 50}, {90, 50}, 1);
    EXPECT_NEAR(bounds.left, 0, 1e-6);
    EXPECT_NEAR(bounds.top, 0, 1e-6);
    EXPECT_NEAR(bounds.bottom, 100, 1e-6);
    // A quarter from east to north (counter-clockwise on screen).
    const DRect quarter = fdc.GetArcBounds(0, 0, 100, 100, {100, 50}, {50, 0}, 1);
    EXPECT_NEAR(quarter.left, 50, 1e-9);
    EXPECT_NEAR(quarter.top, 0, 1e-9);
    EXPECT_NEAR(quarter.right, 100, 1e-9);
    EXPECT_NEAR(quarter.bottom, 50, 1e-9);
    const std::vector<DPoint> arc = fdc.GetArcPoints(0, 0, 100, 100, {100, 50}, {50, 0}, 0, 0, 0);
    EXPECT_NEAR(arc.front().x, 100, 1e-9);
    EXPECT_NEAR(arc.back().x, 50, 1e-9);
    EXPECT_NEAR(arc.back().y, 0, 1e-9);

    // The gradient of a full pie covers the whole ellipse.
    const QImage pie = DrawnImage(120, 120, [](CFDC& pfdc) {
        pfdc.penStyle = lineNone;
        pfdc.fillMode = fillGradient;
        pfdc.stopColors[0] = pfdc.stopColors[1] = RGB(0, 0, 200);
        pfdc.DrawPie(10, 10, 110, 110, {110, 60}, {100, 60}, 0, 60, 60);
    });
    EXPECT_EQ(At(pie, 20, 60), RGB(0, 0, 200));
    EXPECT_EQ(At(pie, 60, 100), RGB(0, 0, 200));
    EXPECT_TRUE(IsWhite(pie, 15, 15));
}

TEST(CFDCShapes, PolyPolygonRefusesShortPolygons)
{
    QImage image = WhiteImage(100, 100);
    GdiDC dc(image);
    CFDC fdc(dc);
    fdc.fillMode = fillSolid;
    fdc.faceColor = RGB(0, 200, 0);
    const DPoint points[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}, {50, 50}};
    const int32_t bad[] = {5, 1};
    EXPECT_EQ(fdc.DrawPolyPolygon(points, bad, 2, 0), 1);
    EXPECT_EQ(fdc.DrawPolyPolygon(points, bad, 0, 0), 0);
    EXPECT_EQ(CountNotWhite(image), 0);
    // A square with a square hole, by alternate fill.
    const DPoint ring[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {30, 30}, {70, 30}, {70, 70}, {30, 70}};
    const int32_t counts[] = {4, 4};
    EXPECT_EQ(fdc.DrawPolyPolygon(ring, counts, 2, 0), 1);
    EXPECT_EQ(At(image, 20, 50), RGB(0, 200, 0));
    EXPECT_TRUE(IsWhite(image, 50, 50));
    EXPECT_TRUE(IsBlack(image, 30, 50)); // the hole is outlined too
}

namespace {
// Draws a horizontal line ending in an arrowhead at x = 100 units on a device
// of 4 pixels per unit and returns the leftmost pixel of the head (away from
// the line's row) in units before the tip.
double HeadLength(int32_t kind, const ARROW_PARAM& arrow, const LINE_PARAM& line, QImage* out = nullptr)
{
    const QImage image = DrawnImage(480, 240, [&](CVxFDC& fdc) {
        ARROW_PARAM a = arrow;
        a.kind = kind;
        a.ends = arrowEnd;
        fdc.SetDrawParams(&line, &a, nullptr, nullptr);
        fdc.DrawLine(20, 30, 100, 30);
    }, 4);
    int left = image.width();
    for (int y = 0; y < image.height(); ++y)
        if (std::abs(y - 120) > 6)
            for (int x = 0; x < image.width(); ++x)
                if (!IsWhite(image, x, y))
                    left = std::min(left, x);
    if (out)
        *out = image;
    return (400 - left) / 4.0;
}
} // namespace

TEST(CFDCArrows, KindsAndLengthModes)
{
    LINE_PARAM line; // width 0: the head's pen width counts as 1, h = 1
    ARROW_PARAM arrow;
    arrow.anglePreset = 3; // 60 degrees
    arrow.customLength = 12.0;
    // Length mode: 0 the width raised to 5, 1 twice, 2 three times, 3 custom.
    const double lengths[] = {5.0, 10.0, 15.0, 12.0};
    for (int32_t mode = 0; mode < 4; ++mode) {
        arrow.lengthMode = mode;
        const double L = lengths[mode];
        // The open V reaches back to its wings (plus its round pen end).
        EXPECT_NEAR(HeadLength(arrowOpenV, arrow, line), L + 0.5, 0.6) << "mode " << mode;
        // Filled heads are h = 1 longer.
        EXPECT_NEAR(HeadLength(arrowTriangle, arrow, line), L + 1, 0.5) << "mode " << mode;
        EXPECT_NEAR(HeadLength(arrowFourPoint, arrow, line), L + 1, 0.5) << "mode " << mode;
        // The circle has the length as diameter around the tip (its box
        // truncated, its pen half a unit wide outside).
        EXPECT_NEAR(HeadLength(arrowCircle, arrow, line), 100 - std::trunc(100 - L / 2) + 0.5, 0.5) << "mode " << mode;
    }
    // The four-point arrow has a notch halfway: off the axis at 0.8 L back
    // from the tip the triangle is filled and the four-point arrow is not.
    arrow.lengthMode = 2;
    QImage triangle, fourPoint;
    HeadLength(arrowTriangle, arrow, line, &triangle);
    HeadLength(arrowFourPoint, arrow, line, &fourPoint);
    const int x = 400 - int(0.8 * 16 * 4);
    EXPECT_TRUE(IsBlack(triangle, x, 128));
    EXPECT_TRUE(IsWhite(fourPoint, x, 128));
    // Kind 7 draws as the open V.
    EXPECT_EQ(HeadLength(7, arrow, line), HeadLength(arrowOpenV, arrow, line));
}

TEST(CFDCArrows, AngleLimitsDirectionAndEnds)
{
    QImage image = WhiteImage(200, 200);
    GdiDC dc(image);
    CFDC fdc(dc);
    fdc.arrowKind = arrowTriangle;
    fdc.arrowLength = 40;
    // An angle of 120 draws as 80 degrees: half-width 41·tan(40°) = 34.
    fdc.arrowAngle = 120;
    fdc.DrawArrowHead(100, 100, 0, 0); // (0, 0) opens towards +x
    EXPECT_TRUE(IsBlack(image, 138, 100 - 30));
    EXPECT_TRUE(IsWhite(image, 138, 100 - 40));
    EXPECT_TRUE(IsWhite(image, 95, 100));
    // Angles are limited to 1..80 degrees.
    auto openV = [](double angle) {
        return DrawnImage(200, 200, [&](CFDC& fdc) {
            fdc.arrowLength = 60;
            fdc.arrowAngle = angle;
            fdc.DrawArrowHead(40, 100, 1, 0);
        });
    };
    EXPECT_GT(CountNotWhite(openV(0)), 100);
    EXPECT_EQ(openV(0), openV(1));
    EXPECT_NE(openV(6), openV(1));
    EXPECT_EQ(openV(120), openV(80));
    EXPECT_NE(openV(79), openV(80));

    // Arc arrowheads: ends 0 none, ends 2 only at the end.
    auto arcHeads = [&](int32_t ends) {
        const QImage arcImage = DrawnImage(200, 200, [&](CFDC& afdc) {
            afdc.arrowKind = arrowCircle;
            afdc.arrowLength = 20;
            afdc.arrowEnds = ends;
            afdc.DrawArc(20, 20, 180, 180, {180, 100}, {100, 20}, 0, 100, 100); // east to north
        });
        return std::pair{!IsWhite(arcImage, 175, 95), !IsWhite(arcImage, 95, 25)};
    };
    EXPECT_EQ(arcHeads(0), std::pair(false, false));
    EXPECT_EQ(arcHeads(2), std::pair(false, true));
    EXPECT_EQ(arcHeads(3), std::pair(true, true));
}

TEST(CFDCArrows, ArcArrowsFollowTheTangent)
{
    const QImage image = DrawnImage(200, 200, [](CFDC& fdc) {
        fdc.arrowKind = arrowTriangle;
        fdc.arrowLength = 30;
        fdc.arrowEnds = arrowStart;
        // Arc from east to north: at the east end the arc runs upwards, so
        // the head opens upwards from the tip.
        fdc.DrawArcArrowHeads(20, 20, 180, 180, {180, 100}, {100, 20}, 0, 100, 100);
    });
    EXPECT_TRUE(IsBlack(image, 180, 80));
    EXPECT_TRUE(IsWhite(image, 180, 120));
}

TEST(CFDCArrows, DegenerateHeadsDrawNothing)
{
    const QImage image = DrawnImage(50, 50, [](CFDC& fdc) {
        fdc.arrowKind = arrowTriangle;
        fdc.arrowLength = -1; // L + h = 0: every construction point is the tip
        fdc.DrawArrowHead(25, 25, 1, 0);
    });
    EXPECT_EQ(CountNotWhite(image), 0);
}
