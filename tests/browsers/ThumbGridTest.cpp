// The geometry of the thumbnail grids and the texts of the list rows.
#include "library/ThumbGrid.h"

#include <gtest/gtest.h>

namespace {
using namespace thumb_grid;

// The subtracted amounts are twelve times one more than the column count: 36 for 2 columns, 60 for
// 4 and 84 for 6. With w = 400 and s = 16, choice 1 gives (400 - 16 - 60) / 4 = 81, choice 0 gives
// 300 / 6 = 50 and choice 3 gives 348 / 2 = 174.
TEST(ThumbGrid, ThumbnailSizesFollowTheSizeChoice)
{
    const int32_t w = 400, s = 16;
    EXPECT_EQ(BrowserThumbSize(1, w, s, false), (Size{(w - s - 60) / 4, (w - s - 60) / 4}));
    EXPECT_EQ(BrowserThumbSize(2, w, s, false), BrowserThumbSize(1, w, s, false)) << "the hidden choice is standard";
    EXPECT_EQ(BrowserThumbSize(0, w, s, false).width, (w - s - 84) / 6);
    EXPECT_EQ(BrowserThumbSize(3, w, s, false).width, (w - s - 36) / 2);
    // The file page: 64 % high, rounded as MulDiv rounds (120 → 77).
    EXPECT_EQ(BrowserThumbSize(1, 120 * 4 + 60 + s, s, true), (Size{120, 77}));
    // Without the file page flag the same width of 556 gives a square, (556 - 16 - 60) / 4 = 120
    // each way.
    EXPECT_EQ(BrowserThumbSize(1, 120 * 4 + 60 + s, s, false), (Size{120, 120}));
    // Choices 1 and 2 both map to 4 columns, which matches the thumbnail size check above.
    for (int32_t choice : {0, 1, 2, 3})
        EXPECT_EQ(ColumnsOfSizeChoice(choice), choice == 0 ? 6 : choice == 3 ? 2 : 4);
}

TEST(ThumbGrid, ScrollRangeCountsAHalfVisibleRow)
{
    // 4 columns of 100-pixel cells, two full rows.
    const Size thumb{88, 72};
    // The window is 404 wide and 204 high, so four 100-pixel cells fit across and two down. Nine
    // entries need three rows, which is one row more than a page holds.
    const Layout nine = BrowserLayout(thumb, 4 + 400, 4 + 200, 9, -1);
    EXPECT_EQ(nine.columns, 4);
    EXPECT_EQ(nine.rowsPerPage, 2);
    EXPECT_TRUE(nine.scrollNeeded);
    EXPECT_EQ(nine.scrollMaximum, 1);
    // Eight entries fill exactly two rows, so there is nothing to scroll.
    const Layout eight = BrowserLayout(thumb, 4 + 400, 4 + 200, 8, -1);
    EXPECT_FALSE(eight.scrollNeeded);
    EXPECT_EQ(eight.scrollMaximum, 0);
    // A third row 60 % visible counts as a page row and adds one position.
    const Layout cut = BrowserLayout(thumb, 4 + 400, 4 + 260, 13, -1);
    EXPECT_EQ(cut.rowsPerPage, 3);
    EXPECT_EQ(cut.fullRows, 2);
    // The 264-pixel height holds 2.6 rows, so 3 rows count per page while 2 are full. Tracing 13
    // entries gives (13 + 4 - 12 - 1) / 4 + 1 = 2, which is one row past the twelve whole cells
    // plus one for the cut row.
    EXPECT_EQ(cut.scrollMaximum, (13 + 4 - 12 - 1) / 4 + 1);
    // The selection's row is scrolled to, within the range.
    EXPECT_EQ(BrowserLayout(thumb, 404, 204, 30, 29).scrollPosition, BrowserLayout(thumb, 404, 204, 30, -1).scrollMaximum);
    // Entry 9 lies on row 2, so the page starts at 2 × 4 = 8.
    EXPECT_EQ(BrowserLayout(thumb, 404, 204, 30, 9).firstVisible, 8);
}

TEST(ThumbGrid, HitTestTakesTheSquareOfEachCellOnly)
{
    const Size thumb{88, 72};
    const Layout layout = BrowserLayout(thumb, 404, 204, 6, -1);
    // The grid starts 4 pixels in from the top-left corner, so (4, 4) is the first pixel of cell
    // 0.
    EXPECT_EQ(HitTest(layout, thumb, 6, 4, 4), 0);
    EXPECT_EQ(HitTest(layout, thumb, 6, 4 + 100 + 50, 4 + 50), 1);
    // A y of 114 falls in the second row, so the hit lands on entry 4.
    EXPECT_EQ(HitTest(layout, thumb, 6, 4 + 50, 4 + 100 + 10), 4);
    // A narrow thumbnail: below its square, the caption area hits nothing.
    const Size narrow{40, 72};
    // A 212-wide window with 40-wide thumbnails gives 52-pixel cells; the hit areas are 40 × 40
    // squares.
    const Layout tall = BrowserLayout(narrow, 4 + 208, 204, 6, -1);
    EXPECT_EQ(HitTest(tall, narrow, 6, 4 + 52 + 10, 4 + 40), 1);
    EXPECT_EQ(HitTest(tall, narrow, 6, 4 + 52 + 10, 4 + 60), -1);
    // The point falls in column 3 of row 1, which would be entry 7, but only six entries exist.
    EXPECT_EQ(HitTest(layout, thumb, 6, 4 + 300 + 10, 4 + 100 + 10), -1) << "no seventh entry";
    // An x of 2 lies inside the 4-pixel border, before the first column.
    EXPECT_EQ(HitTest(layout, thumb, 6, 2, 10), -1);
    // After scrolling by two rows, the top-left cell shows entry 2 × 4 = 8.
    const Layout scrolled = Scrolled(BrowserLayout(thumb, 404, 204, 30, -1), 2);
    EXPECT_EQ(HitTest(scrolled, thumb, 30, 4, 4), 8);
}

TEST(ThumbGrid, PicturesAreFittedAndCentredInTheirBox)
{
    // A 200 × 100 picture scaled to the 100-wide box becomes 100 × 50. Centring it vertically puts
    // its top at (100 - 50) / 2 = 25.
    EXPECT_EQ(FitInBox({0, 0, 100, 100}, 200, 100), (RECT{0, 25, 100, 75}));
    // The height limits the fit here: 50 / 40 = 1.25, so the width becomes 25. The left edge is
    // then 10 + (100 - 25) / 2 = 47.5, which is kept as 47.
    EXPECT_EQ(FitInBox({10, 10, 110, 60}, 20, 40), (RECT{47, 10, 72, 60}));
    // A picture with zero width gives an empty rectangle.
    EXPECT_EQ(FitInBox({0, 0, 100, 100}, 0, 10), (RECT{0, 0, 0, 0}));
}

TEST(ThumbGrid, SizeAndTimeTexts)
{
    // Bytes are rounded up to whole kilobytes, so 1025 gives 2 and 1,500,000 / 1024 = 1464.8 gives
    // 1465. Thousands are grouped with commas, and 0 stays "0 KB".
    const std::pair<int32_t, const char*> sizes[] = {
        {0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {1048576, "1,024 KB"},
        {1500000, "1,465 KB"}, {2000000000, "1,953,125 KB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(FormatSizeKB(bytes), text) << bytes;
    // The zone is set to UTC so that the expected text does not depend on the machine's zone. The
    // setting stays in force for the rest of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(FormatFileTime(1797296700), "2026/12/15 01:05");
}

TEST(ThumbGrid, FavouritesLayoutOfA380PixelFrame)
{
    const Size thumb = FavoriteThumbSize(1, 380);
    // The height 51 is 64 % of 80, since 80 × 0.64 = 51.2.
    EXPECT_EQ(thumb, (Size{80, 51}));
    const Layout layout = FavoriteLayout(thumb, 28, 378, 300, 0, -1);
    // The cell width is the thumbnail width plus 12 (80 + 12 = 92), and the cell height is the
    // thumbnail height plus the second argument (51 + 28 = 79).
    EXPECT_EQ(layout.cellWidth, 92);
    EXPECT_EQ(layout.cellHeight, 79);
    EXPECT_EQ(FavoriteLayout(thumb, 16, 378, 300, 0, -1).cellHeight, 79 - 12) << "designs have no caption";
    // 10 entries, 4 columns, 2 full rows and no partial one: position 1 at most.
    const Layout ten = FavoriteLayout({88, 72}, 28, 4 + 400, 200, 10, -1);
    EXPECT_EQ(ten.columns, 4);
    EXPECT_EQ(ten.rowsPerPage, ten.fullRows);
    EXPECT_EQ(ten.scrollMaximum, 1);
}

TEST(ThumbGrid, ButtonGridsScrollByWholeRows)
{
    // The cases imply these page sizes: size 0 holds 30 entries in 5 columns, size 1 holds 12 in 3
    // columns, and size 2 holds 4 in 2 columns. For example, 40 entries of size 1 give (40 - 12) /
    // 3 rounded up = 10, and a selection on the last row puts the first visible entry at 10 × 3 =
    // 30.
    struct Case {
        int32_t size, count, selected;
        int32_t maximum, position, firstVisible;
        bool scroll;
    };
    const Case cases[] = {
        {0, 30, -1, 0, 0, 0, false}, // 30 small buttons hold 30 entries
        {0, 31, -1, 1, 0, 0, true},  // (5 + 31 - 30 - 1) / 5
        {0, 31, 30, 1, 1, 5, true},  // the selection's row, clamped
        {1, 13, 12, 1, 1, 3, true},
        {1, 40, 39, 10, 10, 30, true},
        {2, 4, 3, 0, 0, 0, false},
        {2, 9, 8, 3, 3, 6, true},
        {1, 0, -1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const Layout layout = ButtonLayout(c.size, c.count, c.selected);
        EXPECT_EQ(layout.scrollMaximum, c.maximum) << c.size << "/" << c.count;
        EXPECT_EQ(layout.scrollPosition, c.position) << c.size << "/" << c.count;
        EXPECT_EQ(layout.firstVisible, c.firstVisible) << c.size << "/" << c.count;
        EXPECT_EQ(layout.scrollNeeded, c.scroll) << c.size << "/" << c.count;
    }
    // Each button size has its own first identifier.
    EXPECT_EQ(ButtonGridOf(0).firstId, 1865);
    EXPECT_EQ(ButtonGridOf(1).firstId, 2025);
    EXPECT_EQ(ButtonGridOf(2).firstId, 2037);
}

} // namespace
