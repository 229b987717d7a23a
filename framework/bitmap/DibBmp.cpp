// Reading BMP files: core (12-byte) and info (40-byte) headers, colour
// tables, RLE8 and RLE4 streams, 16-bit 5-5-5 and 5-6-5 pixels and 32-bit
// pixels (both become 24 bits), bottom-up and top-down rows.
#include "framework/bitmap/Dib.h"
#include "framework/file/VxFile.h"
#include "framework/render/BusyIndicator.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr uint16_t kBmpSignature = 0x4D42; // "BM"
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kRedMask555 = 0x7C00;
constexpr uint32_t kRedMask565 = 0xF800;


// What the header of a BMP file says.
struct BmpHeader {
    BITMAPINFOHEADER info;  // as it will be held: height positive, BI_RGB
    uint32_t compression = BI_RGB;
    bool core = false;      // OS/2 header: the colour table holds triples
    bool topDown = false;   // negative height in the file
    uint32_t fileColors = 0; // colour-table entries in the file
};

// Reads the 4-byte size field first and accepts only the core size or kDibHeaderBytes, so the rest
// of the header is read with exactly size - 4 more bytes. On success the held header is rewritten
// as bottom-up BI_RGB with no colour-count fields, while the file's real compression, orientation
// and table size are kept in out for the pixel reader.
PictureIoResult ReadBmpHeader(CVxFile& file, BmpHeader& out)
{
    uint8_t bytes[kDibHeaderBytes] = {};
    if (file.ReadBlock(bytes, 4) != 4)
        return PictureIoResult::readFailed;
    const uint32_t size = ReadLe32(bytes);
    if (size != kCoreHeaderBytes && size != kDibHeaderBytes)
        return PictureIoResult::badHeader;
    if (file.ReadBlock(bytes + 4, size - 4) != size - 4)
        return PictureIoResult::readFailed;
    BITMAPINFOHEADER& h = out.info;
    // Core headers have 16-bit width, height, planes and bit count fields and no compression
    // field, so the zeroed header leaves compression as BI_RGB.
    if (size == kCoreHeaderBytes) {
        out.core = true;
        h = BITMAPINFOHEADER{};
        h.biWidth = ReadLe16(bytes + 4);
        h.biHeight = ReadLe16(bytes + 6);
        h.biPlanes = ReadLe16(bytes + 8);
        h.biBitCount = ReadLe16(bytes + 10);
    } else {
        h = HeaderOf(bytes);
        if (h.biCompression > BI_BITFIELDS)
            return PictureIoResult::badHeader;
    }
    const uint32_t bits = h.biBitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    out.compression = h.biCompression;
    out.topDown = h.biHeight < 0;
    // Run-length streams are accepted only bottom-up and at their own depth (RLE8 at 8 bits, RLE4
    // at 4 bits). Bit fields are accepted only at 16 or 32 bits.
    const bool compressionFits = (h.biCompression == BI_RGB)
                                 || (h.biCompression == BI_RLE8 && bits == 8 && !out.topDown)
                                 || (h.biCompression == BI_RLE4 && bits == 4 && !out.topDown)
                                 || (h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32));
    // INT32_MIN is refused because negating it for a top-down picture would overflow.
    if (!knownDepth || !compressionFits || h.biWidth < 1 || h.biHeight == 0 || h.biHeight == INT32_MIN
        || h.biClrUsed > kMaxDibColors)
        return PictureIoResult::badHeader;
    // Taken while biClrUsed still holds the file's value, before it is cleared below.
    out.fileColors = uint32_t(DibColorCount(h));
    h.biHeight = out.topDown ? -h.biHeight : h.biHeight;
    h.biCompression = BI_RGB;
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    return PictureIoResult::ok;
}

// Decodes an RLE8 or RLE4 stream into the rows of a picture. Positions are
// kept inside the picture: a code that moves beyond the last row, or pixels
// written there, make the data invalid.
PictureIoResult DecodeRle(CVxFile& file, const DibView& picture, bool fourBits)
{
    // Every exit from the loop below is a break, so EndBuffer is always reached after a successful
    // BeginBuffer.
    if (!file.BeginBuffer(0))
        return PictureIoResult::noMemory;
    const int64_t width = picture.Width();
    const int32_t height = picture.Height();
    const uint32_t bits = picture.Bits();
    int64_t x = 0;
    int32_t y = 0;
    // Stays readFailed unless the end-of-bitmap code is reached, so a stream that runs out of
    // bytes counts as failed.
    PictureIoResult result = PictureIoResult::readFailed;
    // Pixels past the right edge are dropped, but x still advances so the rest of the run is
    // consumed from the stream.
    auto put = [&](uint32_t index) {
        if (x < width)
            DibView::SetIndexAt(picture.Row(y), int32_t(x), bits, index);
        ++x;
    };
    for (;;) {
        const int32_t count = file.GetByte();
        const int32_t value = file.GetByte();
        if (count < 0 || value < 0)
            break;
        if (count > 0) {
            if (y >= height)
                break;
            for (int32_t i = 0; i < count; ++i)
                put(fourBits ? (i & 1 ? value & 0x0F : value >> 4) : uint32_t(value));
        } else if (value == 0) { // end of line
            x = 0;
            // y may reach height, which still allows a following end-of-bitmap code. Any pixels
            // written after that point break the loop.
            if (++y > height)
                break;
        } else if (value == 1) { // end of bitmap
            result = PictureIoResult::ok;
            break;
        } else if (value == 2) { // delta
            const int32_t dx = file.GetByte();
            const int32_t dy = file.GetByte();
            if (dx < 0 || dy < 0)
                break;
            // A delta can never push x past the width, so later runs on that row are dropped by
            // put.
            x = std::min<int64_t>(x + dx, width);
            y += dy;
            if (y > height)
                break;
        } else { // absolute run of value pixels, padded to 16 bits
            if (y >= height)
                break;
            // The run is padded to a 2-byte boundary. For example, 5 four-bit pixels fill 3 bytes
            // and read (5+3)/4*2 = 4, and 3 eight-bit pixels read (3+1)/2*2 = 4.
            const int32_t bytes = fourBits ? (value + 3) / 4 * 2 : (value + 1) / 2 * 2;
            int32_t pixel = 0;
            bool complete = true;
            for (int32_t i = 0; i < bytes && complete; ++i) {
                const int32_t b = file.GetByte();
                if (b < 0) {
                    complete = false;
                } else if (fourBits) {
                    for (const uint32_t nibble : {uint32_t(b) >> 4, uint32_t(b) & 0x0F})
                        if (pixel < value)
                            put(nibble), ++pixel;
                } else if (pixel < value) {
                    put(uint32_t(b)), ++pixel;
                }
            }
            if (!complete)
                break;
        }
    }
    file.EndBuffer();
    return result;
}

void FlipRows(const DibView& picture)
{
    std::vector<uint8_t> swap(picture.RowBytes());
    // Swaps rows from both ends toward the middle, so the middle row of an odd height stays in
    // place.
    for (int32_t top = 0, bottom = picture.Height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), picture.Row(top), swap.size());
        std::memcpy(picture.Row(top), picture.Row(bottom), swap.size());
        std::memcpy(picture.Row(bottom), swap.data(), swap.size());
    }
}
} // namespace

PictureIoResult CDIB::ReadBmpFile(const std::filesystem::path& path)
{
    Clear();
    CVxFile file;
    if (!file.Open(path, CVxFile::modeRead))
        return PictureIoResult::readFailed;
    // Keeps the busy indicator shown for as long as the picture is being read.
    const BusyScope busy;
    return ReadBmp(file);
}

PictureIoResult CDIB::ReadBmp(CVxFile& file)
{
    Clear();
    // The file header's pixel offset is counted from this position, so a BMP embedded in a larger
    // file is also located correctly.
    const int64_t start = file.GetPosition();
    uint8_t fileHeader[14];
    if (start < 0 || file.ReadBlock(fileHeader, sizeof fileHeader) != sizeof fileHeader)
        return PictureIoResult::readFailed;
    if (ReadLe16(fileHeader) != kBmpSignature)
        return PictureIoResult::badHeader;
    const uint32_t pixelOffset = ReadLe32(fileHeader + 10);

    BmpHeader bmp;
    if (const PictureIoResult rc = ReadBmpHeader(file, bmp); rc != PictureIoResult::ok)
        return rc;
    BITMAPINFOHEADER& h = bmp.info;
    // Within the picture budget before anything is allocated: a compressed
    // stream of a few bytes may declare any size.
    if (!picture_budget::Fits(h.biWidth, h.biHeight))
        return PictureIoResult::noMemory;
    const uint32_t colors = DibFullColorCount(h.biBitCount);
    // Row bytes times the height, computed in 64 bits so that wide or tall pictures cannot wrap
    // before the length check.
    const uint64_t image = uint64_t(DibRowBytes(h.biWidth, h.biBitCount)) * uint64_t(h.biHeight);
    const uint64_t tableEnd = kDibHeaderBytes + 4 * uint64_t(colors);
    h.biSizeImage = uint32_t(std::min<uint64_t>(image, UINT32_MAX)); // checked before the pixels are read

    // Only the header and full colour table are allocated here. The pixel area is added after the
    // file is known to hold enough bytes.
    DibBlock block = AllocateDib(tableEnd);
    if (block.empty())
        return PictureIoResult::noMemory;
    PutHeader(block.data(), h);

    // Colour table, or the three bit-field masks of 16- and 32-bit pictures.
    if (bmp.fileColors != 0) {
        const uint32_t entries = std::min(colors, bmp.fileColors);
        // Core files store 3-byte triples. Each triple is copied into a 4-byte table entry, so its
        // fourth byte stays as allocated.
        const uint32_t entryBytes = bmp.core ? 3 : 4;
        std::vector<uint8_t> table(std::size_t(entries) * entryBytes);
        if (file.ReadBlock(table.data(), uint32_t(table.size())) != table.size())
            return PictureIoResult::readFailed;
        for (uint32_t i = 0; i < entries; ++i)
            std::memcpy(block.data() + kDibHeaderBytes + 4 * i, table.data() + entryBytes * i, 3);
    }
    uint32_t redMask = 0;
    // The three masks are read only when no colour table precedes them. Only the red mask is kept,
    // because it alone separates the 5-5-5 and 5-6-5 layouts.
    if (bmp.compression == BI_BITFIELDS && bmp.fileColors == 0) {
        uint8_t masks[12];
        if (file.ReadBlock(masks, sizeof masks) != sizeof masks)
            return PictureIoResult::readFailed;
        redMask = ReadLe32(masks);
    }
    // An offset of zero leaves the pixels directly after the table or masks.
    if (pixelOffset != 0 && file.Seek(start + pixelOffset, SEEK_SET) < 0)
        return PictureIoResult::readFailed;

    const bool rle = bmp.compression == BI_RLE8 || bmp.compression == BI_RLE4;
    if (!rle) {
        const int64_t position = file.GetPosition();
        const int64_t length = file.GetLength();
        // Uncompressed pixels must fit in what remains of the file. Run-length streams are not
        // checked here, because their decoded size does not depend on their length.
        if (position < 0 || length < position || uint64_t(length - position) < image)
            return PictureIoResult::readFailed;
    }
    try {
        // Zero-filling means pixels an RLE stream skips with deltas or end-of-line codes keep
        // index 0.
        block.resize(std::size_t(tableEnd + image), 0);
    } catch (const std::bad_alloc&) {
        return PictureIoResult::noMemory;
    }
    const DibView picture = *DibView::Of(block);
    if (rle) {
        if (const PictureIoResult rc = DecodeRle(file, picture, bmp.compression == BI_RLE4); rc != PictureIoResult::ok)
            return rc;
    } else if (file.ReadBlock(picture.Pixels(), uint32_t(image)) != image) {
        return PictureIoResult::readFailed;
    }
    // The held header is bottom-up, so rows read from a top-down file are reversed.
    if (bmp.topDown)
        FlipRows(picture);

    if (h.biBitCount == 16 || h.biBitCount == 32) {
        Dib16Layout layout = Dib16Layout::rgb555;
        // 16-bit BI_RGB pictures are 5-5-5. With bit fields, a red mask of kRedMask565 selects
        // 5-6-5, and any red mask other than these two is refused. 32-bit pictures pass the
        // default layout.
        if (h.biBitCount == 16 && bmp.compression == BI_BITFIELDS) {
            if (redMask == kRedMask565)
                layout = Dib16Layout::rgb565;
            else if (redMask != kRedMask555)
                return PictureIoResult::readFailed;
        }
        block = ConvertDibTo24Bit(block, layout);
        if (block.empty())
            return PictureIoResult::noMemory;
    }
    return Attach(std::move(block));
}
