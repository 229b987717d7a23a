// The select tool: clicks, the Shift and Ctrl rules of handle drags, refused
// collapses, the rotation handle, moves and Ctrl-drag copies, nudges, the
// rubber band and cancels.
#include "ToolBench.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// The box (100, 100)-(300, 200) selected on the page.
struct SelectBench : ToolBench {
    // The box is added and selected, so a press on it or on its handles reaches the select tool's
    // drag paths.
    SelectBench()
    {
        box = Add<TestRect>(DRect{100, 100, 300, 200});
        page.Select(box, 0);
    }
    TestRect* box;
};

// The axis-aligned box around the part's four bound corners. For a turned part this is the box
// around it, not its own rectangle.
DRect BoxOf(CVxParts* part)
{
    Corners corners;
    part->GetBoundCorners(corners, 0);
    return BoundingBox(corners.data(), 4);
}
} // namespace

// Corners keep the proportions unless Ctrl is held; edges never do unless
// Ctrl and Shift are held together.
TEST(SelectTool, HandleDragKeyRules)
{
    // Each row names the handle by index, the point it is dragged to and the key flags held during
    // the drag. It also gives the box expected afterwards, as left, top, right, bottom.
    struct Case {
        const char* what;
        int32_t handle;
        DPoint to;
        uint32_t flags;
        DRect box;
    };
    // Handle points: 4 (300, 200) bottom-right corner, 3 (300, 150) right edge.
    const Case cases[] = {
        {"corner keeps the proportions", 4, {400, 220}, 0, {100, 100, 340, 220}},
        {"corner with Shift the same", 4, {400, 220}, MK_SHIFT, {100, 100, 340, 220}},
        {"corner with Ctrl is free", 4, {400, 220}, MK_CONTROL, {100, 100, 400, 220}},
        {"corner with Ctrl and Shift keeps them again", 4, {400, 220}, MK_CONTROL | MK_SHIFT, {100, 100, 340, 220}},
        {"edge resizes one way", 3, {400, 180}, 0, {100, 100, 400, 200}},
        {"edge with Shift alone still one way", 3, {400, 180}, MK_SHIFT, {100, 100, 400, 200}},
        {"edge with Ctrl one way", 3, {400, 180}, MK_CONTROL, {100, 100, 400, 200}},
        {"edge with Ctrl and Shift keeps the proportions", 3, {400, 250}, MK_CONTROL | MK_SHIFT, {100, 100, 400, 250}},
    };
    // Every row gets a fresh bench, so each drag starts from the 200 x 100 box at (100, 100).
    for (const Case& c : cases) {
        SelectBench bench;
        DPoint handle;
        // The handle's position is read from the part, so the drag starts exactly on it. With
        // proportions kept, corner 4 dragged to (400, 220) follows the 20-unit growth in height:
        // 120 high, so 240 wide, right edge at 340.
        bench.box->GetHandlePoint(handle, &bench.host, c.handle);
        bench.Drag(handle, c.to, c.flags);
        // For the Ctrl and Shift edge row the target y of 250 matches the kept 2:1 ratio: 300 wide
        // gives 150 high.
        EXPECT_EQ(BoxOf(bench.box), c.box) << c.what;
        EXPECT_EQ(bench.host.undoSnapshots, 1) << c.what;
        EXPECT_EQ(bench.document.modified, 1) << c.what;
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty()) << c.what;
        EXPECT_TRUE(bench.SurfaceUnchanged()) << c.what;
    }
}

// Pressed on the bottom-right corner with no keys. Ctrl is only held while moving and releasing,
// so the key rule is taken from the move flags, not from the press.
TEST(SelectTool, ResizeFeedbackIsBalancedAndShown)
{
    SelectBench bench;
    bench.Press(300, 200, 0);
    EXPECT_EQ(bench.tools.IsResizing(), 1);
    bench.Move(350, 260, MK_CONTROL);
    // Exactly one preview stays on screen while the resize is under way.
    ASSERT_EQ(bench.host.ledger.OnScreen().size(), 1u);
    const QImage& shown = bench.port.Image();
    // The image is taken while the preview is drawn, so the surface must differ from its starting
    // state here.
    EXPECT_FALSE(bench.SurfaceUnchanged()) << "the preview is on the surface";
    shown.save(QString::fromStdString((test_support::OutputFolder() / "select-resize-feedback.png").string()));
    bench.Move(380, 280, MK_CONTROL);
    bench.Release(380, 280, MK_CONTROL);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
    // The release point gives the new corner freely, because Ctrl was held: (380, 280).
    EXPECT_EQ(BoxOf(bench.box), (DRect{100, 100, 380, 280}));
    EXPECT_FALSE(bench.host.captured);
    // The resizing flag that the press set is cleared again by the release.
    EXPECT_EQ(bench.tools.IsResizing(), 0);
}

// The right edge is pulled to 250, which leaves 150 wide. A move onto the left edge would give
// zero width, so that move is refused.
TEST(SelectTool, DragThatWouldCollapseThePartKeepsThePreviousFeedback)
{
    SelectBench bench;
    bench.Press(300, 150); // right edge
    bench.Move(250, 150);
    const std::vector<std::string> before = bench.host.ledger.OnScreen();
    bench.Move(100, 150); // onto the left edge: zero width
    // A refused move leaves the previous preview exactly as it was and keeps the tool's current
    // point at the last accepted position.
    EXPECT_EQ(bench.host.ledger.OnScreen(), before);
    EXPECT_EQ(bench.tools.GetToolCurrentPoint(), (DPoint{250, 150}));
    bench.Release(100, 150);
    // The release at the refused point applies the last accepted point instead, so the right edge
    // ends at 250.
    EXPECT_EQ(BoxOf(bench.box), (DRect{100, 100, 250, 200}));
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
}

// A corner pressed and released in place neither resizes, marks the document, nor keeps the
// capture.
TEST(SelectTool, ReleaseWithoutMoveChangesNothing)
{
    SelectBench bench;
    bench.Press(300, 200);
    bench.Release(300, 200);
    EXPECT_EQ(BoxOf(bench.box), (DRect{100, 100, 300, 200}));
    EXPECT_EQ(bench.host.undoSnapshots, 0);
    EXPECT_EQ(bench.document.modified, 0);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_FALSE(bench.host.captured);
}

// On a part turned 30 degrees, the handles sit on the box around it. A Ctrl drag of its
// bottom-right handle keeps the top-left of that box fixed, widens it and leaves the angle alone.
TEST(SelectTool, ScaledDragOfATurnedPart)
{
    SelectBench bench;
    bench.box->SetAngle(30); // four handles on the box around it; scaled uniformly
    const DRect around = BoxOf(bench.box);
    DPoint corner;
    bench.box->GetHandlePoint(corner, &bench.host, 2); // bottom-right of the box around it
    bench.Drag(corner, {corner.x + 40, corner.y + 10}, MK_CONTROL);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
    const DRect after = BoxOf(bench.box);
    // The bounds of a turned part are not whole numbers, so they are compared within a tolerance.
    EXPECT_NEAR(after.left, around.left, 1e-6);
    EXPECT_NEAR(after.top, around.top, 1e-6);
    EXPECT_GT(after.Width(), around.Width());
    EXPECT_NEAR(bench.box->GetAngle(), 30, 1e-9);
}

// A rotated part showing 4 handles pressed on handle 1 starts the rotate tool
// with the same press.
TEST(SelectTool, RotationHandleHandsThePressToTheRotateTool)
{
    SelectBench bench;
    bench.box->SetAngle(30);
    // Guards the premise of the test: the turned part must offer four handles before handle 1 is
    // pressed.
    ASSERT_EQ(bench.box->GetHandleCount(&bench.host), 4);
    DPoint handle;
    bench.box->GetHandlePoint(handle, &bench.host, 1);
    bench.Press(handle.x, handle.y);
    // The one press switches the mode and leaves the rotate tool already started (state 1) on this
    // part and this handle, holding the capture. No second press is needed.
    EXPECT_EQ(bench.tools.GetMode(), 3);
    EXPECT_EQ(bench.tools.RotateTool().GetState(), 1);
    EXPECT_EQ(bench.tools.RotateTool().GetPart(), bench.box);
    EXPECT_EQ(bench.tools.RotateTool().GetHit(), 1);
    EXPECT_TRUE(bench.host.captured);
}

// Two unselected boxes. A plain click selects only the part under the pointer; a Shift click
// toggles that part in or out.
TEST(SelectTool, ClicksSelectAndShiftClickToggles)
{
    ToolBench bench;
    auto* a = bench.Add<TestRect>(DRect{100, 100, 200, 200});
    auto* b = bench.Add<TestRect>(DRect{300, 100, 400, 200});
    bench.Press(150, 150);
    bench.Release(150, 150);
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{a}));
    bench.Press(350, 150, MK_SHIFT);
    bench.Release(350, 150, MK_SHIFT);
    // The part added by the Shift click comes first in the selection.
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{b, a}));
    bench.Press(150, 150, MK_SHIFT);
    // A Shift click that removes a part starts no drag, so the tool stays idle.
    EXPECT_EQ(bench.tools.SelectTool().GetState(), 0) << "Shift-click removed it: no drag";
    bench.Release(150, 150, MK_SHIFT);
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{b}));
    bench.Press(150, 150);
    bench.Release(150, 150);
    // A plain click replaces the whole selection with the clicked part.
    EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{a}));
    // Selection changes are not document changes: no undo snapshot and no modification.
    EXPECT_EQ(bench.host.undoSnapshots, 0);
    EXPECT_EQ(bench.document.modified, 0);
}

TEST(SelectTool, MovingTheSelection)
{
    struct Case {
        const char* what;
        DPoint to;
        uint32_t flags;
        DPoint offset;
    };
    // The first two rows trace the press at (150, 150) to (190, 130): free, the move is (40, -20).
    // With Shift the larger axis wins, so x alone is kept: (40, 0).
    const Case cases[] = {
        {"free", {190, 130}, 0, {40, -20}},
        {"Shift keeps the larger axis", {190, 130}, MK_SHIFT, {40, 0}},
        {"kept on the canvas", {4200, 150}, 0, {3550, 0}},
    };
    // The second selected part moves by the same offset. In the canvas row the move stops at 3550,
    // which puts that part's right edge at 450 + 3550 = 4000.
    for (const Case& c : cases) {
        SelectBench bench;
        auto* other = bench.Add<TestRect>(DRect{400, 300, 450, 350});
        bench.page.Select(other, 0);
        // Shift at the press would toggle the selection; it matters while moving.
        bench.Press(150, 150);
        // A first move comes before the final one, so the preview is replaced at least once before
        // the release.
        bench.Move(170, 160, c.flags);
        bench.Move(c.to.x, c.to.y, c.flags);
        bench.Release(c.to.x, c.to.y, c.flags);
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100 + c.offset.x, 100 + c.offset.y},
                                                          {300 + c.offset.x, 200 + c.offset.y}}))
            << c.what;
        EXPECT_EQ(Stored(other), (std::vector<DPoint>{{400 + c.offset.x, 300 + c.offset.y},
                                                      {450 + c.offset.x, 350 + c.offset.y}}))
            << c.what;
        // Moving two parts together still makes a single undo snapshot and a single modification.
        EXPECT_EQ(bench.host.undoSnapshots, 1) << c.what;
        EXPECT_EQ(bench.document.modified, 1) << c.what;
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty()) << c.what;
        EXPECT_TRUE(bench.SurfaceUnchanged()) << c.what;
    }
}

TEST(SelectTool, LockedOrUndraggableSelectionDoesNotMove)
{
    {
        // A locked part is not dragged. No snapshot is taken and no preview is left on screen.
        SelectBench bench;
        bench.box->SetLocked(1);
        bench.Drag({150, 150}, {250, 250});
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}}));
        EXPECT_EQ(bench.host.undoSnapshots, 0);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    }
    {
        SelectBench bench;
        // When the host refuses dragging, not even a preview is drawn: the ledger's log stays
        // empty.
        bench.host.canDrag = 0;
        bench.Drag({150, 150}, {250, 250});
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}}));
        EXPECT_TRUE(bench.host.ledger.Log().empty());
        EXPECT_EQ(bench.document.modified, 0);
    }
}

// Ctrl-dragging two selected parts leaves them in place and adds two moved
// copies on top, selected; a copy is one undo step, even with a zero offset,
// and a plain move of zero is none.
TEST(SelectTool, CtrlDragCopiesWithOneUndoStep)
{
    // Each row gives the release point, the flags held from the press on, and the expected number
    // of copies, undo snapshots and modifications.
    struct Case {
        DPoint to;
        uint32_t flags;
        int copies;
        int undo;
        int modified;
    };
    const Case cases[] = {
        {{200, 180}, MK_CONTROL, 2, 1, 1},
        {{150, 150}, MK_CONTROL, 2, 1, 1}, // moved away and back: a copy in place
        {{150, 150}, 0, 0, 0, 0},          // moved away and back: nothing
    };
    for (const Case& c : cases) {
        SelectBench bench;
        auto* other = bench.Add<TestRect>(DRect{400, 300, 450, 350});
        bench.page.Select(other, 0);
        // Ctrl is held from the press onward. The detour to (300, 300) makes sure the rows ending
        // at (150, 150) did move before coming back.
        bench.Press(150, 150, c.flags);
        bench.Move(300, 300, c.flags);
        bench.Move(c.to.x, c.to.y, c.flags);
        bench.Release(c.to.x, c.to.y, c.flags);
        // The originals stay on the page, so the part count grows only by the number of copies.
        EXPECT_EQ(bench.page.GetPartCount(), 2 + c.copies);
        EXPECT_EQ(bench.host.undoSnapshots, c.undo);
        EXPECT_EQ(bench.document.modified, c.modified);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        // The original box keeps its place in every row, whether copied or moved back.
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}}));
        if (c.copies == 0)
            continue;
        // The offset of the copies from their originals: for the first row (200 - 150, 180 - 150)
        // = (50, 30).
        const DPoint d{c.to.x - 150, c.to.y - 150};
        // The copies are at positions 0 and 1. Position 0 holds the copy of the box and position 1
        // the copy of the other part.
        CVxParts* top = bench.page.GetPartAt(0);
        CVxParts* second = bench.page.GetPartAt(1);
        // After a copy the originals lose the selection and both copies take it.
        EXPECT_EQ(bench.page.IsSelected(bench.box), 0);
        EXPECT_EQ(bench.page.IsSelected(other), 0);
        EXPECT_EQ(bench.page.IsSelected(top), 1);
        EXPECT_EQ(bench.page.IsSelected(second), 1);
        EXPECT_EQ(Stored(second), (std::vector<DPoint>{{400 + d.x, 300 + d.y}, {450 + d.x, 350 + d.y}}));
        EXPECT_EQ(Stored(top), (std::vector<DPoint>{{100 + d.x, 100 + d.y}, {300 + d.x, 200 + d.y}}));
    }
}

TEST(SelectTool, ArrowKeysNudgeUnlockedParts)
{
    struct Case {
        uint32_t key;
        DPoint offset;
    };
    // Each arrow key moves by one unit along its axis.
    const Case cases[] = {{VK_LEFT, {-1, 0}}, {VK_UP, {0, -1}}, {VK_RIGHT, {1, 0}}, {VK_DOWN, {0, 1}}};
    // A locked part is selected beside the box. Only the unlocked box moves, and the nudge is one
    // undo step.
    for (const Case& c : cases) {
        SelectBench bench;
        auto* locked = bench.Add<TestRect>(DRect{400, 300, 450, 350});
        locked->SetLocked(1);
        bench.page.Select(locked, 0);
        bench.Key(c.key);
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100 + c.offset.x, 100 + c.offset.y},
                                                          {300 + c.offset.x, 200 + c.offset.y}}));
        EXPECT_EQ(Stored(locked), (std::vector<DPoint>{{400, 300}, {450, 350}}));
        EXPECT_EQ(bench.host.undoSnapshots, 1);
        EXPECT_EQ(bench.document.modified, 1);
    }
    // When every selected part is locked, a nudge changes nothing and leaves no undo snapshot.
    SelectBench onlyLocked;
    onlyLocked.box->SetLocked(1);
    onlyLocked.Key(VK_RIGHT);
    EXPECT_EQ(onlyLocked.host.undoSnapshots, 0);
    EXPECT_EQ(onlyLocked.document.modified, 0);
}

TEST(SelectTool, RubberBandSelects)
{
    // One box lies wholly inside the band (50, 50)-(200, 200). The other spans x 180 to 260, so it
    // crosses the band's right side.
    ToolBench bench;
    auto* inside = bench.Add<TestRect>(DRect{100, 100, 150, 150});
    auto* across = bench.Add<TestRect>(DRect{180, 100, 260, 150});
    // Without Shift everything touched counts.
    bench.Drag({50, 50}, {200, 200});
    // The band is removed on release, leaving both the on-screen ledger and the surface as they
    // started.
    EXPECT_EQ(bench.page.IsSelected(inside), 1);
    EXPECT_EQ(bench.page.IsSelected(across), 1);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
    // With Shift only what lies wholly inside.
    bench.Drag({50, 50}, {200, 200}, MK_SHIFT);
    EXPECT_EQ(bench.page.IsSelected(inside), 1);
    EXPECT_EQ(bench.page.IsSelected(across), 0);
    // A click on empty space clears the selection.
    bench.Press(600, 500);
    bench.Release(600, 500);
    EXPECT_TRUE(bench.page.GetSelection().empty());
    // A band drag and the empty click leave the ledger's log with an even number of entries.
    EXPECT_TRUE(bench.host.ledger.Log().size() % 2 == 0);
}

// The band selects a part when the two share a pixel: a band that only meets
// the part's outline region on an edge leaves it alone.
TEST(SelectTool, RubberBandTouchingAnEdgeDoesNotSelect)
{
    ToolBench bench;
    auto* box = bench.Add<TestRect>(DRect{100, 100, 150, 150});
    // The region the band is measured against (widened by half a handle).
    QPainterPath path;
    // The band is measured against this outline region, not against the stored rectangle, so the
    // edge cases below are built from its integer bounds.
    ASSERT_TRUE(box->GetOutlineRgn(path, &bench.host, 0));
    const RECT r = RegionBox(path);
    struct Case {
        const char* what;
        DPoint from, to;
        int32_t selected;
    };
    // Ending exactly on r.left or starting exactly on r.bottom selects nothing. One unit further
    // in on either side selects, so band and region must overlap, not just meet.
    const Case cases[] = {
        {"band ends on the left edge", {20, 20}, {double(r.left), 300}, 0},
        {"one unit over the left edge", {20, 20}, {double(r.left + 1), 300}, 1},
        {"band starts on the bottom edge", {20, double(r.bottom)}, {300, 290}, 0},
        {"one unit over the bottom edge", {20, double(r.bottom - 1)}, {300, 290}, 1},
        {"band starts on the right edge", {double(r.right), 20}, {250, 300}, 0},
        {"band ends on the top edge", {20, 20}, {250, double(r.top)}, 0},
        {"band meets a corner", {double(r.right), double(r.bottom)}, {250, 300}, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from Deselect(nullptr), so its result stands on its own drag.
        bench.page.Deselect(nullptr);
        bench.Drag(c.from, c.to);
        EXPECT_EQ(bench.page.IsSelected(box), c.selected) << c.what;
    }
}

// A right click or Esc cancels whatever is in progress; only a right click
// that cancelled something withdraws the context menu.
TEST(SelectTool, RightClickAndEscCancel)
{
    // A press of x -1 means no press at all. Move says whether the pointer moved before the
    // cancel, and contextMenu is the host value expected after a right click.
    struct Case {
        const char* what;
        DPoint press;
        bool move;
        int32_t contextMenu; // after a right click
    };
    // Only the rows where something was under way (band, move, resize after a move) withdraw the
    // menu. A resize that was pressed but never moved counts as nothing to cancel.
    const Case cases[] = {
        {"rubber band", {500, 400}, true, 0},
        {"moving the selection", {150, 150}, true, 0},
        {"resizing", {300, 200}, true, 0},
        {"resize pressed, not moved", {300, 200}, false, 1},
        {"idle", {-1, -1}, false, 1},
    };
    for (const bool rightClick : {true, false}) {
        for (const Case& c : cases) {
            SelectBench bench;
            if (c.press.x >= 0)
                bench.Press(c.press.x, c.press.y);
            if (c.move)
                bench.Move(c.press.x + 30, c.press.y + 40);
            if (rightClick)
                bench.RightClick(c.press.x + 30, c.press.y + 40);
            else
                bench.Key(VK_ESCAPE);
            // Esc never touches the host's context menu.
            EXPECT_EQ(bench.host.m_contextMenu, rightClick ? c.contextMenu : 1) << c.what;
            EXPECT_TRUE(bench.host.ledger.OnScreen().empty()) << c.what;
            EXPECT_TRUE(bench.SurfaceUnchanged()) << c.what;
            EXPECT_FALSE(bench.host.captured) << c.what;
            // Every cancel returns the tool to idle with the box unchanged and no undo snapshot.
            EXPECT_EQ(bench.tools.SelectTool().GetState(), 0) << c.what;
            EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}})) << c.what;
            EXPECT_EQ(bench.host.undoSnapshots, 0) << c.what;
            // The host's next mode is asked for whether or not anything was cancelled.
            EXPECT_EQ(std::count(bench.host.calls.begin(), bench.host.calls.end(), "NextModeAfterFinish"), 1)
                << c.what;
            // The release that follows does nothing more.
            bench.Release(c.press.x + 30, c.press.y + 40);
            EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}})) << c.what;
            EXPECT_TRUE(bench.host.ledger.OnScreen().empty()) << c.what;
        }
    }
}

// The adjust handle of a part that has one is dragged directly; with Shift it
// keeps a square offset from the part's first point, at most half the
// shorter side.
TEST(SelectTool, AdjustHandleWithShiftKeepsASquareOffset)
{
    // A box with a ninth handle, index 8, placed at its first point plus (radius, radius).
    // Dragging that handle adds the x movement to radius and leaves the stored points alone.
    struct Rounded : TestRect {
        using TestRect::TestRect;
        int32_t GetHandleCount(CVxEventDefine*) override { return 9; }
        int32_t HasAdjustHandle() override { return 1; }
        void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override
        {
            if (index == 8)
                out = {GetPoints()[0].x + radius, GetPoints()[0].y + radius};
            else
                TestRect::GetHandlePoint(out, event, index);
        }
        void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override
        {
            if (handle == 8)
                radius += dx;
            else
                TestRect::MoveHandle(event, handle, dx, dy);
        }
        // Starting at 20, the handle for the box (100, 100)-(200, 300) sits at (120, 120), where
        // each case presses.
        double radius = 20;
    };
    struct Case {
        DPoint to;
        uint32_t flags;
        double radius;
    };
    // Shift to (130, 140): the offset (30, 40) is squared to 40, so the handle moves 20 and radius
    // becomes 40. Shift to (190, 180): an offset of 90 is capped at half of the 100 side, so
    // radius is 50. Free to (150, 140): dx is 30, so radius is 50.
    const Case cases[] = {
        {{130, 140}, MK_SHIFT, 40}, // the square offset from the scaled handle
        {{190, 180}, MK_SHIFT, 50}, // at most half the shorter side
        {{150, 140}, 0, 50},        // free: the x offset
    };
    for (const Case& c : cases) {
        ToolBench bench;
        auto* part = bench.Add<Rounded>(DRect{100, 100, 200, 300});
        bench.page.Select(part, 0);
        bench.Press(120, 120);
        // The press lands on the adjust handle rather than on the box body, so the drag goes to it
        // directly.
        EXPECT_EQ(bench.tools.SelectTool().GetHit(), 8);
        bench.Move(c.to.x, c.to.y, c.flags);
        bench.Release(c.to.x, c.to.y, c.flags);
        EXPECT_EQ(part->radius, c.radius) << c.to.x << ", " << c.to.y;
        // Only the radius changes; the box's two stored points stay where they were.
        EXPECT_EQ(Stored(part), (std::vector<DPoint>{{100, 100}, {200, 300}}));
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    }
}

TEST(SelectTool, HostClickModeAndGuidesOwnTheMouse)
{
    {
        SelectBench bench;
        // With the host's click mode on, the host receives the move and button-up calls. The
        // select tool does not move the box, yet it still lets go of the capture.
        bench.host.clickMode = 1;
        bench.Drag({150, 150}, {250, 250}, 0, 2);
        EXPECT_EQ(std::count(bench.host.calls.begin(), bench.host.calls.end(), "ModeMouseMove"), 2);
        EXPECT_EQ(std::count(bench.host.calls.begin(), bench.host.calls.end(), "ModeButtonUp"), 1);
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}}));
        EXPECT_FALSE(bench.host.captured);
    }
    {
        SelectBench bench;
        GuideLine* guide = reinterpret_cast<GuideLine*>(&bench);
        // With a guide set on the host, the drag goes to the host's guide calls instead of moving
        // the selection.
        bench.host.guide = guide;
        bench.Drag({150, 150}, {250, 250}, 0, 2);
        EXPECT_EQ(std::count(bench.host.calls.begin(), bench.host.calls.end(), "DragGuide"), 2);
        EXPECT_EQ(std::count(bench.host.calls.begin(), bench.host.calls.end(), "DropGuide"), 1);
        EXPECT_EQ(Stored(bench.box), (std::vector<DPoint>{{100, 100}, {300, 200}}));
    }
}

TEST(SelectTool, PressEndsInPlaceEditingAndDoesNothingElse)
{
    SelectBench bench;
    bench.page.Deselect(nullptr);
    // The box is made the active part with nothing selected. The press that follows is on empty
    // space.
    bench.page.SetActivePart(bench.box);
    bench.Press(500, 500);
    // The press ends in-place editing and selects the part that was active. It gives the port
    // focus and starts neither a drag nor a capture.
    EXPECT_EQ(bench.page.GetActivePart(), nullptr);
    EXPECT_EQ(bench.page.IsSelected(bench.box), 1);
    EXPECT_TRUE(bench.port.HasFocus());
    EXPECT_EQ(bench.tools.SelectTool().GetState(), 0);
    EXPECT_FALSE(bench.host.captured);
}

// In point edit every point of a polyline is a handle of its own: a drag moves
// that point by whole units, Shift changes nothing, and there is no rotation
// handle.
TEST(SelectTool, PointEditMovesOnePointOfAPolyline)
{
    // The same drag runs with no keys, with Shift and with Ctrl, and must give the same result
    // each time.
    for (const uint32_t flags : {0u, MK_SHIFT, MK_CONTROL}) {
        ToolBench bench;
        bench.host.pointEdit = 1;
        auto* line = bench.Add<TestPoly>();
        for (const DPoint& p : {DPoint{100, 100}, DPoint{200, 100}, DPoint{200, 200}})
            line->AddPoint(p.x, p.y);
        bench.page.Select(line, 0);
        // The press lands on the polyline's second point. The mode stays 0 and the tool's hit is
        // that point's index, 1.
        bench.Press(200, 100);
        EXPECT_EQ(bench.tools.GetMode(), 0);
        EXPECT_EQ(bench.tools.SelectTool().GetHit(), 1);
        bench.Move(215.2, 90.3, flags);
        bench.Move(230.4, 80.6, flags);
        bench.Release(230.4, 80.6, flags);
        // The release point (230.4, 80.6) is stored rounded to the nearest whole unit: (230, 81).
        EXPECT_EQ(Stored(line), (std::vector<DPoint>{{100, 100}, {230, 81}, {200, 200}})) << flags;
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        EXPECT_TRUE(bench.SurfaceUnchanged());
    }
}
