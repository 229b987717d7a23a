/*
 * Converts 40-byte BITMAPINFOHEADER records to and from their little-endian byte form, sizes pixel
 * rows, builds empty 24-bit packed blocks and decodes uncompressed packed blocks into QImage.
 * PackedDibToImage reads the header with ReadDibHeader, takes the table size from DibColorCount
 * and the row stride from DibRowBytes, and checks that the table and rows fit in the block before
 * reading any pixel. MakePackedDib24 writes the header defaults (size 40, one plane, 24 bits)
 * through WriteDibHeader.
 */
#include "platform/gdi/PackedDib.h"

#include "platform/core/LittleEndian.h"
#include "platform/gdi/PictureBudget.h"

#include <cstring>

bool ReadDibHeader(std::span<const uint8_t> packed, BITMAPINFOHEADER& h)
{
    // Reading each field at a fixed little-endian offset keeps the result independent of the
    // host's byte order and struct layout.
    if (packed.size() < std::size_t(kDibHeaderSize))
        return false;
    const uint8_t* p = packed.data();
    h.biSize = ReadLe32(p);
    h.biWidth = int32_t(ReadLe32(p + 4));
    h.biHeight = int32_t(ReadLe32(p + 8));
    h.biPlanes = ReadLe16(p + 12);
    h.biBitCount = ReadLe16(p + 14);
    h.biCompression = ReadLe32(p + 16);
    h.biSizeImage = ReadLe32(p + 20);
    h.biXPelsPerMeter = int32_t(ReadLe32(p + 24));
    h.biYPelsPerMeter = int32_t(ReadLe32(p + 28));
    h.biClrUsed = ReadLe32(p + 32);
    h.biClrImportant = ReadLe32(p + 36);
    return true;
}

void WriteDibHeader(const BITMAPINFOHEADER& h, std::span<uint8_t> packed)
{
    // A block shorter than 40 bytes is left untouched.
    if (packed.size() < std::size_t(kDibHeaderSize))
        return;
    uint8_t* p = packed.data();
    WriteLe32(p, h.biSize);
    WriteLe32(p + 4, uint32_t(h.biWidth));
    WriteLe32(p + 8, uint32_t(h.biHeight));
    WriteLe16(p + 12, h.biPlanes);
    WriteLe16(p + 14, h.biBitCount);
    WriteLe32(p + 16, h.biCompression);
    WriteLe32(p + 20, h.biSizeImage);
    WriteLe32(p + 24, uint32_t(h.biXPelsPerMeter));
    WriteLe32(p + 28, uint32_t(h.biYPelsPerMeter));
    WriteLe32(p + 32, h.biClrUsed);
    WriteLe32(p + 36, h.biClrImportant);
}

int32_t DibColorCount(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed != 0)
        return int32_t(header.biClrUsed);
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Rounds the bits up to whole 32-bit words; width 3 at 24 bits gives (72+31)/32·4 = 12 bytes, 9 of
// pixels and 3 of padding.
int64_t DibRowBytes(int32_t width, int32_t bitCount) { return (int64_t(width) * bitCount + 31) / 32 * 4; }

std::vector<uint8_t> MakePackedDib24(int32_t width, int32_t height)
{
    const int64_t rowBytes = DibRowBytes(width, 24);
    // The vector zero-fills, so pixels and padding start at 0.
    std::vector<uint8_t> block(std::size_t(kDibHeaderSize + rowBytes * height), 0);
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biSizeImage = DWORD(rowBytes * height);
    WriteDibHeader(header, block);
    return block;
}

QImage PackedDibToImage(std::span<const uint8_t> packed)
{
    BITMAPINFOHEADER h;
    // The colour table starts right after biSize bytes, so biSize must be at least the 40 bytes
    // read and must lie inside the block.
    if (!ReadDibHeader(packed, h) || h.biSize < DWORD(kDibHeaderSize) || h.biSize > packed.size())
        return {};
    const int32_t bits = h.biBitCount;
    if (h.biCompression != BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return {};
    const int64_t width = h.biWidth;
    // Negating in 64 bits keeps INT32_MIN from overflowing.
    const int64_t height = h.biHeight < 0 ? -int64_t(h.biHeight) : int64_t(h.biHeight);
    if (!picture_budget::Fits(width, height))
        return {};
    const int64_t colors = bits <= 8 ? DibColorCount(h) : 0;
    // A biClrUsed above INT32_MAX comes back negative; capping at 256 keeps every read of the
    // table below in range.
    if (colors < 0 || colors > 256)
        return {};
    const int64_t tableOffset = h.biSize;
    const int64_t pixelOffset = tableOffset + 4 * colors;
    const int64_t rowBytes = DibRowBytes(int32_t(width), bits);
    // Checked in 64 bits before any row is read, so every pixel read below stays inside the block.
    if (pixelOffset + rowBytes * height > int64_t(packed.size()))
        return {};
    // Entries past colors stay 0, and a pixel index beyond the stored table reads that value.
    QRgb table[256] = {};
    for (int64_t i = 0; i < colors; ++i) {
        const uint8_t* c = packed.data() + tableOffset + 4 * i;
        // Table entries are stored blue, green, red, then a reserved byte.
        table[i] = qRgb(c[2], c[1], c[0]);
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A positive height means bottom-up storage, so image row 0 comes from the last stored row.
    const bool bottomUp = h.biHeight > 0;
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = packed.data() + pixelOffset + rowBytes * (bottomUp ? height - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (int64_t x = 0; x < width; ++x) {
            switch (bits) {
            // The leftmost pixel sits in the high bit here and in the high nibble in the 4-bit
            // case.
            case 1: out[x] = table[(row[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: out[x] = table[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
            case 8: out[x] = table[row[x]]; break;
            case 16: {
                const uint16_t v = ReadLe16(row + 2 * x);
                // Five bits per channel are scaled to 0..255: 31 gives 255, 16 gives 16·255/31 =
                // 131.
                out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            // 32-bit pixels are blue, green, red and a fourth byte that is not read.
            default: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
            }
        }
    }
    return image;
}
