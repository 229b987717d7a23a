// The rotation and bound corners shared by the mirrored box objects.
#include "framework/parts/TurnableParts.h"

#include <gtest/gtest.h>

namespace {

class Box : public CVxTurnableParts {
public:
    explicit Box(const DRect& rect) : CVxTurnableParts(rect) {}
    void SetMirror(uint16_t bits) { m_mirror = bits; }
};

void ExpectCorners(const Corners& actual, const Corners& expected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

TEST(SharedRotation, MirroredObjectsTurnAgainstTheirAngle)
{
    Box plain(DRect{0, 0, 100, 50});
    plain.Rotate(30, nullptr);
    EXPECT_DOUBLE_EQ(plain.GetAngle(), 30);
    Box mirrored(DRect{0, 0, 100, 50});
    mirrored.SetMirror(CVxRectParts::kMirrorLeftRight);
    mirrored.Rotate(30, nullptr);
    EXPECT_DOUBLE_EQ(mirrored.GetAngle(), 330);
    // Both mirror bits: the angle grows again.
    Box both(DRect{0, 0, 100, 50});
    both.SetMirror(CVxRectParts::kMirrorLeftRight | CVxRectParts::kMirrorTopBottom);
    both.Rotate(90, nullptr);
    EXPECT_DOUBLE_EQ(both.GetAngle(), 90);
    both.Rotate(90, nullptr);
    // A half turn mirrored both ways is the plain picture.
    EXPECT_DOUBLE_EQ(both.GetAngle(), 0);
    EXPECT_EQ(both.GetMirror(), 0);
    const DRect box = BoundingBox(both.GetPoints(), 2);
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.right, 100, 1e-9);
    EXPECT_NEAR(box.bottom, 50, 1e-9);
}

TEST(SharedRotation, LockedObjectsStay)
{
    Box box(DRect{0, 0, 100, 50});
    box.SetLocked(1);
    box.Rotate(45, nullptr);
    EXPECT_EQ(box.GetAngle(), 0);
}

TEST(SharedRotation, TurnsAboutAGivenCentre)
{
    Box box(DRect{0, 0, 100, 50});
    const DPoint centre{0, 0};
    box.Rotate(90, &centre);
    Corners c;
    box.GetBoundCorners(c, 0);
    // The box turned a quarter counter-clockwise about the origin.
    const DRect bounds = BoundingBox(c.data(), 4);
    EXPECT_NEAR(bounds.left, 0, 1e-9);
    EXPECT_NEAR(bounds.right, 50, 1e-9);
    EXPECT_NEAR(bounds.top, -100, 1e-9);
    EXPECT_NEAR(bounds.bottom, 0, 1e-9);
}

TEST(SharedRotation, BoundCornersGrowAndTurnAsDrawn)
{
    Box box(DRect{0, 0, 100, 50});
    Corners c;
    box.GetBoundCorners(c, 5);
    ExpectCorners(c, {DPoint{-5, -5}, DPoint{105, -5}, DPoint{105, 55}, DPoint{-5, 55}});
    box.Rotate(90, nullptr);
    box.GetBoundCorners(c, 0);
    // Turned counter-clockwise about (50, 25): top-left goes to bottom-left.
    ExpectCorners(c, {DPoint{25, 75}, DPoint{25, -25}, DPoint{75, -25}, DPoint{75, 75}});
    // Mirrored top-bottom, the corners turn by 360 - angle.
    box.SetMirror(CVxRectParts::kMirrorTopBottom);
    box.GetBoundCorners(c, 0);
    ExpectCorners(c, {DPoint{75, -25}, DPoint{75, 75}, DPoint{25, 75}, DPoint{25, -25}});
    // Mirrored left-right: 180 - angle, here 90 again; both ways: 360 - 90.
    box.SetMirror(CVxRectParts::kMirrorLeftRight);
    box.GetBoundCorners(c, 0);
    ExpectCorners(c, {DPoint{25, 75}, DPoint{25, -25}, DPoint{75, -25}, DPoint{75, 75}});
    box.SetMirror(CVxRectParts::kMirrorLeftRight | CVxRectParts::kMirrorTopBottom);
    box.GetBoundCorners(c, 0);
    ExpectCorners(c, {DPoint{75, -25}, DPoint{75, 75}, DPoint{25, 75}, DPoint{25, -25}});
}

} // namespace
