/*
 * Implements a rectangular background part whose fill may be a picture held in a picture item,
 * along with the picture's file path, a picture-effect block and a fit mode. Picture items come
 * from the background picture services, which make empty items and load files, and each path that
 * needs the services handles their absence. Serialize stores the rect part, the 128-byte fill
 * record, picture data when the fill is a picture, then the path, the effect block and the fit
 * mode. Loading reads by file version, uses defaults for what an older file lacks, and reloads a
 * picture from its file when the stored item holds none.
 */
#include "framework/parts/BackGround.h"

#include "framework/bitmap/ImageEffect.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/PathText.h"

#include <cstring>

KADRI_IMPLEMENT_CLASS(CVxBackGround, CVxRectParts, 9, true)

namespace {
// Old fill records take 120 bytes, of which the reader uses 116 and the rest is skipped.
constexpr std::size_t kOldFillRecordSize = 120; // up to file version 0x400
constexpr std::size_t kOldFillBlockFields = 116;

// count may not exceed the 8-byte scratch buffer; here only the 4-byte gap of an old fill record
// is skipped.
void SkipBytes(Archive& ar, std::size_t count)
{
    uint8_t skipped[8];
    ar.ReadBytes(skipped, count);
}

// Copies byte ranges [from, to) of a stored picture block to the same offsets.
void CopyRange(CVxBackGround::PictureBlock& block, const uint8_t* stored, std::size_t from, std::size_t to)
{
    std::memcpy(block.data() + from, stored + from, to - from);
}
} // namespace

CVxBackGround::PictureBlock CVxBackGround::InitialPictureBlock() { return ImageEffect{}.Pack(); }

CVxBackGround::CVxBackGround() : m_pictureBlock(InitialPictureBlock()) {}

CVxBackGround::CVxBackGround(const CVxBackGround& other)
    : CVxRectParts(other), m_fill(other.m_fill), m_pictureBlock(other.m_pictureBlock)
{
}

CVxBackGround::~CVxBackGround() = default;

// A nonzero share makes the copy use the same item. Otherwise the item is deep-copied, and a
// failed deep copy yields nullptr rather than a copy without its picture. The item, path and fit
// mode are set here, after the copy constructor.
std::unique_ptr<CVxParts> CVxBackGround::Clone(int32_t share)
{
    std::unique_ptr<CVxBackGround> copy(new CVxBackGround(*this));
    if (m_item) {
        if (share)
            copy->m_item = m_item;
        else if (std::unique_ptr<CVxPictureItem> deep = m_item->ClonePicture())
            copy->m_item = std::move(deep);
        else
            return nullptr;
    }
    copy->m_path = m_path;
    copy->m_fitMode = m_fitMode;
    return copy;
}

void CVxBackGround::ReleaseImageItem() { m_item.reset(); }

// A null item returns 0 and leaves the current item and fill as they were.
int32_t CVxBackGround::SetImageItem(std::unique_ptr<CVxPictureItem> item)
{
    if (!item)
        return 0;
    m_item = std::move(item);
    m_fill.mode = fillPicture;
    return 1;
}

namespace {
// Loads a picture into a new item of the background through the services;
// the fill becomes a picture fill, or none when the file cannot be decoded.
template <class Load>
int32_t LoadNewItem(std::shared_ptr<CVxPictureItem>& item, FILL_PARAM& fill, Load load)
{
    // The item and fill are cleared first, so a failed load leaves no picture and a default fill
    // with mode none.
    item.reset();
    fill = FILL_PARAM{};
    BackGroundPictureServices* services = GetBackGroundPictureServices();
    std::unique_ptr<CVxPictureItem> fresh = services ? services->NewItem() : nullptr;
    if (!fresh || !load(*services, *fresh)) {
        fill.mode = fillNone;
        return 0;
    }
    item = std::move(fresh);
    fill.mode = fillPicture;
    return 1;
}
} // namespace

int32_t CVxBackGround::LoadPicture(const std::filesystem::path& path, int32_t photoCdOption)
{
    // The path is recorded before the load, so it is kept even when the load fails.
    m_path = path_text::ToCp932(path);
    return LoadNewItem(m_item, m_fill, [&](BackGroundPictureServices& services, CVxPictureItem& item) {
        return services.LoadFile(item, path, photoCdOption);
    });
}

int32_t CVxBackGround::LoadPictureOrMetafile(const std::filesystem::path& path, int32_t& sizeCode, int32_t& colourCode)
{
    m_path = path_text::ToCp932(path);
    return LoadNewItem(m_item, m_fill, [&](BackGroundPictureServices& services, CVxPictureItem& item) {
        return services.LoadFileOrMetafile(item, path, sizeCode, colourCode);
    });
}

std::filesystem::path CVxBackGround::ResolvePicturePath(const std::string& storedCp932)
{
    BackGroundPictureServices* services = GetBackGroundPictureServices();
    return services ? services->ResolvePicturePath(storedCp932) : std::filesystem::path();
}

void CVxBackGround::FindCdRomDrive(std::filesystem::path& root)
{
    BackGroundPictureServices* services = GetBackGroundPictureServices();
    if (!services)
        return;
    // root is left unchanged when there are no services or no roots; otherwise it gets the first
    // root.
    const std::vector<std::filesystem::path> roots = services->OpticalRoots();
    if (!roots.empty())
        root = roots.front();
}

void CVxBackGround::SetRect(const DRect& rect) { SetRectPoints(rect); }

void CVxBackGround::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        StoreFillRecord(ar, m_fill);
        if (m_fill.mode == fillPicture) {
            // A picture fill is always followed by picture data, so that the
            // reader finds what it expects: an item without a picture when
            // the background holds none.
            if (m_item) {
                m_item->Serialize(ar);
            } else {
                BackGroundPictureServices* services = GetBackGroundPictureServices();
                std::unique_ptr<CVxPictureItem> empty = services ? services->NewItem() : nullptr;
                if (!empty)
                    ar.Fail(ArchiveException::generic);
                empty->Serialize(ar);
            }
        }
        ar.WriteString(m_path);
        ar.WriteBytes(m_pictureBlock.data(), m_pictureBlock.size());
        ar << m_fitMode;
        return;
    }
    const int32_t version = ar.FileVersion();
    ReleaseImageItem();
    m_fill = FILL_PARAM{};
    // Up to version 0x400 the fill is a 116-byte head followed by 4 unread bytes.
    if (version <= 0x400) {
        LoadFillBlockOld(ar, m_fill);
        SkipBytes(ar, kOldFillRecordSize - kOldFillBlockFields);
    } else {
        LoadFillRecord(ar, m_fill);
    }
    if (m_fill.mode == fillPicture) {
        BackGroundPictureServices* services = GetBackGroundPictureServices();
        // Without an item the picture data that follows cannot be read, so the load fails.
        std::unique_ptr<CVxPictureItem> item = services ? services->NewItem() : nullptr;
        if (!item)
            ar.Fail(ArchiveException::badClass);
        item->Serialize(ar);
        m_item = std::move(item);
    }
    // Only version 0x1000 and later store the path.
    m_path.clear();
    if (version >= 0x1000)
        m_path = ar.ReadString();
    // The defaults are reset on every load, so files before 0x2000 get the initial effect block
    // and fit mode 2.
    m_pictureBlock = InitialPictureBlock();
    m_fitMode = 2;
    if (version >= 0x2000)
        ReadPictureBlock(ar, version);
    // Picture data that names a file but holds no picture is loaded from
    // the file, found again where it may have moved.
    if (m_item && !m_item->HoldsPicture() && !m_path.empty()) {
        if (BackGroundPictureServices* services = GetBackGroundPictureServices())
            services->LoadFile(*m_item, services->ResolvePicturePath(m_path), 0);
    }
}

void CVxBackGround::ReadPictureBlock(Archive& ar, int32_t version)
{
    // Before 0x7000 the block is 112 bytes, and only these ranges are copied to the same offsets.
    // Bytes 32-35, 38-39, 60-63, 88-91 and 104 onward keep their initial values.
    if (version < 0x7000) {
        uint8_t stored[112];
        ar.ReadBytes(stored, sizeof stored);
        CopyRange(m_pictureBlock, stored, 0, 32);
        CopyRange(m_pictureBlock, stored, 36, 38);
        CopyRange(m_pictureBlock, stored, 40, 60);
        CopyRange(m_pictureBlock, stored, 64, 88);
        CopyRange(m_pictureBlock, stored, 92, 104);
    } else if (version == 0x7000) {
        uint8_t stored[128];
        ar.ReadBytes(stored, sizeof stored);
        CopyRange(m_pictureBlock, stored, 0, 104);
        WriteLe32(m_pictureBlock.data() + 88, 0); // no fade level in this version
        std::memcpy(m_pictureBlock.data() + 128, stored + 104, 20);
    } else {
        // Later versions store the block exactly as held.
        ar.ReadBytes(m_pictureBlock.data(), m_pictureBlock.size());
    }
    // The fit mode follows the block in every version from 0x2000.
    ar >> m_fitMode;
}
