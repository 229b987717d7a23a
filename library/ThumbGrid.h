#pragma once
// The geometry of the thumbnail grids of the picture browsers and the
// favourites lists: thumbnail size from the size choice, columns, rows and
// scroll range, the cell under a point, pictures fitted into boxes; and the
// size and time texts of the browsers' list rows.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <string>

namespace thumb_grid {

// A cell is the thumbnail plus these pixels (room for the frame and caption).
constexpr int32_t kCellExtraWidth = 12;
constexpr int32_t kCellExtraHeight = 28;
// The grid starts this many pixels inside its area.
constexpr int32_t kGridInset = 4;

// The size choices of the radio group: 0 small, 1 standard, 2 (hidden) as
// standard, 3 large; columns aimed at 6, 4, 4, 2.
int32_t ColumnsOfSizeChoice(int32_t sizeChoice);

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The browsers' thumbnail: (areaWidth - scrollWidth - 12 (n + 1)) / n wide
// for n columns; as high as wide on the collection page, 64 % of the width
// on the file page.
Size BrowserThumbSize(int32_t sizeChoice, int32_t areaWidth, int32_t scrollWidth, bool filePage);
// The favourites' thumbnail: (frameWidth - 12 d - 12) / d wide, 64 % high.
Size FavoriteThumbSize(int32_t sizeChoice, int32_t frameWidth);

struct Layout {
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t columns = 1;
    int32_t rowsPerPage = 1; // a row more than half visible counts
    int32_t fullRows = 0;
    int32_t scrollMaximum = 0;
    int32_t scrollPosition = 0;
    int32_t firstVisible = 0;
    bool scrollNeeded = false; // rows per page x columns < count
    friend bool operator==(const Layout&, const Layout&) = default;
};

// The browsers' grid in an area of width x height pixels holding count
// entries; the position keeps the selected entry (-1 none) in view.
Layout BrowserLayout(Size thumb, int32_t width, int32_t height, int32_t count, int32_t selected);
// The favourites' grid; cellHeightExtra is 28, or 16 for designs (no caption).
Layout FavoriteLayout(Size thumb, int32_t cellHeightExtra, int32_t width, int32_t height, int32_t count,
                      int32_t selected);
// The position that shows the selected entry when it is outside the page.
int32_t PositionShowing(const Layout& layout, int32_t selected);
// A position clamped to 0..maximum, with the first visible entry following.
Layout Scrolled(Layout layout, int32_t position);

// The entry under the point (x, y relative to the grid's area, whose first
// cell is kGridInset inside it), or -1: the point must lie within the square
// of side thumbnail width + 12 from the cell's corner.
int32_t HitTest(const Layout& layout, Size thumb, int32_t count, int32_t x, int32_t y);
// The rectangle of the index-th visible cell's box (thumbnail + 12 square).
RECT CellBox(const Layout& layout, Size thumb, int32_t visibleIndex);

// The thumbnail-button grids of the photo and frame pages: for size 0, 1
// and 2, 30 buttons in 5 x 6 from id 1865, 12 in 3 x 4 from 2025, 4 in
// 2 x 2 from 2037.
struct ButtonGrid {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t firstId = 0;
    int32_t Buttons() const { return columns * rows; }
};
ButtonGrid ButtonGridOf(int32_t size);
// Their scroll range in rows for count entries: 0 when all fit, else the
// whole rows beyond one page rounded up; the position is the selected
// entry's row (none counts as 0), clamped.
Layout ButtonLayout(int32_t size, int32_t count, int32_t selected);

// A w x h picture fitted into box, centred, enlarged when smaller.
RECT FitInBox(const RECT& box, int32_t w, int32_t h);

// "1,465 KB": (bytes + 1023) / 1024 with thousands separators.
std::string FormatSizeKB(int32_t bytes);
// "2026/12/15 04:05" in local time.
std::string FormatFileTime(int64_t seconds);

} // namespace thumb_grid
