#pragma once
// Where the colour tip and the palette drop-down open, in screen pixels:
// beside the control they belong to, and turned back onto the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

// The tip of a colour button: its top-left corner 8 pixels right of and 4
// below the button (less its 2-pixel edge); above the button when it would
// pass the bottom of the screen, and held on the screen horizontally.
QPoint TipBesideButton(QSize tip, const QRect& button, QSize screen);
// The tip at a palette cell (or the anchor): its top-left corner at
// (cell left + w/8, cell top + w/8 + 3h) for cells of w x h; moved up by its
// own height + 2h + w/8 when it would pass the bottom of the screen, and held
// on the screen horizontally.
QPoint TipAtCell(QSize tip, const QRect& cell, QSize screen, int cellWidth, int cellHeight);
// The drop-down of the given size under the anchor, left edges aligned;
// above it when it would pass the bottom of the screen; right edges aligned
// when it would pass the right edge.
QRect DropDownGeometry(const QRect& anchor, QSize size, QSize screen);
