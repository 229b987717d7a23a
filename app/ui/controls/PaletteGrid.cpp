/*
 * Maps points to cells and cells to rectangles for a grid laid out row by row from origin. It
 * paints the grid through QPainter with GDI-style one-pixel frames. Each palette entry is four
 * bytes, and the first three give a cell's colour.
 */
#include "app/ui/controls/PaletteGrid.h"

#include <QPainter>

int32_t PaletteGrid::CellAt(QPoint point) const
{
    if (!Bounds().contains(point))
        return -1;
    const QPoint offset = point - origin;
    // With 16-pixel cells and 12 columns, an offset of (40, 20) is row 1, column 2, so it gives
    // cell 14.
    return offset.y() / cellHeight * columns + offset.x() / cellWidth;
}

QRect PaletteGrid::CellRect(int32_t index) const
{
    if (index < 0 || index >= columns * rows)
        index = 0;
    return QRect(origin.x() + index % columns * cellWidth, origin.y() + index / columns * cellHeight, cellWidth,
                 cellHeight);
}

int32_t HotCellOfColour(COLORREF colour)
{
    const int32_t index = PaletteIndexOfColour(colour);
    // An index at or past the cell count means the colour is in no shown cell.
    return index < kPaletteColumns * kPaletteRows ? index : -1;
}

QColor QColorOf(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // QRect's bottom() and right() are its last pixels inside, so the four one-pixel strips lie
    // just inside the rectangle.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void PaintPaletteGrid(QPainter& painter, const PaletteGrid& grid, const PaletteTable& table, int32_t hotCell)
{
    painter.fillRect(grid.Bounds(), Qt::white);
    // The frame is grown by one pixel each way so it sits outside the cells; PalettePicker
    // repaints the same grown rectangle.
    FrameRect(painter, grid.Bounds().adjusted(-1, -1, 1, 1), Qt::black);
    for (int32_t index = 0; index < grid.columns * grid.rows; ++index) {
        QRect cell = grid.CellRect(index);
        FrameRect(painter, cell, QColor(0xD0, 0xD0, 0xD0));
        // Each adjust takes one pixel off every side. A 16-pixel cell gets a 14-pixel fill, or a
        // 10-pixel fill when it is hot, after its white and black frames.
        cell.adjust(1, 1, -1, -1);
        if (index == hotCell) {
            FrameRect(painter, cell, Qt::white);
            cell.adjust(1, 1, -1, -1);
            FrameRect(painter, cell, Qt::black);
            cell.adjust(1, 1, -1, -1);
        }
        const uint8_t* entry = table.data() + index * 4;
        painter.fillRect(cell, QColor(entry[0], entry[1], entry[2]));
    }
}
