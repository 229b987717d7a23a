/*
 * Builds, checks and converts packed DIB blocks: a header, a table of 4-byte colour entries and
 * the pixel rows, all in one byte vector. GetPackedDibSize turns a header into a byte size.
 * CheckHeldDib uses that size to accept a block, and AllocateDib caps it at kMaxPackedDibBytes.
 * MakeDib is the only function here that writes a new header; CreateGreyDib, CreateSolidDib24 and
 * ConvertDibTo24Bit each start from it and then fill pixels through a view whose Of accepts only
 * blocks that pass CheckHeldDib.
 */
#include "framework/bitmap/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <new>

uint32_t DibFullColorCount(uint32_t bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

uint64_t GetPackedDibSize(const BITMAPINFOHEADER& header)
{
    // The height is negated in 64 bits, so the most negative int32 cannot overflow; a biHeight of
    // -100 counts as 100 rows.
    const uint64_t height = uint64_t(header.biHeight < 0 ? -int64_t(header.biHeight) : int64_t(header.biHeight));
    // A width of zero or less gives no row bytes, so the size is only the header plus the colour
    // table.
    const int64_t rowBytes = header.biWidth > 0 ? DibRowBytes(header.biWidth, header.biBitCount) : 0;
    // For example, 256 colours and 100 row bytes over 10 rows give 40 + 1024 + 1000 = 2064 bytes.
    return kDibHeaderBytes + 4 * uint64_t(uint32_t(DibColorCount(header))) + uint64_t(rowBytes) * height;
}

uint64_t CheckHeldDib(const uint8_t* data, std::size_t size)
{
    // The size check must come first, because HeaderOf reads a full header from data.
    if (data == nullptr || size < kDibHeaderBytes)
        return 0;
    const BITMAPINFOHEADER h = HeaderOf(data);
    const uint32_t bits = h.biBitCount;
    // Any other depth, such as 0 or 2, rejects the block.
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // biHeight below 1 rejects top-down (negative-height) blocks, so every held picture stores its
    // rows bottom first.
    if (h.biSize != kDibHeaderBytes || h.biCompression != BI_RGB || !picture_budget::Fits(h.biWidth, h.biHeight)
        || h.biHeight < 1 || !knownDepth || h.biClrUsed > kMaxDibColors)
        return 0;
    const uint64_t packed = GetPackedDibSize(h);
    // Trailing bytes beyond the packed size are allowed; the packed size, not the vector size, is
    // returned.
    return packed <= size && packed <= kMaxPackedDibBytes ? packed : 0;
}

DibBlock AllocateDib(uint64_t size)
{
    // An empty vector is the "no block" value, so a size of zero and an oversized request both
    // yield it.
    if (size == 0 || size > kMaxPackedDibBytes)
        return {};
    // A failed allocation becomes an empty block, so callers need to test only empty() and never
    // catch.
    try {
        return DibBlock(std::size_t(size), 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

DibBlock MakeDib(const BITMAPINFOHEADER& base, int32_t width, int32_t height, uint16_t bits,
                 const uint8_t* colorTable, uint32_t colorCount)
{
    if (!picture_budget::Fits(width, height) || height < 1 || colorCount > kMaxDibColors)
        return {};
    BITMAPINFOHEADER h = base;
    h.biSize = kDibHeaderBytes;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    // This compares against base before the next line replaces biBitCount; swapping the two lines
    // would break the test.
    const bool keepUsed = base.biBitCount == bits && base.biClrUsed == colorCount;
    h.biBitCount = bits;
    h.biClrUsed = keepUsed ? base.biClrUsed : 0;
    h.biClrImportant = keepUsed ? base.biClrImportant : 0;
    // When the built header does not give exactly colorCount entries, colorCount is written into
    // biClrUsed so that sizes and views reserve exactly the table the caller supplies.
    if (uint32_t(DibColorCount(h)) != colorCount) {
        // A short table of a palette depth is stated in biClrUsed.
        h.biClrUsed = colorCount;
        h.biClrImportant = 0;
    }
    const uint64_t image = uint64_t(DibRowBytes(width, bits)) * uint64_t(height);
    h.biSizeImage = uint32_t(image);
    // The size is taken from the finished header, so it matches what CheckHeldDib later computes
    // for this block.
    DibBlock block = AllocateDib(GetPackedDibSize(h));
    if (block.empty())
        return block;
    PutHeader(block.data(), h);
    // With no table the entries stay zero from the allocation.
    if (colorTable != nullptr && colorCount > 0)
        std::memcpy(block.data() + kDibHeaderBytes, colorTable, 4 * std::size_t(colorCount));
    return block;
}

DibBlock CreateGreyDib(int32_t width, int32_t height, BOOL fillWhite)
{
    // MakeDib reserves the full 256-entry table without copying one; the loop below fills it.
    DibBlock block = MakeDib(BITMAPINFOHEADER{}, width, height, 8, nullptr, 256);
    if (block.empty())
        return block;
    const DibView view = *DibView::Of(block);
    for (uint32_t i = 0; i < 256; ++i)
        view.SetColor(i, RGB(uint8_t(i), uint8_t(i), uint8_t(i)));
    // The fill runs from the first pixel to the end of the block, padding included; index 255 is
    // white in this grey table.
    if (fillWhite)
        std::fill(view.Pixels(), block.data() + block.size(), uint8_t(255));
    return block;
}

DibBlock CreateSolidDib24(int32_t width, int32_t height, COLORREF color)
{
    DibBlock block = MakeDib(BITMAPINFOHEADER{}, width, height, 24, nullptr, 0);
    if (block.empty())
        return block;
    const DibView view = *DibView::Of(block);
    // Each row is written as blue, green, red bytes, and any padding past the last pixel stays
    // zero.
    for (int32_t y = 0; y < view.Height(); ++y) {
        uint8_t* row = view.Row(y);
        for (int32_t x = 0; x < view.Width(); ++x) {
            row[3 * x] = GetBValue(color);
            row[3 * x + 1] = GetGValue(color);
            row[3 * x + 2] = GetRValue(color);
        }
    }
    return block;
}

DibBlock ConvertDibTo24Bit(const DibBlock& block, Dib16Layout layout)
{
    // An empty block is returned for a source that is not a valid held picture.
    const auto source = ConstDibView::Of(block);
    if (!source)
        return {};
    // The source header is the base, so resolution fields carry over; 24 bits needs no table,
    // hence the zero count.
    DibBlock result = MakeDib(source->Header(), source->Width(), source->Height(), 24, nullptr, 0);
    if (result.empty())
        return result;
    const DibView target = *DibView::Of(result);
    const bool green6 = layout == Dib16Layout::rgb565;
    for (int32_t y = 0; y < source->Height(); ++y) {
        const uint8_t* in = source->Row(y);
        uint8_t* out = target.Row(y);
        for (int32_t x = 0; x < source->Width(); ++x, out += 3) {
            COLORREF c;
            if (source->Bits() == 16) {
                // The 16-bit pixel is read little-endian; bytes 0x1F, 0x00 give p = 31, so blue is
                // 31 × 8 = 248 in both layouts.
                const uint32_t p = uint32_t(in[2 * x] | (in[2 * x + 1] << 8));
                // In 565 red is bits 11–15 and green is six bits scaled by 4; in 555 red is bits
                // 10–14 and green is five bits scaled by 8.
                c = green6 ? RGB(uint8_t(((p >> 11) & 31) * 8), uint8_t(((p >> 5) & 63) * 4), uint8_t((p & 31) * 8))
                           : RGB(uint8_t(((p >> 10) & 31) * 8), uint8_t(((p >> 5) & 31) * 8), uint8_t((p & 31) * 8));
            } else {
                // Every other depth goes through PixelColor, and the result is written back in
                // blue, green, red order.
                c = source->PixelColor(x, y);
            }
            out[0] = GetBValue(c);
            out[1] = GetGValue(c);
            out[2] = GetRValue(c);
        }
    }
    return result;
}
