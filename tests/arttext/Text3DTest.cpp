#include "arttext/Henkei.h"
#include "arttext/Text3D.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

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

} // namespace

TEST(Text3D, TurningMatrixRows)
{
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
    const double near = 65536.0 / (65536.0 - 25.0), far = 65536.0 / (65536.0 + 25.0);
    EXPECT_DOUBLE_EQ(text3D.Front()[0].z, -25.0);
    EXPECT_DOUBLE_EQ(text3D.Back()[0].z, 25.0);
    EXPECT_DOUBLE_EQ(CText3D::Project(text3D.Front()[0]).x, -50.0 * near);
    EXPECT_DOUBLE_EQ(CText3D::Project(text3D.Back()[2]).x, 40.0 * far);
    EXPECT_DOUBLE_EQ(CText3D::Project(text3D.Back()[2]).y, 40.0 * far);
    DPoint size;
    const DPoint offset = text3D.Bounds(size);
    EXPECT_DOUBLE_EQ(size.x, 100.0 * near);
    EXPECT_DOUBLE_EQ(offset.x, -(50.0 - 50.0 * near));
}

TEST(Text3D, RepeatedPointsGiveNoEmptyFacesAndStripsShadeTowardsTheBack)
{
    CText3D text3D;
    text3D.Setup(Attr3D(20, -30, 100), 0, 0, 100, 100, nullptr, nullptr);
    Polygons polygons{{{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 100}, {50, 50}, {60, 50}, {60, 50}}, {5, 3}};
    text3D.Transform(polygons);
    EXPECT_EQ(polygons.counts, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(polygons.points.size(), 5u);
    const std::vector<SideFace> faces = text3D.BuildSideFaces();
    ASSERT_EQ(faces.size(), 3u * 6u); // edges 2 + 1
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i].shade, 6 - i % 6);
        EXPECT_FALSE(faces[i].corners[0] == faces[i].corners[1]) << i;
    }
    // The back strip lies deeper than the front one.
    EXPECT_GT(faces[0].depthKey, faces[5].depthKey);
}

TEST(Text3D, SortIsDeepestFirstAndKeepsEqualKeysInOrder)
{
    std::vector<SideFace> faces(5);
    const double keys[] = {1, 5, 3, 5, -2};
    for (int i = 0; i < 5; ++i) {
        faces[i].depthKey = keys[i];
        faces[i].shade = WORD(i);
    }
    CText3D::SortFaces(faces);
    std::vector<WORD> order;
    for (const SideFace& face : faces)
        order.push_back(face.shade);
    EXPECT_EQ(order, (std::vector<WORD>{1, 3, 2, 0, 4}));
}

TEST(Text3D, RedSidesDarkenBySixths)
{
    const auto shades = CText3D::SideShades(0x0000FF);
    const COLORREF expected[] = {213, 171, 129, 87, 45, 3};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(shades[j], expected[j]) << j;
    EXPECT_EQ(CText3D::SideShades(0x060606)[5], 0u);
}

TEST(Text3D, MirrorFlipsWithinTheExtrudedBox)
{
    const ARTTEXT_ATTR attr = Attr3D(0, 40, 80);
    DPoint size{100, 100};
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
                EXPECT_NEAR(front[i].x, 20 + size.x - plain[i].x, 1e-9);
                EXPECT_NEAR(front[i].y, plain[i].y, 1e-9);
            } else {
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
    EXPECT_EQ(engine.EnvelopeSize(), (DPoint{1500, 200}));
    EXPECT_EQ(engine.OverallSize(), engine.ExtrudedSize());
    EXPECT_GT(engine.ExtrudedSize().y, 200.0);
    attr.threeD = 0;
    engine.SetAttr(attr, 254.0);
    EXPECT_EQ(engine.OverallSize(), engine.EnvelopeSize());
}
