#pragma once
// Packed DIBs held by pictures (the layout is in platform/gdi/PackedDib.h):
// colour-table entries are RGBQUAD (blue, green, red, reserved), rows run
// bottom row first, 24-bit pixels are blue, green, red. Colours going in and
// out are COLORREF (0x00BBGGRR).
//
// A block is a byte vector; an empty vector stands for "no block". Every size
// is computed in 64 bits; no block holds a picture beyond the picture budget
// (platform/gdi/PictureBudget.h) nor is larger than kMaxPackedDibBytes.
#include "platform/core/WinTypes.h"
#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureBudget.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

using DibBlock = std::vector<uint8_t>;

constexpr uint32_t kDibHeaderBytes = uint32_t(kDibHeaderSize);
constexpr uint32_t kMaxDibColors = 256;
// The largest block of a picture within the budget: header, a full colour
// table and 32-bit pixels.
constexpr uint64_t kMaxPackedDibBytes = kDibHeaderBytes + 4 * kMaxDibColors + uint64_t(picture_budget::kBytes);

// Compression codes of the header besides BI_RGB.
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

// The header of a block known to hold at least 40 bytes.
inline BITMAPINFOHEADER HeaderOf(const uint8_t* bytes)
{
    BITMAPINFOHEADER h;
    ReadDibHeader(std::span<const uint8_t>(bytes, kDibHeaderBytes), h);
    return h;
}
inline void PutHeader(uint8_t* bytes, const BITMAPINFOHEADER& h) { WriteDibHeader(h, std::span<uint8_t>(bytes, kDibHeaderBytes)); }

// 2, 16 or 256 for 1, 4 and 8 bits, else 0.
uint32_t DibFullColorCount(uint32_t bits);
// 40 + 4 x colour-table length + row bytes x height (height taken as its size).
uint64_t GetPackedDibSize(const BITMAPINFOHEADER& header);

// The packed size of a block that may be held by a picture: 40-byte header,
// compression BI_RGB, width and height at least 1 and within the picture
// budget, 1, 4, 8, 16, 24 or 32 bits, at most 256 colours used and at least
// the packed size of bytes. 0 when any of this fails.
uint64_t CheckHeldDib(const uint8_t* data, std::size_t size);

// A zero-filled block of size bytes, or an empty one when the size is beyond
// kMaxPackedDibBytes or memory runs out.
DibBlock AllocateDib(uint64_t size);

// A new zero-filled picture: the header of base (resolution fields kept) with
// the given size and depth, compression BI_RGB, biSizeImage set, and the
// colour table of colorCount entries copied from colorTable (or zeros when
// null). biClrUsed is kept from base when the depth and colour count agree
// with it, else 0. Empty when the size is beyond the picture budget or
// memory runs out.
DibBlock MakeDib(const BITMAPINFOHEADER& base, int32_t width, int32_t height, uint16_t bits,
                 const uint8_t* colorTable, uint32_t colorCount);

// Access to a held packed DIB (see CheckHeldDib). Rows are stored rows,
// counted from the bottom of the picture.
template <class Byte>
class BasicDibView {
public:
    static_assert(std::is_same_v<std::remove_const_t<Byte>, uint8_t>);
    using Block = std::conditional_t<std::is_const_v<Byte>, const DibBlock, DibBlock>;

    // No view when the block is not a valid held picture.
    static std::optional<BasicDibView> Of(Block& block)
    {
        if (CheckHeldDib(block.data(), block.size()) == 0)
            return std::nullopt;
        return BasicDibView(block.data());
    }

    const BITMAPINFOHEADER& Header() const { return m_header; }
    int32_t Width() const { return m_header.biWidth; }
    int32_t Height() const { return m_header.biHeight; }
    uint32_t Bits() const { return m_header.biBitCount; }
    uint32_t ColorCount() const { return m_colorCount; }
    std::size_t RowBytes() const { return m_rowBytes; }
    Byte* ColorTable() const { return m_data + kDibHeaderBytes; }
    Byte* Pixels() const { return m_data + kDibHeaderBytes + 4 * std::size_t(m_colorCount); }
    Byte* Row(int32_t storedRow) const { return Pixels() + m_rowBytes * std::size_t(storedRow); }

    // Colour-table entry as COLORREF; 0 (black) beyond the table.
    COLORREF Color(uint32_t index) const
    {
        if (index >= m_colorCount)
            return 0;
        const Byte* q = ColorTable() + 4 * std::size_t(index);
        return RGB(q[2], q[1], q[0]);
    }
    void SetColor(uint32_t index, COLORREF color) const requires(!std::is_const_v<Byte>)
    {
        uint8_t* q = ColorTable() + 4 * std::size_t(index);
        q[0] = GetBValue(color);
        q[1] = GetGValue(color);
        q[2] = GetRValue(color);
    }

    // Colour index of pixel x in a row of a 1-, 4- or 8-bit picture; for 4
    // bits an even x is the high nibble.
    uint32_t IndexAt(const uint8_t* row, int32_t x) const
    {
        switch (Bits()) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
        case 4: return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
        default: return row[x];
        }
    }
    static void SetIndexAt(uint8_t* row, int32_t x, uint32_t bits, uint32_t index)
    {
        switch (bits) {
        case 1: {
            const uint8_t bit = uint8_t(0x80u >> (x & 7));
            row[x >> 3] = uint8_t(index & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
            break;
        }
        case 4:
            row[x >> 1] = (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F))
                                  : uint8_t((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
            break;
        default: row[x] = uint8_t(index); break;
        }
    }

    // Colour of a pixel: 1, 4 and 8 bits through the colour table, 24 and 32
    // bits from their blue, green and red bytes; 0 for other depths.
    COLORREF PixelColor(int32_t x, int32_t storedRow) const
    {
        const Byte* row = Row(storedRow);
        switch (Bits()) {
        case 1:
        case 4:
        case 8: return Color(IndexAt(row, x));
        case 24: return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        case 32: return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        default: return 0;
        }
    }

private:
    explicit BasicDibView(Byte* data)
        : m_data(data), m_header(HeaderOf(data)), m_colorCount(uint32_t(DibColorCount(m_header))),
          m_rowBytes(std::size_t(DibRowBytes(m_header.biWidth, m_header.biBitCount)))
    {
    }

    Byte* m_data;
    BITMAPINFOHEADER m_header;
    uint32_t m_colorCount;
    std::size_t m_rowBytes;
};

using DibView = BasicDibView<uint8_t>;
using ConstDibView = BasicDibView<const uint8_t>;

// 8 bits, a colour table of 256 greys (entry i = i, i, i), every pixel 255
// when fillWhite, else 0. Empty when the size is not allowed.
DibBlock CreateGreyDib(int32_t width, int32_t height, BOOL fillWhite);
// 24 bits, every pixel the colour.
DibBlock CreateSolidDib24(int32_t width, int32_t height, COLORREF color);
// Layout of 16-bit pixels; blue is the lowest field.
enum class Dib16Layout { rgb555, rgb565 };
// The picture in 24 bits: 1, 4 and 8 bits through the colour table, 16 bits
// by layout with channels widened by shifting only (5 bits x 8, 6 bits x 4),
// 24 bits copied, 32 bits from bytes 0 to 2. Header copied with bits 24,
// compression BI_RGB, the new image size, colours used and important 0.
// Empty for an invalid block or when memory runs out.
DibBlock ConvertDibTo24Bit(const DibBlock& block, Dib16Layout layout = Dib16Layout::rgb555);
