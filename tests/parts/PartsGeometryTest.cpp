// Geometry, handles and hit tests of the base part and the rectangle part.
#include "PartsFixtures.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
std::unique_ptr<CVxParts> ThreePointPart()
{
    auto part = std::make_unique<CVxParts>();
    part->AddPoint(0, 0);
    part->AddPoint(100, 0);
    part->AddPoint(100, 50);
    return part;
}

void ExpectNear(const DPoint& a, const DPoint& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

void ExpectNear(const DRect& a, const DRect& b)
{
    EXPECT_NEAR(a.left, b.left, 1e-9);
    EXPECT_NEAR(a.top, b.top, 1e-9);
    EXPECT_NEAR(a.right, b.right, 1e-9);
    EXPECT_NEAR(a.bottom, b.bottom, 1e-9);
}
} // namespace

TEST(PartsGeometry, LockedPartsRefuseEditsButAcceptPointBuilding)
{
    TestHost host;
    struct Case {
        const char* what;
        std::function<void(CVxParts&)> edit;
    };
    const Case cases[] = {
        {"Offset", [](CVxParts& p) { p.Offset(5, 5); }},
        {"Scale", [&](CVxParts& p) { p.Scale(&host, 2, 2, 0, 0); }},
        {"MoveHandle", [&](CVxParts& p) { p.MoveHandle(&host, 1, 5, 5); }},
        {"Rotate", [](CVxParts& p) { p.Rotate(30, nullptr); }},
        {"Flip", [&](CVxParts& p) { p.Flip(&host, 1); }},
    };
    for (const Case& c : cases) {
        auto part = ThreePointPart();
        part->SetLocked(1);
        const auto before = part->GetStoredPoints();
        c.edit(*part);
        EXPECT_EQ(part->GetStoredPoints(), before) << c.what;
    }
    auto part = ThreePointPart();
    part->SetLocked(1);
    part->AddPoint(7, 7);
    EXPECT_EQ(part->GetPointCount(), 4u);
    part->RemoveLastPoint(0);
    EXPECT_EQ(part->GetPointCount(), 3u);
    int32_t index = -1;
    host.pointEdit = 1;
    EXPECT_EQ(part->HitTestHandle(0, 0, index, &host), 0);

    // Removing points: flag 0 drops one, a single point or flag 1 empties.
    auto single = std::make_unique<CVxParts>();
    single->AddPoint(1, 1);
    single->RemoveLastPoint(0);
    EXPECT_EQ(single->GetPointCount(), 0u);
    auto two = ThreePointPart();
    two->RemoveLastPoint(1);
    EXPECT_EQ(two->GetPointCount(), 0u);

    // The rectangle part scales even when locked, but does not turn or flip.
    CVxRectParts rect(DRect{0, 0, 100, 50});
    rect.SetLocked(1);
    rect.Scale(nullptr, 2, 2, 0, 0);
    EXPECT_EQ(BoxOf(rect), (DRect{0, 0, 200, 100}));
    rect.Rotate(30, nullptr);
    rect.Flip(&host, 1);
    rect.SetAngle(45);
    EXPECT_EQ(rect.GetAngle(), 0.0);
    EXPECT_EQ(rect.GetMirror(), 0);
}

TEST(PartsGeometry, HandlesAndOppositeHandles)
{
    TestHost host;
    auto part = ThreePointPart();
    // Point-edit mode: every point is a handle; the opposite of 0 is (0 + 3 / 2) mod 3.
    host.pointEdit = 1;
    EXPECT_EQ(part->GetHandleCount(&host), 3);
    DPoint p;
    part->GetOppositeHandlePoint(p, &host, 0);
    EXPECT_EQ(p, (DPoint{100, 0}));
    // An index past the points gives corner 0 of the box instead of reading outside.
    part->GetHandlePoint(p, &host, 9);
    EXPECT_EQ(p, (DPoint{0, 0}));

    host.pointEdit = 0;
    EXPECT_EQ(part->GetHandleCount(&host), 8);
    const DPoint expected[8] = {{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}, {50, 50}, {0, 50}, {0, 25}};
    for (int32_t n = 0; n < 8; ++n) {
        part->GetHandlePoint(p, &host, n);
        EXPECT_EQ(p, expected[n]) << n;
        part->GetOppositeHandlePoint(p, &host, n);
        EXPECT_EQ(p, expected[(n + 4) % 8]) << n;
    }

    // Hit tests of handles, topmost index first; the host's rectangle is half-open.
    int32_t index = -1;
    EXPECT_EQ(part->HitTestHandle(103, 53, index, &host), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(part->HitTestHandle(104, 50, index, &host), 0);
}

TEST(PartsGeometry, TurnedBoxesShowFourHandlesOnTheirBoundingBox)
{
    TestHost host;
    struct Case {
        double angle;
        int32_t pointEdit;
        int32_t handles;
    };
    for (const Case c : {Case{0, 0, 8}, Case{0, 1, 8}, Case{30, 0, 4}, Case{30, 1, 8}}) {
        CVxRectParts rect(DRect{0, 0, 100, 50});
        rect.SetAngle(c.angle);
        host.pointEdit = c.pointEdit;
        EXPECT_EQ(rect.GetHandleCount(&host), c.handles) << c.angle << " " << c.pointEdit;
    }
    CVxRectParts rect(DRect{0, 0, 100, 50});
    rect.SetAngle(30);
    host.pointEdit = 0;
    Corners c;
    rect.GetBoundCorners(c, 0);
    const DRect box = BoundingBox(c.data(), 4);
    DPoint p;
    rect.GetHandlePoint(p, &host, 1);
    EXPECT_EQ(p, (DPoint{box.right, box.top}));
    rect.GetHandlePoint(p, &host, 3);
    EXPECT_EQ(p, (DPoint{box.left, box.bottom}));
}

TEST(PartsGeometry, RotationKeepsTheBoxAndQuarterTurnsAreExact)
{
    CVxRectParts rect(DRect{0, 0, 100, 50});
    rect.Rotate(30, nullptr);
    rect.Rotate(340, nullptr);
    EXPECT_NEAR(rect.GetAngle(), 10, 1e-9);
    const auto& stored = rect.GetStoredPoints();
    EXPECT_NEAR(stored[1].x - stored[0].x, 100, 1e-9);
    EXPECT_NEAR(stored[1].y - stored[0].y, 50, 1e-9);

    CVxRectParts quarter(DRect{0, 0, 100, 50});
    quarter.SetAngle(-90);
    EXPECT_EQ(quarter.GetAngle(), 270.0);
    Corners got;
    Corners exact;
    quarter.GetBoundCorners(got, 0);
    const DRect b = BoundingBox(quarter.GetStoredPoints().data(), 2);
    QuarterTurnCorners(270, b.left, b.top, b.right, b.bottom, exact);
    EXPECT_EQ(got, exact);

    // A loaded part rebuilds its turned copy.
    CVxRectParts turned(DRect{0, 0, 100, 50});
    turned.SetAngle(45);
    std::unique_ptr<CVxParts> loaded;
    Load(Store([&](Archive& ar) { ar.WriteObject(&turned); }), [&](Archive& ar) { loaded.reset(ar.ReadObjectOf<CVxParts>()); });
    ExpectNear(loaded->GetPoints()[0], turned.GetPoints()[0]);
    ExpectNear(loaded->GetPoints()[1], turned.GetPoints()[1]);
    EXPECT_NE(loaded->GetPoints()[0], (DPoint{0, 0}));

    // Committing a turned copy whose second point lies left of the first.
    CVxRectParts swapped(DRect{0, 0, 100, 50});
    std::swap(swapped.GetPoints()[0], swapped.GetPoints()[1]);
    swapped.CommitPoints(1);
    EXPECT_EQ(swapped.GetStoredPoints()[0], (DPoint{0, 0}));
    EXPECT_EQ(swapped.GetStoredPoints()[1], (DPoint{100, 50}));
}

TEST(PartsGeometry, ScaleAboutAnchors)
{
    TestHost host;
    struct Case {
        const char* what;
        double angle;
        double sx, sy, ax, ay;
        double width, height; // of the unturned box afterwards
        DPoint anchorAfter;   // stored point 0 afterwards, for unturned cases
    };
    const Case cases[] = {
        {"plain", 0, 2, 0.5, 0, 0, 200, 25, {0, 0}},
        {"about the far corner", 0, 2, 2, 100, 50, 200, 100, {-100, -50}},
        {"turned: uniform by the smaller", 30, 2, 0.5, 0, 0, 50, 25, {}},
    };
    for (const Case& c : cases) {
        CVxRectParts rect(DRect{0, 0, 100, 50});
        rect.SetAngle(c.angle);
        rect.Scale(&host, c.sx, c.sy, c.ax, c.ay);
        const auto& s = rect.GetStoredPoints();
        EXPECT_NEAR(s[1].x - s[0].x, c.width, 1e-9) << c.what;
        EXPECT_NEAR(s[1].y - s[0].y, c.height, 1e-9) << c.what;
        if (c.angle == 0) {
            EXPECT_EQ(s[0], c.anchorAfter) << c.what;
        }
    }
    // The base part scales its points about the anchor.
    auto part = ThreePointPart();
    part->Scale(nullptr, 2, 3, 100, 50);
    EXPECT_EQ(part->GetStoredPoints()[0], (DPoint{-100, -100}));
}

TEST(PartsGeometry, HandleDragsKeepTheOppositeSide)
{
    TestHost host;
    struct Case {
        int32_t handle;
        double dx, dy;
        DRect expected;
    };
    const Case cases[] = {
        {3, 20, 7, {0, 0, 120, 50}},   // right edge: width only
        {5, 7, 10, {0, 0, 100, 60}},   // bottom edge: height only
        {0, -10, -10, {-10, -10, 100, 50}},
        {4, 10, 10, {0, 0, 110, 60}},
    };
    for (const Case& c : cases) {
        CVxRectParts rect(DRect{0, 0, 100, 50});
        rect.MoveHandle(&host, c.handle, c.dx, c.dy);
        ExpectNear(BoxOf(rect), c.expected);
    }
    // A box just started by a click stretches from the clicked point.
    CVxRectParts started;
    started.AddPoint(10, 10);
    started.MoveHandle(&host, 4, 50, 30);
    EXPECT_EQ(BoxOf(started), (DRect{10, 10, 60, 40}));
}

TEST(PartsGeometry, FlatBoxesNeverGetUndefinedCoordinates)
{
    TestHost host;
    auto finite = [](const CVxParts& part) {
        for (const DPoint& p : part.GetStoredPoints())
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
        return true;
    };
    for (const DRect& box : {DRect{10, 10, 10, 60}, DRect{10, 10, 60, 10}, DRect{10, 10, 10, 10}}) {
        CVxRectParts rect(box);
        rect.MoveHandle(&host, 2, 5, 5);
        EXPECT_TRUE(finite(rect));
        rect.SetStandardRatio();
        EXPECT_TRUE(finite(rect));
        double sx = 0;
        double sy = 0;
        rect.DragHandle(4, 5, 5, sx, sy);
        EXPECT_TRUE(finite(rect));
        EXPECT_TRUE(std::isfinite(sx) && std::isfinite(sy));
    }
    CVxParts point;
    point.AddPoint(5, 5);
    point.SetStandardRatio();
    EXPECT_TRUE(finite(point));
    // A group around a flat part.
    CVxPartsPage page;
    auto* flat = new CVxRectParts(DRect{10, 10, 10, 60});
    page.AddPart(flat);
    CVxGroupParts* group = GroupOnPage(page, {flat});
    group->MoveHandle(&host, 3, 20, 0);
    EXPECT_TRUE(finite(*flat));
    EXPECT_TRUE(finite(*group));
}

TEST(PartsGeometry, StandardRatioMakesASquareOfTheShorterSide)
{
    CVxRectParts wide(DRect{10, 20, 310, 120});
    wide.SetStandardRatio();
    EXPECT_EQ(BoxOf(wide), (DRect{10, 20, 110, 120}));
    CVxRectParts tall(DRect{10, 20, 110, 320});
    tall.SetStandardRatio();
    EXPECT_EQ(BoxOf(tall), (DRect{10, 20, 110, 120}));
    auto part = std::make_unique<CVxParts>();
    part->AddPoint(10, 20);
    part->AddPoint(310, 120);
    part->SetStandardRatio();
    EXPECT_EQ(BoundingBox(part->GetPoints(), 2), (DRect{10, 20, 110, 120}));
}

TEST(PartsGeometry, FlipsToggleMirrorBits)
{
    TestHost host;
    struct Case {
        double angle;
        uint16_t mirror;
        bool leftRight;
        bool helper;
        double angleAfter;
        uint16_t mirrorAfter;
    };
    const Case cases[] = {
        {0, 0, true, false, 0, 1},
        {0, 1, false, false, 0, 3},
        {180, 2, true, true, 0, 0},   // both bits at a half turn: no turn, no bits
        {180, 2, true, false, 180, 3}, // Flip toggles the bit only
        {90, 2, true, true, 90, 3},
        {180, 0, false, true, 180, 2},
    };
    for (const Case& c : cases) {
        CVxRectParts rect(DRect{0, 0, 100, 50});
        rect.SetAngle(c.angle);
        if (c.mirror & 1)
            rect.FlipLeftRight();
        if (c.mirror & 2)
            rect.FlipTopBottom();
        if (c.helper)
            c.leftRight ? rect.FlipLeftRight() : rect.FlipTopBottom();
        else
            rect.Flip(&host, c.leftRight ? 1 : 0);
        EXPECT_EQ(rect.GetAngle(), c.angleAfter) << c.angle << " " << c.mirror;
        EXPECT_EQ(rect.GetMirror(), c.mirrorAfter) << c.angle << " " << c.mirror;
        ExpectNear(BoundingBox(rect.GetStoredPoints().data(), 2), DRect{0, 0, 100, 50});
    }
    // The base part mirrors its points about their centre.
    auto part = ThreePointPart();
    part->Flip(&host, 1);
    EXPECT_EQ(part->GetStoredPoints()[0], (DPoint{100, 0}));
}

TEST(PartsGeometry, MirroredHandleDragsRenumberAndFollowThePointer)
{
    struct Case {
        uint16_t mirror;
        int32_t handle;
        double dx, dy;
        DRect expected;
    };
    const Case cases[] = {
        {0, 3, 20, 0, {0, 0, 120, 50}},
        // One mirror bit: handles swap top and bottom, the delta is negated
        // for the scale and the box then follows it unnegated.
        {1, 3, 20, 0, {20, 0, 100, 50}},
        {1, 7, -20, 0, {0, 0, 80, 50}},
        {2, 5, 0, 10, {0, 0, 100, 60}},
    };
    for (const Case& c : cases) {
        CVxRectParts rect(DRect{0, 0, 100, 50});
        if (c.mirror & 1)
            rect.FlipLeftRight();
        if (c.mirror & 2)
            rect.FlipTopBottom();
        double sx = 0;
        double sy = 0;
        rect.DragHandle(c.handle, c.dx, c.dy, sx, sy);
        ExpectNear(BoxOf(rect), c.expected);
        EXPECT_GE(sx, 0);
        EXPECT_GE(sy, 0);
    }
}

TEST(PartsGeometry, HitTestsAndRectangleIntersection)
{
    TestHost host;
    CVxRectParts rect(DRect{0, 0, 100, 50});
    // Without a host the region is the box itself, right and bottom edges excluded.
    EXPECT_EQ(rect.HitTest(0, 0, nullptr), 1);
    EXPECT_EQ(rect.HitTest(99.9, 49.9, nullptr), 1);
    EXPECT_EQ(rect.HitTest(100, 10, nullptr), 0);
    // With a host it grows by half the handle size (2 units on an identity view).
    EXPECT_EQ(rect.HitTest(101, 10, &host), 1);
    EXPECT_EQ(rect.HitTest(102, 10, &host), 0);
    // A turned box is hit inside its turned outline only.
    CVxRectParts turned(DRect{0, 0, 100, 10});
    turned.SetAngle(45);
    EXPECT_EQ(turned.HitTest(50, 5, nullptr), 1);
    EXPECT_EQ(turned.HitTest(5, 5, nullptr), 0);
    // Large turned outlines too (a pixel region of them would not fit in memory).
    CVxRectParts huge(DRect{-100000, -100000, 100000, 100000});
    huge.SetAngle(45);
    EXPECT_EQ(huge.HitTest(0, 0, nullptr), 1);
    EXPECT_EQ(huge.HitTest(130000, 0, nullptr), 1);
    EXPECT_EQ(huge.HitTest(141000, 1000, nullptr), 0);

    struct Case {
        DRect r;
        int32_t whole;
        int32_t expected;
    };
    const Case cases[] = {
        {{-10, -10, 110, 60}, 1, 1},
        {{0, 0, 99, 50}, 1, 0}, // sticks out by one unit
        {{0, 0, 99, 50}, 0, 1},
        {{200, 200, 300, 300}, 0, 0},
        {{110, 60, -10, -10}, 1, 1}, // normalised first
        {{100, 0, 200, 50}, 0, 0},   // shares the right edge only
        {{-50, 50, 0, 90}, 0, 0},    // meets the bottom-left corner only
    };
    for (const Case& c : cases)
        EXPECT_EQ(rect.IntersectsRect(c.r, nullptr, c.whole), c.expected) << c.r.left << "," << c.r.right << " " << c.whole;

    // A turned square's region is the diamond (50, -20) (120, 50) (50, 120)
    // (-20, 50): it meets a rectangle when they share a pixel, not a point.
    CVxRectParts diamond(DRect{0, 0, 100, 100});
    diamond.SetAngle(45);
    const struct {
        const char* what;
        DRect r;
        int32_t expected;
    } turnedCases[] = {
        {"touches the top tip", {-100, -100, 50, -20}, 0},
        {"over the top tip", {45, -100, 55, -18}, 1},
        {"corner on the slope x + y = 30", {0, 0, 15, 15}, 0},
        {"a pixel over the slope", {0, 0, 16, 16}, 1},
        {"inside the box, outside the diamond", {100, 100, 120, 120}, 0},
    };
    for (const auto& c : turnedCases)
        EXPECT_EQ(diamond.IntersectsRect(c.r, nullptr, 0), c.expected) << c.what;
}
