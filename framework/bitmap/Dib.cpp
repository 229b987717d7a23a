/*
 * Keeps a picture as one owned packed-DIB block and moves it in and out. Attach and Replace check
 * a block with CheckHeldDib and pass it to Adopt, which fixes biSizeImage, trims the block and
 * records the size fields. Copy, Clone and Detach copy the block or hand it out. Every change goes
 * through Changed, which gives a new stamp from a process-wide counter and forgets the screen
 * copies. Both archive forms write width, height and size before the bytes, raw or as a zlib
 * stream whose length is patched in afterwards, and loading checks these values before allocating.
 */
#include "framework/bitmap/Dib.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>

KADRI_IMPLEMENT_CLASS(CDIB, Serializable, 0, false)

namespace {
// Work buffer of the compressed form, for either direction.
constexpr uint32_t kZipChunk = 0x20000;
// Deflate never packs more than 1032 bytes into one; a stream claiming a
// larger ratio is damaged (or built to exhaust memory).
constexpr uint64_t kMaxDeflateRatio = 1032;

// A zlib stream that is ended however the coding ends.
template <int (*End)(z_streamp)>
struct ZipStream {
    z_stream z{};
    bool open = false;
    // open is set only after the init call succeeds, so a stream whose init failed is never ended.
    ~ZipStream()
    {
        if (open)
            End(&z);
    }
};
using DeflateStream = ZipStream<deflateEnd>;
using InflateStream = ZipStream<inflateEnd>;

// Inflates the next packedLength bytes of the archive (which are there) into
// the whole block; false for a zlib error or a stream that ends first.
bool InflateInto(Archive& ar, uint32_t packedLength, DibBlock& block)
{
    InflateStream zip;
    if (inflateInit(&zip.z) != Z_OK)
        return false;
    zip.open = true;
    std::vector<uint8_t> in(kZipChunk);
    uint32_t inputLeft = packedLength;
    zip.z.next_out = block.data();
    zip.z.avail_out = uInt(block.size());
    // Runs until the block is full. Input is read only when zlib has used up the last chunk, and
    // never more than packedLength bytes in all.
    while (zip.z.avail_out > 0) {
        if (zip.z.avail_in == 0) {
            if (inputLeft == 0)
                return false;
            const uint32_t chunk = std::min(kZipChunk, inputLeft);
            ar.ReadBytes(in.data(), chunk);
            inputLeft -= chunk;
            zip.z.next_in = in.data();
            zip.z.avail_in = chunk;
        }
        const int rc = inflate(&zip.z, Z_NO_FLUSH);
        // A stream that ends before the block is full fails, as does input that runs out first or
        // any other zlib code. Bytes after a full block are not looked at; the caller seeks past
        // them.
        if (rc == Z_STREAM_END && zip.z.avail_out > 0)
            return false;
        if (rc != Z_OK && rc != Z_STREAM_END)
            return false;
    }
    return true;
}
} // namespace

void CDIB::Changed()
{
    // One counter serves every picture and each call takes the next value, so no stamp is reused
    // within the process.
    static std::atomic<uint64_t> last{0};
    m_stamp = ++last;
    m_screenCopies = {};
}

BOOL CDIB::Clear()
{
    Changed();
    m_block.clear();
    m_block.shrink_to_fit();
    m_size = 0;
    m_width = 0;
    m_height = 0;
    m_bits = 0;
    m_cache = {};
    // Always 0.
    return 0;
}

PictureIoResult CDIB::Attach(DibBlock&& block)
{
    Clear();
    const uint64_t packed = CheckHeldDib(block.data(), block.size());
    if (packed == 0)
        return PictureIoResult::badBlock;
    Adopt(std::move(block), packed);
    return PictureIoResult::ok;
}

void CDIB::Adopt(DibBlock&& block, uint64_t packedSize)
{
    BITMAPINFOHEADER header = HeaderOf(block.data());
    // biSizeImage becomes row bytes times height, whatever the block held: 32-byte rows and 5 rows
    // give 160.
    header.biSizeImage = uint32_t(uint64_t(DibRowBytes(header.biWidth, header.biBitCount)) * uint64_t(header.biHeight));
    PutHeader(block.data(), header);
    // Bytes beyond the packed size are dropped, so from here on the size Serialize writes matches
    // the bytes it writes.
    block.resize(std::size_t(packedSize));
    Changed();
    m_block = std::move(block);
    m_size = uint32_t(packedSize);
    m_width = header.biWidth;
    m_height = header.biHeight;
    m_bits = header.biBitCount;
}

BOOL CDIB::Copy(const CDIB& other)
{
    Clear();
    // An empty source leaves this picture empty and counts as success.
    if (other.IsEmpty())
        return 1;
    DibBlock block = AllocateDib(other.m_block.size());
    if (block.empty())
        return 0;
    std::memcpy(block.data(), other.m_block.data(), block.size());
    Adopt(std::move(block), other.m_size);
    return 1;
}

std::unique_ptr<CDIB> CDIB::Clone() const
{
    auto clone = std::make_unique<CDIB>();
    if (IsEmpty() || !clone->Copy(*this) || clone->IsEmpty())
        return nullptr;
    return clone;
}

DibBlock CDIB::Detach()
{
    Changed();
    DibBlock block = std::move(m_block);
    // The moved-from vector is set empty explicitly, so IsEmpty holds afterwards.
    m_block = {};
    m_size = 0;
    m_width = 0;
    m_height = 0;
    m_bits = 0;
    return block;
}

std::optional<DibView> CDIB::View()
{
    // Any writable view counts as a change, even when the caller only reads.
    Changed();
    // The pixels change in place: the turned copies made from them go too.
    m_cache = {};
    return DibView::Of(m_block);
}

std::optional<ConstDibView> CDIB::View() const { return ConstDibView::Of(m_block); }

std::optional<DibView> CDIB::View24()
{
    auto view = View();
    // An empty picture gives no view and passes through as none.
    if (view && view->Bits() != 24)
        return std::nullopt;
    return view;
}

BOOL CDIB::Replace(DibBlock&& block)
{
    if (block.empty())
        return 0;
    // Checked before Clear, so unlike Attach a refused block leaves the picture as it was.
    const uint64_t packed = CheckHeldDib(block.data(), block.size());
    if (packed == 0)
        return 0;
    Clear();
    Adopt(std::move(block), packed);
    return 1;
}

COLORREF CDIB::GetPixelColor(int32_t x, int32_t y) const
{
    const auto view = View();
    if (!view || x < 0 || y < 0 || x >= view->Width() || y >= view->Height())
        return 0;
    // Rows are stored bottom-up: with height 100, y = 0 reads row 99.
    return view->PixelColor(x, view->Height() - 1 - y);
}

void CDIB::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_width << m_height << m_size;
        ar.WriteBytes(m_block.data(), m_block.size());
        return;
    }
    Clear();
    int32_t width = 0;
    int32_t height = 0;
    uint32_t size = 0;
    ar >> width >> height >> size;
    // Size 0 is an empty picture, and no bytes follow it.
    if (size == 0)
        return;
    // Raises before any allocation when fewer than size bytes remain; end is where the next value
    // starts.
    ar.RequireBytes(size);
    const uint64_t end = ar.Position() + size;
    DibBlock block = picture_budget::Fits(width, height) ? AllocateDib(size) : DibBlock{};
    if (block.empty()) {
        // Beyond the picture budget, or out of memory: the picture stays
        // empty and the archive goes on.
        ar.Seek(end);
        return;
    }
    ar.ReadBytes(block.data(), block.size());
    KeepLoadedBlock(width, height, std::move(block));
}

void CDIB::KeepLoadedBlock(int32_t width, int32_t height, DibBlock&& block)
{
    // The stored width and height must agree with the header, so a valid picture of other
    // dimensions is dropped.
    if (Attach(std::move(block)) != PictureIoResult::ok || m_width != width || m_height != height)
        Clear();
}

void CDIB::SerializeCompressed(Archive& ar)
{
    if (ar.IsStoring()) {
        ar << m_width << m_height << m_size;
        DeflateStream zip;
        if (deflateInit(&zip.z, Z_DEFAULT_COMPRESSION) != Z_OK)
            ar.Fail(ArchiveException::generic);
        zip.open = true;
        // The length is unknown until the stream is written. A zero is written in its place, and
        // afterwards the archive seeks back, writes the real length and returns to the end.
        const uint64_t lengthAt = ar.Position();
        ar << uint32_t(0);
        const uint64_t streamAt = ar.Position();
        std::vector<uint8_t> out(kZipChunk);
        zip.z.next_in = m_block.data();
        zip.z.avail_in = uInt(m_block.size());
        // Z_NO_FLUSH while input remains, then Z_FINISH until deflate reports the stream end.
        // Every round writes whatever it produced.
        for (int flush = Z_NO_FLUSH;;) {
            if (zip.z.avail_in == 0)
                flush = Z_FINISH;
            zip.z.next_out = out.data();
            zip.z.avail_out = kZipChunk;
            const int rc = deflate(&zip.z, flush);
            if (rc != Z_OK && rc != Z_STREAM_END)
                ar.Fail(ArchiveException::generic);
            ar.WriteBytes(out.data(), kZipChunk - zip.z.avail_out);
            if (rc == Z_STREAM_END)
                break;
        }
        const uint64_t endAt = ar.Position();
        const uint64_t length = endAt - streamAt;
        if (length > 0xFFFFFFFFu)
            ar.Fail(ArchiveException::generic);
        ar.Seek(lengthAt);
        ar << uint32_t(length);
        ar.Seek(endAt);
        return;
    }

    Clear();
    int32_t width = 0;
    int32_t height = 0;
    uint32_t size = 0;
    uint32_t packedLength = 0;
    ar >> width >> height >> size >> packedLength;
    ar.RequireBytes(packedLength);
    const uint64_t streamEnd = ar.Position() + packedLength;
    // Allocation waits until the stored values look possible: a packed length of 1,000 allows a
    // size of at most 1,032,064 bytes. A zero or implausible size reads nothing.
    const bool plausible = picture_budget::Fits(width, height) && size <= kMaxPackedDibBytes
                           && size <= uint64_t(packedLength) * kMaxDeflateRatio + 64;
    DibBlock block = size == 0 || !plausible ? DibBlock{} : AllocateDib(size);
    if (!block.empty() && !InflateInto(ar, packedLength, block))
        block.clear();
    // Whether inflation succeeded, failed early or never ran, the archive continues just after the
    // packed bytes.
    ar.Seek(streamEnd);
    if (!block.empty())
        KeepLoadedBlock(width, height, std::move(block));
}
