/*
 * Geometry and image helpers for the owner-drawn button faces: rectangles for pictures and
 * bitmaps, the arrow polygon, caption size and position, and pixel passes over the 0xC0C0C0
 * background. Nothing here draws; callers hand the results to a QPainter.
 */
#include "app/ui/controls/ButtonFaceRules.h"

#include "platform/core/WinMath.h"

QRect FitPicture(const QRect& area, QSize picture)
{
    const int W = area.width(), H = area.height(), w = picture.width(), h = picture.height();
    // An empty picture fits nowhere, and the check keeps h and w off the divisor side of MulDiv.
    if (w <= 0 || h <= 0)
        return {};
    // Width-limited when W < H*w/h. A 40x20 picture in a 30x30 area gives 30x15, placed 7 pixels
    // down.
    QSize size = W < MulDiv(H, w, h) ? QSize(W, MulDiv(W, h, w)) : QSize(MulDiv(H, w, h), H);
    return QRect(area.left() + (W - size.width()) / 2, area.top() + (H - size.height()) / 2, size.width(),
                 size.height());
}

QRect FitBitmap(const QRect& face, QSize bitmap)
{
    const int W = face.width(), H = face.height(), w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return {};
    if (w > W || h > H) {
        // Cross-multiplied in 64 bits to compare h/H with w/W. When height is the tighter limit,
        // the bitmap takes the full height and is centred across: 20x40 in a 30x30 face gives
        // 15x30 at x offset 7.
        if (int64_t(h) * W > int64_t(H) * w) {
            const int width = MulDiv(H, w, h);
            return QRect(face.left() + (W - width) / 2, face.top(), width, H);
        }
        const int height = MulDiv(W, h, w);
        return QRect(face.left(), face.top() + (H - height) / 2, W, height);
    }
    // Bitmaps that fit are never enlarged.
    return QRect(face.left() + (W - w) / 2, face.top() + (H - h) / 2, w, h);
}

QPolygon ArrowPolygon(const QRect& face, int arrow)
{
    if (arrow != 1 && arrow != 2)
        return {};
    const QRect area = face.adjusted(2, 2, -2, -2);
    // f is the inner height less one. The arrow spans f pixels starting 4 pixels inside the left
    // edge; its head reaches f/2 above and below the centre line y0, and its shaft f/4.
    const int f = area.height() - 1;
    const int y0 = (area.top() + area.top() + area.height()) / 2 - 1;
    const int x1 = area.left() + 4, x2 = x1 + f / 2, x3 = x1 + f;
    // Arrow 1 puts the tip at x1, pointing left; arrow 2 puts it at x3.
    const int tip = arrow == 1 ? x1 : x3, base = arrow == 1 ? x3 : x1;
    return QPolygon({QPoint(tip, y0), QPoint(x2, y0 - f / 2), QPoint(x2, y0 - f / 4), QPoint(base, y0 - f / 4),
                     QPoint(base, y0 + f / 4), QPoint(x2, y0 + f / 4), QPoint(x2, y0 + f / 2)});
}

int CaptionCharHeight(QSize face, int textWidth)
{
    // room is the width left after a square of the face's height and 8 pixels. A 100x20 face gives
    // height 17 and room 72, and text 136 wide shrinks to 17*72/136 = 9.
    const int height = face.height() - 3;
    const int room = face.width() - face.height() - 8;
    return textWidth > room && textWidth > 0 ? MulDiv(height, room, textWidth) : height;
}

int CaptionLeft(const QRect& face, int textWidth, bool arrow)
{
    const int W = face.width(), H = face.height();
    // With an arrow, the caption is centred in the span that leaves H + 6 pixels on the left and 4
    // on the right.
    return arrow ? face.left() + H + 6 + (W - H - textWidth - 10) / 2 : face.left() + (W - textWidth) / 2;
}

QImage ReplaceGrey(const QImage& bitmap, const QColor& replacement)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb grey = qRgb(0xC0, 0xC0, 0xC0), with = replacement.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // OR-ing in full alpha matches the grey whatever its alpha.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000) == grey)
                line[x] = with;
    }
    return image;
}

QImage ApplyMask(const QImage& bitmap, const QImage& mask)
{
    QImage image = ReplaceGrey(bitmap, Qt::black);
    // The mask is scaled to the bitmap's size so it lines up pixel for pixel.
    const QImage scaledMask = mask.convertToFormat(QImage::Format_RGB32).scaled(image.size());
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(scaledMask.constScanLine(y));
        // A grey level of 128 or more counts as white and clears the pixel.
        for (int x = 0; x < image.width(); ++x)
            if (qGray(maskLine[x]) >= 128)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}
