// The tool set: attaching, modes, pending switches, template ownership, keys
// and scrolling, and the translation of Qt events.
#include "ToolBench.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
// A template that counts its deletions.
struct CountedRect : TestRect {
    explicit CountedRect(int* deleted) : m_deleted(deleted) {}
    // The counter must outlive every CountedRect that points to it.
    ~CountedRect() override { ++*m_deleted; }
    int* m_deleted;
};
} // namespace

TEST(ToolSet, EventsBeforeAttachAreIgnored)
{
    RecordingDocument document;
    CVxPartsPage page(&document);
    auto* part = new TestRect(DRect{100, 100, 200, 200});
    page.AddPart(part);
    CVxToolSet tools;
    // The tool set was never attached, so these events must neither select nor move the part, and
    // the select tool stays current.
    tools.OnLButtonDown(&page, 0, 150, 150);
    tools.OnMouseMove(&page, 0, 180, 180);
    tools.OnLButtonUp(&page, 0, 180, 180);
    // Right arrow would nudge a selected part by one unit, as the dispatch test shows.
    tools.OnKeyDown(&page, VK_RIGHT, 1, 0);
    EXPECT_EQ(page.IsSelected(part), 0);
    EXPECT_EQ(Stored(part), (std::vector<DPoint>{{100, 100}, {200, 200}}));
    EXPECT_EQ(tools.IsResizing(), 0);
    EXPECT_EQ(tools.GetCurrentTool(), &tools.SelectTool());
}

TEST(ToolSet, AttachGivesTheHostItsViewAndEveryToolTheHost)
{
    ToolBench bench;
    // The bench's constructor has already attached the tool set to the port and the host, and mode
    // 0 is the select mode.
    EXPECT_EQ(bench.host.GetView(), &bench.port);
    EXPECT_EQ(bench.tools.GetHost(), &bench.host);
    EXPECT_EQ(bench.tools.GetMode(), 0);
}

TEST(ToolSet, SetModeTwiceDeletesTheFirstTemplate)
{
    ToolBench bench;
    int deleted = 0;
    // Each SetMode takes ownership of the new template and destroys the previous one. The last
    // call passes nullptr, which destroys the second template and leaves the rectangle tool with
    // none.
    bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, std::make_unique<CountedRect>(&deleted));
    EXPECT_EQ(deleted, 0);
    bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, std::make_unique<CountedRect>(&deleted));
    EXPECT_EQ(deleted, 1);
    bench.tools.SetMode(CVxToolSet::selectMode, &bench.page, nullptr);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(bench.tools.RectTool().GetTemplate(), nullptr);
}

TEST(ToolSet, SetModeEndsInPlaceEditing)
{
    struct EditedPart : TestRect {
        using TestRect::TestRect;
        int32_t IsEmpty() override { return empty; }
        int32_t empty = 0;
    };
    // Both cases are tried. An empty active part is taken off the page and out of the parts list.
    // A non-empty one stays, selected, and is listed with selected 1. Either way the mode becomes
    // 1, the rectangle mode.
    for (const int32_t empty : {0, 1}) {
        ToolBench bench;
        auto* part = bench.Add<EditedPart>(DRect{100, 100, 200, 200});
        part->empty = empty;
        bench.page.SetActivePart(part);
        bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, std::make_unique<TestRect>());
        EXPECT_EQ(bench.page.GetActivePart(), nullptr);
        EXPECT_TRUE(bench.port.IsActive());
        if (empty) {
            EXPECT_EQ(bench.page.GetPartCount(), 0);
            ASSERT_EQ(bench.document.listRemoved.size(), 1u);
        } else {
            EXPECT_EQ(bench.page.IsSelected(part), 1);
            ASSERT_EQ(bench.document.listRows.size(), 1u);
            EXPECT_EQ(bench.document.listRows[0].selected, 1);
        }
        EXPECT_EQ(bench.tools.GetMode(), 1);
    }
}

// A mode switch asked for during an event is applied when the event returns,
// never after a move.
TEST(ToolSet, PendingModeAppliesAfterTheReleaseNotDuringTheDrag)
{
    ToolBench bench;
    // Asking for the select mode after creation means releasing the drag both creates the part and
    // switches the tool.
    bench.host.nextAfterCreate = CVxToolSet::selectMode;
    bench.StartRectTool();
    bench.Press(100, 100);
    bench.Move(150, 150);
    bench.Move(200, 180);
    EXPECT_EQ(bench.tools.GetMode(), 1);
    EXPECT_EQ(bench.tools.GetCurrentTool(), &bench.tools.RectTool());
    bench.Release(200, 180);
    EXPECT_EQ(bench.tools.GetMode(), 0);
    EXPECT_EQ(bench.tools.GetCurrentTool(), &bench.tools.SelectTool());
    EXPECT_EQ(bench.tools.HasPendingMode(), 0);
    // The switch finished the rectangle tool with its template.
    EXPECT_EQ(bench.tools.RectTool().GetTemplate(), nullptr);

    // A request left pending by a move waits for the next press.
    bench.tools.SetPendingMode(CVxToolSet::rotateMode);
    // The pending rotate request survives a move and is applied by the next press, which makes the
    // rotate tool (mode 3) current.
    bench.Move(10, 10);
    EXPECT_EQ(bench.tools.GetMode(), 0);
    bench.Press(10, 10);
    EXPECT_EQ(bench.tools.GetMode(), 3);
    EXPECT_EQ(bench.tools.GetCurrentTool(), &bench.tools.RotateTool());
}

TEST(ToolSet, EscLeavesTheRectangleToolOnlyWhenIdle)
{
    ToolBench bench;
    // The host's next mode only comes into play on the second Esc, when the tool is idle.
    bench.host.nextAfterFinish = CVxToolSet::selectMode;
    bench.StartRectTool();
    bench.Press(100, 100);
    bench.Move(160, 140);
    bench.Key(VK_ESCAPE);
    EXPECT_EQ(bench.tools.GetMode(), 1) << "the first Esc cancels the drag only";
    EXPECT_EQ(bench.tools.RectTool().GetState(), 0);
    EXPECT_FALSE(bench.host.captured);
    // The first Esc also erased the drag preview, so the ledger shows nothing.
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
    bench.Key(VK_ESCAPE);
    EXPECT_EQ(bench.tools.GetMode(), 0) << "the second Esc applies the host's next mode";
}

TEST(ToolSet, PageKeysScrollAndKeepTheInteractionInStep)
{
    struct Case {
        uint32_t key;
        uint32_t flags;
        POINT scroll;
    };
    // Ctrl with Page Down or Page Up scrolls one line sideways, and without Ctrl it scrolls one
    // line vertically.
    const Case cases[] = {
        {VK_NEXT, MK_CONTROL, {ImageViewPort::kLinePixels, 0}},
        {VK_NEXT, 0, {0, ImageViewPort::kLinePixels}},
        {VK_PRIOR, MK_CONTROL, {-ImageViewPort::kLinePixels, 0}},
        {VK_PRIOR, 0, {0, -ImageViewPort::kLinePixels}},
    };
    for (const Case& c : cases) {
        ToolBench bench;
        // The press at (300,300) hits no part, so the select tool starts a rubber band.
        bench.Press(300, 300); // a rubber band
        bench.Move(350, 340);
        bench.Key(c.key, c.flags);
        EXPECT_EQ(bench.port.GetScrollPosition(), c.scroll);
        const DPoint current = bench.tools.GetToolCurrentPoint();
        // The current tool point is expected to shift by the negative of the scroll. For example,
        // Page Down scrolls (0, kLinePixels), so y becomes 340 - kLinePixels.
        EXPECT_EQ(current.x, 350 - c.scroll.x) << c.key;
        EXPECT_EQ(current.y, 340 - c.scroll.y) << c.key;
    }
}

TEST(ToolInput, QtEventsBecomeKeyCodesAndFlags)
{
    struct KeyCase {
        int qtKey;
        uint32_t vk;
    };
    // Key_A has no mapping and must give 0.
    const KeyCase keys[] = {{Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
                            {Qt::Key_Left, 37},   {Qt::Key_Up, 38},    {Qt::Key_Right, 39},  {Qt::Key_Down, 40},
                            {Qt::Key_A, 0}};
    for (const KeyCase& k : keys) {
        QKeyEvent event(QEvent::KeyPress, k.qtKey, Qt::NoModifier);
        EXPECT_EQ(ToolVirtualKey(event), k.vk) << k.qtKey;
    }
    QKeyEvent both(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    // Shift gives 4 and Ctrl gives 8. Alt adds nothing.
    EXPECT_EQ(ToolKeyFlags(both), 4u | 8u);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(ToolKeyFlags(alt), 0u);

    const QPointF at(10, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(ToolKeyFlags(press), MK_LBUTTON | MK_SHIFT);
    // Flags come from every button held, not just the button of the event. This move event has
    // NoButton but holds left and right, so both flags are expected.
    QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::LeftButton | Qt::RightButton,
                     Qt::ControlModifier);
    EXPECT_EQ(ToolKeyFlags(move), MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
}

TEST(ToolInput, DispatchHandsEventsToTheToolSetInDocumentUnits)
{
    ToolBench bench;
    auto* part = bench.Add<TestRect>(DRect{100, 100, 200, 200});
    // After one line down, device (150,134) is document (150,150), which is inside the part.
    bench.port.ScrollLine(ScrollDirection::lineDown); // device y + 16 = document y
    auto mouse = [&](QEvent::Type type, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers mods = {}) {
        // A release carries no held buttons, and other events hold only their own button.
        QMouseEvent event(type, at, at, at, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, mods);
        return DispatchMouseEvent(bench.tools, &bench.page, event);
    };
    EXPECT_TRUE(mouse(QEvent::MouseButtonPress, Qt::LeftButton, {150, 134}));
    EXPECT_EQ(bench.page.IsSelected(part), 1);
    EXPECT_EQ(bench.tools.GetToolStartPoint(), (DPoint{150, 150}));
    EXPECT_TRUE(mouse(QEvent::MouseMove, Qt::LeftButton, {170, 134}));
    // The drag moves 20 device pixels right, so the stored corners shift by (20,0).
    EXPECT_TRUE(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {170, 134}));
    EXPECT_EQ(Stored(part), (std::vector<DPoint>{{120, 100}, {220, 200}}));
    // The middle button is not handled, so dispatch reports false.
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, Qt::MiddleButton, {150, 134}));

    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(DispatchKeyEvent(bench.tools, &bench.page, right));
    // Right arrow nudges the selected part by one unit in x.
    EXPECT_EQ(Stored(part), (std::vector<DPoint>{{121, 100}, {221, 200}}));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // An unmapped key is not handled.
    EXPECT_FALSE(DispatchKeyEvent(bench.tools, &bench.page, other));

    // A right press during a drag cancels it and withdraws the context menu.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {150, 134});
    mouse(QEvent::MouseMove, Qt::LeftButton, {190, 150});
    // The right press is handled: no context menu is left pending, and the drag's preview is
    // erased.
    EXPECT_TRUE(mouse(QEvent::MouseButtonPress, Qt::RightButton, {190, 150}));
    EXPECT_EQ(bench.host.m_contextMenu, 0);
    EXPECT_TRUE(bench.host.ledger.OnScreen().empty());
}
