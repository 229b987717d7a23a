// Decodes a packed bitmap block from arbitrary bytes and stretches it onto a
// small image through the DC, as pattern pictures and blits do.
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const uint8_t> block(data, size);
    const QImage picture = PackedDibToImage(block);
    QImage target(24, 24, QImage::Format_RGB32);
    target.fill(Qt::white);
    GdiDC dc(target);
    BITMAPINFOHEADER header;
    if (ReadDibHeader(block, header))
        dc.StretchDIBits(-3, 2, 30, -20, 0, 0, header.biWidth, header.biHeight, block, size % 2 ? SRCINVERT : SRCCOPY);
    return picture.isNull() ? 0 : 0;
}
