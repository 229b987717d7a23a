#include "framework/dc/VxFDC.h"
#include "tests/dc/DcTestSupport.h"

#include <gtest/gtest.h>

using namespace dc_test;

namespace {
// Draws one horizontal line through CFDC and returns the image.
QImage LineImage(int32_t style, double width, int zoom, double x0, double x1, double y)
{
    return DrawnImage(400, 80, [&](CFDC& fdc) {
        fdc.penStyle = style;
        fdc.penWidth = width;
        fdc.DrawLine(x0, y, x1, y);
    }, zoom);
}
} // namespace

TEST(CFDCLines, ThinPensUseTheDeviceDashStyles)
{
    // Width 0, and 0.5 which truncates to 0, always give a thin pen whose
    // pattern is in device pixels whatever the zoom.
    const struct {
        int32_t style;
        std::string period;
    } cases[] = {
        {lineSolid, std::string(24, '#')},
        {lineDot, "###...###...###...###..."},
        {lineDash, std::string(18, '#') + std::string(6, '.')},
        {lineDashDot, std::string(9, '#') + "......###......"},
        {lineDashDotDot, std::string(9, '#') + "...###...###..."},
    };
    for (const auto& c : cases)
        for (double width : {0.0, 0.5}) {
            const QImage image = LineImage(c.style, width, 4, 0, 90, 10);
            EXPECT_EQ(Row(image, 40, 0, 24), c.period) << "style " << c.style << " width " << width;
            EXPECT_TRUE(IsWhite(image, 5, 41));
        }
    // Style 0 and colour -1 draw nothing.
    EXPECT_EQ(CountNotWhite(LineImage(lineNone, 0, 1, 0, 90, 10)), 0);
    QImage image = WhiteImage(100, 20);
    GdiDC dc(image);
    CFDC fdc(dc);
    fdc.penColor = kNoColor;
    const DPoint line[] = {{1, 1}, {90, 1}};
    EXPECT_EQ(fdc.StrokePoints(line, 2, 0), 0);
    EXPECT_EQ(CountNotWhite(image), 0);
}

TEST(CFDCLines, ThickPensUseTheOwnDashGenerator)
{
    // Pen 4 px wide (4 units at 1:1): dashes are L·w - w, gaps L·w + w long,
    // so with the round ends dash and gap each look L widths long.
    const struct {
        int32_t style;
        std::string pattern; // row through the line's middle, from x = 10
    } cases[] = {
        {lineSolid, std::string(48, '#')},
        // dash 3·4-4 = 8 long plus a round end of 2 on each side, gap 1·4+4 = 8
        // less the two ends: dash and gap look 3 and 1 widths long.
        {lineDash, "############....############....############...."},
        // dots of length 0 drawn as round dots 4 across, centres 8 apart
        {lineDot, "####....####....####....####....####....####...."},
        {lineDashDot, "############....####....############....####...."},
        {lineDashDotDot, "############....####....####....############...."},
    };
    for (const auto& c : cases) {
        const QImage image = LineImage(c.style, 4.0, 1, 12, 200, 40);
        EXPECT_EQ(Row(image, 40, 10, 58), c.pattern) << "style " << c.style;
    }
}

TEST(CFDCLines, AWideSolidOutlineIsOneStroke)
{
    // Drawn in XOR, an outline made of separate segments would flip back
    // where the round ends of neighbouring segments overlap: one stroke
    // changes every pixel that copying paints.
    const auto ring = [](int32_t rop) {
        return DrawnImage(200, 160, [rop](CVxFDC& fdc) {
            fdc.penStyle = lineSolid;
            fdc.penWidth = 8;
            fdc.penColor = RGB(255, 0, 0);
            fdc.fillMode = fillNone;
            fdc.DC().SetROP2(rop);
            fdc.DrawEllipse(20, 10, 180, 90, 0, 100, 50);
            const DPoint zigzag[] = {{10, 150}, {60, 110}, {110, 150}, {160, 110}};
            fdc.StrokePoints(zigzag, 4, 0);
        });
    };
    const QImage copied = ring(R2_COPYPEN), flipped = ring(R2_XORPEN);
    EXPECT_GT(CountNotWhite(copied), 1000);
    EXPECT_EQ(CountNotWhite(flipped), CountNotWhite(copied));
}

TEST(CFDCLines, APartOfAWideOutlineRepaintsAsTheWholeOutlineShowsIt)
{
    // A repaint clipped to part of a ring or of an open zigzag shows, inside
    // the clip, the pixels the whole drawing shows there, at 100 % and 400 %.
    const auto draw = [](CVxFDC& fdc) {
        fdc.penStyle = lineSolid;
        fdc.penWidth = 8;
        fdc.penColor = RGB(255, 0, 0);
        fdc.fillMode = fillNone;
        fdc.DrawEllipse(20, 10, 180, 90, 15, 100, 50);
        const DPoint zigzag[] = {{10, 150}, {60, 110}, {110, 150}, {160, 110}, {190, 150}};
        fdc.StrokePoints(zigzag, 5, 0);
    };
    const QRect clips[] = {{0, 0, 100, 80}, {90, 0, 20, 160}, {12, 40, 20, 20}, {100, 100, 40, 60}, {150, 5, 40, 40}};
    for (const int zoom : {1, 4}) {
        const QImage whole = DrawnImage(200 * zoom, 160 * zoom, draw, zoom);
        for (const QRect& clip : clips) {
            QImage part = WhiteImage(whole.width(), whole.height());
            {
                GdiDC dc(part);
                Zoom(dc, zoom);
                dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
                CVxFDC fdc(dc);
                draw(fdc);
            }
            const QRect device(clip.topLeft() * zoom, clip.size() * zoom);
            int painted = 0, differing = 0;
            for (int y = device.top(); y <= device.bottom(); ++y)
                for (int x = device.left(); x <= device.right(); ++x) {
                    painted += IsWhite(whole, x, y) ? 0 : 1;
                    differing += whole.pixel(x, y) == part.pixel(x, y) ? 0 : 1;
                }
            EXPECT_GT(painted, 0) << "zoom " << zoom << ", clip at " << clip.x() << "," << clip.y();
            EXPECT_EQ(differing, 0) << "zoom " << zoom << ", clip at " << clip.x() << "," << clip.y();
        }
    }
}

TEST(CFDCLines, WideDotsAreRoundAndTwoWidthsApart)
{
    // Dot style, pen 10 units wide, one unit per pixel: round dots 10 across,
    // centres 20 apart.
    const QImage image = LineImage(lineDot, 10.0, 1, 20, 200, 40);
    for (int centre : {20, 40, 60, 80}) {
        EXPECT_TRUE(IsBlack(image, centre, 40)) << centre;
        EXPECT_TRUE(IsBlack(image, centre - 4, 40)) << centre;
        EXPECT_TRUE(IsBlack(image, centre, 36)) << centre;
        EXPECT_TRUE(IsBlack(image, centre - 5, 40)) << centre;
        EXPECT_TRUE(IsWhite(image, centre - 5, 35)) << centre; // round, not square
        EXPECT_TRUE(IsWhite(image, centre + 10, 40)) << centre;
    }
}

TEST(CFDCLines, WidthOneOnAZoomedDeviceKeepsTheTableLengths)
{
    // 8 px per unit: width 1.0 is thick, but only widths above 1.0 scale the
    // dash elements, so the dash stays 3 units (24 px) and the gap 1 unit.
    const QImage image = LineImage(lineDash, 1.0, 8, 1, 30, 5);
    // Near the edge of the 8 px pen the round ends leave the gap visible.
    EXPECT_TRUE(IsBlack(image, 8 + 20, 43));
    EXPECT_TRUE(IsWhite(image, 36, 43));
    EXPECT_TRUE(IsBlack(image, 48, 43));
}

TEST(CFDCLines, DashPhaseRunsOnAcrossTheCornersOfOneCall)
{
    const QImage image = DrawnImage(60, 80, [](CFDC& fdc) {
        fdc.penStyle = lineDash;
        fdc.penWidth = 4.0;
        // Dash of 8: 4 on the first segment, its remaining 4 on the second.
        const DPoint points[] = {{10, 10}, {14, 10}, {14, 70}};
        fdc.DrawPolyline(points, 3);
    });
    EXPECT_TRUE(IsBlack(image, 14, 12));
    EXPECT_TRUE(IsWhite(image, 14, 19)); // a fresh dash would still be drawn here
    EXPECT_TRUE(IsBlack(image, 14, 26));
}

TEST(CFDCLines, BezierFlattening)
{
    // Control points on the anchors: a straight segment of exactly 2 points.
    const DPoint straight[] = {{0, 0}, {0, 0}, {100, 50}, {100, 50}};
    DPoint out[16];
    EXPECT_EQ(FlattenBezier(straight, 4, out, 16, 6), 2);
    EXPECT_EQ(out[1], (DPoint{100, 50}));
    EXPECT_EQ(FlattenBezier(straight, 3, out, 16, 6), 0);

    // A long curve that needs more than the capacity at step 6 is retried
    // with doubled steps until it fits.
    const DPoint curve[] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}};
    const int32_t n = FlattenBezier(curve, 4, out, 16, 6);
    EXPECT_GT(n, 2);
    EXPECT_LE(n, 16);
    EXPECT_EQ(out[0], curve[0]);
    EXPECT_EQ(out[n - 1], curve[3]);
    // Interior points carry the +0.5 of the original rounding.
    const double t = 1.0 / (n - 1);
    EXPECT_DOUBLE_EQ(out[1].x, 1000 * (3 * t * t - 2 * t * t * t) + 0.5);

    // Two curved segments never fit in 3 points: flattening fails.
    const DPoint twoCurves[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {100, -100}, {200, -100}, {200, 0}};
    EXPECT_EQ(FlattenBezier(twoCurves, 7, out, 3, 6), 0);

    QImage image = WhiteImage(40, 40);
    GdiDC dc(image);
    CFDC fdc(dc);
    EXPECT_EQ(fdc.FlattenBezierFine(straight, 4).size(), 2u);
    EXPECT_GT(fdc.FlattenBezierFine(curve, 4).size(), fdc.FlattenBezierCoarse(curve, 4).size());
}

TEST(CFDCLines, DrawBezierFollowsTheCurve)
{
    const QImage image = DrawnImage(120, 120, [](CFDC& fdc) {
        const DPoint chain[] = {{10, 100}, {10, 10}, {110, 10}, {110, 100}};
        fdc.DrawBezier(chain, 4);
    });
    // B(0.5) = (60, 32.5): on the curve, the control points are not.
    EXPECT_FALSE(IsWhite(image, 60, 32) && IsWhite(image, 60, 33));
    EXPECT_TRUE(IsWhite(image, 10, 10));
    EXPECT_TRUE(IsWhite(image, 60, 10));
}

TEST(CFDCLines, IntersectLines)
{
    POINT p{-7, -7};
    EXPECT_EQ(IntersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0}, &p), 1);
    EXPECT_EQ(p, (POINT{5, 5}));
    EXPECT_EQ(IntersectLines({3, 0}, {3, 10}, {0, 0}, {10, 10}, &p), 1); // first vertical
    EXPECT_EQ(p, (POINT{3, 3}));
    EXPECT_EQ(IntersectLines({0, 0}, {10, 5}, {4, -3}, {4, 9}, &p), 1); // second vertical
    EXPECT_EQ(p, (POINT{4, 2}));
    EXPECT_EQ(IntersectLines({0, 0}, {4, 1}, {0, 0}, {3, 0}, &p), 1); // rounding half away from zero
    EXPECT_EQ(p, (POINT{0, 0}));
    p = {-7, -7};
    EXPECT_EQ(IntersectLines({0, 0}, {10, 10}, {0, 5}, {10, 15}, &p), 0); // parallel
    EXPECT_EQ(IntersectLines({2, 0}, {2, 10}, {5, 0}, {5, 10}, &p), 0);  // both vertical
    EXPECT_EQ(p, (POINT{-7, -7}));
    EXPECT_EQ(RoundToPoint(2.5, -2.5), (POINT{3, -3}));
}

TEST(CFDCLines, NormalizeState)
{
    QImage image = WhiteImage(4, 4);
    GdiDC dc(image);
    CFDC fdc(dc);
    fdc.penStyle = 9;
    fdc.fillMode = 3;
    fdc.stopCount = 9;
    fdc.stopPositions[0] = 80;
    fdc.stopPositions[1] = 20;
    fdc.stopColors[0] = 0x111111;
    fdc.stopColors[1] = 0x222222;
    fdc.NormalizeState();
    EXPECT_EQ(fdc.penStyle, lineSolid);
    EXPECT_EQ(fdc.stopCount, 2);
    EXPECT_EQ(fdc.stopPositions[0], 20);
    EXPECT_EQ(fdc.stopPositions[1], 80);
    EXPECT_EQ(fdc.stopColors[0], 0x222222u);

    // Clamping and sorting of several stops; equal positions keep their order.
    fdc.stopCount = 4;
    const int32_t positions[] = {150, 50, -5, 50};
    const COLORREF colors[] = {1, 2, 3, 4};
    std::copy(positions, positions + 4, fdc.stopPositions);
    std::copy(colors, colors + 4, fdc.stopColors);
    fdc.NormalizeState();
    EXPECT_EQ(std::vector<int32_t>(fdc.stopPositions, fdc.stopPositions + 4), (std::vector<int32_t>{0, 50, 50, 100}));
    EXPECT_EQ(std::vector<COLORREF>(fdc.stopColors, fdc.stopColors + 4), (std::vector<COLORREF>{3, 2, 4, 1}));

    fdc.fillMode = -2;
    fdc.NormalizeState();
    EXPECT_EQ(fdc.fillMode, fillSolid);
    EXPECT_EQ(fdc.SetClipContext(5), 0);
    EXPECT_EQ(fdc.SetClipContext(0), 5);
}
