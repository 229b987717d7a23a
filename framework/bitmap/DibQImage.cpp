/*
 * Turns a QImage into a packed DIB block, copying scan lines so that QImage row y fills DIB row
 * h-1-y. Palette images (Indexed8 with a table, Grayscale8, Mono, MonoLSB) are first brought to
 * Format_Indexed8. Their colour table is copied into the block, and each pixel is stored as an
 * index of 1, 4 or 8 bits. Every other format goes through Format_BGR888 and is copied as 24-bit
 * rows. The two public functions differ only in whether an Indexed8 image may shrink to 1 or 4
 * bits.
 */
#include "framework/bitmap/DibQImage.h"

#include <algorithm>
#include <cstring>

namespace {
COLORREF FromQRgb(QRgb c) { return RGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))); }
} // namespace

namespace {
DibBlock Convert(const QImage& image, bool smallestDepth)
{
    if (image.isNull())
        return {};
    const int32_t w = image.width();
    const int32_t h = image.height();
    const QImage::Format format = image.format();
    if ((format == QImage::Format_Indexed8 && image.colorCount() > 0) || format == QImage::Format_Grayscale8
        || format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        const bool mono = format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
        const QImage indexed = format == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_Indexed8);
        QList<QRgb> table = indexed.colorTable();
        uint16_t bits = mono ? 1 : 8;
        if (smallestDepth && format == QImage::Format_Indexed8)
            bits = table.size() <= 2 ? 1 : table.size() <= 16 ? 4 : 8;
        if (format == QImage::Format_Grayscale8) {
            // The table is replaced by a 256-step grey ramp, where entry i is grey i.
            table.resize(256);
            for (int i = 0; i < 256; ++i)
                table[i] = qRgb(i, i, i);
        }
        const uint32_t count = std::min<uint32_t>(uint32_t(table.size()), DibFullColorCount(bits));
        DibBlock block = MakeDib(BITMAPINFOHEADER{}, w, h, bits, nullptr, count);
        if (block.empty())
            return block;
        const DibView view = *DibView::Of(block);
        for (uint32_t i = 0; i < count; ++i)
            view.SetColor(i, FromQRgb(table[int(i)]));
        for (int32_t y = 0; y < h; ++y) {
            const uchar* in = indexed.constScanLine(y);
            uint8_t* out = view.Row(h - 1 - y);
            for (int32_t x = 0; x < w; ++x)
                DibView::SetIndexAt(out, x, bits, in[x]);
        }
        return block;
    }
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    DibBlock block = MakeDib(BITMAPINFOHEADER{}, w, h, 24, nullptr, 0);
    if (block.empty() || bgr.isNull())
        return {};
    const DibView view = *DibView::Of(block);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(view.Row(h - 1 - y), bgr.constScanLine(y), std::size_t(w) * 3);
    return block;
}
} // namespace

DibBlock DibFromQImage(const QImage& image) { return Convert(image, false); }

DibBlock DibFromQImageSmallestDepth(const QImage& image) { return Convert(image, true); }
