/*
 * Tests the extrusion of flat outlines into depth. CText3D is set up from an attribute block and a
 * box; Transform turns the polygons into front and back points; Project and Place map those points
 * into the drawing; and PlacedLevel gives the points of each strip level between back and front.
 * Each test calls Setup before Transform and sets any rotation or mirroring between the two. The
 * drawing test paints one extrusion twice, once strip by strip through the helpers below and once
 * through DrawSides, covers both with the black front and compares the pixels.
 */
#include "arttext/Henkei.h"
#include "arttext/Text3D.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <numbers>

namespace {

// Returns the default block with the extrusion switched on and the given angles and depth, the
// fields the 3D tests vary apart from the side colour.
ARTTEXT_ATTR Attr3D(double angleX, double angleY, double depth)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.threeD = 1;
    attr.angleX = angleX;
    attr.angleY = angleY;
    attr.depth = depth;
    return attr;
}

// A square of 100 around the box (0, 0, 100, 100).
Polygons Square() { return {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {4}}; }

// A square ring (the inner square turning the other way) and a triangle
// within the box (0, 0, 200, 200), with points along the straight edges.
Polygons RingAndTriangle()
{
    Polygons shape;
    // Walks from each corner to the next, wrapping back to the first, and pushes the corner plus
    // the points at one, two and three quarters along the edge. Each polygon therefore counts four
    // times its corners: 16 for each square and 12 for the triangle.
    auto add = [&](std::initializer_list<DPoint> corners) {
        const std::vector<DPoint> c(corners);
        for (std::size_t i = 0; i < c.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                const DPoint &a = c[i], &b = c[(i + 1) % c.size()];
                shape.points.push_back({a.x + (b.x - a.x) * k / 4, a.y + (b.y - a.y) * k / 4});
            }
        shape.counts.push_back(int32_t(4 * c.size()));
    };
    add({{20, 20}, {120, 20}, {120, 120}, {20, 120}});
    // The inner square runs the other way round from the outer one, so the winding fill in
    // FillFront leaves it open.
    add({{50, 50}, {50, 90}, {90, 90}, {90, 50}});
    add({{140, 40}, {185, 170}, {130, 160}});
    return shape;
}

// Every strip of every edge (the closing ones too) filled as its own
// quadrilateral, deepest first, then the front in black: the look the
// filled outlines of DrawSides give with a few polygons.
void PaintStripsOneByOne(GdiDC& dc, const CText3D& text3D)
{
    struct Quad {
        POINT corners[4];
        double depth;
        int32_t strip;
    };
    // Holds kStrips + 1 point sets, level 0 at the back up to level kStrips at the front, so that
    // strip s lies between levels s and s + 1.
    std::vector<std::vector<DPoint>> levels;
    for (int32_t level = 0; level <= CText3D::kStrips; ++level)
        levels.push_back(text3D.PlacedLevel(level));
    const auto z = [&](std::size_t i, int32_t level) {
        // Moves a point's depth in equal steps from its back z at level 0 to its front z at level
        // kStrips.
        return text3D.Back()[i].z + (text3D.Front()[i].z - text3D.Back()[i].z) * level / CText3D::kStrips;
    };
    const auto rounded = [](const DPoint& p) { return POINT{RoundHalfAway(p.x), RoundHalfAway(p.y)}; };
    std::vector<Quad> quads;
    std::size_t at = 0;
    for (int32_t count : text3D.Counts()) {
        for (int32_t k = 0; k < count; ++k) {
            // i and j are the two ends of an edge as indices into the flat point list. at marks
            // where the current polygon starts, and the modulo joins its last point back to its
            // first, which gives the closing strip.
            const std::size_t i = at + std::size_t(k), j = at + std::size_t((k + 1) % count);
            for (int32_t s = 0; s < CText3D::kStrips; ++s)
                quads.push_back({{rounded(levels[s][i]), rounded(levels[s][j]), rounded(levels[s + 1][j]),
                                  rounded(levels[s + 1][i])},
                                 z(i, s) + z(j, s) + z(i, s + 1) + z(j, s + 1),
                                 s});
        }
        at += std::size_t(count);
    }
    // Larger z lies farther back (the untilted test puts the back at z = 25 and the front at -25),
    // so sorting by falling depth paints from back to front. A sum of four corners orders like
    // their mean, and the stable sort keeps ties in the order they were built.
    std::stable_sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    const auto shades = CText3D::SideShades(0x0000FF);
    // A null pen leaves only the fills, so quad edges add no pixels of their own.
    dc.SelectPen(GdiPen::Null());
    for (const Quad& quad : quads) {
        // Strip 0, at the back, takes the last shade, and the front strip takes the first.
        dc.SelectBrush(GdiBrush::Solid(shades[std::size_t(CText3D::kStrips - 1 - quad.strip)]));
        dc.Polygon(quad.corners, 4);
    }
}

void FillFront(GdiDC& dc, const CText3D& text3D)
{
    RoundedPolygons front = text3D.Outline(CText3D::kStrips, text3D.PointsDrawn(dc));
    // A polygon that rounds to no area counts 0 and holds no points, so dropping its count keeps
    // the points in step with the counts that remain.
    std::erase(front.counts, 0);
    dc.SelectPen(GdiPen::Null());
    dc.SelectBrush(GdiBrush::Solid(0));
    dc.SetPolyFillMode(WINDING);
    // The fill uses colour 0, black, which the comparison test treats as front rather than side.
    dc.PolyPolygon(front.points.data(), front.counts.data(), int32_t(front.counts.size()));
}

} // namespace

TEST(Text3D, TurningMatrixRows)
{
    // With no turn, the 3-by-4 matrix has ones on the diagonal and zeros everywhere else, the
    // fourth column included.
    const TurnMatrix identity = TurningMatrix(0, 0, 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(identity[r][c], r == c ? 1.0 : 0.0) << r << c;
    // A quarter turn about the viewing axis: x' = y, y' = -x.
    const TurnMatrix z = TurningMatrix(0, 0, std::numbers::pi / 2);
    EXPECT_NEAR(z[0][1], 1.0, 1e-12);
    EXPECT_NEAR(z[1][0], -1.0, 1e-12);
    // A quarter tilt about the vertical axis: z' = x.
    const TurnMatrix y = TurningMatrix(0, std::numbers::pi / 2, 0);
    EXPECT_NEAR(y[2][0], 1.0, 1e-12);
    EXPECT_NEAR(y[0][2], -1.0, 1e-12);
}

TEST(Text3D, UntiltedBackIsACentredShrunkCopy)
{
    CText3D text3D;
    text3D.Setup(Attr3D(0, 0, 50), 0, 0, 100, 100, nullptr, nullptr);
    Polygons square = Square();
    text3D.Transform(square);
    ASSERT_EQ(text3D.Front().size(), 4u);
    // near and far are the perspective factors 65536 / (65536 + z) for z = -25 and z = +25,
    // because a depth of 50 is split evenly in front of and behind the plane.
    const double near = 65536.0 / (65536.0 - 25.0), far = 65536.0 / (65536.0 + 25.0);
    EXPECT_DOUBLE_EQ(text3D.Front()[0].z, -25.0);
    EXPECT_DOUBLE_EQ(text3D.Back()[0].z, 25.0);
    EXPECT_DOUBLE_EQ(CText3D::Project(text3D.Front()[0]).x, -50.0 * near);
    // The back corner (100, 100) projects to 40 * far, not 50 * far, which is the shrinking the
    // test name refers to.
    EXPECT_DOUBLE_EQ(CText3D::Project(text3D.Back()[2]).x, 40.0 * far);
    EXPECT_DOUBLE_EQ(CText3D::Project(text3D.Back()[2]).y, 40.0 * far);
    DPoint size;
    // The front is both the nearest and the widest level, so the width is 100 * near, and offset.x
    // is -(50 - 50 * near), about 0.019.
    const DPoint offset = text3D.Bounds(size);
    EXPECT_DOUBLE_EQ(size.x, 100.0 * near);
    EXPECT_DOUBLE_EQ(offset.x, -(50.0 - 50.0 * near));
}

TEST(Text3D, RepeatedPointsAreDroppedAndLevelsRunFromTheBackToTheFront)
{
    CText3D text3D;
    text3D.Setup(Attr3D(20, -30, 100), 0, 0, 100, 100, nullptr, nullptr);
    Polygons polygons{{{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}, {50, 50}, {60, 50}, {60, 50}}, {5, 3}};
    text3D.Transform(polygons);
    // The first polygon loses its repeated (0, 0) and (100, 0) and keeps 3 points; the second
    // loses its repeated (60, 50) and keeps 2. Transform rewrites the caller's polygons in place.
    EXPECT_EQ(polygons.counts, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(polygons.points.size(), 5u);
    const std::vector<DPoint> back = text3D.PlacedLevel(0), middle = text3D.PlacedLevel(3);
    EXPECT_EQ(text3D.PlacedLevel(CText3D::kStrips), text3D.PlacedFront());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i], text3D.Place(CText3D::Project(text3D.Back()[i]))) << i;
        const DPoint front = text3D.PlacedFront()[i];
        // The test expects level 3 to lie within 0.05 of the midpoint between the placed back and
        // the placed front.
        EXPECT_NEAR(middle[i].x, (back[i].x + front.x) / 2, 0.05) << i;
        EXPECT_NEAR(middle[i].y, (back[i].y + front.y) / 2, 0.05) << i;
    }
}

TEST(Text3D, FilledOutlinesShowWhatStripsPaintedDeepestFirstShow)
{
    struct Case {
        double angleX, angleY, rotation;
        WORD mirror;
    } const cases[] = {{20, -30, 0, 0}, {-35, 25, 0, 0}, {0, 40, 0, 0}, {25, 20, 30, 1}, {-20, -40, 0, 2}};
    for (const Case& c : cases) {
        ARTTEXT_ATTR attr = Attr3D(c.angleX, c.angleY, 60);
        attr.sideColor = 0x0000FF;
        // images[0] is painted strip by strip and images[1] by DrawSides. Both get the same setup
        // and the same black front on top.
        QImage images[2];
        for (int way = 0; way < 2; ++way) {
            CText3D text3D;
            text3D.Setup(attr, 0, 0, 200, 200, nullptr, nullptr);
            text3D.SetRotation(c.rotation);
            text3D.SetMirrorBits(c.mirror);
            Polygons shape = RingAndTriangle();
            text3D.Transform(shape);
            images[way] = QImage(260, 260, QImage::Format_RGB32);
            images[way].fill(Qt::white);
            GdiDC dc(images[way]);
            // The 260-pixel image leaves 30 pixels around the 200 box, room for sides that reach
            // past it.
            dc.SetViewportOrg(30, 30);
            if (way == 0)
                PaintStripsOneByOne(dc, text3D);
            else
                text3D.DrawSides(dc, {2, 1}, text3D.PointsDrawn(dc));
            FillFront(dc, text3D);
        }
        // Edges between strips may fall a pixel apart: a pixel differs when no
        // pixel next to it in the other drawing has its colour.
        const auto near = [](const QImage& image, int x, int y, QRgb colour) {
            // Looks at the 3-by-3 neighbourhood; valid() skips the neighbours that fall outside
            // the image at its edges.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour)
                        return true;
            return false;
        };
        int sides = 0, differing = 0;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 260; ++x) {
                const QRgb strips = images[0].pixel(x, y), filled = images[1].pixel(x, y);
                // Counts the pixels that are neither white background nor black front, that is,
                // the pixels showing side shades.
                sides += strips != qRgb(255, 255, 255) && strips != qRgb(0, 0, 0);
                // A pixel counts once if either drawing's colour has no match near it in the other
                // drawing.
                differing += !near(images[1], x, y, strips) || !near(images[0], x, y, filled);
            }
        const std::string what = std::to_string(c.angleX) + " " + std::to_string(c.angleY) + " " +
                                 std::to_string(c.rotation) + " " + std::to_string(c.mirror);
        // Requires at least 2000 side pixels so the comparison means something, and fewer than 2 %
        // differing: with 5000 side pixels, at most 99.
        EXPECT_GT(sides, 2000) << what;
        EXPECT_LT(differing, sides / 50) << what << ": " << differing << " of " << sides;
    }
}

TEST(Text3D, RedSidesDarkenBySixths)
{
    const auto shades = CText3D::SideShades(0x0000FF);
    // 0x0000FF is pure red, and each shade takes 42 more off it: 255 - 42 = 213, down to 255 - 6 *
    // 42 = 3.
    const COLORREF expected[] = {213, 171, 129, 87, 45, 3};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(shades[j], expected[j]) << j;
    // 6 - 42 * 6 is below zero, and the channel stops at 0.
    EXPECT_EQ(CText3D::SideShades(0x060606)[5], 0u);
}

TEST(Text3D, MirrorFlipsWithinTheExtrudedBox)
{
    const ARTTEXT_ATTR attr = Attr3D(0, 40, 80);
    DPoint size{100, 100};
    // Measure fills size with the extruded size of the box at (10, 20) and returns the offset that
    // Setup then takes together with that size.
    const DPoint offset = CText3D::Measure(attr, 10, 20, size, Square());
    struct Case {
        WORD mirror;
    } const cases[] = {{0}, {1}, {2}};
    std::vector<DPoint> plain;
    for (const Case& c : cases) {
        CText3D text3D;
        text3D.Setup(attr, 10, 20, 100, 100, &size, &offset);
        text3D.SetMirrorBits(c.mirror);
        Polygons square = Square();
        // Moves the square onto the box's corner at (10, 20), where Setup placed the box.
        for (DPoint& p : square.points)
            p = {p.x + 10, p.y + 20};
        text3D.Transform(square);
        const std::vector<DPoint> front = text3D.PlacedFront();
        if (c.mirror == 0) {
            plain = front;
            continue;
        }
        for (std::size_t i = 0; i < front.size(); ++i) {
            if (c.mirror == 1) {
                // Bit 1 reflects x about the box's centre line at 10 + size.x / 2, since twice
                // that is 20 + size.x; y is left as it was.
                EXPECT_NEAR(front[i].x, 20 + size.x - plain[i].x, 1e-9);
                EXPECT_NEAR(front[i].y, plain[i].y, 1e-9);
            } else {
                // Bit 2 reflects y in the same way about 20 + size.y / 2.
                EXPECT_NEAR(front[i].y, 40 + size.y - plain[i].y, 1e-9);
            }
        }
    }
    // The placed drawing starts at the box's corner.
    double minX = plain[0].x;
    for (const DPoint& p : plain)
        minX = std::min(minX, p.x);
    EXPECT_GE(minX, 10 - 1e-9);
}

TEST(Text3D, EnvelopeWith3DFitsItsBoxToTheExtrusion)
{
    ARTTEXT_ATTR attr = Attr3D(30, 30, 200);
    attr.engine = artEngineEnvelope;
    attr.extentCx = 1000;
    attr.extentCy = 200;
    CHenkei engine;
    engine.SetAttr(attr, 254.0);
    // With 3D on, the overall size is the extruded one, which is taller than the 200 of the
    // envelope; with 3D off it falls back to the envelope size.
    EXPECT_EQ(engine.EnvelopeSize(), (DPoint{1500, 200}));
    EXPECT_EQ(engine.OverallSize(), engine.ExtrudedSize());
    EXPECT_GT(engine.ExtrudedSize().y, 200.0);
    attr.threeD = 0;
    engine.SetAttr(attr, 254.0);
    EXPECT_EQ(engine.OverallSize(), engine.EnvelopeSize());
}
