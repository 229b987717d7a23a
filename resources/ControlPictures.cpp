/*
 * Paints control pictures on demand. Load matches the resource name and calls one of two painters:
 * PaletteFace for the palette buttons, DrawToolFace for the figure tools. Each call paints a fresh
 * pixmap, and nothing is cached. A name that matches nothing gives a null QPixmap.
 */
#include "resources/ControlPictures.h"

#include <QPainter>

#include <iterator>

namespace control_pictures {
namespace {
// A small raised (up) or sunken (down) button face with six palette colours.
QPixmap PaletteFace(QSize size, bool down)
{
    QPixmap picture(size);
    // The face colour is filled in first, because a new QPixmap's pixels are undefined.
    picture.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter p(&picture);
    const int w = size.width(), h = size.height();
    // A raised face is light at the top and left and dark at the bottom and right; a sunken face
    // swaps them. The light lines stop at w - 2 and h - 2, so the corner pixels take the dark
    // edge.
    p.setPen(down ? QColor(0x80, 0x80, 0x80) : Qt::white);
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(down ? Qt::white : QColor(0x40, 0x40, 0x40));
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
    const QColor colours[6] = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0x00), QColor(0x00, 0xA0, 0x00),
                               QColor(0x00, 0x60, 0xFF), QColor(0x80, 0x00, 0xFF), QColor(0x20, 0x20, 0x20)};
    for (int i = 0; i < 6; ++i) {
        // This makes a 3 x 2 grid of 4 x 4 cells on a 5-pixel stride from (3, 3). i = 5 gives
        // column 2, row 1, which is x 13 to 16 and y 8 to 11, inside even the 20 x 15 face.
        const QRect cell(3 + (i % 3) * 5, 3 + (i / 3) * 5, 4, 4);
        p.fillRect(cell, colours[i]);
    }
    return picture;
}

// The symbol of a figure drawing tool (the order of the drawing kinds) in
// dark ink, or grey when disabled, on a transparent 24 x 20 picture.
QPixmap DrawToolFace(int kind, bool disabled)
{
    QPixmap picture(24, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(disabled ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x20, 0x30, 0x60), 1.5));
    // The box runs to 20.5 across and 16.5 down, leaving a margin inside the 24 x 20 picture.
    const QRectF box(3.5, 3.5, 17, 13);
    switch (kind) {
    case 0: p.drawLine(QPointF(3.5, 16.5), QPointF(20.5, 3.5)); break;
    case 1: p.drawRoundedRect(box, 3, 3); break;
    case 2: p.drawEllipse(box); break;
    // Angles are in sixteenths of a degree, so 270 * 16 sweeps three quarters of a turn from three
    // o'clock.
    case 3: p.drawPie(QRectF(3.5, 2.5, 17, 17), 0, 270 * 16); break;
    case 4: {
        const QPointF star[] = {{12, 2.5}, {14.5, 8}, {20.5, 8.5}, {16, 12.5}, {17.5, 18},
                                {12, 15},  {6.5, 18}, {8, 12.5},  {3.5, 8.5}, {9.5, 8}};
        p.drawPolygon(star, 10);
        break;
    }
    default: {
        const QPointF line[] = {{3.5, 16.5}, {8.5, 5.5}, {14.5, 13.5}, {20.5, 3.5}};
        p.drawPolyline(line, 4);
        break;
    }
    }
    return picture;
}

// An entry's index is the kind passed to DrawToolFace, so this order must follow its switch; index
// 5 takes the default polyline.
constexpr std::string_view kDrawTools[] = {"DRAWLINE", "DRAWRECT", "DRAWELLIPSE", "DRAWFAN", "DRAWREGPOLY",
                                           "DRAWPOLYLINE"};
} // namespace

QPixmap Load(std::string_view name)
{
    if (name == "PALETTEU")
        return PaletteFace(QSize(21, 16), false);
    if (name == "PALETTED")
        return PaletteFace(QSize(20, 15), true);
    if (name == "PALETTEL")
        return PaletteFace(QSize(21, 16), false);
    if (name == "PALETTELD")
        return PaletteFace(QSize(20, 15), true);
    for (int kind = 0; kind < int(std::size(kDrawTools)); ++kind) {
        if (name == kDrawTools[kind])
            return DrawToolFace(kind, false);
        // The disabled look needs the tool name plus exactly one trailing 'D': "DRAWRECTD" is 8 +
        // 1 characters.
        if (name.size() == kDrawTools[kind].size() + 1 && name.starts_with(kDrawTools[kind]) && name.back() == 'D')
            return DrawToolFace(kind, true);
    }
    return {};
}
} // namespace control_pictures
