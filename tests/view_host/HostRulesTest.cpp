// The host's rules without a widget: snapping to guide lines and the grid,
// grabbing a guide line, the resize cursor by angle, merge-field addresses
// and serial-number texts.
#include "view/HostRules.h"
#include "view/ViewMapping.h"
#include "view/ViewSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace host_rules;

// 254 dots per inch at 100 %: one device pixel is one document unit, so
// distances in the cases are pixels.
ViewMapping PixelMapping() { return ViewMapping(254, 254); }

struct SnapCase {
    const char* name;
    bool guideSnap;
    bool grid;
    DPoint in;
    DPoint out;
    bool snapped;
};

TEST(HostRules, SnapPointToGuidesAndGrid)
{
    const ViewMapping mapping = PixelMapping();
    Guidelines guides;
    guides.horizontal = {100};
    guides.vertical = {-300};
    const SnapCase cases[] = {
        {"5 px above a guide line snaps", true, false, {0, 95}, {0, 100}, true},
        {"5 px below snaps", true, false, {0, 105}, {0, 100}, true},
        {"6 px does not", true, false, {0, 106}, {0, 106}, false},
        {"6 px above does not", true, false, {0, 94}, {0, 94}, false},
        {"each axis on its own", true, false, {-304, 300}, {-300, 300}, true},
        {"guide snapping off", false, false, {0, 103}, {0, 103}, false},
        // A guide line catches y; x is left alone although the grid is on.
        {"guide line wins over the grid", true, true, {37, 103}, {37, 100}, true},
        {"grid when no guide line is near", true, true, {37, 160}, {0, 200}, true},
        {"grid rounds half up from the origin", false, true, {150, -150}, {200, -100}, true},
    };
    for (const SnapCase& c : cases) {
        SnapSetup setup{&mapping, &guides, c.guideSnap, c.grid, c.grid, 100, {0, 0}};
        DPoint p = c.in;
        EXPECT_EQ(SnapPoint(p, setup), c.snapped) << c.name;
        EXPECT_DOUBLE_EQ(p.x, c.out.x) << c.name;
        EXPECT_DOUBLE_EQ(p.y, c.out.y) << c.name;
    }
}

TEST(HostRules, GridNeedsShowAndSnapAndUsesTheCardOrigin)
{
    const ViewMapping mapping = PixelMapping();
    Guidelines none;
    DPoint p{37, 37};
    EXPECT_FALSE(SnapPoint(p, SnapSetup{&mapping, &none, false, true, false, 100, {0, 0}}));
    EXPECT_FALSE(SnapPoint(p, SnapSetup{&mapping, &none, false, false, true, 100, {0, 0}}));
    // Card left and top are cut to integers: -450.7 becomes -450.
    EXPECT_TRUE(SnapPoint(p, SnapSetup{&mapping, &none, false, true, true, 100, {-450.7, -275.2}}));
    EXPECT_DOUBLE_EQ(p.x, 50);
    EXPECT_DOUBLE_EQ(p.y, 25);
}

TEST(HostRules, SnapOffsetEdges)
{
    const ViewMapping mapping = PixelMapping();
    Guidelines guides;
    guides.horizontal = {100};
    guides.vertical = {200};
    // Top edge first: top 97 and bottom 103 both lie near the line at 100.
    DPoint offset{0, 0};
    EXPECT_TRUE(SnapOffset(offset, DRect{0, 97, 50, 103}, SnapSetup{&mapping, &guides, true, false, false, 100, {}}));
    EXPECT_DOUBLE_EQ(offset.y, 3);
    // The right edge when the left one is far.
    offset = {0, 0};
    EXPECT_TRUE(SnapOffset(offset, DRect{0, 0, 196, 10}, SnapSetup{&mapping, &guides, true, false, false, 100, {}}));
    EXPECT_DOUBLE_EQ(offset.x, 4);
    EXPECT_DOUBLE_EQ(offset.y, 0);
    // Grid: top and bottom 30 units from their grid lines: the bottom edge snaps.
    Guidelines none;
    offset = {0, 0};
    EXPECT_TRUE(SnapOffset(offset, DRect{10, 30, 60, 70}, SnapSetup{&mapping, &none, false, true, true, 100, {}}));
    EXPECT_DOUBLE_EQ(offset.y, 30);
    // Left 10 from 0, right 40 from 100: the left edge needs less.
    EXPECT_DOUBLE_EQ(offset.x, -10);
}

TEST(HostRules, GuideGrabNeedsLessThanThreePixels)
{
    const ViewMapping mapping = PixelMapping();
    Guidelines guides;
    guides.horizontal = {100};
    guides.vertical = {100};
    const auto h = HitGuideline({500, 102}, guides, mapping);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->horizontal, 1);
    EXPECT_EQ(h->cursor, view_cursor::sizeNS);
    EXPECT_FALSE(HitGuideline({500, 103}, guides, mapping));
    // Horizontal lines are searched first; a vertical hit shows the WE cursor.
    const auto v = HitGuideline({98, 500}, guides, mapping);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->horizontal, 0);
    EXPECT_EQ(v->cursor, view_cursor::sizeWE);
    EXPECT_EQ(HitGuideline({98, 101}, guides, mapping)->horizontal, 1);
}

TEST(HostRules, ResizeCursorByAngle)
{
    using namespace view_cursor;
    struct Row {
        double angle;
        Id columns[4];
    };
    const Row rows[] = {
        {0, {sizeNWSE, sizeNS, sizeNESW, sizeWE}},     {22.9, {sizeNWSE, sizeNS, sizeNESW, sizeWE}},
        {23, {sizeWE, sizeNWSE, sizeNS, sizeNESW}},    {180, {sizeNWSE, sizeNS, sizeNESW, sizeWE}},
        {337, {sizeNWSE, sizeNS, sizeNESW, sizeWE}},   {359.9, {sizeNWSE, sizeNS, sizeNESW, sizeWE}},
        {90, {sizeNESW, sizeWE, sizeNWSE, sizeNS}},    {-23, {sizeNWSE, sizeNS, sizeNESW, sizeWE}},
        {720 + 120, {sizeNS, sizeNESW, sizeWE, sizeNWSE}},
    };
    for (const Row& row : rows)
        for (int32_t handle = 0; handle < 8; ++handle)
            EXPECT_EQ(ResizeCursor(8, handle, row.angle), row.columns[handle % 4])
                << "angle " << row.angle << " handle " << handle;
    // Four handles sit on the corners: the index counts double.
    EXPECT_EQ(ResizeCursor(4, 1, 0), sizeNESW);
    EXPECT_EQ(ResizeCursor(5, 3, 23), sizeNS);
    EXPECT_EQ(ResizeCursor(2, 0, 0), cross);
    // An angle in no row.
    EXPECT_EQ(ResizeCursor(8, 0, std::numeric_limits<double>::quiet_NaN()), sizeNESW);
}

TEST(HostRules, MergeFieldAddresses)
{
    struct Case {
        int32_t type, item;
        FieldAddress address;
        int32_t kind;
    };
    const Case cases[] = {
        {1, 0, {-2, 0, 0}, 0},  {1, 3, {-1, 0, 1}, 1}, {2, 4, {-1, 1, 2}, 1}, {2, 5, {-2, 1, 5}, 0},
        {3, 7, {0, 0, 7}, 0},   {4, 15, {0, 1, 15}, 12}, {5, 1, {1, 0, 1}, 0}, {6, 2, {1, 1, 2}, 0},
        {9, 2, {-2, 0, 2}, 0},
    };
    for (const Case& c : cases) {
        const FieldAddress a = MergeFieldAddress(c.type, c.item);
        EXPECT_EQ(a.group, c.address.group) << c.type << "/" << c.item;
        EXPECT_EQ(a.language, c.address.language) << c.type << "/" << c.item;
        EXPECT_EQ(a.index, c.address.index) << c.type << "/" << c.item;
        EXPECT_EQ(MergeTextKind(a, c.item), c.kind) << c.type << "/" << c.item;
    }
}

TEST(HostRules, NumberingTexts)
{
    EXPECT_EQ(NumberingText("1", "1", 2), "3.000000");
    EXPECT_EQ(NumberingText("0.5", "0.25", 2), "1.000000");
    EXPECT_EQ(NumberingText("abc", "", 7), "0.000000");
    // 16 or more integer digits of whole numbers: exact, not through a double.
    EXPECT_EQ(NumberingText("1234567890123456789", "1", 2), "1234567890123456791");
    EXPECT_EQ(NumberingText("-9999999999999999", "-1", 3), "-10000000000000002");
    // With a decimal point the double's text stays.
    EXPECT_EQ(NumberingText("1234567890123456789.0", "1", 2).find('.') != std::string::npos, true);
}

} // namespace
