/*
 * Builds the QCursor for each view_cursor id. System shapes map straight to Qt cursors; the
 * program's own shapes are painted into a 32 by 32 transparent pixmap, each with its own hot spot.
 * Drawn calls a shape's drawing function twice, first with a wide white pen and then with a thin
 * black one, which leaves a white rim around the black lines.
 */
#include "view/ViewCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace view_cursor {
namespace {

constexpr int kSize = 32;

// A black shape with a white rim on a transparent 32 x 32 picture.
QCursor Drawn(const std::function<void(QPainter&)>& draw, int hotX, int hotY)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        // Antialiasing off keeps hard pixel edges at this small size.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, 3));
        draw(painter);
        painter.setPen(QPen(Qt::black, 1));
        draw(painter);
    }
    return QCursor(picture, hotX, hotY);
}

void Plus(QPainter& p, int x, int y)
{
    // A cross 7 pixels wide centred on x, y.
    p.drawLine(x - 3, y, x + 3, y);
    p.drawLine(x, y - 3, x, y + 3);
}

void FourArrows(QPainter& p)
{
    // Shafts from 1 to 15 crossing at 8, 8, the hot spot of the move cursors, with a head at each
    // of the four ends.
    p.drawLine(1, 8, 15, 8);
    p.drawLine(8, 1, 8, 15);
    p.drawLine(8, 1, 6, 3), p.drawLine(8, 1, 10, 3);
    p.drawLine(8, 15, 6, 13), p.drawLine(8, 15, 10, 13);
    p.drawLine(1, 8, 3, 6), p.drawLine(1, 8, 3, 10);
    p.drawLine(15, 8, 13, 6), p.drawLine(15, 8, 13, 10);
}

void Magnifier(QPainter& p, bool plus)
{
    // Lens spans 1 to 11 with its centre at 6, 6, the zoom cursors' hot spot; the handle runs to
    // the bottom right and the bar across the lens is the minus, with a vertical bar added for the
    // plus.
    p.drawEllipse(1, 1, 10, 10);
    p.drawLine(10, 10, 15, 15);
    p.drawLine(4, 6, 8, 6);
    if (plus)
        p.drawLine(6, 4, 6, 8);
}

} // namespace

QCursor CursorFor(Id id)
{
    switch (id) {
    case cross: return QCursor(Qt::CrossCursor);
    case ibeam: return QCursor(Qt::IBeamCursor);
    case sizeAll: return QCursor(Qt::SizeAllCursor);
    case sizeNS: return QCursor(Qt::SizeVerCursor);
    case sizeWE: return QCursor(Qt::SizeHorCursor);
    case sizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case sizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case pencil:
        // Hot spot 1, 15 is the pencil's tip.
        return Drawn([](QPainter& p) { p.drawPolygon(QPolygon({{1, 15}, {3, 10}, {13, 0}, {15, 2}, {5, 12}})); }, 1, 15);
    case curvePoint:
        return Drawn([](QPainter& p) {
            p.drawLine(1, 1, 1, 13), p.drawLine(1, 1, 9, 9);
            QPainterPath curve(QPointF(8, 15));
            curve.quadTo(12, 8, 15, 15);
            p.drawPath(curve);
            p.drawRect(11, 7, 2, 2);
        }, 1, 1);
    case rotate:
        return Drawn([](QPainter& p) {
            // Qt angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 300,
            // leaving a gap where the arrowhead at 13, 4 sits.
            p.drawArc(2, 2, 12, 12, 30 * 16, 300 * 16);
            p.drawLine(13, 4, 13, 0), p.drawLine(13, 4, 9, 4);
        }, 8, 8);
    case copyMove:
    case copyMoveDrag:
        // The move arrows with a plus at 20, 20 below and to the right of them.
        return Drawn([](QPainter& p) { FourArrows(p), Plus(p, 20, 20); }, 8, 8);
    case move:
    case moveHover: return Drawn(FourArrows, 8, 8);
    case zoomIn: return Drawn([](QPainter& p) { Magnifier(p, true); }, 6, 6);
    case zoomOut: return Drawn([](QPainter& p) { Magnifier(p, false); }, 6, 6);
    case arrow:
    case unchanged:
    // unchanged also maps to the arrow here, though SetViewCursor returns before asking for it.
    default: return QCursor(Qt::ArrowCursor);
    }
}

} // namespace view_cursor
