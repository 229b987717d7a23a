#pragma once
// The 12 x 12 grid of palette cells that the palette drop-down and the
// palette editor show: where each cell lies, which cell a point hits, and
// how the grid is painted.
#include "platform/core/WinTypes.h"
#include "app/ui/ColorPalette.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

struct PaletteGrid {
    QPoint origin;           // top-left corner of the first cell
    int32_t cellWidth = 16;
    int32_t cellHeight = 16;
    int32_t columns = kPaletteColumns;
    int32_t rows = kPaletteRows;

    // The cells' rectangle.
    QRect Bounds() const { return QRect(origin, QSize(columns * cellWidth, rows * cellHeight)); }
    // The cell under the point, row by row, or -1 outside the grid.
    int32_t CellAt(QPoint point) const;
    // The rectangle of a cell (of the first one for an index outside).
    QRect CellRect(int32_t index) const;
};

// The highlighted cell for a colour: the first entry holding it, or -1.
int32_t HotCellOfColour(COLORREF colour);

// White grid inside a black frame one pixel outside it; each cell framed in
// 0xD0D0D0, the hot cell further framed in white and then black, the rest
// filled with the entry's colour.
void PaintPaletteGrid(QPainter& painter, const PaletteGrid& grid, const PaletteTable& table, int32_t hotCell);
// The colour of a COLORREF (its red, green and blue bytes).
QColor QColorOf(COLORREF colour);
// A one-pixel frame just inside the rectangle, as a frame drawn by GDI.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour);
