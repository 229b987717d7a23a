#pragma once
// A picture as a list of filled outlines in a box of logical units: the one
// description the collection generator paints into raster pictures and
// writes as metafile polygons, so both look the same. Strokes are turned
// into outlines when they are added.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>

#include <vector>

namespace collections {

struct Shape {
    QPainterPath outline; // filled by its own fill rule
    QColor colour;
};

class Drawing {
public:
    explicit Drawing(QSizeF box = QSizeF(100, 100)) : m_box(box) {}

    void Fill(const QPainterPath& path, const QColor& colour);
    void Stroke(const QPainterPath& path, const QColor& colour, qreal width, Qt::PenCapStyle cap = Qt::RoundCap);

    // The drawing scaled to fill image (antialiased), over what it holds.
    void Paint(QImage& image, bool antialiased = true) const;
    // A see-through 32-bit picture of the drawing; without antialiasing
    // it holds only the drawing's own colours.
    QImage Render(QSize pixels, bool antialiased = true) const;

    QSizeF Box() const { return m_box; }
    const std::vector<Shape>& Shapes() const { return m_shapes; }

private:
    QSizeF m_box;
    std::vector<Shape> m_shapes;
};

// Outlines in logical units.
QPainterPath Circle(qreal cx, qreal cy, qreal r);
QPainterPath Ellipse(qreal cx, qreal cy, qreal rx, qreal ry);
QPainterPath Box(qreal x, qreal y, qreal w, qreal h, qreal radius = 0);
QPainterPath Polygon(std::initializer_list<QPointF> points);
QPainterPath Line(QPointF from, QPointF to);
QPainterPath Star(qreal cx, qreal cy, qreal outer, qreal inner, int points, qreal turnDegrees = 0);
QPainterPath Heart(qreal cx, qreal cy, qreal size);
// A pointed leaf or petal from base to tip, width across its middle.
QPainterPath Leaf(QPointF base, QPointF tip, qreal width);
// A cherry blossom of five notched petals about a centre.
QPainterPath SakuraFlower(qreal cx, qreal cy, qreal radius);
// A path turned about a centre.
QPainterPath Turned(const QPainterPath& path, qreal degrees, QPointF centre);
// count copies of path turned evenly about a centre, filled by the winding rule.
QPainterPath Ring(const QPainterPath& path, int count, QPointF centre, qreal startDegrees = 0);

} // namespace collections
