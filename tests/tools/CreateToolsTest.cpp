// The creation tools: dragging a part out with the rectangle tool, click
// stages and freehand strokes, and building a polyline with the point tool.
#include "ToolBench.h"

#include <gtest/gtest.h>

namespace {
// A template reporting a fixed handle count, for the quadrant table.
struct CountedHandles : TestRect {
    explicit CountedHandles(int32_t n) : count(n) {}
    // Only the handle count is changed, so CornerForDrag can be driven for each count.
    int32_t GetHandleCount(CVxEventDefine*) override { return count; }
    int32_t count;
};

// Turns a brace list into a vector so that EXPECT_EQ can compare it with Stored().
std::vector<DPoint> Points(std::initializer_list<DPoint> points) { return points; }
} // namespace

TEST(RectTool, CornerForDragByQuadrant)
{
    struct Case {
        int32_t handles;
        DPoint d;
        int32_t corner;
    };
    // With 8 handles the sign quadrants (+,+), (+,-), (-,-) and (-,+) give corners 2, 4, 6 and 0,
    // and a zero delta counts as positive. With 4 handles the same order gives 1, 2, 3 and 0. Two
    // handles always give 1, and 5 or 0 handles give 0.
    const Case cases[] = {
        {8, {50, 50}, 2},  {8, {50, -50}, 4},  {8, {-50, -50}, 6}, {8, {-50, 50}, 0}, {8, {0, 0}, 2},
        {8, {-50, 0}, 0},  {8, {0, -1}, 4},    {4, {50, 50}, 1},   {4, {50, -50}, 2}, {4, {-50, -50}, 3},
        {4, {-50, 50}, 0}, {2, {-50, -50}, 1}, {2, {50, 50}, 1},   {5, {50, 50}, 0},  {0, {-5, 5}, 0},
    };
    for (const Case& c : cases) {
        ToolBench bench;
        // The tool set takes ownership of the template through the unique_ptr.
        bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, std::make_unique<CountedHandles>(c.handles));
        EXPECT_EQ(bench.tools.RectTool().CornerForDrag(c.d.x, c.d.y), c.corner)
            << c.handles << " handles, d = (" << c.d.x << ", " << c.d.y << ")";
    }
}

TEST(RectTool, DragsOutAPartInEveryDirection)
{
    struct Case {
        DPoint to;
        uint32_t flags;
        int32_t line;
        DRect box;
        int32_t handle; // dragged while creating
    };
    // The stored box is normalised whatever the drag direction. With Shift, a drag to (300, 160)
    // has dx 200 and dy 60, so a figure becomes a 60 square. A line keeps the larger axis and
    // stays horizontal.
    const Case cases[] = {
        {{300, 250}, 0, 0, {100, 100, 300, 250}, 2},
        {{50, 150}, 0, 0, {50, 100, 100, 150}, 0},
        {{150, 50}, 0, 0, {100, 50, 150, 100}, 4},
        {{40, 20}, 0, 0, {40, 20, 100, 100}, 6},
        // Shift: the smaller magnitude wins for a figure; a line stays on an axis.
        {{300, 160}, MK_SHIFT, 0, {100, 100, 160, 160}, 2},
        {{20, 300}, MK_SHIFT, 0, {20, 100, 100, 180}, 0},
        {{300, 160}, MK_SHIFT, 1, {100, 100, 300, 100}, 2},
    };
    for (const Case& c : cases) {
        ToolBench bench;
        bench.StartRectTool({.straightLine = c.line});
        bench.Press(100, 100, c.flags);
        // The drag passes a midpoint before reaching its end.
        bench.Move((100 + c.to.x) / 2, (100 + c.to.y) / 2, c.flags);
        bench.Move(c.to.x, c.to.y, c.flags);
        EXPECT_EQ(bench.tools.RectTool().GetHit(), c.handle);
        bench.Release(c.to.x, c.to.y, c.flags);
        ASSERT_EQ(bench.page.GetPartCount(), 1);
        CVxParts* part = bench.page.GetPartAt(0);
        const std::vector<DPoint> stored = Stored(part);
        EXPECT_EQ(stored, Points({{c.box.left, c.box.top}, {c.box.right, c.box.bottom}}))
            << "to (" << c.to.x << ", " << c.to.y << ")";
        EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{part}));
        // One part gives one undo snapshot and one modification. No feedback stays on screen, the
        // surface is restored and the capture is released.
        EXPECT_EQ(bench.host.undoSnapshots, 1);
        EXPECT_EQ(bench.document.modified, 1);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        EXPECT_TRUE(bench.SurfaceUnchanged());
        EXPECT_FALSE(bench.host.captured);
    }
}

TEST(RectTool, ReleaseWithoutMoveCreatesNothing)
{
    ToolBench bench;
    bench.StartRectTool();
    bench.Press(100, 100);
    // Pressing captures the mouse. Releasing at the same point creates nothing, records no drawing
    // and returns the tool to state 0.
    EXPECT_TRUE(bench.host.captured);
    bench.Release(100, 100);
    EXPECT_EQ(bench.page.GetPartCount(), 0);
    EXPECT_EQ(bench.host.undoSnapshots, 0);
    EXPECT_EQ(bench.document.modified, 0);
    EXPECT_FALSE(bench.host.captured);
    EXPECT_EQ(bench.tools.RectTool().GetState(), 0);
    EXPECT_TRUE(bench.host.ledger.Log().empty());
}

TEST(RectTool, ThreePartsInARowEachSelectedInTurn)
{
    ToolBench bench;
    bench.StartRectTool();
    std::vector<CVxParts*> made;
    for (int i = 0; i < 3; ++i) {
        bench.Drag({100.0 + 100 * i, 100}, {180.0 + 100 * i, 160});
        // Each new part lands at index 0, so made[2] is the third drag, from 300 to 380.
        made.push_back(bench.page.GetPartAt(0));
        EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{made.back()}));
        EXPECT_EQ(bench.tools.GetMode(), 1);
    }
    EXPECT_EQ(bench.page.GetPartCount(), 3);
    EXPECT_EQ(bench.host.undoSnapshots, 3);
    EXPECT_EQ(bench.document.modified, 3);
    EXPECT_EQ(Stored(made[2]), Points({{300, 100}, {380, 160}}));
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
}

TEST(RectTool, FreehandStrokeCollectsAPointAtEveryMove)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, std::make_unique<TestPoly>(TestPartOptions{.addsPointsOnMove = 1}));
    bench.Press(100, 100);
    for (int i = 1; i <= 20; ++i)
        bench.Move(100 + 5 * i, 100 + (i % 3) * 4);
    bench.Release(200, 100);
    ASSERT_EQ(bench.page.GetPartCount(), 1);
    const std::vector<DPoint> stored = Stored(bench.page.GetPartAt(0));
    ASSERT_EQ(stored.size(), 21u);
    EXPECT_EQ(stored.front(), (DPoint{100, 100}));
    EXPECT_EQ(stored.back(), (DPoint{200, 108}));
    EXPECT_EQ(bench.tools.RectTool().GetTemplate()->GetPointCount(), 0u) << "the template is ready for the next stroke";
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
}

// A stroke that draws itself is drawn in full at every move with the guide
// outlines off, and repainted when it ends.
TEST(RectTool, StrokeThatDrawsItself)
{
    for (const bool cancel : {false, true}) {
        ToolBench bench;
        bench.tools.SetMode(CVxToolSet::rectMode, &bench.page,
                            std::make_unique<TestPoly>(TestPartOptions{.addsPointsOnMove = 1, .drawsOwnFeedback = 1}));
        auto* stroke = dynamic_cast<TestPoly*>(bench.tools.RectTool().GetTemplate());
        bench.Press(100, 100);
        bench.Move(120, 110);
        bench.Move(140, 130);
        // Each move redraws the whole stroke in display mode 0 while the host sits in display mode
        // 2.
        EXPECT_EQ(stroke->redrawDisplayModes, (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(bench.host.m_displayMode, 2);
        // Clearing the invalid region here means the check below sees only what the release or the
        // Escape invalidated.
        bench.port.ResetInvalid();
        if (cancel)
            bench.Key(VK_ESCAPE);
        else
            bench.Release(140, 130);
        EXPECT_FALSE(bench.port.InvalidRegion().isEmpty()) << "the stroke is repainted";
        EXPECT_EQ(bench.page.GetPartCount(), cancel ? 0 : 1);
        EXPECT_TRUE(bench.host.ledger.Log().empty());
    }
}

TEST(RectTool, ClickStagesFollowTheDrag)
{
    ToolBench bench;
    bench.StartRectTool({.clickStages = 2});
    bench.Drag({100, 100}, {200, 180});
    // Two click stages follow the drag, so nothing is created yet. The capture stays, no handle is
    // hit and one rubber line is shown.
    EXPECT_EQ(bench.page.GetPartCount(), 0) << "two clicks still to come";
    EXPECT_TRUE(bench.host.captured);
    EXPECT_EQ(bench.tools.RectTool().GetHit(), -1);
    ASSERT_EQ(bench.host.ledger.OnScreen().size(), 1u) << "the rubber line of the stage";
    bench.Move(250, 120);
    bench.Press(250, 120);
    bench.Release(250, 120);
    EXPECT_EQ(bench.page.GetPartCount(), 0);
    bench.Move(260, 200);
    bench.Press(260, 200);
    bench.Release(260, 200);
    ASSERT_EQ(bench.page.GetPartCount(), 1);
    auto* part = dynamic_cast<TestRect*>(bench.page.GetPartAt(0));
    ASSERT_NE(part, nullptr);
    // The drag supplies the box, and the two stage clicks supply stagePoints.
    EXPECT_EQ(Stored(part), Points({{100, 100}, {200, 180}}));
    EXPECT_EQ(part->stagePoints, Points({{250, 120}, {260, 200}}));
    EXPECT_EQ(bench.host.undoSnapshots, 1);
    EXPECT_FALSE(bench.host.captured);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
}

// Cancels of a drag: the feedback goes, nothing is created, the context
// menu is withheld for the right click.
TEST(RectTool, RightClickAndEscCancel)
{
    // A value of 0 stands for a right click. A right-click cancel leaves m_contextMenu at 0, which
    // withholds the menu, while Escape leaves it at 1.
    for (const uint32_t cancel : {0u, VK_ESCAPE}) {
        ToolBench bench;
        bench.host.nextAfterFinish = CVxToolSet::selectMode;
        bench.StartRectTool({.clickStages = 1});
        bench.Press(100, 100);
        bench.Move(150, 170);
        bench.Move(180, 190);
        if (cancel == 0)
            bench.RightClick(180, 190);
        else
            bench.Key(cancel);
        EXPECT_EQ(bench.page.GetPartCount(), 0);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        EXPECT_TRUE(bench.SurfaceUnchanged());
        EXPECT_FALSE(bench.host.captured);
        EXPECT_EQ(bench.host.m_contextMenu, cancel == 0 ? 0 : 1);
        EXPECT_EQ(bench.tools.GetMode(), 1) << "a cancelled drag keeps the tool";
        // Cancelled within a click stage as well.
        bench.Drag({100, 100}, {200, 180});
        bench.Move(220, 220);
        if (cancel == 0)
            bench.RightClick(220, 220);
        else
            bench.Key(cancel);
        EXPECT_EQ(bench.page.GetPartCount(), 0);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        EXPECT_TRUE(bench.SurfaceUnchanged());
        // Idle: the host's next mode.
        if (cancel == 0)
            bench.RightClick(220, 220);
        else
            bench.Key(cancel);
        // A cancel with nothing in progress switches to the host's nextAfterFinish, the select
        // mode.
        EXPECT_EQ(bench.tools.GetMode(), 0);
    }
}

TEST(RectTool, SpaceTogglesTheClosedStateWithFeedbackRedrawn)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, std::make_unique<TestPoly>(TestPartOptions{.addsPointsOnMove = 1}));
    auto* templ = dynamic_cast<TestPoly*>(bench.tools.RectTool().GetTemplate());
    // Space toggles closed even before a press.
    bench.Key(VK_SPACE);
    EXPECT_TRUE(templ->closed);
    bench.Press(100, 100);
    bench.Move(150, 120);
    bench.Key(VK_SPACE);
    EXPECT_FALSE(templ->closed);
    // Toggling during the drag redraws the feedback, so exactly one item remains on screen until
    // the release clears it.
    EXPECT_EQ(bench.host.ledger.OnScreen().size(), 1u);
    bench.Release(150, 120);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
}

// The point tool builds a polyline click by click; a double click places it.
TEST(PointTool, ClicksAndADoubleClickMakeAPolyline)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::pointMode, &bench.page, std::make_unique<TestPoly>());
    auto* other = bench.Add<TestRect>(DRect{500, 400, 550, 450});
    bench.page.Select(other, 0);
    const DPoint clicks[] = {{100, 100}, {200, 120}, {180, 220}};
    // Each click adds a point. The move before it lets the rubber line follow the pointer, and
    // only that one line stays on screen.
    for (const DPoint& p : clicks) {
        bench.Move(p.x - 10, p.y + 10);
        bench.Press(p.x, p.y);
        bench.Release(p.x, p.y);
        EXPECT_EQ(bench.host.ledger.OnScreen().size(), 1u) << "the rubber line";
    }
    EXPECT_FALSE(bench.host.captured) << "the point tool does not capture";
    // The double click lands on the last point and adds no duplicate, so the line keeps three
    // points. It goes to index 0, ahead of the other part, and replaces that part's selection.
    bench.DoubleClick(180, 220);
    bench.Release(180, 220);
    ASSERT_EQ(bench.page.GetPartCount(), 2);
    CVxParts* line = bench.page.GetPartAt(0);
    EXPECT_EQ(Stored(line), Points({{100, 100}, {200, 120}, {180, 220}}));
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{line}));
    EXPECT_EQ(bench.tools.PointTool().GetTemplate()->GetPointCount(), 0u);
    EXPECT_EQ(bench.host.undoSnapshots, 1);
    EXPECT_EQ(bench.document.modified, 1);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
}

TEST(PointTool, SpaceClosesAndOpensThePolyline)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::pointMode, &bench.page, std::make_unique<TestPoly>());
    auto* templ = dynamic_cast<TestPoly*>(bench.tools.PointTool().GetTemplate());
    bench.Key(VK_SPACE);
    // Space does nothing until points exist. The two presses below add points without any release.
    EXPECT_FALSE(templ->closed) << "nothing to close yet";
    bench.Press(100, 100);
    bench.Press(200, 100);
    bench.Move(200, 200);
    bench.Key(VK_SPACE);
    EXPECT_TRUE(templ->closed);
    bench.Key(VK_SPACE);
    EXPECT_FALSE(templ->closed);
    EXPECT_EQ(bench.host.ledger.OnScreen().size(), 1u);
}

TEST(PointTool, FirstEscDropsThePointsSecondLeavesTheTool)
{
    for (const bool rightClick : {false, true}) {
        ToolBench bench;
        bench.host.nextAfterFinish = CVxToolSet::selectMode;
        bench.tools.SetMode(CVxToolSet::pointMode, &bench.page, std::make_unique<TestPoly>());
        bench.Press(100, 100);
        bench.Press(200, 100);
        bench.Move(220, 150);
        auto cancel = [&] { rightClick ? bench.RightClick(220, 150) : bench.Key(VK_ESCAPE); };
        // The first cancel only drops the points: the tool stays in point mode 2 and the menu flag
        // is 0.
        cancel();
        EXPECT_EQ(bench.tools.PointTool().GetTemplate()->GetPointCount(), 0u);
        EXPECT_EQ(bench.host.m_contextMenu, 0);
        EXPECT_EQ(bench.tools.GetMode(), 2);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        EXPECT_TRUE(bench.SurfaceUnchanged());
        bench.host.m_contextMenu = 1;
        // The second cancel leaves the tool. A right click clears the flag that was set to 1,
        // while Escape keeps it.
        cancel();
        EXPECT_EQ(bench.tools.GetMode(), 0);
        EXPECT_EQ(bench.host.m_contextMenu, rightClick ? 0 : 1);
        EXPECT_EQ(bench.page.GetPartCount(), 0);
    }
}

TEST(PointTool, WithoutATemplateClicksGoToTheHost)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::pointMode, &bench.page, nullptr);
    bench.Press(100, 100);
    bench.Release(100, 100);
    bench.Press(150, 170);
    bench.DoubleClick(150, 170);
    // With no template, each click point goes to the host instead. The double click on (150, 170)
    // adds no second copy of that point, and nothing is created or recorded.
    EXPECT_EQ(bench.host.picked, Points({{100, 100}, {150, 170}}));
    EXPECT_EQ(bench.page.GetPartCount(), 0);
    EXPECT_EQ(bench.host.undoSnapshots, 0);
    EXPECT_TRUE(bench.host.ledger.Log().empty());
}
