/*
 * Holds one WMF or EMF as its raw byte block plus a box and its units per inch. ReadFile clears
 * the holder, opens the file and runs the WMF or EMF reader under a BusyScope. Each reader checks
 * the header and checks the declared size against the file length before allocating, then reads
 * the block and sets the box through SetBox. Members are assigned only at the end, so a failed
 * read leaves the holder cleared. Play hands the bytes to PlayMetafile. RenderToDib maps the box
 * onto a white QImage, plays into it and converts the image to a DIB. Serialize writes and reads
 * the fields in one fixed order.
 */
#include "framework/metafile/WMF.h"

#include "framework/bitmap/DibQImage.h"
#include "framework/file/VxFile.h"
#include "framework/render/BusyIndicator.h"
#include "platform/core/Archive.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureBudget.h"

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>
#include <unistd.h>

KADRI_IMPLEMENT_CLASS(CWMF, Serializable, 0, false)

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
// The reader uses a 22-byte placeable header and an 18-byte WMF header. For an EMF it reads the
// first 108 bytes, checks offsets 0, 40, 44 and 48, and takes the box from offsets 24 to 36.
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::size_t kEmfHeaderRead = 108;
constexpr DWORD kEmfSignature = 0x464D4520; // " EMF"
constexpr DWORD kEmfVersion = 0x10000;
// Every EMF box is given this units-per-inch value.
constexpr uint16_t kEmfUnitsPerInch = 2560;


// A zero-filled block, or false when memory is not available.
bool Allocate(std::vector<uint8_t>& block, uint64_t size)
{
    // The size is cast to size_t; allocation failure and over-long requests both return false with
    // an empty block.
    try {
        block.assign(std::size_t(size), 0);
        return true;
    } catch (const std::bad_alloc&) {
        block.clear();
        return false;
    } catch (const std::length_error&) {
        block.clear();
        return false;
    }
}

// right - left of a box edge pair; 0 when it does not fit 32 bits, so that
// the reader gives such a box the default square like an empty one.
int32_t Difference(int32_t from, int32_t to)
{
    // Example: from -2000000000 to 2000000000 is 4e9, which does not fit, so 0 is returned.
    const int64_t difference = int64_t(to) - from;
    return difference >= INT32_MIN && difference <= INT32_MAX ? int32_t(difference) : 0;
}

bool EndsWithEmf(const std::filesystem::path& path)
{
    const std::string name = path.string();
    // The check ignores case and needs at least four characters: "a.emf" matches, "emf" does not.
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return tail == ".EMF";
}

} // namespace

void CWMF::Clear()
{
    m_bits.clear();
    // shrink_to_fit also releases the capacity, not just the contents.
    m_bits.shrink_to_fit();
    m_kind = windowsMetafile;
    m_left = m_top = m_right = m_bottom = 0;
    m_width = m_height = 0;
    m_unitsPerInch = kDefaultUnitsPerInch;
    m_byteCount = 0;
}

BOOL CWMF::Copy(const CWMF& other)
{
    // Clearing first means a failed allocation leaves this holder empty. The new block is
    // zero-filled to other.m_byteCount, so a shorter source block leaves its tail zero.
    Clear();
    std::vector<uint8_t> bits;
    if (!Allocate(bits, other.m_byteCount))
        return 0;
    std::copy_n(other.m_bits.begin(), std::min<std::size_t>(other.m_bits.size(), bits.size()), bits.begin());
    m_bits = std::move(bits);
    m_byteCount = other.m_byteCount;
    m_left = other.m_left;
    m_top = other.m_top;
    m_right = other.m_right;
    m_bottom = other.m_bottom;
    m_width = other.m_width;
    m_height = other.m_height;
    m_unitsPerInch = other.m_unitsPerInch;
    m_kind = other.m_kind;
    return 1;
}

void CWMF::SetBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t unitsPerInch)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    // Difference is to minus from, so a flipped or out-of-range box gets a width or height of 0 or
    // less.
    m_width = Difference(left, right);
    m_height = Difference(top, bottom);
    m_unitsPerInch = unitsPerInch;
}

PictureIoResult CWMF::ReadFile(const std::filesystem::path& path)
{
    return ReadFile(path, EndsWithEmf(path) ? enhancedMetafile : windowsMetafile);
}

PictureIoResult CWMF::ReadFile(const std::filesystem::path& path, Kind kind)
{
    Clear();
    CVxFile file;
    if (!file.Open(path, CVxFile::modeRead))
        return PictureIoResult::readFailed;
    PictureIoResult result;
    {
        const BusyScope busy;
        result = kind == enhancedMetafile ? ReadEnhancedMetafile(file) : ReadWindowsMetafile(file);
        file.Close();
    }
    // Negative extents from a flipped box also fall back to the square.
    if (result == PictureIoResult::ok && (m_width <= 0 || m_height <= 0))
        SetBox(0, 0, 2540, 2540, 254); // a square of ten inches
    return result;
}

PictureIoResult CWMF::ReadWindowsMetafile(CVxFile& file)
{
    uint8_t head[kPlaceableSize];
    // Even a WMF without the placeable header must be at least 22 bytes, or the read fails.
    if (file.ReadBlock(head, kPlaceableSize) != kPlaceableSize)
        return PictureIoResult::readFailed;
    const bool placeable = ReadLe32(head) == kPlaceableKey;
    const int64_t start = placeable ? int64_t(kPlaceableSize) : 0;
    RECT box{0, 0, 254, 254};
    uint16_t unitsPerInch = 254;
    if (placeable) {
        // Four signed 16-bit edges at offsets 6 to 12, then the units per inch at 14. A plain WMF
        // keeps the one-inch box (254 units at 254 per inch).
        box = {int16_t(ReadLe16(head + 6)), int16_t(ReadLe16(head + 8)), int16_t(ReadLe16(head + 10)), int16_t(ReadLe16(head + 12))};
        unitsPerInch = ReadLe16(head + 14);
    }
    uint8_t header[kWmfHeaderSize];
    // Seeks back because 22 bytes were already consumed, even when the WMF header starts at offset
    // 0.
    if (file.Seek(start, SEEK_SET) != start || file.ReadBlock(header, kWmfHeaderSize) != kWmfHeaderSize)
        return PictureIoResult::readFailed;
    const uint16_t type = ReadLe16(header), version = ReadLe16(header + 4);
    if (type != 1 || (version != 0x300 && version != 0x100))
        return PictureIoResult::badBlock;
    // The size field counts 16-bit words: 0x1000 words gives n = 8192 bytes. The 64-bit product
    // cannot overflow.
    const uint64_t n = uint64_t(ReadLe32(header + 6)) * 2;
    const int64_t length = file.GetLength();
    // Some writers count the placeable header in the size: read 22 fewer
    // bytes into the block of the full size.
    const uint64_t toRead = placeable && int64_t(n) == length ? n - kPlaceableSize : n;
    if (n < kWmfHeaderSize)
        return PictureIoResult::badBlock;
    // The size is checked against the file before anything is allocated.
    if (length < start || toRead > uint64_t(length - start))
        return PictureIoResult::readFailed;
    std::vector<uint8_t> bits;
    if (!Allocate(bits, n))
        return PictureIoResult::noMemory;
    if (file.Seek(start, SEEK_SET) != start || file.ReadBlock(bits.data(), uint32_t(toRead)) != toRead)
        return PictureIoResult::readFailed;
    // Nothing is committed before this point, so every early return leaves the holder as ReadFile
    // cleared it.
    m_bits = std::move(bits);
    m_byteCount = DWORD(n);
    SetBox(box.left, box.top, box.right, box.bottom, unitsPerInch);
    m_kind = windowsMetafile;
    return PictureIoResult::ok;
}

PictureIoResult CWMF::ReadEnhancedMetafile(CVxFile& file)
{
    uint8_t header[kEmfHeaderRead];
    if (file.ReadBlock(header, kEmfHeaderRead) != kEmfHeaderRead)
        return PictureIoResult::readFailed;
    if (ReadLe32(header) != 1 || ReadLe32(header + 40) != kEmfSignature || ReadLe32(header + 44) != kEmfVersion)
        return PictureIoResult::badBlock;
    // The total size at offset 48 must cover the 108 bytes already read and fit within the file.
    // The whole file from offset 0, header included, becomes the block.
    const uint32_t n = ReadLe32(header + 48);
    const int64_t length = file.GetLength();
    if (n < kEmfHeaderRead)
        return PictureIoResult::badBlock;
    if (int64_t(n) > length)
        return PictureIoResult::readFailed;
    std::vector<uint8_t> bits;
    if (!Allocate(bits, n))
        return PictureIoResult::noMemory;
    if (file.Seek(0, SEEK_SET) != 0 || file.ReadBlock(bits.data(), n) != n)
        return PictureIoResult::readFailed;
    m_bits = std::move(bits);
    m_byteCount = n;
    SetBox(int32_t(ReadLe32(header + 24)), int32_t(ReadLe32(header + 28)), int32_t(ReadLe32(header + 32)),
           int32_t(ReadLe32(header + 36)), kEmfUnitsPerInch);
    m_kind = enhancedMetafile;
    return PictureIoResult::ok;
}

PlayResult CWMF::Play(GdiDC& dc, const RECT& rect) const
{
    // An empty holder returns damaged without touching the DC.
    if (m_bits.empty())
        return PlayResult::damaged;
    return PlayMetafile(dc, m_bits, m_kind == enhancedMetafile ? MetafileFormat::emf : MetafileFormat::wmf, rect,
                        GetBox());
}

PictureIoResult CWMF::RenderToDib(int32_t dpiX, int32_t dpiY, std::vector<uint8_t>& dib) const
{
    dib.clear();
    if (m_bits.empty())
        return PictureIoResult::noMemory; // the bits cannot be locked
    if (m_unitsPerInch == 0 || dpiX <= 0 || dpiY <= 0)
        return PictureIoResult::badBlock;
    // Pixel size is (extent + 1) × dpi / units per inch, computed in 64 bits. Example: box 0..2539
    // at 254 per inch and 96 dpi gives 2540 × 96 / 254 = 960.
    const int64_t cx = std::abs(int64_t(m_right) - m_left + 1) * dpiX / m_unitsPerInch;
    const int64_t cy = std::abs(int64_t(m_bottom) - m_top + 1) * dpiY / m_unitsPerInch;
    if (cx <= 0 || cy <= 0)
        return PictureIoResult::badBlock;
    if (!picture_budget::Fits(cx, cy))
        return PictureIoResult::noMemory;
    QImage image(int(cx), int(cy), QImage::Format_RGB32);
    if (image.isNull())
        return PictureIoResult::noMemory;
    // 96 dpi becomes qRound(3779.5…) = 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(m_left, m_top);
        // The box's top-left maps to pixel (0,0) and its size to the whole image. A zero width or
        // height is replaced by 1 so the extent is never zero.
        dc.SetWindowExt(m_width ? m_width : 1, m_height ? m_height : 1);
        dc.SetViewportOrg(0, 0);
        dc.SetViewportExt(int32_t(cx), int32_t(cy));
        // The GdiDC is scoped so it is gone before the image is read back.
        Play(dc, GetBox());
    }
    std::vector<uint8_t> block = DibFromQImage(image);
    if (block.empty())
        return PictureIoResult::noMemory;
    BITMAPINFOHEADER header;
    ReadDibHeader(block, header);
    // The written DIB carries no resolution: both pixels-per-metre fields are zeroed.
    header.biXPelsPerMeter = header.biYPelsPerMeter = 0;
    WriteDibHeader(header, block);
    dib = std::move(block);
    return PictureIoResult::ok;
}

void CWMF::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // Load below reads the same fields in the same order, then the count, the bytes and the
        // kind.
        ar << m_unitsPerInch << m_width << m_height << m_left << m_top << m_right << m_bottom;
        // The block always holds exactly the byte count.
        ar << DWORD(m_bits.size());
        if (!m_bits.empty())
            ar.WriteBytes(m_bits.data(), m_bits.size());
        ar << DWORD(m_kind);
        return;
    }
    // Values go into locals first; members are set only after every read, including the trailing
    // kind.
    Clear();
    uint16_t unitsPerInch = 0;
    int32_t width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
    DWORD count = 0, kind = 0;
    ar >> unitsPerInch >> width >> height >> left >> top >> right >> bottom >> count;
    // The count is checked against what the archive holds before allocating.
    ar.RequireBytes(uint64_t(count) + 4);
    std::vector<uint8_t> bits;
    if (count && !Allocate(bits, count))
        ar.Fail(ArchiveException::generic);
    if (count)
        ar.ReadBytes(bits.data(), count);
    ar >> kind;
    m_unitsPerInch = unitsPerInch;
    m_width = width;
    m_height = height;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_byteCount = count;
    m_bits = std::move(bits);
    m_kind = int32_t(kind);
}
