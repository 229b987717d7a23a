#pragma once
// Helpers of the shared-control tests.
#include <QImage>
#include <QWidget>

namespace controls_test {
// What the widget paints, on magenta.
inline QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// Pixels of exactly that colour inside the area.
inline int CountColour(const QImage& image, QRgb colour, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}
} // namespace controls_test
