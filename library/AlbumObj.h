#pragma once
// Thumbnail entries: the picture file's path with a reduced copy of the
// picture as a packed DIB. CAlbumObj is the entry of package lists,
// favourites and design templates; CNewAlbumObj is the cached entry that
// also remembers the file's name, time and size and stores its picture
// zlib-compressed. Files hold them as an object array with class tags
// (WriteAlbumArray / ReadAlbumArray).
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/PackedDib.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class GdiDC;

// The largest picture a thumbnail entry takes from a file: a 1024 x 1024
// picture of 32 bits with a full colour table.
constexpr uint64_t kMaxThumbnailDibBytes = 40 + 4 * 256 + 1024ull * 1024 * 4;
// The largest side of a picture an entry adopts.
constexpr int32_t kMaxAlbumDibSide = 0x8000;

// Colour-table entries of a packed DIB: biClrUsed (its low 16 bits) when not
// 0, else 2, 16 and 256 for 1, 4 and 8 bits, 0 for deeper pictures.
uint32_t GetDibColorCount(const BITMAPINFOHEADER& header);
// The packed size of a block an entry may adopt: a header of at least 40
// bytes (its colour table after it), BI_RGB, width 1..kMaxAlbumDibSide, height not 0 and at most
// kMaxAlbumDibSide either way, 1, 4, 8, 16, 24 or 32 bits, at most 256
// colours, and at least the packed size (computed in 64 bits, at most
// kMaxPackedDibBytes) of bytes. 0 when any of this fails.
uint64_t AlbumDibNeededSize(const DibBlock& block);

// The framework's time form: the marker 0x8000000A and 64-bit seconds since
// 1970-01-01 UTC. A reader also takes a bare 32-bit time (any other first
// value, sign-extended).
constexpr uint32_t kTime64Marker = 0x8000000Au;
void WriteArchiveTime(Archive& ar, int64_t seconds);
int64_t ReadArchiveTime(Archive& ar);

class CAlbumObj : public Serializable {
    KADRI_DECLARE_CLASS(CAlbumObj)

public:
    CAlbumObj() = default;
    ~CAlbumObj() override = default;
    CAlbumObj(const CAlbumObj&) = delete;
    CAlbumObj& operator=(const CAlbumObj&) = delete;

    // Frees the picture in whichever form it is held; size, width and height 0.
    virtual void ClearPicture();
    // Takes over a packed DIB when AlbumDibNeededSize accepts it: sets its
    // biSizeImage, trims it to the needed size and records byte count,
    // width and height; 1. Refused: 0, and the block stays the caller's.
    BOOL AttachDib(DibBlock&& block);
    // A deep copy of the source's picture (object or block), width, height,
    // path, metafile flag and reserved word; 0 when memory runs out.
    BOOL CopyFrom(const CAlbumObj& source);

    // Path, metafile flag, reserved word, width, height, byte count n, then
    // n bytes of packed DIB, or for n = 0 the picture object's raw form.
    void Serialize(Archive& ar) override;

    // Drawing the whole picture stretched into rect (logical units): smooth
    // (HALFTONE) for previews, by the nearest pixel (COLORONCOLOR) for the
    // thumbnail grids. The palette and background flags of the callers are
    // kept for their sake: every device draws in true colour. Nothing is
    // drawn without a picture.
    void DrawHalftone(GdiDC& dc, const RECT& rect, BOOL palette, BOOL background) const;
    void DrawColorOnColor(GdiDC& dc, const RECT& rect, BOOL palette, BOOL background) const;
    // Makes no palette and returns 0: the devices this program draws on are
    // true colour, so a picture's colour table never has to be realised.
    static BOOL CreatePalette(BOOL /*flag*/) { return 0; }

    const std::string& Path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    int32_t MetafileFlag() const { return m_metafile; }
    void SetMetafileFlag(int32_t flag) { m_metafile = flag; }
    int32_t Reserved() const { return m_reserved; }
    void SetReserved(int32_t value) { m_reserved = value; }
    // The picture as an object (design templates); takes ownership.
    void SetPictureObject(std::unique_ptr<CDIB> dib);
    const CDIB* PictureObject() const { return m_dib.get(); }
    // The picture block; one left in a cache file is read from it first.
    const DibBlock& PictureBlock() const
    {
        ReadStoredPicture();
        return m_block;
    }
    bool HasPicture() const { return !m_block.empty() || HasStoredPicture() || (m_dib && !m_dib->IsEmpty()); }
    // Frees a picture block that can be read again from its cache file.
    virtual void ReleaseStoredPicture() {}
    uint32_t ByteCount() const { return m_byteCount; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

protected:
    // A picture left in a cache file: read into the block when it is asked for.
    virtual void ReadStoredPicture() const {}
    virtual bool HasStoredPicture() const { return false; }
    // Adopts a block already checked to need needed bytes.
    void AdoptBlock(DibBlock&& block, uint64_t needed);
    // Keeps a block read from a file, byte for byte, when it is a picture.
    void KeepStoredBlock(DibBlock&& block);
    // Reads n bytes of packed DIB from the archive (they are there) and
    // adopts them when they are a picture; the bytes are consumed either way.
    void ReadBlock(Archive& ar, uint32_t n);

    std::string m_path;
    int32_t m_metafile = 0;
    int32_t m_reserved = 0;
    std::unique_ptr<CDIB> m_dib;
    // Filled on demand from a cache file (CNewAlbumObj).
    mutable DibBlock m_block;
    mutable uint32_t m_byteCount = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// Its run-time class names Serializable as base: a test for CAlbumObj does
// not match it.
class CNewAlbumObj : public CAlbumObj {
    KADRI_DECLARE_CLASS(CNewAlbumObj)

public:
    // Results of AttachDib.
    enum AttachResult : int32_t { adopted = 0, noBlock = 1, refused = 2 };

    CNewAlbumObj() = default;

    void ClearPicture() override;
    // As CAlbumObj::AttachDib, also recording the bit count: adopted, noBlock
    // for an empty block, refused for a block that is no picture it takes.
    int32_t AttachDib(DibBlock&& block);

    // Results of LoadFromFile beyond those of AttachDib.
    static constexpr int32_t kLoadFailed = 3;
    // The picture of a file, its reader chosen by the content: a metafile
    // rendered for the screen, a Photo CD image at its base resolution, a
    // Windows bitmap, or a JPEG, PNG, GIF or TIFF picture (the reader named
    // by a .JPG, .PNG, .GIF or .TIF name, else the one the content asks for).
    // A .PNG picture with see-through pixels and a .GIF picture with a
    // transparent colour become 32-bit pictures with alpha. The picture is
    // cleared first; path, name, time and
    // size are not touched. AttachDib's result, or kLoadFailed.
    // With a thumbnail side, a JPEG, PNG, GIF or TIFF picture is decoded no
    // larger than a square of that side (for a thumbnail of that size).
    int32_t LoadFromFile(const std::filesystem::path& path, int32_t thumbnailSide = 0);
    // Results of ShrinkToFit.
    enum ShrinkResult : int32_t { fits = 0, shrinkFailed = 1, noSize = 2 };
    // Reduces the picture by the nearest pixel, keeping its proportions, to
    // fit maxWidth x maxHeight (maxHeight 0: maxWidth).
    int32_t ShrinkToFit(int32_t maxWidth, int32_t maxHeight = 0);

    // Name, path, time, file size, width, height, n, and for n > 0 the
    // length-framed zlib stream of the block. A frame that does not inflate
    // to exactly n bytes within its length leaves the entry without a
    // picture; the frame is consumed either way. Read while a
    // PicturesLeftInFile lives, the frame stays in the file and is inflated
    // when the picture is first asked for; written again, it is copied as
    // it was stored.
    void Serialize(Archive& ar) override;
    void ReleaseStoredPicture() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int64_t FileTime() const { return m_fileTime; }
    void SetFileTime(int64_t seconds) { m_fileTime = seconds; }
    uint32_t FileSize() const { return m_fileSize; }
    void SetFileSize(uint32_t size) { m_fileSize = size; }
    uint32_t BitCount() const { return m_bitCount; }

protected:
    void ReadStoredPicture() const override;
    bool HasStoredPicture() const override { return m_stored.has_value(); }

private:
    // Where a frame lies in the file it was read from, kept open.
    struct StoredFrame {
        std::shared_ptr<ByteStream> file;
        uint64_t offset = 0;
        uint32_t length = 0;
    };
    // The bytes of the stored frame, as read from its file; empty when they
    // cannot be read. The caller holds the stored frames' lock: a cache is
    // written on a worker thread while the interface draws its entries.
    std::vector<uint8_t> StoredFrameBytes() const;

    std::string m_name;
    int64_t m_fileTime = 0;
    uint32_t m_fileSize = 0;
    uint32_t m_bitCount = 0;
    mutable std::optional<StoredFrame> m_stored;
};

// While one lives, the CNewAlbumObj entries read on this thread from the
// file leave their pictures in it: a folder of thousands of thumbnails is
// listed without inflating those it does not show. The archive read must
// be one over that very stream.
class PicturesLeftInFile {
public:
    explicit PicturesLeftInFile(std::shared_ptr<ByteStream> file);
    ~PicturesLeftInFile();
    PicturesLeftInFile(const PicturesLeftInFile&) = delete;
    PicturesLeftInFile& operator=(const PicturesLeftInFile&) = delete;

    // The file of the one living on this thread, else null.
    static const std::shared_ptr<ByteStream>* Current();

private:
    std::shared_ptr<ByteStream> m_file;
    const std::shared_ptr<ByteStream>* m_outer;
};

// The length-framed zlib stream of a cached entry: a 32-bit length L, then L
// bytes of one zlib stream of the n data bytes. WriteDeflated patches L in
// after the stream; a zlib failure raises the archive's generic error.
void WriteDeflated(Archive& ar, const uint8_t* data, uint32_t n);
// Reads a frame into the n-byte target; true when the stream inflates to
// exactly n bytes within L. The archive is left after the frame either way;
// a frame running past the end of the archive raises end of file.
bool ReadInflated(Archive& ar, uint8_t* target, uint32_t n);
// The zlib stream of a frame, without its length, inflated into the n-byte
// target; true when it gives exactly n bytes and ends there.
bool InflateFrame(std::span<const uint8_t> stream, uint8_t* target, uint32_t n);

using AlbumObjList = std::vector<std::unique_ptr<CAlbumObj>>;
// The object array of entries: a count, then each entry with its class tag.
void WriteAlbumArray(Archive& ar, const AlbumObjList& entries);
void WriteAlbumArray(Archive& ar, std::span<const CAlbumObj* const> entries);
// Appends the entries read; only CAlbumObj and CNewAlbumObj are created. On
// damage the archive's error is raised with the entries read so far kept.
void ReadAlbumArray(Archive& ar, AlbumObjList& entries);
