#include "resources/ControlPictures.h"

#include <QPainter>

namespace control_pictures {
namespace {
// A small raised (up) or sunken (down) button face with six palette colours.
QPixmap PaletteFace(QSize size, bool down)
{
    QPixmap picture(size);
    picture.fill(QColor(0xD4, 0xD0, 0xC8));
    QPainter p(&picture);
    const int w = size.width(), h = size.height();
    p.setPen(down ? QColor(0x80, 0x80, 0x80) : Qt::white);
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(down ? Qt::white : QColor(0x40, 0x40, 0x40));
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(0, h - 1, w - 1, h - 1);
    const QColor colours[6] = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xC0, 0x00), QColor(0x00, 0xA0, 0x00),
                               QColor(0x00, 0x60, 0xFF), QColor(0x80, 0x00, 0xFF), QColor(0x20, 0x20, 0x20)};
    for (int i = 0; i < 6; ++i) {
        const QRect cell(3 + (i % 3) * 5, 3 + (i / 3) * 5, 4, 4);
        p.fillRect(cell, colours[i]);
    }
    return picture;
}
} // namespace

QPixmap Load(std::string_view name)
{
    if (name == "PALETTEU")
        return PaletteFace(QSize(21, 16), false);
    if (name == "PALETTED")
        return PaletteFace(QSize(20, 15), true);
    return {};
}
} // namespace control_pictures
