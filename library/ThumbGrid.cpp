/*
 * Integer geometry for thumbnail grids. Thumbnail sizes come from the size choice and the width
 * available. Cells turns a thumbnail size into cell size, columns and rows, and the layout
 * functions add a scroll range. Scrolled then clamps the position and derives the first visible
 * entry. HitTest and CellBox map between points and cells using that layout's cell sizes, columns
 * and first visible entry, always offset by kGridInset. The two formatting helpers produce the
 * size and time texts of list rows.
 */
#include "library/ThumbGrid.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace thumb_grid {

int32_t ColumnsOfSizeChoice(int32_t sizeChoice)
{
    switch (sizeChoice) {
    case 0: return 6;
    case 3: return 2;
    default: return 4;
    }
}

Size BrowserThumbSize(int32_t sizeChoice, int32_t areaWidth, int32_t scrollWidth, bool filePage)
{
    const int32_t n = ColumnsOfSizeChoice(sizeChoice);
    // MulDiv(x, 1, n) divides x by n. For example, choice 1 (4 columns) with area 876 and scroll
    // bar 16 gives (876 - 16 - 60) / 4 = 200 wide, and 200 × 64 / 100 = 128 high on the file page.
    const int32_t width = std::max(1, MulDiv(areaWidth - scrollWidth - kCellExtraWidth * (n + 1), 1, n));
    return {width, filePage ? MulDiv(width, 64, 100) : width};
}

Size FavoriteThumbSize(int32_t sizeChoice, int32_t frameWidth)
{
    const int32_t d = ColumnsOfSizeChoice(sizeChoice);
    const int32_t width = std::max(1, MulDiv(frameWidth - kCellExtraWidth * d - kCellExtraWidth, 1, d));
    return {width, MulDiv(width, 64, 100)};
}

namespace {
// The browsers count their area less the grid's inset, the favourites the
// whole frame.
Layout Cells(Size thumb, int32_t cellHeightExtra, int32_t width, int32_t height, int32_t inset)
{
    Layout layout;
    layout.cellWidth = thumb.width + kCellExtraWidth;
    layout.cellHeight = thumb.height + cellHeightExtra;
    layout.columns = std::max(1, (width - inset) / layout.cellWidth);
    // Adding half a cell height before dividing makes a row count once more than half of it fits.
    // For example, cell height 100, height 354 and inset 4 give rowsPerPage (50 + 350) / 100 = 4
    // and fullRows 350 / 100 = 3.
    layout.rowsPerPage = std::max(1, (layout.cellHeight / 2 + height - inset) / layout.cellHeight);
    layout.fullRows = (height - inset) / layout.cellHeight;
    return layout;
}
} // namespace

Layout BrowserLayout(Size thumb, int32_t width, int32_t height, int32_t count, int32_t selected)
{
    Layout layout = Cells(thumb, kCellExtraHeight, width, height, kGridInset);
    const int32_t page = layout.rowsPerPage * layout.columns;
    // The range is the rows needed beyond one page, rounded up, plus one when the page's last row
    // is only partly visible. For example, 4 columns, 4 rows per page (3 of them full) and 30
    // entries give (30 + 4 - 16 - 1) / 4 = 4, plus 1 = 5.
    layout.scrollMaximum = count < page ? 0 : (count + layout.columns - page - 1) / layout.columns;
    layout.scrollMaximum += layout.rowsPerPage - layout.fullRows;
    layout.scrollNeeded = page < count;
    return Scrolled(layout, selected >= 0 ? selected / layout.columns : 0);
}

Layout FavoriteLayout(Size thumb, int32_t cellHeightExtra, int32_t width, int32_t height, int32_t count,
                      int32_t selected)
{
    Layout layout = Cells(thumb, cellHeightExtra, width, height, 0);
    const int32_t rows = layout.rowsPerPage, full = layout.fullRows, columns = layout.columns;
    // rest / columns is the number of rows beyond one page, rounded up. When a partly visible row
    // counts in rowsPerPage, the range gains a row and becomes nonzero as soon as the full rows
    // cannot hold every entry.
    const int32_t rest = columns + count - rows * columns - 1;
    if (rows != full)
        layout.scrollMaximum = count < full * columns ? 0 : rest / columns + 1;
    else
        layout.scrollMaximum = count < rows * columns ? 0 : rest / columns;
    layout.scrollNeeded = rows * columns < count;
    return Scrolled(layout, selected >= 0 ? selected / columns : 0);
}

ButtonGrid ButtonGridOf(int32_t size)
{
    switch (size) {
    case 0: return {5, 6, 1865};
    case 2: return {2, 2, 2037};
    default: return {3, 4, 2025};
    }
}

Layout ButtonLayout(int32_t size, int32_t count, int32_t selected)
{
    const ButtonGrid grid = ButtonGridOf(size);
    Layout layout;
    layout.columns = grid.columns;
    layout.rowsPerPage = grid.rows;
    layout.fullRows = grid.rows;
    layout.scrollNeeded = grid.Buttons() < count;
    // For example, size 1 (3 × 4 = 12 buttons) with 20 entries gives (3 + 20 - 12 - 1) / 3 = 3
    // rows of scrolling.
    layout.scrollMaximum = layout.scrollNeeded ? (grid.columns + count - grid.Buttons() - 1) / grid.columns : 0;
    return Scrolled(layout, std::max(0, selected) / grid.columns);
}

Layout Scrolled(Layout layout, int32_t position)
{
    // std::clamp needs its low bound at or below its high bound, so a negative maximum is raised
    // to 0 first.
    layout.scrollPosition = std::clamp(position, 0, std::max(0, layout.scrollMaximum));
    layout.firstVisible = layout.columns * layout.scrollPosition;
    return layout;
}

int32_t PositionShowing(const Layout& layout, int32_t selected)
{
    const int32_t last = layout.firstVisible + layout.rowsPerPage * layout.columns - 1;
    // An entry already on the page, or no selection, keeps the position; otherwise the entry's row
    // becomes the top row.
    if (selected < 0 || (selected >= layout.firstVisible && selected <= last))
        return layout.scrollPosition;
    return selected / layout.columns;
}

int32_t HitTest(const Layout& layout, Size thumb, int32_t count, int32_t x, int32_t y)
{
    const int32_t dx = x - kGridInset, dy = y - kGridInset;
    if (dx < 0 || dy < 0)
        return -1;
    const int32_t column = dx / layout.cellWidth, row = dy / layout.cellHeight;
    if (column >= layout.columns)
        return -1;
    const int32_t index = column + row * layout.columns + layout.firstVisible;
    const int32_t side = thumb.width + kCellExtraWidth;
    // Only the part of the cell within the thumbnail width + 12 square at its corner counts as a
    // hit. For example, a 100-pixel square thumbnail in a browser cell 128 high misses clicks at y
    // offsets 112 to 127.
    if (dx - column * layout.cellWidth >= side || dy - row * layout.cellHeight >= side || index >= count)
        return -1;
    return index;
}

RECT CellBox(const Layout& layout, Size thumb, int32_t visibleIndex)
{
    const int32_t column = visibleIndex % layout.columns, row = visibleIndex / layout.columns;
    const int32_t left = kGridInset + column * layout.cellWidth, top = kGridInset + row * layout.cellHeight;
    // The box uses the thumbnail's own height + 12, so the rest of the cell height lies below it,
    // outside the box.
    return {left, top, left + thumb.width + kCellExtraWidth, top + thumb.height + kCellExtraWidth};
}

RECT FitInBox(const RECT& box, int32_t w, int32_t h)
{
    const int32_t boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
    if (w <= 0 || h <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {box.left, box.top, box.left, box.top};
    // The picture is first fitted to the box height, then to the width when that turns out too
    // wide. For example, 400 × 200 in a 100 × 100 box: first 200 wide, which is too wide, so 100 ×
    // 50, placed 25 pixels down.
    int32_t drawnWidth = MulDiv(boxHeight, w, h), drawnHeight = boxHeight;
    if (boxWidth < drawnWidth) {
        drawnWidth = boxWidth;
        drawnHeight = MulDiv(boxWidth, h, w);
    }
    const int32_t left = box.left + (boxWidth - drawnWidth) / 2, top = box.top + (boxHeight - drawnHeight) / 2;
    return {left, top, left + drawnWidth, top + drawnHeight};
}

std::string FormatSizeKB(int32_t bytes)
{
    // Rounds up to whole KB, so 1 byte shows as 1 KB and 1,500,000 bytes as 1,465 KB. A comma is
    // inserted every three digits from the right.
    const int64_t kb = (int64_t(bytes) + 1023) / 1024;
    std::string digits = std::to_string(kb < 0 ? -kb : kb);
    for (int64_t at = int64_t(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ",");
    return (kb < 0 ? "-" : "") + digits + " KB";
}

std::string FormatFileTime(int64_t seconds)
{
    const std::time_t time = std::time_t(seconds);
    std::tm local{};
    // localtime_r fails for times it cannot convert, and the text is then empty.
    if (!localtime_r(&time, &local))
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

} // namespace thumb_grid
