/*
 * Computes screen positions for tips and drop-downs. Each one moves above its anchor when it would
 * pass the screen's bottom, and the tips are held on the screen horizontally by one helper.
 */
#include "app/ui/controls/PopupPlacement.h"

namespace {
int HeldOnScreen(int left, int width, int screenWidth)
{
    // A box that passes the right edge is moved left: left 1200, width 200 and screen 1280 give
    // 1080. A box wider than the screen ends at 0.
    if (left + width > screenWidth)
        left = screenWidth - width;
    return left < 0 ? 0 : left;
}
} // namespace

QPoint TipBesideButton(QSize tip, const QRect& button, QSize screen)
{
    const QRect inner = button.adjusted(2, 2, -2, -2);
    // One past the last row of the inner rectangle.
    const int bottom = inner.top() + inner.height();
    int top = bottom + 4;
    if (top + tip.height() > screen.height())
        top = inner.top() - tip.height();
    return QPoint(HeldOnScreen(inner.left() + 8, tip.width(), screen.width()), top);
}

QPoint TipAtCell(QSize tip, const QRect& cell, QSize screen, int cellWidth, int cellHeight)
{
    int top = cell.top() + cellWidth / 8 + 3 * cellHeight;
    if (top + tip.height() > screen.height())
        top -= tip.height() + 2 * cellHeight + cellWidth / 8;
    return QPoint(HeldOnScreen(cell.left() + cellWidth / 8, tip.width(), screen.width()), top);
}

QRect DropDownGeometry(const QRect& anchor, QSize size, QSize screen)
{
    int left = anchor.left();
    int top = anchor.top() + anchor.height();
    if (top + size.height() > screen.height())
        top = anchor.top() - size.height();
    if (left + size.width() > screen.width())
        left = anchor.left() + anchor.width() - size.width();
    return QRect(QPoint(left, top), size);
}
