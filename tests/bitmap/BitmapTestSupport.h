#pragma once
// Small builders for pictures and BMP files used by the bitmap tests.
#include "framework/bitmap/Dib.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace bitmap_test {

// Little-endian byte writer.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u8(uint32_t v)
    {
        data.push_back(uint8_t(v));
        return *this;
    }
    Bytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    Bytes& raw(std::initializer_list<uint8_t> bytes)
    {
        data.insert(data.end(), bytes);
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& bytes)
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
};

// A 40-byte info header as files store it.
inline Bytes InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0, uint32_t colorsUsed = 0)
{
    Bytes b;
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(bits).u32(compression).u32(0).u32(2835).u32(2835)
        .u32(colorsUsed).u32(0);
    return b;
}

// "BM", the file size, two reserved words and the pixel offset, then rest.
inline std::vector<uint8_t> BmpFile(const Bytes& rest, uint32_t pixelOffset)
{
    Bytes b;
    b.u16(0x4D42).u32(uint32_t(14 + rest.data.size())).u16(0).u16(0).u32(pixelOffset).raw(rest.data);
    return b.data;
}

// A 24-bit picture whose pixel (x, y), y counted from the top, is colour(x, y).
inline DibBlock Picture24(int32_t width, int32_t height, const std::function<COLORREF(int32_t, int32_t)>& colour)
{
    DibBlock block = CreateSolidDib24(width, height, 0);
    const DibView view = *DibView::Of(block);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            uint8_t* p = view.Row(height - 1 - y) + 3 * x;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return block;
}

inline COLORREF Grey(int32_t v) { return RGB(uint8_t(v), uint8_t(v), uint8_t(v)); }

// The red channel of every pixel, rows from the top.
inline std::vector<std::vector<int>> RedChannel(const CDIB& dib)
{
    std::vector<std::vector<int>> rows(std::size_t(dib.Height()));
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            rows[y].push_back(GetRValue(dib.GetPixelColor(x, y)));
    return rows;
}

} // namespace bitmap_test
