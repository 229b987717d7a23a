/*
 * Draws the shape page's button pictures as transparent pixmaps of kSide pixels. A curve icon puts
 * a default block holding sixteen 'A's through measuring and the curve engine, then fills the
 * cells the engine places. An envelope icon joins a row's top and bottom cubic curves into one
 * closed, half-transparent outline. Both are scaled into the square by FitInto, which centres the
 * path's bounding box.
 */
#include "app/panes/arttext/ArtShapeIcons.h"

#include "arttext/ArtGlyphSource.h"
#include "arttext/ArtShared.h"
#include "arttext/Henkei.h"
#include "arttext/TypeAlign.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace art_icons {
namespace {
constexpr int32_t kMargin = 3;
const QColor kInk(0, 0, 128);

QPixmap Blank()
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Maps a box of points into the icon, keeping the aspect.
QTransform FitInto(const QRectF& box)
{
    const double inner = kSide - 2 * kMargin;
    // One scale for both axes, set by the larger side, keeps the aspect: the inner square is 32 -
    // 2*3 = 26 pixels, so a 520 by 130 box gets 26/520 = 0.05 and is drawn 26 by 6.5. The floor of
    // 1.0 keeps an empty box from dividing by zero.
    const double scale = inner / std::max({box.width(), box.height(), 1.0});
    QTransform transform;
    // Read from the last call back: the box centre moves to the origin, is scaled, then lands on
    // the icon's centre at (16, 16).
    transform.translate(kSide / 2.0, kSide / 2.0);
    transform.scale(scale, scale);
    transform.translate(-box.center().x(), -box.center().y());
    return transform;
}
} // namespace

QPixmap CurveIcon(int32_t kind)
{
    // Eight full-width boxes laid along the curve by the curve engine.
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.shape = uint16_t(kind);
    SetArtText(attr, std::string(16, 'A'));
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    CTypeAlign engine;
    // The same 254 units per inch as the sheet's kScale; the block is measured before the engine
    // takes it.
    engine.SetAttr(attr, 254.0);
    QPainterPath path;
    // Each placed character's four cell corners become one closed polygon, and all of them are
    // filled together in one colour.
    for (const PlacedChar& placed : engine.Chars()) {
        QPolygonF cell;
        for (const DPoint& corner : placed.cell)
            cell << QPointF(corner.x, corner.y);
        path.addPolygon(cell);
        path.closeSubpath();
    }
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(FitInto(path.boundingRect()));
    painter.fillPath(path, kInk);
    return pixmap;
}

QPixmap EnvelopeIcon(int32_t row)
{
    // row must be a valid index of kEnvelopeRows.
    const EnvelopeRow& shape = kEnvelopeRows[row];
    QPainterPath path;
    path.moveTo(shape.top[0][0], shape.top[0][1]);
    path.cubicTo(shape.top[1][0], shape.top[1][1], shape.top[2][0], shape.top[2][1], shape.top[3][0], shape.top[3][1]);
    // The top curve runs from its point 0 to 3, a line drops to the bottom's point 3, and the
    // bottom curve runs back to its point 0 before closing.
    path.lineTo(shape.bottom[3][0], shape.bottom[3][1]);
    path.cubicTo(shape.bottom[2][0], shape.bottom[2][1], shape.bottom[1][0], shape.bottom[1][1], shape.bottom[0][0],
                 shape.bottom[0][1]);
    path.closeSubpath();
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(FitInto(path.boundingRect()));
    // A pen of width 0 stays one pixel wide whatever the scale; the fill is the same ink at alpha
    // 90 of 255, so the outline stands out.
    painter.setPen(QPen(kInk, 0));
    painter.setBrush(QColor(kInk.red(), kInk.green(), kInk.blue(), 90));
    painter.drawPath(path);
    return pixmap;
}
} // namespace art_icons
