/*
 * Holds off-screen pictures as packed bottom-up device-independent bitmaps in CMemory blocks: a
 * 24-bit colour picture and an optional 8-bit mask. A CScreen owns both blocks unless its
 * m_noAllocation flag is set; then NewMemory makes nothing and DeleteMemory frees nothing.
 * Describe reads a block's header into a Picture that gives row addresses, and every operation
 * works on pictures through it after checking their sizes. Pictures are filled by Create,
 * CreateFromBitmap or CaptureDC, masked by MaskFromTwoRenderings, softened by SoftenMask, blended
 * over a background by BlendOnto or BlendOntoScaled, and written to a DC by SetBitsTo. Large
 * images are processed in bands sized by BandCount and BandRows.
 */
#include "framework/render/Screen.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace {

// The layout of a bottom-up packed picture held in a block.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bits = 0;
    // The number of colour-table entries between the header and the pixels: 2^bits up to 8 bits, 0
    // for 24.
    int32_t colors = 0;
    // Bytes per row, as DibRowBytes gives them for the width and bit count.
    int64_t stride = 0;
    std::size_t pixels = 0; // offset of the first (bottom) row
    uint8_t* data = nullptr;

    // Row y counted from the top.
    uint8_t* Row(int32_t y) const { return data + pixels + std::size_t(height - 1 - y) * std::size_t(stride); }
    // Row r counted from the bottom.
    uint8_t* BottomRow(int32_t r) const { return data + pixels + std::size_t(r) * std::size_t(stride); }
};

// 1 bit gives 2 entries, 4 bits 16 and 8 bits 256; 24 bits has no table.
int32_t TableEntries(int32_t bits) { return bits <= 8 ? int32_t(IntPower(2, bits)) : 0; }

std::optional<Picture> Describe(const CMemory* block)
{
    if (!block || !block->GetData())
        return std::nullopt;
    BITMAPINFOHEADER header;
    const std::span<const uint8_t> bytes(block->GetData(), std::size_t(block->GetSize()));
    // Only bottom-up pictures are accepted: a negative (top-down) or zero height or width is
    // rejected, as are bit counts other than 1, 4, 8 and 24.
    if (!ReadDibHeader(bytes, header) || header.biWidth <= 0 || header.biHeight <= 0)
        return std::nullopt;
    const int32_t bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return std::nullopt;
    Picture picture;
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    picture.bits = bits;
    picture.colors = TableEntries(bits);
    picture.stride = DibRowBytes(picture.width, bits);
    picture.pixels = std::size_t(kDibHeaderSize) + 4 * std::size_t(picture.colors);
    // The header, table and every row must fit in the block, so Row and BottomRow stay inside it
    // for valid row numbers.
    if (uint64_t(picture.pixels) + uint64_t(picture.stride) * uint64_t(picture.height) > uint64_t(block->GetSize()))
        return std::nullopt;
    picture.data = block->GetData();
    return picture;
}

// Bytes a w x h picture of the bit count needs, or 0 when that is too many.
int32_t PictureBytes(int32_t width, int32_t height, int32_t bits)
{
    if (width <= 0 || height <= 0)
        return 0;
    const uint64_t total = uint64_t(kDibHeaderSize) + 4 * uint64_t(TableEntries(bits)) +
                           uint64_t(DibRowBytes(width, bits)) * uint64_t(height);
    // 0 also when the total passes int32, the size type of CMemory blocks; callers treat 0 as
    // failure.
    return total > uint64_t(std::numeric_limits<int32_t>::max()) ? 0 : int32_t(total);
}

void WriteHeader(CMemory& block, int32_t width, int32_t height, int32_t bits)
{
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = uint16_t(bits);
    header.biSizeImage = uint32_t(DibRowBytes(width, bits) * height);
    WriteDibHeader(header, std::span<uint8_t>(block.GetData(), std::size_t(block.GetSize())));
}

void WriteGreyTable(CMemory& block)
{
    // Entry i is grey level i, so mask values read as greys; the fourth byte of each entry keeps
    // the zero of the new block.
    for (int i = 0; i < 256; ++i) {
        uint8_t* entry = block.GetData() + kDibHeaderSize + 4 * i;
        entry[0] = entry[1] = entry[2] = uint8_t(i);
    }
}

// The fixed colour tables of indexed captures: black and white; the 16
// colours of the standard palette; a 6 x 6 x 6 cube and 40 greys.
std::vector<QRgb> IndexedTable(int32_t bits)
{
    if (bits == 1)
        return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (bits == 4)
        return {qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
                qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    std::vector<QRgb> table;
    // For 8 bits: 216 cube colours in steps of 51 (0 to 255), then greys at i * 255 / 39, 256
    // entries in all.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.push_back(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; i < 40; ++i)
        table.push_back(qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39));
    return table;
}

} // namespace

double IntPower(double x, int32_t n)
{
    // Square-and-multiply over the exponent's bits: for n = 5 (binary 101) the result takes base
    // and base^4. A negative n uses its magnitude, widened so the int32 minimum does not overflow,
    // and returns the reciprocal.
    uint64_t e = n < 0 ? uint64_t(-int64_t(n)) : uint64_t(n);
    double result = 1.0, base = x;
    while (e) {
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

int32_t BandCount(int64_t width, int64_t height, int32_t bytesPerPixel)
{
    // Always at least 1 band, plus one for each whole kBandBytes of pixel data.
    return int32_t(width * height * bytesPerPixel / kBandBytes + 1);
}

// Rows per band are rounded up, so bands times rows covers the height; the last band may be
// shorter.
int32_t BandRows(int32_t height, int32_t bands) { return (height + bands - 1) / bands; }

CScreen::~CScreen()
{
    // DeleteMemory frees nothing when the blocks are not owned (m_noAllocation).
    DeleteMemory(m_mask);
    DeleteMemory(m_color);
}

CMemory* CScreen::NewMemory(int32_t size)
{
    // While set, nothing is allocated, so every operation that creates a block fails.
    if (m_noAllocation)
        return nullptr;
    auto block = std::make_unique<CMemory>();
    if (!block->Allocate(size))
        return nullptr;
    // The caller takes ownership of the raw block.
    return block.release();
}

void CScreen::DeleteMemory(CMemory* block)
{
    if (!m_noAllocation)
        delete block;
}

void CScreen::ReplaceColor(CMemory* block)
{
    // Replacing a block with itself keeps it, instead of freeing a block that stays attached.
    if (m_color != block)
        DeleteMemory(m_color);
    m_color = block;
}

void CScreen::ReplaceMask(CMemory* block)
{
    if (m_mask != block)
        DeleteMemory(m_mask);
    m_mask = block;
}

void CScreen::AttachColorMemory(CMemory* block) { ReplaceColor(block); }
void CScreen::AttachMaskMemory(CMemory* block) { ReplaceMask(block); }

int32_t CScreen::Create(int32_t width, int32_t height, int32_t /*bitCount*/, BOOL withMask)
{
    // The old blocks go first, so on failure the screen holds neither picture. The bit count is
    // ignored: the colour picture is always 24-bit and the mask 8-bit.
    ReplaceColor(nullptr);
    ReplaceMask(nullptr);
    const int32_t colorBytes = PictureBytes(width, height, 24);
    const int32_t maskBytes = PictureBytes(width, height, 8);
    CMemory* color = colorBytes ? NewMemory(colorBytes) : nullptr;
    CMemory* mask = withMask && maskBytes ? NewMemory(maskBytes) : nullptr;
    // A mask is required only when one is asked for; any block already made is freed.
    if (!color || (withMask && !mask)) {
        DeleteMemory(color);
        DeleteMemory(mask);
        return 0;
    }
    WriteHeader(*color, width, height, 24);
    if (mask)
        WriteHeader(*mask, width, height, 8);
    m_color = color;
    m_mask = mask;
    return 1;
}

CMemory* CScreen::CreateFromBitmap(const QImage& bitmap, int32_t bitCount, int32_t firstLine, int32_t lineCount)
{
    // Bit counts are rounded up: 1 or less to 1, 2 to 4 to 4, 5 to 8 to 8, and anything above 8 to
    // 24.
    const int32_t bits = bitCount < 2 ? 1 : bitCount < 5 ? 4 : bitCount < 9 ? 8 : 24;
    const int32_t height = bitmap.height();
    // -1 takes every line from firstLine to the top of the bitmap.
    if (lineCount == -1)
        lineCount = height - firstLine;
    const int32_t bytes = PictureBytes(bitmap.width(), lineCount, bits);
    CMemory* block = bitmap.isNull() || firstLine < 0 || lineCount <= 0 || !bytes ? nullptr : NewMemory(bytes);
    // Lines are read only when all asked for exist.
    if (!block || firstLine + int64_t(lineCount) > height) {
        DeleteMemory(block);
        // On any failure the old colour picture is dropped as well.
        ReplaceColor(nullptr);
        return nullptr;
    }
    WriteHeader(*block, bitmap.width(), lineCount, bits);
    const Picture picture = *Describe(block);
    // Line firstLine from the bottom of the bitmap is the picture's bottom row.
    const int32_t topLine = height - firstLine - lineCount;
    // Example: height 100, firstLine 10 and lineCount 20 give topLine 70, so image rows 70 to 89
    // are read.
    if (bits == 24) {
        const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
        for (int32_t y = 0; y < lineCount; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(topLine + y));
            uint8_t* out = picture.Row(y);
            for (int32_t x = 0; x < picture.width; ++x, out += 3) {
                // Stored in blue, green, red order, as 24-bit DIB pixels are.
                out[0] = uint8_t(qBlue(in[x]));
                out[1] = uint8_t(qGreen(in[x]));
                out[2] = uint8_t(qRed(in[x]));
            }
        }
    } else {
        const std::vector<QRgb> table = IndexedTable(bits);
        for (std::size_t i = 0; i < table.size(); ++i) {
            uint8_t* entry = block->GetData() + kDibHeaderSize + 4 * i;
            entry[0] = uint8_t(qBlue(table[i]));
            entry[1] = uint8_t(qGreen(table[i]));
            entry[2] = uint8_t(qRed(table[i]));
        }
        // Threshold dithering maps each pixel to a colour in the fixed table without dither
        // patterns.
        const QImage indexed = bitmap.convertToFormat(QImage::Format_Indexed8, QList<QRgb>(table.begin(), table.end()),
                                                      Qt::ThresholdDither);
        const int32_t perByte = 8 / bits;
        for (int32_t y = 0; y < lineCount; ++y) {
            const uint8_t* in = indexed.constScanLine(topLine + y);
            uint8_t* out = picture.Row(y);
            for (int32_t x = 0; x < picture.width; ++x) {
                // The most significant bits come first: at 4 bits, an even x shifts by 4 and an
                // odd x by 0. The OR relies on the new block being zero-filled.
                const int32_t shift = 8 - bits * (x % perByte + 1);
                out[x / perByte] = uint8_t(out[x / perByte] | (in[x] << shift));
            }
        }
    }
    ReplaceColor(block);
    return block;
}

int32_t CScreen::Copy(const CScreen& other)
{
    // Neither screen may be a non-owning one.
    if (other.m_noAllocation || m_noAllocation)
        return 0;
    auto copy = [this](const CMemory* source, CMemory*& target) {
        if (!source)
            return true;
        target = NewMemory(source->GetSize());
        if (!target)
            return false;
        std::memcpy(target->GetData(), source->GetData(), std::size_t(source->GetSize()));
        return true;
    };
    CMemory* color = nullptr;
    CMemory* mask = nullptr;
    // All or nothing: the new blocks replace the old only when both copies succeed, and a missing
    // source block leaves that side null.
    if (!copy(other.m_color, color) || !copy(other.m_mask, mask)) {
        DeleteMemory(color);
        DeleteMemory(mask);
        return 0;
    }
    ReplaceColor(color);
    ReplaceMask(mask);
    return 1;
}

CMemory* CScreen::CropDib(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t fill, const CMemory* source) const
{
    const auto in = Describe(source ? source : m_color);
    // Only byte-aligned pixels (8 or 24 bits) can be cropped.
    if (!in || in->bits < 8)
        return nullptr;
    const int32_t bytes = PictureBytes(w, h, in->bits);
    CMemory* block = bytes ? const_cast<CScreen*>(this)->NewMemory(bytes) : nullptr;
    if (!block)
        return nullptr;
    WriteHeader(*block, w, h, in->bits);
    // The source's colour table is carried over unchanged.
    std::memcpy(block->GetData() + kDibHeaderSize, in->data + kDibHeaderSize, 4 * std::size_t(in->colors));
    const Picture out = *Describe(block);
    const int32_t pixelBytes = in->bits / 8;
    // Columns of the source inside x .. x + w - 1.
    const int64_t from = std::max<int64_t>(x, 0), to = std::min<int64_t>(int64_t(x) + w, in->width);
    for (int32_t i = 0; i < h; ++i) {
        uint8_t* row = out.Row(i);
        std::memset(row, fill, std::size_t(out.stride));
        const int64_t sourceRow = int64_t(y) + i;
        // Rows above or below the source keep only the fill.
        if (sourceRow < 0 || sourceRow >= in->height || from >= to)
            continue;
        std::memcpy(row + (from - x) * pixelBytes, in->Row(int32_t(sourceRow)) + from * pixelBytes,
                    std::size_t((to - from) * pixelBytes));
    }
    return block;
}

int32_t CScreen::CropFrom(int32_t x, int32_t y, int32_t w, int32_t h, const CScreen& other)
{
    // Both sides are replaced even when one crop fails; the result is true only when both exist.
    CMemory* color = other.m_color ? CropDib(x, y, w, h, 0, other.m_color) : nullptr;
    CMemory* mask = other.m_mask ? CropDib(x, y, w, h, 0, other.m_mask) : nullptr;
    ReplaceColor(color);
    ReplaceMask(mask);
    return color && mask;
}

int32_t CScreen::CopyRows(const CScreen& other, int32_t row, int32_t otherRow, int32_t count)
{
    auto copy = [&](const CMemory* from, CMemory* to) {
        const auto in = Describe(from), out = Describe(to);
        if (!in || !out)
            return false;
        // Rows are counted from the top in both pictures. A negative count copies the rest of the
        // source from otherRow.
        int64_t n = count < 0 ? int64_t(in->height) - otherRow : count;
        // Only rows both pictures hold are copied.
        n = std::min<int64_t>({n, int64_t(in->height) - otherRow, int64_t(out->height) - row});
        // Only the shorter of the two row lengths is copied, so pictures of different widths do
        // not overrun each other.
        const std::size_t bytes = std::size_t(std::min(out->stride, in->stride));
        // A negative start row copies nothing but still reports success.
        for (int64_t i = 0; i < n && row >= 0 && otherRow >= 0; ++i)
            std::memcpy(out->Row(int32_t(row + i)), in->Row(int32_t(otherRow + i)), bytes);
        return true;
    };
    // The colour copy's result is not checked; only a failed mask copy, when this screen has a
    // mask, returns 0.
    copy(other.m_color, m_color);
    if (m_mask && !copy(other.m_mask, m_mask))
        return 0;
    return 1;
}

CMemory* CScreen::MaskFromTwoRenderings(const CMemory& onWhite, const CMemory& onBlack, int32_t transparency)
{
    const auto white = Describe(&onWhite), black = Describe(&onBlack);
    // Both renderings must be 24-bit and share their header and block size.
    if (!white || !black || white->bits != 24 ||
        std::memcmp(onWhite.GetData(), onBlack.GetData(), std::size_t(kDibHeaderSize)) != 0 ||
        onWhite.GetSize() != onBlack.GetSize())
        return nullptr;
    const int32_t bytes = PictureBytes(white->width, white->height, 8);
    CMemory* block = bytes ? NewMemory(bytes) : nullptr;
    if (!block)
        return nullptr;
    WriteHeader(*block, white->width, white->height, 8);
    WriteGreyTable(*block);
    const Picture mask = *Describe(block);
    // A damaged document may hold any transparency: outside 0-100 the mask
    // saturates instead of leaving the range of its bytes.
    const uint8_t value = uint8_t(int32_t(std::clamp(255 - transparency * 2.55, 0.0, 255.0)));
    // Only the blue byte is compared. A covered pixel shows the same colour on both backgrounds,
    // while an uncovered one is 255 on white and 0 on black. Example: transparency 0 gives 255, 50
    // gives 127 and 100 gives 0; uncovered pixels keep the zero of the new block.
    for (int32_t y = 0; y < mask.height; ++y) {
        const uint8_t* w = white->Row(y);
        const uint8_t* b = black->Row(y);
        uint8_t* m = mask.Row(y);
        for (int32_t x = 0; x < mask.width; ++x)
            if (w[3 * x] == b[3 * x])
                m[x] = value;
    }
    // The mask is attached to this screen and replaces any earlier one.
    ReplaceMask(block);
    return block;
}

CScreen::Sampling CScreen::SoftenSampling(int32_t length, int32_t strength)
{
    // At least one sample a side, whatever strength a damaged document holds.
    const int32_t f = std::max(1, 1000 / std::max(1, strength));
    // Example: length 1000 at strength 10 gives f 100, step 11 and 91 cells. A length of f or less
    // keeps one pixel per cell.
    if (length > f) {
        const int32_t step = length / f + 1;
        // Enough cells to cover the whole length, the last one perhaps partly.
        return {step, (length + step - 1) / step};
    }
    return {1, length};
}

int32_t CScreen::SoftenReach(int32_t length, int32_t strength, int32_t passes)
{
    // Each pass spreads a value one cell further; the smoothing's tail
    // falls below one step of the mask within about 2.5 standard
    // deviations (0.75 cells squared per pass). The cell the edge falls in
    // and the enlargement add one cell each.
    const int32_t cells = std::min(std::max(1, passes), int32_t(std::ceil(2.5 * std::sqrt(0.75 * passes))));
    return (cells + 2) * SoftenSampling(length, strength).step;
}

namespace {

// Uncovered pixels take the colour of a nearby covered one (two sweeps of
// a chamfer distance), so that a mask spreading past the object's edge
// spreads the object's own colour and not the black it was rendered on.
void SpreadColourIntoUncovered(const Picture& color, const Picture& mask)
{
    const int32_t w = mask.width, h = mask.height;
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max() / 2;
    std::vector<int32_t> distance(std::size_t(w) * h, kFar);
    std::vector<int32_t> source(distance.size(), -1);
    // Covered pixels (mask non-zero) start at distance 0 and name themselves as their source. kFar
    // is half the int32 maximum, so adding a step cost cannot overflow.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (mask.Row(y)[x]) {
                distance[std::size_t(y) * w + x] = 0;
                source[std::size_t(y) * w + x] = y * w + x;
            }
    // A pixel takes its neighbour's source when the path through that neighbour is shorter;
    // straight steps cost 3 and diagonal ones 4.
    auto relax = [&](int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t cost) {
        const int32_t nx = x + dx, ny = y + dy;
        if (nx < 0 || nx >= w || ny < 0 || ny >= h)
            return;
        const std::size_t here = std::size_t(y) * w + x, there = std::size_t(ny) * w + nx;
        if (distance[there] + cost < distance[here]) {
            distance[here] = distance[there] + cost;
            source[here] = source[there];
        }
    };
    // The forward sweep looks at neighbours already visited (left and above) and the backward
    // sweep at those to the right and below; together they carry each source across the picture.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 3);
            relax(x, y, -1, -1, 4);
            relax(x, y, 0, -1, 3);
            relax(x, y, 1, -1, 4);
        }
    for (int32_t y = h - 1; y >= 0; --y)
        for (int32_t x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3);
            relax(x, y, 1, 1, 4);
            relax(x, y, 0, 1, 3);
            relax(x, y, -1, 1, 4);
        }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t from = source[std::size_t(y) * w + x];
            // Only uncovered pixels take their source's colour. When nothing is covered, every
            // source stays -1 and the colours are left as they are.
            if (from >= 0 && distance[std::size_t(y) * w + x] > 0)
                std::memcpy(color.Row(y) + 3 * x, color.Row(from / w) + 3 * (from % w), 3);
        }
}

} // namespace

int32_t CScreen::SoftenMask(int32_t passes, int32_t strength, CMemory* maskBlock, uint32_t edgeFlags)
{
    // When a mask block is given, that block is softened instead and the colour spreading is
    // skipped.
    const auto mask = Describe(maskBlock ? maskBlock : m_mask);
    if (!mask || mask->bits != 8 || strength <= 0)
        return 0;
    // With its own colour picture the mask's spread carries the colour.
    if (!maskBlock)
        if (const auto color = Describe(m_color);
            color && color->bits == 24 && color->width == mask->width && color->height == mask->height)
            SpreadColourIntoUncovered(*color, *mask);
    const Sampling sx = SoftenSampling(mask->width, strength), sy = SoftenSampling(mask->height, strength);
    // The grid of cell means with a border of one cell on every side.
    const int32_t gw = sx.count + 2, gh = sy.count + 2;
    std::vector<int32_t> grid(std::size_t(gw) * gh, 0), next(grid.size(), 0);
    auto at = [gw](std::vector<int32_t>& g, int32_t x, int32_t y) -> int32_t& { return g[std::size_t(y) * gw + x]; };
    {
        // Each cell gets the mean of the pixels it holds; a partial last cell averages only its
        // own pixels.
        std::vector<int64_t> sums(std::size_t(sx.count) * sy.count, 0), counts(sums.size(), 0);
        for (int32_t y = 0; y < mask->height; ++y) {
            const uint8_t* row = mask->Row(y);
            const std::size_t cellRow = std::size_t(y / sy.step) * sx.count;
            for (int32_t x = 0; x < mask->width; ++x) {
                sums[cellRow + x / sx.step] += row[x];
                ++counts[cellRow + x / sx.step];
            }
        }
        for (int32_t j = 0; j < sy.count; ++j)
            for (int32_t i = 0; i < sx.count; ++i) {
                const std::size_t cell = std::size_t(j) * sx.count + i;
                at(grid, i + 1, j + 1) = counts[cell] ? int32_t(sums[cell] / counts[cell]) : 0;
            }
    }
    const bool left = edgeFlags & 1, top = edgeFlags & 2, right = edgeFlags & 4, bottom = edgeFlags & 8;
    // Solid sides repeat the outermost cells in the border; fading sides
    // keep an empty border.
    auto fillBorder = [&](std::vector<int32_t>& g) {
        for (int32_t i = 1; i <= sx.count; ++i) {
            at(g, i, 0) = top ? 0 : at(g, i, 1);
            at(g, i, gh - 1) = bottom ? 0 : at(g, i, gh - 2);
        }
        // The corners are filled by this column loop after the rows, so they take the solid side's
        // neighbour or 0.
        for (int32_t j = 0; j < gh; ++j) {
            at(g, 0, j) = left ? 0 : at(g, 1, j);
            at(g, gw - 1, j) = right ? 0 : at(g, gw - 2, j);
        }
    };
    fillBorder(grid);
    // Smoothing, the mean of the eight neighbours once a pass: coverage
    // spreads out of the object as far as it fades in.
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (int32_t y = 1; y < gh - 1; ++y)
            for (int32_t x = 1; x < gw - 1; ++x) {
                int32_t sum = 0;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            sum += at(grid, x + dx, y + dy);
                // The eight neighbours, without the cell itself, are summed and divided by 8 with
                // a shift that rounds down.
                at(next, x, y) = sum >> 3;
            }
        grid.swap(next);
        // The border is refilled after each pass, so solid sides keep repeating their outer cells
        // and fading sides stay 0.
        fillBorder(grid);
    }
    // Enlargement: bilinear between the four cells around each pixel, each
    // cell standing at the middle of the pixels it averaged.
    const int64_t twoX = 2 * int64_t(sx.step), twoY = 2 * int64_t(sy.step);
    const int64_t area = twoX * twoY;
    for (int32_t y = 0; y < mask->height; ++y) {
        uint8_t* row = mask->Row(y);
        // Positions are in half pixels: a pixel's centre is at 2y + 1 and a cell's centre at odd
        // multiples of its step. Example with step 4 at pixel 0: v = 1 - 4 + 8 = 5, so the border
        // cell weighs 3/8 and grid cell 1 weighs 5/8.
        const int64_t vy = 2 * int64_t(y) + 1 - sy.step + twoY; // shifted by one cell: the border
        const int32_t cy = int32_t(vy / twoY);
        const int64_t fy = vy % twoY;
        for (int32_t x = 0; x < mask->width; ++x) {
            const int64_t vx = 2 * int64_t(x) + 1 - sx.step + twoX;
            const int32_t cx = int32_t(vx / twoX);
            const int64_t fx = vx % twoX;
            // The far cell is clamped to the grid for pixels past the last cell's centre.
            const int32_t cx1 = std::min(cx + 1, gw - 1), cy1 = std::min(cy + 1, gh - 1);
            const int64_t value = at(grid, cx, cy) * (twoX - fx) * (twoY - fy) + at(grid, cx1, cy) * fx * (twoY - fy) +
                                  at(grid, cx, cy1) * (twoX - fx) * fy + at(grid, cx1, cy1) * fx * fy;
            // The four weights sum to area, so the division gives the interpolated value, then
            // clamped to a byte.
            row[x] = uint8_t(std::clamp<int64_t>(value / area, 0, 255));
        }
    }
    return 1;
}

CMemory* CScreen::BlendOnto(const CMemory* background, const CMemory* color, const CMemory* mask) const
{
    // The result has the colour picture's size: the background must match.
    const auto ground = Describe(background), picture = Describe(color ? color : m_color);
    // A given background must match the colour picture in size; without one, BlendOntoScaled
    // blends onto white.
    if (background && (!ground || !picture || ground->width != picture->width || ground->height != picture->height))
        return nullptr;
    return BlendOntoScaled(background, 1, color, mask);
}

CMemory* CScreen::BlendOntoScaled(const CMemory* background, int32_t n, const CMemory* colorBlock,
                                  const CMemory* maskBlock) const
{
    const auto color = Describe(colorBlock ? colorBlock : m_color);
    const auto mask = Describe(maskBlock ? maskBlock : m_mask);
    // Colour and mask must be 24-bit and 8-bit pictures of one size, and the factor must be at
    // least 1.
    if (!color || !mask || color->bits != 24 || mask->bits != 8 || mask->width != color->width ||
        mask->height != color->height || n < 1)
        return nullptr;
    const int64_t enlargedW = int64_t(color->width) * n, enlargedH = int64_t(color->height) * n;
    std::optional<Picture> ground;
    if (background) {
        ground = Describe(background);
        // The enlarged picture must lie within the background.
        if (!ground || ground->bits != 24 || enlargedW > ground->width || enlargedH > ground->height)
            return nullptr;
    } else if (enlargedW > std::numeric_limits<int32_t>::max() || enlargedH > std::numeric_limits<int32_t>::max()) {
        return nullptr;
    }
    // The output has the background's size, or the enlarged size when there is no background.
    const int32_t outW = ground ? ground->width : int32_t(enlargedW);
    const int32_t outH = ground ? ground->height : int32_t(enlargedH);
    const int32_t bytes = PictureBytes(outW, outH, 24);
    CMemory* block = bytes ? const_cast<CScreen*>(this)->NewMemory(bytes) : nullptr;
    if (!block)
        return nullptr;
    WriteHeader(*block, outW, outH, 24);
    const Picture out = *Describe(block);
    // Rows are counted from the bottom, so the enlarged picture sits at the background's
    // bottom-left, and rows and columns beyond it copy the background. Without a background these
    // branches are never taken.
    for (int32_t r = 0; r < outH; ++r) {
        uint8_t* o = out.BottomRow(r);
        const uint8_t* g = ground ? ground->BottomRow(r) : nullptr;
        if (r >= enlargedH) {
            std::memcpy(o, g, std::size_t(out.stride));
            continue;
        }
        const uint8_t* c = color->BottomRow(r / n);
        const uint8_t* m = mask->BottomRow(r / n);
        for (int32_t x = 0; x < outW; ++x) {
            if (x >= enlargedW) {
                std::memcpy(o + 3 * x, g + 3 * x, 3);
                continue;
            }
            // Each source pixel covers n x n output pixels through r / n and x / n.
            const int32_t alpha = m[x / n];
            for (int k = 0; k < 3; ++k) {
                const int32_t cv = c[3 * (x / n) + k];
                // Example with a background: colour 200 over 100 at alpha 128 gives (25600 +
                // 12800) >> 8 = 150. Without one, the second form equals alpha * colour + (256 -
                // alpha) * 255, shifted, so alpha 0 gives white.
                o[3 * x + k] = uint8_t(g ? (cv * alpha + g[3 * x + k] * (256 - alpha)) >> 8
                                         : (alpha * (cv - 255) + 65280) >> 8);
            }
        }
    }
    // The caller owns the returned block.
    return block;
}

int32_t CScreen::CaptureDC(GdiDC& dc, const RECT& logical)
{
    QImage* image = dc.Image();
    // Only image targets that allow raster operations can be read back.
    if (!image || !dc.CanRasterOp())
        return 0;
    POINT corners[2] = {{logical.left, logical.top}, {logical.right, logical.bottom}};
    // The rectangle is mapped to device pixels and normalised, so a reversed mapping still gives a
    // positive size.
    dc.LPtoDP(corners, 2);
    const int32_t x = std::min(corners[0].x, corners[1].x), y = std::min(corners[0].y, corners[1].y);
    const int32_t w = std::abs(corners[1].x - corners[0].x), h = std::abs(corners[1].y - corners[0].y);
    // Replaces any earlier pictures; a capture has no mask.
    if (!Create(w, h, 24, 0))
        return 0;
    // Bands are sized by the image's bytes per pixel. Each band is copied, converted to 24-bit and
    // its rows placed at top.
    const int32_t bands = BandCount(w, h, image->depth() / 8);
    const int32_t rows = BandRows(h, bands);
    for (int32_t top = 0; top < h; top += rows) {
        const int32_t n = std::min(rows, h - top);
        const QImage band = image->copy(x, y + top, w, n);
        CScreen bandScreen;
        if (band.isNull() || !bandScreen.CreateFromBitmap(band, 24, 0, -1))
            throw ResourceException();
        CopyRows(bandScreen, top, 0, n);
    }
    return 1;
}

int32_t CScreen::StretchTo(GdiDC& dc, const RECT& destination, const RECT& source, const CMemory* picture,
                           DWORD rop) const
{
    // Without a given picture the screen's own colour picture is drawn; the whole block, header
    // included, goes to StretchDIBits.
    const CMemory* block = picture ? picture : m_color;
    if (!block)
        return 0;
    return dc.StretchDIBits(destination.left, destination.top, destination.right - destination.left,
                            destination.bottom - destination.top, source.left, source.top, source.right - source.left,
                            source.bottom - source.top,
                            std::span<const uint8_t>(block->GetData(), std::size_t(block->GetSize())), rop);
}

void CScreen::SetBitsTo(GdiDC& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                        const CMemory* picture) const
{
    // An unscaled copy: the source and destination rectangles have the same size and are drawn
    // with SRCCOPY.
    StretchTo(dc, RECT{x, y, x + w, y + h}, RECT{sx, sy, sx + w, sy + h}, picture, SRCCOPY);
}
