/*
 * Draws an arrowhead face by building a temporary line figure with fixed line and arrow settings
 * and drawing it through a GDI context onto a transparent image.
 */
#include "app/panes/figure/ArrowHeadPictures.h"

#include "framework/params/DrawParams.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/LineParts.h"

#include <QImage>

namespace arrow_head_pictures {
QPixmap Face(int32_t kind, bool disabled)
{
    constexpr int kWidth = 40, kHeight = 16;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    LINE_PARAM line;
    line.width = 2.0;
    line.color = disabled ? 0xA0A0A0 : 0x603020;
    ARROW_PARAM arrow;
    arrow.kind = kind;
    arrow.ends = arrowEnd;
    arrow.anglePreset = 1;
    arrow.lengthMode = 3;
    arrow.customLength = 10.0;
    CVxLineParts figure;
    // A horizontal line at half the image height (8 of 16), starting 3 pixels in from the left.
    figure.SetRectPoints(DRect{3.0, kHeight / 2.0, kWidth - 6.0, kHeight / 2.0});
    figure.SetParam(propLine, &line, 0);
    figure.SetParam(propArrow, &arrow, 0);
    GdiDC dc(image);
    figure.Draw(dc, nullptr);
    return QPixmap::fromImage(image);
}
} // namespace arrow_head_pictures
