/*
 * Paints each kind icon of the object list into a transparent 16 x 16 image with antialiasing.
 * Draw picks the drawing by index. Shared helpers draw a centred bold letter, a landscape picture,
 * a 7 x 7 cell pattern, and the red arrow that marks the merged kinds 20 to 22. Those merged kinds
 * draw their base shape smaller to leave the bottom right free for the arrow.
 */
#include "app/panes/partslist/PartsListIcons.h"

#include "app/panes/partslist/PartsListRows.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace parts_list {

namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kBlue(0x20, 0x60, 0xD0);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kGreen(0x20, 0x90, 0x40);
const QColor kYellow(0xF0, 0xC0, 0x20);
const QColor kFill(0xA0, 0xC8, 0xF0);

// The font stays set on the painter after this call. The box and pixel size let one helper serve
// both the full-size and the small letters.
void Letter(QPainter& p, const QString& text, const QColor& colour, const QRect& box, int pixels)
{
    QFont font = p.font();
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A small arrow at the bottom right: the object takes a person's data.
void MergeMark(QPainter& p)
{
    // Drawn after the base shape so it sits on top. The triangle spans x 10 to 15 and y 10 to 15,
    // with a 3 x 2 shaft to its left.
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    const QPointF arrow[] = {{10, 10}, {15, 12.5}, {10, 15}};
    p.drawPolygon(arrow, 3);
    p.fillRect(QRectF(7, 11.5, 3, 2), kRed);
}

void Picture(QPainter& p, const QRectF& frame)
{
    p.setPen(QPen(kInk, 1));
    // A light sky fill, a green hill running from the bottom left to the right edge, and a yellow
    // sun 3 pixels in from the top-right corner.
    p.setBrush(QColor(0xD8, 0xEC, 0xFF));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    const QPointF hill[] = {{frame.left() + 1, frame.bottom()}, {frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.4},
                            {frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.7},
                            {frame.right(), frame.top() + frame.height() * 0.45}, {frame.right(), frame.bottom()}};
    p.drawPolygon(hill, 5);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(frame.right() - 3, frame.top() + 3), 1.5, 1.5);
}

void Qr(QPainter& p, const QRectF& box)
{
    p.fillRect(box, Qt::white);
    // Each cell is a seventh of the box width, used for both axes, so the box must be square; both
    // callers pass one.
    const double cell = box.width() / 7;
    static constexpr std::array<const char*, 7> modules{"111 111", "101 101", "111 111", "   1 1 ", "111 1 1", "101 11 ",
                                                       "111 1 1"};
    // A '1' at row y, column x fills that cell; spaces stay white.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (modules[std::size_t(y)][x] == '1')
                p.fillRect(QRectF(box.left() + x * cell, box.top() + y * cell, cell, cell), kInk);
}

// Coordinates are the icon's own pixels. Half-pixel positions such as 2.5 put 1-pixel antialiased
// strokes on pixel centres so they stay sharp.
void Draw(QPainter& p, int32_t index)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (index) {
    case 1: // line
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        break;
    case 2: // rectangle
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(kFill);
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
        break;
    case 3: { // polygon
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(kFill);
        const QPointF points[] = {{8, 2}, {14, 6.5}, {12, 14}, {4, 14}, {2, 6.5}};
        p.drawPolygon(points, 5);
        break;
    }
    case 4: // ellipse
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(kFill);
        p.drawEllipse(QRectF(2, 3, 12, 10));
        break;
    case 5: // pie
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(kFill);
        // Qt angles are in sixteenths of a degree, so the pie starts at 30 degrees and sweeps 270,
        // leaving a 90-degree notch.
        p.drawPie(QRectF(2, 2, 12, 12), 30 * 16, 270 * 16);
        break;
    case 6: { // polyline
        p.setPen(QPen(kBlue, 1.5));
        const QPointF points[] = {{1.5, 13}, {5, 4}, {9, 11}, {14.5, 3}};
        p.drawPolyline(points, 4);
        break;
    }
    case 7: { // stock shape
        p.setPen(QPen(kBlue, 1));
        p.setBrush(kYellow);
        QPainterPath star;
        // Ten points alternate between radius 7 and radius 3, 36 degrees apart starting straight
        // up, giving a five-pointed star centred at (8, 8.5).
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 3.0 : 7.0;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    case 8: // text
        Letter(p, QStringLiteral("A"), kInk, QRect(0, 0, 16, 16), 14);
        break;
    case 9: // picture
        Picture(p, QRectF(1.5, 2.5, 13, 11));
        break;
    case 10: // barcode
        p.fillRect(QRect(1, 2, 14, 12), Qt::white);
        // Bars at these x positions; those at 5 and 11 are two pixels wide, the rest one.
        for (int x : {2, 3, 5, 8, 9, 11, 13})
            p.fillRect(QRect(x, 3, x == 5 || x == 11 ? 2 : 1, 10), kInk);
        break;
    case 11: // embedded object
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.fillRect(QRectF(2, 4, 12, 2.5), kBlue);
        break;
    case 12: // group
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        p.setPen(QPen(kBlue, 1));
        p.setBrush(kFill);
        p.drawRect(QRectF(3.5, 3.5, 6, 6));
        p.setBrush(kYellow);
        p.drawEllipse(QRectF(6.5, 6.5, 7, 7));
        break;
    case 13: // QR code
        Qr(p, QRectF(1, 1, 14, 14));
        break;
    case 14: { // background
        QLinearGradient gradient(0, 0, 16, 16);
        gradient.setColorAt(0, QColor(0xFF, 0xE0, 0xA0));
        gradient.setColorAt(1, QColor(0xF0, 0x90, 0x60));
        p.setPen(QPen(kInk, 1));
        p.setBrush(gradient);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        break;
    }
    case 15: // photo
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0x50, 0x50, 0x50));
        p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
        p.drawRect(QRectF(5.5, 2.5, 5, 2));
        p.setBrush(QColor(0x90, 0xC0, 0xF0));
        p.drawEllipse(QPointF(8, 9), 3, 3);
        break;
    case 16: // decorative frame
        p.setPen(QPen(QColor(0xB0, 0x70, 0x20), 2));
        p.drawRect(QRectF(2, 2, 12, 12));
        p.setPen(QPen(QColor(0xB0, 0x70, 0x20), 1));
        for (const QPointF corner : {QPointF(2, 2), QPointF(14, 2), QPointF(2, 14), QPointF(14, 14)})
            p.drawEllipse(corner, 1.5, 1.5);
        break;
    case 17: { // art text
        QLinearGradient gradient(0, 0, 16, 0);
        gradient.setColorAt(0, kRed);
        gradient.setColorAt(1, kBlue);
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        font.setItalic(true);
        QPainterPath path;
        // The text path's baseline is at y 14, so the letter fits the box. The path is outlined
        // with a thin pen and filled with the red-to-blue gradient.
        path.addText(2, 14, font, QStringLiteral("A"));
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(gradient);
        p.drawPath(path);
        break;
    }
    case 18: // calendar
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.fillRect(QRectF(2, 3, 12, 3), kRed);
        p.setPen(QPen(kInk, 1));
        for (int y : {8, 11})
            for (int x : {4, 7, 10, 13})
                p.drawPoint(QPointF(x - 0.5, y + 0.5));
        break;
    case 19: // stamp
        p.setPen(QPen(kRed, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        Letter(p, QStringLiteral("印"), kRed, QRect(2, 2, 12, 12), 9);
        break;
    // The merged kinds draw in a smaller box toward the top left, leaving room for MergeMark's
    // arrow.
    case 20: // merged text
        Letter(p, QStringLiteral("A"), kInk, QRect(0, 0, 12, 14), 12);
        MergeMark(p);
        break;
    case 21: // merged picture
        Picture(p, QRectF(0.5, 0.5, 11, 10));
        MergeMark(p);
        break;
    case 22: // merged QR code
        Qr(p, QRectF(0, 0, 11, 11));
        MergeMark(p);
        break;
    case 23: { // metafile
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        const QPointF page[] = {{2.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {2.5, 14.5}};
        p.drawPolygon(page, 5);
        p.setBrush(kFill);
        p.setPen(QPen(kBlue, 1));
        p.drawEllipse(QRectF(4, 6, 5, 5));
        p.setBrush(kYellow);
        p.drawRect(QRectF(7.5, 8.5, 4, 4));
        break;
    }
    default: // unknown kind
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        break;
    }
}

} // namespace

QImage KindIcon(int32_t index)
{
    // Filled transparent, so only the drawn strokes cover the row behind the icon.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // An out-of-range index becomes 0. Index 0 has no case of its own, so Draw gives it the
    // default dashed grey square.
    Draw(painter, index >= 0 && index < kIconCount ? index : 0);
    return image;
}

} // namespace parts_list
