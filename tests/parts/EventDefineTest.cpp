// The base behaviour of the host callback interface.
#include "PartsFixtures.h"

#include <gtest/gtest.h>

TEST(EventDefine, ConstraintsKeepPointsAndMovesOnTheCanvas)
{
    // A bare host clamps a point to the square from -4000 to 4000 on each axis, so 5000 becomes
    // 4000 and -4100 becomes -4000.
    CVxEventDefine host;
    DPoint p{5000, -4100};
    host.ConstrainPoint(p);
    EXPECT_EQ(p, (DPoint{4000, -4000}));
    struct Case {
        DPoint offset;
        DRect r;
        DPoint expected;
    };
    // Each offset is shortened so that the moved rectangle stays within ±4000. Moving right by 100
    // from a right edge of 3950 leaves 50, and moving up 100 from a top of -3990 leaves 10. An
    // offset that keeps the rectangle inside, such as 30,30, is unchanged.
    const Case cases[] = {
        {{100, 0}, {3000, 0, 3950, 10}, {50, 0}},
        {{-100, 0}, {-3980, 0, 0, 10}, {-20, 0}},
        {{0, -100}, {0, -3990, 10, 0}, {0, -10}},
        {{0, 100}, {0, 0, 10, 3999}, {0, 1}},
        {{30, 30}, {0, 0, 10, 10}, {30, 30}},
    };
    for (const Case& c : cases) {
        DPoint offset = c.offset;
        host.ConstrainOffset(offset, c.r);
        EXPECT_EQ(offset, c.expected) << c.r.left << "," << c.r.top;
    }
    DRect margins{10, 10, 10, 10};
    // Margins are cut so that the rectangle grown by them stays inside. A left edge of -3995
    // allows 5, a right edge of 3998 allows 2 and a bottom of 3995 allows 5, while the top at 0
    // keeps its full 10.
    host.ConstrainRect(margins, {-3995, 0, 3998, 3995});
    EXPECT_EQ(margins, (DRect{5, 10, 2, 5}));
}

TEST(EventDefine, HandleRectanglesFollowThePointEditAnswer)
{
    TestHost host;
    CVxParts part;
    part.AddPoint(100, 50);
    host.pointEdit = 1;
    // With point editing answered as 1, the handle is centred on the point and reaches 3 each way,
    // so 100,50 gives 97..103 by 47..53.
    EXPECT_EQ(host.GetHandleRect(&part, 0), (DRect{97, 47, 103, 53}));
    host.pointEdit = 0;
    CVxRectParts box(DRect{100, 50, 200, 150});
    // Without point editing, handle 0 of a rectangle is its top-left corner grown by the handle
    // size of 4.
    EXPECT_EQ(host.GetHandleRect(&box, 0), (DRect{96, 46, 104, 54}));
    // The handle size does not depend on the part, so even a null part gets 4 by 4.
    EXPECT_EQ(host.GetHandleSize(nullptr), (DPoint{4, 4}));
}

TEST(EventDefine, DoubleClickEditsOnlyASingleSelection)
{
    class EditCounting : public CVxRectParts {
    public:
        int32_t BeginEdit(CVxPartsPage*, CVxEventDefine*) override { return ++edits; }
        int edits = 0;
    };
    TestHost host;
    CVxPartsPage page;
    auto* a = new EditCounting;
    auto* b = new EditCounting;
    page.AddPart(a);
    page.AddPart(b);
    page.Select(a, 0);
    page.Select(b, 0);
    // With two parts selected, a double click starts no edit on either of them.
    host.OnDoubleClick(&page);
    EXPECT_EQ(a->edits + b->edits, 0);
    page.Deselect(a);
    // Once only one part is selected, its BeginEdit runs exactly once.
    host.OnDoubleClick(&page);
    EXPECT_EQ(b->edits, 1);
}

TEST(EventDefine, ViewOperationsGoThroughTheViewPort)
{
    TestHost host;
    // A null area invalidates the whole view, and the call returns 1.
    EXPECT_EQ(host.InvalidateArea(nullptr, 1), 1);
    EXPECT_TRUE(host.port.IsAllInvalid());
    host.port.ResetInvalid();
    const DRect area{10.6, 10.4, 20.5, 30.2};
    host.InvalidateArea(&area, 0);
    // The area is turned into whole device pixels. 10.6,10.4 to 20.5,30.2 gives the inclusive
    // bounds 10,10 to 19,29, so the right and bottom edges stop one pixel before their truncated
    // values.
    EXPECT_EQ(host.port.InvalidRegion().boundingRect(), QRect(QPoint(10, 10), QPoint(19, 29)));

    // The first call returns false and a repeated call returns true. ReleaseCapture then leaves
    // the port without capture.
    EXPECT_FALSE(host.SetCapture());
    EXPECT_TRUE(host.SetCapture());
    host.ReleaseCapture();
    EXPECT_FALSE(host.port.HasCapture());

    // Scrolling one line moves the mapping by the line.
    host.ScrollLine(ScrollDirection::lineRight);
    host.ScrollLine(ScrollDirection::lineDown);
    EXPECT_EQ(host.GetScrollPosition(), (POINT{ImageViewPort::kLinePixels, ImageViewPort::kLinePixels}));
    DPoint p{100.7, 100.2};
    host.DocToDevicePoint(p);
    // DocToDevicePoint drops the fractions of 100.7,100.2 and subtracts the scroll position.
    // DeviceToDocPoint adds it back, so the round trip ends at 100,100 and not at the starting
    // values.
    EXPECT_EQ(p, (DPoint{100.0 - ImageViewPort::kLinePixels, 100.0 - ImageViewPort::kLinePixels}));
    host.DeviceToDocPoint(p);
    EXPECT_EQ(p, (DPoint{100, 100}));

    // Invalidating a part invalidates its outline grown by the handle size.
    host.ScrollLine(ScrollDirection::lineLeft);
    host.ScrollLine(ScrollDirection::lineUp);
    host.port.ResetInvalid();
    CVxRectParts box(DRect{0, 0, 100, 50});
    box.Invalidate(&host, 0);
    // The expected bounds reach 6 pixels left of and above the box and 5 pixels past its right and
    // bottom edges, in inclusive QRect terms.
    EXPECT_EQ(host.port.InvalidRegion().boundingRect(), QRect(QPoint(-6, -6), QPoint(105, 55)));
    EXPECT_TRUE(host.port.LastEraseFlag());

    // Host without a view: nothing to capture or scroll.
    CVxEventDefine bare;
    // Without a view port, SetCapture reports false, the scroll position is zero and
    // InvalidateArea returns 0.
    EXPECT_FALSE(bare.SetCapture());
    EXPECT_EQ(bare.GetScrollPosition(), POINT{});
    EXPECT_EQ(bare.InvalidateArea(nullptr, 1), 0);
}
