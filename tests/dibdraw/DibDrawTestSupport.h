#pragma once
// Pictures and pixel probes for the drawing tests.
#include "framework/bitmap/Dib.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

namespace dibdraw_test {

// A picture of 1, 4 or 8 bits with the colour table given, pixel (x, y), y
// from the top, of colour index index(x, y).
inline DibBlock Indexed(int32_t width, int32_t height, uint16_t bits, const std::vector<COLORREF>& colours,
                        const std::function<uint32_t(int32_t, int32_t)>& index)
{
    std::vector<uint8_t> table;
    for (const COLORREF c : colours)
        table.insert(table.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
    DibBlock block = MakeDib(BITMAPINFOHEADER{}, width, height, bits, table.data(), uint32_t(colours.size()));
    const DibView view = *DibView::Of(block);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            DibView::SetIndexAt(view.Row(height - 1 - y), x, bits, index(x, y));
    return block;
}

// Colours of a picture, rows from the top.
inline std::vector<std::vector<COLORREF>> Colours(const DibBlock& block)
{
    const ConstDibView view = *ConstDibView::Of(block);
    std::vector<std::vector<COLORREF>> rows(std::size_t(view.Height()));
    for (int32_t y = 0; y < view.Height(); ++y)
        for (int32_t x = 0; x < view.Width(); ++x)
            rows[std::size_t(y)].push_back(view.PixelColor(x, view.Height() - 1 - y));
    return rows;
}

inline COLORREF At(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

} // namespace dibdraw_test
