// The rotate tool: the rounding of the applied angle, turning by a handle,
// and its cancels.
#include "ToolBench.h"

#include "tests/support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

// RotationStep rounds to tenths and then drops the fraction toward zero. So 29.96 becomes 30.0 and
// then 30, while 29.94 becomes 29.9 and then 29. Likewise -0.94 becomes -0.9 and then 0, not -1,
// and 359.5 stays 359.5 and ends as 359.
TEST(RotateTool, AngleIsRoundedToTenthsThenCutToWholeDegrees)
{
    // Each row pairs a raw angle in degrees with the whole-degree value RotationStep must return
    // for it.
    struct Case {
        double angle;
        double applied;
    };
    const Case cases[] = {{29.96, 30}, {29.94, 29}, {-12.97, -13}, {0.04, 0},   {-0.04, 0},
                          {0.96, 1},   {-0.94, 0},  {89.99, 90},   {359.5, 359}, {-179.96, -180}};
    // The raw angle is streamed into each failure, so a failing row can be told apart from the
    // others.
    for (const Case& c : cases)
        EXPECT_EQ(RotationStep(c.angle), c.applied) << c.angle;
}

namespace {
// The box (200, 200)-(400, 300) selected, the rotate tool current.
struct RotateBench : ToolBench {
    // The rotate mode is entered with no template, and the box is already selected. The host's two
    // next modes are both set to select, so a finished turn leaves the tool set in mode 0 (see
    // QuarterTurnByAHandle).
    RotateBench()
    {
        box = Add<TestRect>(DRect{200, 200, 400, 300});
        page.Select(box, 0);
        tools.SetMode(CVxToolSet::rotateMode, &page, nullptr);
        host.nextAfterCreate = CVxToolSet::selectMode;
        host.nextAfterFinish = CVxToolSet::selectMode;
    }
    TestRect* box;
};
} // namespace

// Dragging the right-edge handle a quarter turn up about the centre turns the
// part a quarter turn counter-clockwise; the feedback follows the unrounded
// angle, the result is whole degrees.
TEST(RotateTool, QuarterTurnByAHandle)
{
    RotateBench bench;
    // The centre of the box: ((200 + 400) / 2, (200 + 300) / 2).
    const DPoint centre{300, 250};
    DPoint handle;
    bench.box->GetHandlePoint(handle, &bench.host, 3); // (400, 250)
    bench.Press(handle.x, handle.y);
    EXPECT_TRUE(bench.host.captured);
    // An intermediate move makes the tool draw a first preview, so the check below proves the
    // earlier one was taken off and only one stays on screen.
    bench.Move(390, 190);
    // From the centre, the handle lies at (100, 0) and the pointer at (0.5, -100), with screen y
    // pointing down. atan2(100, 0.5) gives about 89.71 degrees.
    bench.Move(centre.x + 0.5, centre.y - 100); // 89.7 degrees
    ASSERT_EQ(bench.host.ledger.OnScreen().size(), 1u);
    // The feedback text carries the unrounded angle to two decimals; the stored angle is rounded
    // separately below.
    EXPECT_NE(bench.host.ledger.OnScreen()[0].find("]89.71"), std::string::npos) << bench.host.ledger.OnScreen()[0];
    // The preview is saved for inspection only; nothing is asserted on the image.
    bench.port.Image().save(QString::fromStdString((test_support::OutputFolder() / "rotate-feedback.png").string()));
    bench.Release(centre.x + 0.5, centre.y - 100);
    // RotationStep(89.71): 89.7 after rounding to tenths, then 89 after cutting.
    EXPECT_EQ(bench.box->GetAngle(), 89);
    // The whole drag counts as one change: a single undo snapshot and a single modification.
    EXPECT_EQ(bench.host.undoSnapshots, 1);
    EXPECT_EQ(bench.document.modified, 1);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    EXPECT_TRUE(bench.SurfaceUnchanged());
    EXPECT_FALSE(bench.host.captured);
    EXPECT_EQ(bench.tools.GetMode(), 0) << "the host's next mode after the turn";
}

// Pressed on the right-edge handle (400, 250). With Shift the pointer is held on a vertical line
// through the press point.
TEST(RotateTool, ShiftKeepsTheDragOnAnAxis)
{
    RotateBench bench;
    bench.Press(400, 250);
    bench.Move(410, 150, MK_SHIFT); // kept vertical: (400, 150)
    bench.Release(410, 150, MK_SHIFT);
    // The kept point (400, 150) lies at (100, -100) from the centre (300, 250). With y negated
    // this gives atan2(100, 100), which is 45 degrees.
    const double expected = std::atan2(100.0, 100.0) * 180 / kPi; // 45
    EXPECT_EQ(bench.box->GetAngle(), RotationStep(expected));
}

// A press that hits no handle leaves the tool idle and uncaptured, and the mode stays unchanged.
// The drag that follows from the right-edge handle still turns: (0, -100) from the centre is
// exactly 90 degrees.
TEST(RotateTool, PressOnNoHandleDoesNothingThenNextPressMayRotate)
{
    RotateBench bench;
    bench.Press(600, 500);
    EXPECT_EQ(bench.tools.RotateTool().GetState(), 0);
    EXPECT_FALSE(bench.host.captured);
    bench.Move(650, 520);
    bench.Release(650, 520);
    EXPECT_EQ(bench.box->GetAngle(), 0);
    EXPECT_EQ(bench.tools.GetMode(), 3);
    bench.Drag({400, 250}, {300, 150});
    EXPECT_EQ(bench.box->GetAngle(), 90);
}

// A press and release at the same point records nothing at all. The ledger's full log stays empty,
// not just its on-screen part.
TEST(RotateTool, ReleaseWithoutMoveRotatesNothingAndReleasesTheCapture)
{
    RotateBench bench;
    bench.Press(400, 250);
    EXPECT_TRUE(bench.host.captured);
    bench.Release(400, 250);
    EXPECT_FALSE(bench.host.captured);
    EXPECT_EQ(bench.box->GetAngle(), 0);
    EXPECT_EQ(bench.host.undoSnapshots, 0);
    EXPECT_TRUE(bench.host.ledger.Log().empty());
}

// Both cancel routes run on a turn already under way. Only the right click withdraws the host's
// context menu (0); Esc leaves it at 1.
TEST(RotateTool, RightClickAndEscCancel)
{
    for (const bool rightClick : {true, false}) {
        RotateBench bench;
        bench.Press(400, 250);
        bench.Move(380, 180);
        if (rightClick)
            bench.RightClick(380, 180);
        else
            bench.Key(VK_ESCAPE);
        EXPECT_EQ(bench.host.m_contextMenu, rightClick ? 0 : 1);
        EXPECT_EQ(bench.box->GetAngle(), 0);
        EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
        EXPECT_TRUE(bench.SurfaceUnchanged());
        EXPECT_FALSE(bench.host.captured);
        EXPECT_EQ(bench.tools.GetMode(), 3) << "a cancelled turn keeps the tool";
    }
    {
        // A right click with no turn in progress cancels nothing. The host's menu stays, and the
        // host's next mode (0) is taken up.
        RotateBench bench;
        bench.RightClick(380, 180);
        EXPECT_EQ(bench.host.m_contextMenu, 1) << "nothing cancelled: the host's menu";
        EXPECT_EQ(bench.tools.GetMode(), 0) << "the host's next mode";
    }
}
