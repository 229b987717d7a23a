#pragma once
// Helpers of the drawing DC tests: images with a known mapping and pixel
// predicates.
#include "framework/dc/VxFDC.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <string>

namespace dc_test {

inline QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A pattern of distinct colours that XOR and copy errors cannot hide in.
inline QImage PatternImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x * y) & 0xFF));
    return image;
}

// pixelsPerUnit device pixels per logical unit.
inline void Zoom(GdiDC& dc, int pixelsPerUnit)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(pixelsPerUnit, pixelsPerUnit);
}

// A white image of the size with what draw(CVxFDC&) drew on it, at the
// given device pixels per logical unit.
template <class Draw>
QImage DrawnImage(int w, int h, Draw&& draw, int pixelsPerUnit = 1)
{
    QImage image = WhiteImage(w, h);
    {
        GdiDC dc(image);
        Zoom(dc, pixelsPerUnit);
        CVxFDC fdc(dc);
        draw(fdc);
    }
    return image;
}

inline COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
}

inline bool IsBlack(const QImage& image, int x, int y) { return At(image, x, y) == 0; }
inline bool IsWhite(const QImage& image, int x, int y) { return At(image, x, y) == 0xFFFFFF; }

// '#' for black, '.' for white, '?' for anything else along a row.
inline std::string Row(const QImage& image, int y, int x0, int x1)
{
    std::string s;
    for (int x = x0; x < x1; ++x)
        s += IsBlack(image, x, y) ? '#' : IsWhite(image, x, y) ? '.' : '?';
    return s;
}

inline int CountNotWhite(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += !IsWhite(image, x, y);
    return n;
}

} // namespace dc_test
