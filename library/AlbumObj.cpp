/*
 * Stores album entries (a picture with its name, path and size) in archives. CAlbumObj keeps its
 * picture as a packed DIB block or a CDIB object; CNewAlbumObj writes it deflated and, while a
 * PicturesLeftInFile guard is active on the reading thread, leaves the deflated frame in its file
 * until ReadStoredPicture inflates it. AlbumDibNeededSize decides whether a block is accepted.
 * WriteAlbumArray and ReadAlbumArray carry a counted list of either class, and one mutex shared by
 * all entries guards stored frames between a writing worker and the drawing thread.
 */
#include "library/AlbumObj.h"

#include "library/InflateReader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>
#include <mutex>

KADRI_IMPLEMENT_CLASS(CAlbumObj, Serializable, 0, false)
KADRI_IMPLEMENT_CLASS(CNewAlbumObj, Serializable, 0, false)

namespace {
// Output chunk for deflate; each chunk is written to the archive before the next deflate call.
constexpr std::size_t kZipChunk = 0x20000;
// Bytes an element of the array takes at least: its tag and the fixed
// fields of the smaller form.
constexpr uint64_t kMinElementBytes = 2 + 1 + 5 * 4;

// A folder's cache is written on a worker thread while the interface thread
// draws the same entries, reading and releasing their stored pictures: a
// stored entry's frame, its picture block and its byte count change and
// are read under this lock, and the files the frames lie in are read
// under it (entries share a file and its position).
std::mutex& StoredFramesLock()
{
    // A function-local static is built once, even when threads reach it first at the same time.
    static std::mutex lock;
    return lock;
}

// Moves the archive past count bytes that are there.
void SkipBytes(Archive& ar, uint64_t count)
{
    // The position moves only after RequireBytes returns.
    ar.RequireBytes(count);
    ar.Seek(ar.Position() + count);
}
} // namespace

uint32_t GetDibColorCount(const BITMAPINFOHEADER& header)
{
    // A nonzero biClrUsed is cut to its low 16 bits; otherwise the count follows from the bit
    // depth.
    if (header.biClrUsed != 0)
        return header.biClrUsed & 0xFFFFu;
    return DibFullColorCount(header.biBitCount);
}

uint64_t AlbumDibNeededSize(const DibBlock& block)
{
    // 0 means refused: every caller treats it so.
    if (block.size() < kDibHeaderBytes)
        return 0;
    const BITMAPINFOHEADER h = HeaderOf(block.data());
    // Later header forms are longer; the colour table follows the header.
    if (h.biSize < kDibHeaderBytes || h.biCompression != BI_RGB)
        return 0;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return 0;
    }
    // biHeight is negative for a top-down picture, so its magnitude is checked; widening to int64
    // first lets std::abs take INT32_MIN.
    const int64_t height = std::abs(int64_t(h.biHeight));
    if (h.biWidth <= 0 || h.biWidth > kMaxAlbumDibSide || height == 0 || height > kMaxAlbumDibSide)
        return 0;
    const uint64_t colors = GetDibColorCount(h);
    if (colors > kMaxDibColors)
        return 0;
    // Rows are padded to 32 bits. For 8 bits, width 10, height 20 and biClrUsed 256: (80 + 31) >>
    // 5 = 3 words per row, 60 words in all, and needed is 40 + 1024 + 240 = 1304 with a 40-byte
    // header.
    const uint64_t imageWords = ((uint64_t(h.biBitCount) * uint64_t(h.biWidth) + 31) >> 5) * uint64_t(height);
    const uint64_t needed = uint64_t(h.biSize) + 4 * colors + 4 * imageWords;
    // The block may be longer than needed; AdoptBlock cuts it to needed.
    if (needed > kMaxPackedDibBytes || block.size() < needed)
        return 0;
    return needed;
}

void WriteArchiveTime(Archive& ar, int64_t seconds)
{
    // The marker always comes first, so ReadArchiveTime can tell this form from a plain 32-bit
    // value.
    ar << kTime64Marker << seconds;
}

int64_t ReadArchiveTime(Archive& ar)
{
    uint32_t first = 0;
    ar >> first;
    // Any other first word is itself the time, read as a signed 32-bit value.
    if (first != kTime64Marker)
        return int64_t(int32_t(first));
    int64_t seconds = 0;
    ar >> seconds;
    return seconds;
}

// --- CAlbumObj ---------------------------------------------------------------

void CAlbumObj::ClearPicture()
{
    m_dib.reset();
    m_block.clear();
    // shrink_to_fit returns the memory of a released picture, not only its length.
    m_block.shrink_to_fit();
    m_byteCount = 0;
    m_width = 0;
    m_height = 0;
}

void CAlbumObj::AdoptBlock(DibBlock&& block, uint64_t needed)
{
    BITMAPINFOHEADER h = HeaderOf(block.data());
    // needed comes from AlbumDibNeededSize. biSizeImage becomes needed minus header and colour
    // table, 240 in the example above, and the block is then cut to needed bytes.
    h.biSizeImage = uint32_t(needed - h.biSize - 4 * uint64_t(GetDibColorCount(h)));
    PutHeader(block.data(), h);
    block.resize(std::size_t(needed));
    m_block = std::move(block);
    m_byteCount = uint32_t(needed);
    m_width = h.biWidth;
    m_height = h.biHeight;
}

void CAlbumObj::KeepStoredBlock(DibBlock&& block)
{
    // A picture is kept as stored, header and all, so that a file written
    // again holds the same bytes; what it needs is only checked.
    if (AlbumDibNeededSize(block) == 0)
        return;
    // Unlike AdoptBlock, m_byteCount is the whole block size, and width and height are left for
    // the caller.
    m_byteCount = uint32_t(block.size());
    m_block = std::move(block);
}

BOOL CAlbumObj::AttachDib(DibBlock&& block)
{
    // Clearing first means a refused block leaves the entry with no picture.
    ClearPicture();
    const uint64_t needed = AlbumDibNeededSize(block);
    if (needed == 0)
        return 0;
    AdoptBlock(std::move(block), needed);
    return 1;
}

void CAlbumObj::SetPictureObject(std::unique_ptr<CDIB> dib)
{
    ClearPicture();
    // A null dib leaves width and height 0 from ClearPicture.
    if (dib) {
        m_width = dib->Width();
        m_height = dib->Height();
    }
    m_dib = std::move(dib);
}

BOOL CAlbumObj::CopyFrom(const CAlbumObj& source)
{
    if (&source == this)
        return 1;
    ClearPicture();
    // A CDIB source is copied object to object, otherwise the block byte for byte. A failed copy
    // answers 0 with no picture and the path fields not yet copied.
    if (source.m_dib) {
        auto dib = std::make_unique<CDIB>();
        if (!dib->Copy(*source.m_dib))
            return 0;
        m_dib = std::move(dib);
    } else if (const DibBlock& picture = source.PictureBlock(); !picture.empty()) {
        DibBlock block = AllocateDib(picture.size());
        if (block.empty())
            return 0;
        std::memcpy(block.data(), picture.data(), block.size());
        m_block = std::move(block);
        m_byteCount = source.m_byteCount;
    }
    m_width = source.m_width;
    m_height = source.m_height;
    m_path = source.m_path;
    m_metafile = source.m_metafile;
    m_reserved = source.m_reserved;
    return 1;
}

void CAlbumObj::ReadBlock(Archive& ar, uint32_t n)
{
    const int32_t width = m_width;
    const int32_t height = m_height;
    // An oversized block, or one whose allocation fails, is skipped so that the archive continues
    // at the next field.
    if (n > kMaxThumbnailDibBytes) {
        SkipBytes(ar, n);
        return;
    }
    ar.RequireBytes(n);
    DibBlock block = AllocateDib(n);
    if (block.empty()) {
        SkipBytes(ar, n);
        return;
    }
    ar.ReadBytes(block.data(), n);
    KeepStoredBlock(std::move(block));
    // The stored size stays what the file says, whether or not the picture is kept.
    m_width = width;
    m_height = height;
}

void CAlbumObj::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // n counts only a held block. An entry with a CDIB, or with nothing, writes n 0 and then a
        // serialized CDIB (an empty one when there is none), which is the form the reader expects
        // after n 0.
        const uint32_t n = m_block.empty() ? 0 : m_byteCount;
        ar << m_path << m_metafile << m_reserved << m_width << m_height << n;
        if (n > 0) {
            ar.WriteBytes(m_block.data(), n);
        } else if (m_dib) {
            m_dib->Serialize(ar);
        } else {
            CDIB empty;
            empty.Serialize(ar);
        }
        return;
    }
    ClearPicture();
    ar >> m_path >> m_metafile >> m_reserved;
    ar.RequireBytes(8);
    ar >> m_width >> m_height;
    uint32_t n = 0;
    ar >> n;
    if (n > 0) {
        ReadBlock(ar, n);
        return;
    }
    const int32_t width = m_width;
    const int32_t height = m_height;
    auto dib = std::make_unique<CDIB>();
    dib->Serialize(ar);
    m_dib = std::move(dib);
    m_width = width;
    m_height = height;
}

// --- CNewAlbumObj --------------------------------------------------------------

void CNewAlbumObj::ClearPicture()
{
    // Also drops the stored-frame reference, so a cleared entry no longer reads from its file.
    CAlbumObj::ClearPicture();
    m_bitCount = 0;
    m_stored.reset();
}

std::vector<uint8_t> CNewAlbumObj::StoredFrameBytes() const
{
    // Callers hold StoredFramesLock, as frames share a file and its position. A short read or an
    // exception from the stream gives an empty vector, which callers treat as an unreadable frame.
    if (!m_stored)
        return {};
    std::vector<uint8_t> bytes(m_stored->length);
    try {
        m_stored->file->Seek(m_stored->offset);
        if (m_stored->file->Read(bytes.data(), bytes.size()) == bytes.size())
            return bytes;
    } catch (const std::exception&) {
    }
    return {};
}

void CNewAlbumObj::ReadStoredPicture() const
{
    // Nothing to do without a stored frame, or once its picture is inflated.
    if (!m_stored || !m_block.empty())
        return;
    std::vector<uint8_t> frame;
    {
        // The lock covers only the file read; the inflation runs outside it, and its result must
        // also pass AlbumDibNeededSize.
        const std::lock_guard lock(StoredFramesLock());
        frame = StoredFrameBytes();
    }
    DibBlock block = frame.empty() ? DibBlock{} : AllocateDib(m_byteCount);
    const bool inflated =
        !block.empty() && InflateFrame(frame, block.data(), m_byteCount) && AlbumDibNeededSize(block) != 0;
    // Taken again to publish the block or to drop the frame.
    const std::lock_guard lock(StoredFramesLock());
    if (inflated) {
        m_block = std::move(block);
        return;
    }
    // As a frame read at once that does not inflate: no picture.
    m_stored.reset();
    m_byteCount = 0;
}

void CNewAlbumObj::ReleaseStoredPicture()
{
    const std::lock_guard lock(StoredFramesLock());
    // Only a picture that can be inflated again from its file is released; m_byteCount stays for
    // that next inflation, and the swap frees the block's memory.
    if (!m_stored)
        return;
    DibBlock().swap(m_block);
}

int32_t CNewAlbumObj::AttachDib(DibBlock&& block)
{
    // noBlock for an empty block, refused when CAlbumObj::AttachDib rejects it, adopted otherwise,
    // with m_bitCount taken from the adopted header.
    ClearPicture();
    if (block.empty())
        return noBlock;
    if (!CAlbumObj::AttachDib(std::move(block)))
        return refused;
    m_bitCount = HeaderOf(m_block.data()).biBitCount;
    return adopted;
}

void CNewAlbumObj::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // A frame still in its file is copied as it was stored; one that
        // cannot be read is the picture inflated from it before, if any.
        std::vector<uint8_t> frame;
        const DibBlock* block = &m_block; // without a stored frame it stays as it is
        DibBlock inflated;
        uint32_t byteCount = 0;
        {
            const std::lock_guard lock(StoredFramesLock());
            // The byte count and the frame are taken under the lock, as the drawing thread may
            // inflate or release the picture at the same time.
            byteCount = m_byteCount;
            if (m_stored) {
                frame = StoredFrameBytes();
                if (frame.empty())
                    inflated = m_block;
                block = &inflated;
            }
        }
        const uint32_t n = frame.empty() && block->empty() ? 0 : byteCount;
        ar << m_name << m_path;
        WriteArchiveTime(ar, m_fileTime);
        ar << m_fileSize << m_width << m_height << n;
        if (!frame.empty()) {
            // A stored frame keeps the layout WriteDeflated produces (a 32-bit length, then the
            // bytes), so it is written again without deflating anew.
            ar << uint32_t(frame.size());
            ar.WriteBytes(frame.data(), frame.size());
        } else if (n > 0) {
            WriteDeflated(ar, block->data(), n);
        }
        return;
    }
    ClearPicture();
    // These two fields are not in this layout and are reset.
    m_metafile = 0;
    m_reserved = 0;
    ar >> m_name >> m_path;
    m_fileTime = ReadArchiveTime(ar);
    ar >> m_fileSize;
    ar.RequireBytes(8);
    ar >> m_width >> m_height;
    uint32_t n = 0;
    ar >> n;
    if (n == 0)
        return;
    // With a guard active on this thread and n within the limit, only the frame's file, offset and
    // length are kept, and the archive jumps past the frame; the shared_ptr is copied so the entry
    // keeps the file open after the guard ends.
    if (const std::shared_ptr<ByteStream>* file = PicturesLeftInFile::Current(); file && n <= kMaxThumbnailDibBytes) {
        uint32_t length = 0;
        ar >> length;
        ar.RequireBytes(length);
        m_stored = StoredFrame{*file, ar.Position(), length};
        m_byteCount = n;
        ar.Seek(ar.Position() + length);
        return;
    }
    const int32_t width = m_width;
    const int32_t height = m_height;
    // An oversized n or a failed allocation skips the frame by its stored length.
    DibBlock block = n <= kMaxThumbnailDibBytes ? AllocateDib(n) : DibBlock{};
    if (block.empty()) {
        uint32_t length = 0;
        ar >> length;
        SkipBytes(ar, length);
        return;
    }
    // A frame that does not inflate to exactly n bytes leaves no picture; ReadInflated has already
    // moved past it.
    if (ReadInflated(ar, block.data(), n))
        KeepStoredBlock(std::move(block));
    m_width = width;
    m_height = height;
}

// --- Frames ----------------------------------------------------------------------

void WriteDeflated(Archive& ar, const uint8_t* data, uint32_t n)
{
    // A zero length is written first and patched once the deflated bytes are out, since only then
    // is their length known; the archive must allow seeking back.
    const uint64_t lengthAt = ar.Position();
    ar << uint32_t(0);
    const uint64_t start = ar.Position();
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        ar.Fail(ArchiveException::generic);
    std::vector<uint8_t> out(kZipChunk);
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = n;
    int rc = Z_OK;
    do {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        // With all input given and Z_FINISH, deflate returns Z_OK while a chunk fills and
        // Z_STREAM_END once the stream is complete.
        rc = deflate(&z, Z_FINISH);
        const std::size_t produced = out.size() - z.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END) {
            deflateEnd(&z);
            ar.Fail(ArchiveException::generic);
        }
        // deflateEnd also runs when a write throws, before the exception is passed on.
        try {
            ar.WriteBytes(out.data(), produced);
        } catch (...) {
            deflateEnd(&z);
            throw;
        }
    } while (rc != Z_STREAM_END);
    deflateEnd(&z);
    const uint64_t end = ar.Position();
    // The length field holds only 32 bits.
    if (end - start > 0xFFFFFFFFu)
        ar.Fail(ArchiveException::generic);
    ar.Seek(lengthAt);
    ar << uint32_t(end - start);
    ar.Seek(end);
}

bool ReadInflated(Archive& ar, uint8_t* target, uint32_t n)
{
    uint32_t length = 0;
    ar >> length;
    ar.RequireBytes(length);
    // end is fixed before inflating, so the archive is left just after the frame however much the
    // inflater consumed.
    const uint64_t end = ar.Position() + length;
    if (n == 0) {
        ar.Seek(end);
        return true;
    }
    uint64_t left = length;
    // The reader gets no more than length bytes, so it cannot read into the next field.
    InflateReader reader([&ar, &left](uint8_t* buffer, std::size_t count) {
        const std::size_t piece = std::size_t(std::min<uint64_t>(left, count));
        ar.ReadBytes(buffer, piece);
        left -= piece;
        return piece;
    });
    // Success needs exactly n bytes and the end of the stream; a shorter or longer frame fails.
    const bool ok = reader.IsOpen() && reader.InflateExact(target, n) && reader.AtStreamEnd();
    ar.Seek(end);
    return ok;
}

bool InflateFrame(std::span<const uint8_t> stream, uint8_t* target, uint32_t n)
{
    InflateReader reader([&stream](uint8_t* buffer, std::size_t count) {
        // Each call hands over the next bytes and shrinks the span; an empty span yields 0.
        const std::size_t piece = std::min(count, stream.size());
        std::memcpy(buffer, stream.data(), piece);
        stream = stream.subspan(piece);
        return piece;
    });
    return reader.IsOpen() && reader.InflateExact(target, n) && reader.AtStreamEnd();
}

// --- Pictures left in their file ---------------------------------------------------

namespace {
// Per thread, so a guard affects only reads on the thread that built it.
thread_local const std::shared_ptr<ByteStream>* t_picturesFile = nullptr;
}

PicturesLeftInFile::PicturesLeftInFile(std::shared_ptr<ByteStream> file)
    : m_file(std::move(file)), m_outer(t_picturesFile)
{
    // Guards nest: each keeps the previous pointer and restores it when destroyed, so they must
    // end in reverse order, as nested scopes do.
    t_picturesFile = &m_file;
}

PicturesLeftInFile::~PicturesLeftInFile() { t_picturesFile = m_outer; }

// Null when no guard is active on this thread.
const std::shared_ptr<ByteStream>* PicturesLeftInFile::Current() { return t_picturesFile; }

// --- The object array ------------------------------------------------------------

void WriteAlbumArray(Archive& ar, const AlbumObjList& entries)
{
    // Plain pointers, so that both overloads write the same way.
    std::vector<const CAlbumObj*> pointers;
    pointers.reserve(entries.size());
    for (const auto& entry : entries)
        pointers.push_back(entry.get());
    WriteAlbumArray(ar, pointers);
}

void WriteAlbumArray(Archive& ar, std::span<const CAlbumObj* const> entries)
{
    ar.WriteCount(uint32_t(entries.size()));
    for (const CAlbumObj* entry : entries)
        ar.WriteObject(entry);
}

void ReadAlbumArray(Archive& ar, AlbumObjList& entries)
{
    // Only the two album classes are read, which is what makes the static_cast below valid.
    static const std::array<const RuntimeClass*, 2> allowed{RuntimeClassOf<CAlbumObj>(), RuntimeClassOf<CNewAlbumObj>()};
    // kMinElementBytes is 23 (a 2-byte tag, one byte and five 4-byte fields), the least an element
    // takes.
    const uint32_t count = ar.ReadCheckedCount(kMinElementBytes);
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<Serializable> object(ar.ReadOwnedObjectAmong(allowed));
        if (!object)
            continue; // a null element holds nothing
        // New entries are appended after any already in the list.
        entries.emplace_back(static_cast<CAlbumObj*>(object.release()));
    }
}
