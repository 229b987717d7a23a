/*
 * Builds a Drawing as a list of filled outlines and supplies the path makers that the
 * illustrations use. Fill appends a path and colour, and Stroke first turns a path into its filled
 * outline, so every entry is only a path and a colour. Paint draws the entries in the order they
 * were added, scaled from the logical box to the image, and Render wraps that in a see-through
 * picture. The path makers work in the same logical units; Line alone gives an open path, meant
 * for Stroke.
 */
#include "tools/collections/Drawing.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

namespace collections {

void Drawing::Fill(const QPainterPath& path, const QColor& colour) { m_shapes.push_back({path, colour}); }

void Drawing::Stroke(const QPainterPath& path, const QColor& colour, qreal width, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroker returns the area the pen would cover. Winding fill keeps the places where that
    // outline overlaps itself, at sharp bends or crossings, filled instead of cancelling them as
    // holes.
    QPainterPath outline = stroker.createStroke(path);
    outline.setFillRule(Qt::WindingFill);
    Fill(outline, colour);
}

void Drawing::Paint(QImage& image, bool antialiased) const
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    // The x and y factors are separate, so a box whose shape differs from the image is stretched.
    // No pen is set, because strokes already arrive as filled outlines of the right width.
    painter.scale(image.width() / m_box.width(), image.height() / m_box.height());
    painter.setPen(Qt::NoPen);
    for (const Shape& shape : m_shapes) {
        painter.setBrush(shape.colour);
        painter.drawPath(shape.outline);
    }
}

QImage Drawing::Render(QSize pixels, bool antialiased) const
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Paint(image, antialiased);
    // Painting happens in premultiplied form, where a colour can never exceed its alpha.
    // Converting to straight alpha first is what lets a zero-alpha pixel carry white below.
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    // Wholly see-through pixels are white, so that a reader that drops the
    // alpha shows the drawing on white.
    for (int y = 0; y < straight.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            if (qAlpha(row[x]) == 0)
                row[x] = qRgba(255, 255, 255, 0);
    }
    return straight;
}

QPainterPath Circle(qreal cx, qreal cy, qreal r) { return Ellipse(cx, cy, r, r); }

QPainterPath Ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath Box(qreal x, qreal y, qreal w, qreal h, qreal radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        path.addRect(QRectF(x, y, w, h));
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath Star(qreal cx, qreal cy, qreal outer, qreal inner, int points, qreal turnDegrees)
{
    QPolygonF polygon;
    for (int i = 0; i < 2 * points; ++i) {
        // The angle steps by 180/points degrees and starts at turnDegrees - 90, so with no turn
        // the first outer point is straight up. For five points the outer tips lie at -90, -18,
        // 54, 126 and 198 degrees.
        const qreal angle = (turnDegrees - 90 + i * 180.0 / points) * M_PI / 180;
        const qreal r = i % 2 ? inner : outer;
        polygon << QPointF(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath Heart(qreal cx, qreal cy, qreal size)
{
    const qreal s = size / 2;
    QPainterPath path(QPointF(cx, cy + s));
    path.cubicTo(cx - 1.3 * s, cy + 0.1 * s, cx - 1.1 * s, cy - 1.05 * s, cx, cy - 0.45 * s);
    path.cubicTo(cx + 1.1 * s, cy - 1.05 * s, cx + 1.3 * s, cy + 0.1 * s, cx, cy + s);
    path.closeSubpath();
    return path;
}

QPainterPath Leaf(QPointF base, QPointF tip, qreal width)
{
    const QPointF along = tip - base;
    const qreal length = std::hypot(along.x(), along.y());
    // across is perpendicular to the axis and has length width. Each quadratic bulges half of its
    // control offset at the middle, so the two sides lie width apart there. A zero-length leaf
    // gets no bulge.
    const QPointF across = length > 0 ? QPointF(-along.y(), along.x()) / length * width : QPointF();
    const QPointF middle = (base + tip) / 2;
    QPainterPath path(base);
    path.quadTo(middle + across, tip);
    path.quadTo(middle - across, base);
    path.closeSubpath();
    return path;
}

QPainterPath Turned(const QPainterPath& path, qreal degrees, QPointF centre)
{
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    turn.translate(-centre.x(), -centre.y());
    return turn.map(path);
}

QPainterPath Ring(const QPainterPath& path, int count, QPointF centre, qreal startDegrees)
{
    QPainterPath ring;
    for (int i = 0; i < count; ++i)
        ring.addPath(Turned(path, startDegrees + i * 360.0 / count, centre));
    // Winding fill makes overlapping copies add up to a union instead of cancelling where they
    // cross. A count of zero gives an empty path.
    ring.setFillRule(Qt::WindingFill);
    return ring;
}

QPainterPath SakuraFlower(qreal cx, qreal cy, qreal radius)
{
    const qreal s = radius / 40;
    const QPainterPath petal =
        Ellipse(cx, cy - 20 * s, 13 * s, 20 * s)
            .subtracted(Polygon({{cx, cy - 32 * s}, {cx - 6 * s, cy - 42 * s}, {cx + 6 * s, cy - 42 * s}}));
    return Ring(petal, 5, QPointF(cx, cy));
}

} // namespace collections
