/*
 * Draws each button picture as a 2 by 5 grid of cards inside a white frame on a transparent 40 by
 * 44 image. The cards that Marked picks for the picture are filled, and on the two delete pictures
 * they are also crossed out. The disabled look swaps every colour for a grey.
 */
#include "app/panes/sheet/SheetCopyPictures.h"

#include <QPainter>

namespace sheet_copy {

namespace {
constexpr int kColumns = 2, kRows = 5;
constexpr int kCellWidth = 14, kCellHeight = 6;

bool Marked(Picture picture, int column, int row)
{
    switch (picture) {
    case Picture::all: case Picture::deleteAll: return true;
    case Picture::column: return column == 0;
    case Picture::row: return row == 1;
    case Picture::chosen: return (column + row) % 3 == 0;
    case Picture::deleteOne: return column == 0 && row == 1;
    }
    return false;
}
} // namespace

QImage ButtonPicture(Picture picture, bool disabled)
{
    QImage image(40, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor ink = disabled ? QColor(0x90, 0x90, 0x90) : QColor(0x20, 0x20, 0x20);
    const QColor mark = disabled ? QColor(0xC8, 0xC8, 0xC8) : QColor(0x40, 0x80, 0xE0);
    const QColor source = disabled ? QColor(0xB0, 0xB0, 0xB0) : QColor(0xE0, 0x40, 0xA0);
    const bool deleting = picture == Picture::deleteOne || picture == Picture::deleteAll;
    p.setPen(ink);
    p.setBrush(Qt::white);
    p.drawRect(QRect(4, 2, 4 + kColumns * (kCellWidth + 2), 4 + kRows * (kCellHeight + 2)));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // Cell (column, row) starts at x = 7 + 16 column, y = 5 + 8 row, so cell (1, 4) starts
            // at (23, 37) and is 14 by 6.
            const QRect cell(7 + column * (kCellWidth + 2), 5 + row * (kCellHeight + 2), kCellWidth, kCellHeight);
            // The top-left card shows as the source on every picture but the delete ones,
            // overriding Marked, so the chosen picture's (0, 0) card is drawn in the source
            // colour.
            const bool isSource = !deleting && column == 0 && row == 0;
            p.setBrush(isSource ? source : Marked(picture, column, row) ? mark : QColor(Qt::white));
            p.drawRect(cell);
            if (deleting && Marked(picture, column, row)) {
                p.setPen(QPen(disabled ? ink : QColor(0xD0, 0x20, 0x20), 1.5));
                p.drawLine(cell.topLeft(), cell.bottomRight());
                p.drawLine(cell.topRight(), cell.bottomLeft());
                p.setPen(ink);
            }
        }
    return image;
}

} // namespace sheet_copy
