#include "framework/parts/BackGround.h"

#include "platform/core/Archive.h"

#include <cstring>

KADRI_IMPLEMENT_CLASS(CVxBackGround, CVxRectParts, 9, true)

namespace {
constexpr std::size_t kFillRecordSize = 128;    // the fill block as stored by a background
constexpr std::size_t kOldFillRecordSize = 120; // up to file version 0x400
constexpr std::size_t kFillBlockFields = 126;   // what StoreFillBlock writes
constexpr std::size_t kOldFillBlockFields = 116;

void PutInt(CVxBackGround::PictureBlock& block, std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[offset + i] = uint8_t(value >> (8 * i));
}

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

CVxBackGround::PictureBlock CVxBackGround::InitialPictureBlock()
{
    PictureBlock block{};
    PutInt(block, 16, 0xFFFFFF); // transparent colours: white, then unused slots
    PutInt(block, 20, kNoColor);
    PutInt(block, 24, kNoColor);
    PutInt(block, 28, kNoColor);
    PutInt(block, 40, 100); // trimming width and height in percent
    PutInt(block, 44, 100);
    const double gamma = 1.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &gamma, 8);
    for (int i = 0; i < 8; ++i)
        block[80 + i] = uint8_t(bits >> (8 * i));
    PutInt(block, 132, 3); // filter size, percent, colour and level
    PutInt(block, 136, 50);
    PutInt(block, 140, 0x00FF00);
    PutInt(block, 144, 8);
    return block;
}

CVxBackGround::CVxBackGround() : m_pictureBlock(InitialPictureBlock()) {}

CVxBackGround::CVxBackGround(const CVxBackGround& other)
    : CVxRectParts(other),
      m_fill(other.m_fill),
      m_path(other.m_path),
      m_pictureBlock(other.m_pictureBlock),
      m_fitMode(other.m_fitMode)
{
}

CVxBackGround::~CVxBackGround() = default;

std::unique_ptr<CVxParts> CVxBackGround::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxBackGround(*this)); }

void CVxBackGround::SetRect(const DRect& rect) { SetRectPoints(rect); }

void CVxBackGround::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        StoreFillBlock(ar, m_fill);
        ar << uint16_t(0);
        ar.WriteString(m_path);
        ar.WriteBytes(m_pictureBlock.data(), m_pictureBlock.size());
        ar << m_fitMode;
        return;
    }
    const int32_t version = ar.FileVersion();
    m_fill = FILL_PARAM{};
    if (version <= 0x400) {
        LoadFillBlockOld(ar, m_fill);
        SkipBytes(ar, kOldFillRecordSize - kOldFillBlockFields);
    } else {
        LoadFillBlock(ar, m_fill);
        SkipBytes(ar, kFillRecordSize - kFillBlockFields);
    }
    // A picture background stores its decoded picture next; that form is not
    // readable here.
    if (m_fill.mode == fillPicture)
        ar.Fail(ArchiveException::badClass);
    m_path.clear();
    if (version >= 0x1000)
        m_path = ar.ReadString();
    m_pictureBlock = InitialPictureBlock();
    m_fitMode = 2;
    if (version < 0x2000)
        return;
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
        PutInt(m_pictureBlock, 88, 0); // no fade level in this version
        std::memcpy(m_pictureBlock.data() + 128, stored + 104, 20);
    } else {
        ar.ReadBytes(m_pictureBlock.data(), m_pictureBlock.size());
    }
    ar >> m_fitMode;
}
