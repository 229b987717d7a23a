// A short editing session as the view would run it: a rectangle part dragged
// out and a polyline clicked in, then each moved, resized and turned; every
// change is one undo snapshot and every preview is gone when it ends.
#include "ToolBench.h"

#include <gtest/gtest.h>

namespace {
void ExpectPoints(const CVxParts* part, const std::vector<DPoint>& expected, const char* step)
{
    const std::vector<DPoint> stored = Stored(part);
    ASSERT_EQ(stored.size(), expected.size()) << step;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_NEAR(stored[i].x, expected[i].x, 1e-9) << step << " point " << i;
        EXPECT_NEAR(stored[i].y, expected[i].y, 1e-9) << step << " point " << i;
    }
}
} // namespace

TEST(ToolScenario, CreateMoveResizeRotate)
{
    ToolBench bench;
    // The view's policy: back to the select tool after each part or turn.
    bench.host.nextAfterCreate = CVxToolSet::selectMode;
    int32_t changes = 0;
    auto changed = [&](const char* step) {
        ++changes;
        EXPECT_EQ(bench.host.undoSnapshots, changes) << step;
        EXPECT_EQ(bench.document.modified, changes) << step;
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty()) << step;
        EXPECT_TRUE(bench.SurfaceUnchanged()) << step;
        EXPECT_FALSE(bench.host.captured) << step;
        EXPECT_EQ(bench.tools.GetMode(), 0) << step;
    };

    bench.StartRectTool();
    bench.Drag({100, 100}, {300, 200});
    CVxParts* rect = bench.page.GetPartAt(0);
    ExpectPoints(rect, {{100, 100}, {300, 200}}, "rectangle dragged out");
    changed("rectangle dragged out");

    bench.tools.SetMode(CVxToolSet::pointMode, &bench.page, std::make_unique<TestPoly>());
    for (const DPoint& p : {DPoint{400, 100}, DPoint{500, 100}, DPoint{500, 200}}) {
        bench.Move(p.x, p.y);
        bench.Press(p.x, p.y);
        bench.Release(p.x, p.y);
    }
    bench.DoubleClick(500, 200);
    bench.Release(500, 200);
    CVxParts* poly = bench.page.GetPartAt(0);
    ASSERT_NE(poly, rect);
    ExpectPoints(poly, {{400, 100}, {500, 100}, {500, 200}}, "polyline clicked in");
    changed("polyline clicked in");
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{poly}));

    // The rectangle: moved, resized freely by its bottom-right corner, turned
    // a quarter by its rotation handle (top-right).
    bench.Drag({150, 150}, {170, 180});
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{rect}));
    ExpectPoints(rect, {{120, 130}, {320, 230}}, "rectangle moved");
    changed("rectangle moved");
    bench.Drag({320, 230}, {400, 260}, MK_CONTROL);
    ExpectPoints(rect, {{120, 130}, {400, 260}}, "rectangle resized");
    changed("rectangle resized");
    bench.Drag({400, 130}, {195, 55});
    EXPECT_EQ(rect->GetAngle(), 90);
    ExpectPoints(rect, {{120, 130}, {400, 260}}, "rectangle turned");
    changed("rectangle turned");

    // The polyline: moved, scaled by its bottom-right handle, turned a quarter.
    bench.Drag({450, 150}, {460, 170});
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{poly}));
    ExpectPoints(poly, {{410, 120}, {510, 120}, {510, 220}}, "polyline moved");
    changed("polyline moved");
    bench.Drag({510, 220}, {560, 270});
    ExpectPoints(poly, {{410, 120}, {560, 120}, {560, 270}}, "polyline resized");
    changed("polyline resized");
    bench.Drag({560, 120}, {410, 120});
    ExpectPoints(poly, {{410, 270}, {410, 120}, {560, 120}}, "polyline turned");
    changed("polyline turned");

    EXPECT_EQ(bench.page.GetPartCount(), 2);
}
