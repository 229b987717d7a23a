#include "framework/bitmap/DibQImage.h"

#include <algorithm>
#include <cstring>

namespace {
QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQRgb(QRgb c) { return RGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))); }

// Copies rows of equal layout, turning QImage's top-down order into the
// DIB's bottom-up order (the same flip serves both directions).
template <class Target, class Source>
void CopyRowsFlipped(int32_t height, std::size_t bytes, Target target, Source source)
{
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(target(y), source(height - 1 - y), bytes);
}
} // namespace

QImage DibToQImage(const DibBlock& block, bool fourthByteIsAlpha)
{
    const auto view = ConstDibView::Of(block);
    if (!view)
        return {};
    const int32_t w = view->Width();
    const int32_t h = view->Height();
    const uint32_t bits = view->Bits();
    if (bits == 16) {
        const DibBlock deep = ConvertDibTo24Bit(block);
        return deep.empty() ? QImage() : DibToQImage(deep);
    }
    if (bits <= 8) {
        QImage image(w, h, QImage::Format_Indexed8);
        if (image.isNull())
            return image;
        QList<QRgb> table(DibFullColorCount(bits), qRgb(0, 0, 0));
        for (uint32_t i = 0; i < std::min<uint32_t>(view->ColorCount(), uint32_t(table.size())); ++i)
            table[i] = ToQRgb(view->Color(i));
        image.setColorTable(table);
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* in = view->Row(h - 1 - y);
            uchar* out = image.scanLine(y);
            for (int32_t x = 0; x < w; ++x)
                out[x] = uchar(view->IndexAt(in, x));
        }
        return image;
    }
    const QImage::Format format = bits == 24 ? QImage::Format_BGR888
                                  : fourthByteIsAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image(w, h, format);
    if (image.isNull())
        return image;
    // Format_RGB32 and Format_ARGB32 are 0xAARRGGBB words: bytes blue, green,
    // red, alpha on this little-endian system, as in the DIB.
    CopyRowsFlipped(h, std::size_t(w) * (bits / 8), [&](int32_t y) { return image.scanLine(y); },
                    [&](int32_t y) { return view->Row(y); });
    if (format == QImage::Format_RGB32)
        for (int32_t y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int32_t x = 0; x < w; ++x)
                row[x] |= 0xFF000000u;
        }
    return image;
}

DibBlock DibFromQImage(const QImage& image)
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
        const uint16_t bits = mono ? 1 : 8;
        QList<QRgb> table = indexed.colorTable();
        if (format == QImage::Format_Grayscale8) {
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
    CopyRowsFlipped(h, std::size_t(w) * 3, [&](int32_t y) { return view.Row(y); },
                    [&](int32_t y) { return bgr.constScanLine(y); });
    return block;
}
