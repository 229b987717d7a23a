#pragma once
// Packed device-independent bitmaps: a 40-byte information header, the colour
// table and the pixel rows (bottom-up unless the height is negative, each row
// padded to 4 bytes) in one block of bytes.
#include "platform/core/WinTypes.h"

#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 1;
    WORD biBitCount = 24;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

constexpr DWORD BI_RGB = 0;
constexpr int32_t kDibHeaderSize = 40;

// Reads the header at the start of a packed block field by field; false when
// the block is shorter than a header.
bool ReadDibHeader(std::span<const uint8_t> packed, BITMAPINFOHEADER& header);
// Writes the header field by field into the first 40 bytes of the block.
void WriteDibHeader(const BITMAPINFOHEADER& header, std::span<uint8_t> packed);

// Entries of the colour table: the used-colour count when non-zero, else 2, 16
// or 256 for 1, 4 or 8 bits per pixel, else 0.
int32_t DibColorCount(const BITMAPINFOHEADER& header);

// Bytes of one pixel row: ((width · bits + 31) / 32) · 4.
int64_t DibRowBytes(int32_t width, int32_t bitCount);

// A new 24-bit packed block of the given size, pixels zero.
std::vector<uint8_t> MakePackedDib24(int32_t width, int32_t height);

// The picture of an uncompressed packed block of 1, 4, 8, 24 or 32 bits per
// pixel as an RGB32 image; a null image when the block is damaged, compressed
// or shorter than its header says.
QImage PackedDibToImage(std::span<const uint8_t> packed);
