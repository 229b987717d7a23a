/*
 * Implements the card picture object's copying, stored form, geometry and picture loading. Clone
 * either shares the item, processed picture, preview and frame pattern with the new object or
 * deep-copies each of them. Serialize writes the effect record, item, path, flags, optional extra
 * point, frame fill, optional pattern and polygon list, and reads them back gated by schema. After
 * reading, it reloads a missing picture from its path, converts cut-out rectangles of schema 6 and
 * older, and rebuilds the processed picture. Loading, copying a picture and setting the effect
 * record end in UpdateProcessedDib once they succeed.
 */
#include "pictures/ImageParts.h"

#include "framework/bitmap/FreeFormCutout.h"
#include "pictures/ImageEffectRecord.h"
#include "pictures/MissingPicture.h"
#include "pictures/PictureFrame.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <array>

KADRI_IMPLEMENT_CLASS(CVxImageParts, CVxRectParts, 9, true)

namespace {
// The effect flags a new picture gets with its top-left colour transparent.
constexpr uint32_t kNewPictureTransparency = 3;
} // namespace

// Solid black face with a two-stop gradient from black at 0 to white at 100 and a tile side of
// 256. Reading starts from this record, so archives of schema 4 and older keep it whole and schema
// 5 replaces only the face colour.
FILL_PARAM CVxImageParts::DefaultFrameFill()
{
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.hatchKind = 0;
    fill.faceColor = 0x000000;
    fill.patternColor = 0xFEFEFE;
    fill.gradientKind = 0;
    fill.tileSide = 256;
    fill.gradientAngle = 0.0;
    fill.gradientCenter = {0.0, 0.0};
    fill.stopCount = 2;
    std::fill(std::begin(fill.stopPositions), std::end(fill.stopPositions), 0);
    std::fill(std::begin(fill.stopColors), std::end(fill.stopColors), 0);
    fill.stopPositions[1] = 100;
    fill.stopColors[1] = 0xFFFFFF;
    fill.detailWord1 = 0;
    fill.detailWord2 = 0;
    fill.detailHalfWord = 0;
    return fill;
}

CVxImageParts::CVxImageParts() : m_frameFill(DefaultFrameFill()) {}

// The effect record is copied together with m_lastApplied, so a copied or shared processed picture
// still counts as matching and UpdateProcessedDib does not rebuild it. m_quickProcessing is not
// copied and starts false.
CVxImageParts::CVxImageParts(const CVxImageParts& other, bool share)
    : CVxTurnableParts(other), m_effect(other.m_effect), m_lastApplied(other.m_lastApplied), m_path(other.m_path),
      m_pictureFlags(other.m_pictureFlags), m_processPending(other.m_processPending), m_extraPoint(other.m_extraPoint),
      m_frameFill(other.m_frameFill), m_maskPolygons(other.m_maskPolygons)
{
    // Sharing copies only the shared pointers, so the item, both working pictures and the pattern
    // stay common to both objects.
    if (share) {
        m_item = other.m_item;
        m_processed = other.m_processed;
        m_preview = other.m_preview;
        m_framePattern = other.m_framePattern;
        return;
    }
    // A deep copy gets its own picture data. Where a Clone returns null because memory ran out,
    // that member stays null in the copy.
    if (other.m_item)
        m_item = other.m_item->Clone();
    if (other.m_framePattern)
        m_framePattern = other.m_framePattern->Clone();
    if (other.m_processed)
        m_processed = other.m_processed->Clone();
    if (other.m_preview)
        m_preview = other.m_preview->Clone();
}

CVxImageParts::~CVxImageParts() = default;

std::unique_ptr<CVxParts> CVxImageParts::Clone(int32_t share)
{
    return std::unique_ptr<CVxParts>(new CVxImageParts(*this, share != 0));
}

// The effect record, flags and frame fill stay as they are; only the picture data and what derives
// from it go.
void CVxImageParts::ReleaseAll()
{
    m_item.reset();
    m_processed.reset();
    m_preview.reset();
    m_framePattern.reset();
    m_maskPolygons.clear();
    m_path.clear();
}

// --- Stored form -----------------------------------------------------------------

void CVxImageParts::Serialize(Archive& ar)
{
    // The base part comes first and the reader follows the same order.
    CVxTurnableParts::Serialize(ar);
    if (ar.IsStoring()) {
        // An object without picture data has no stored form.
        if (!m_item)
            ar.Fail(ArchiveException::generic);
        // The effect record goes out as its packed fixed-size byte block.
        const ImageEffect::Block block = m_effect.Pack();
        ar.WriteBytes(block.data(), block.size());
        m_item->Serialize(ar);
        ar << m_path << m_pictureFlags;
        // The extra point is written only under its flag, exactly as the reader expects it.
        if (m_pictureFlags & kExtraPointFlag)
            ar << m_extraPoint.x << m_extraPoint.y;
        StoreFillRecord(ar, m_frameFill);
        // The reader creates a pattern item whenever the fill mode is fillPicture. An empty item
        // is therefore written when no pattern exists, so the stream stays aligned.
        if (m_frameFill.mode == fillPicture) {
            CVxImageItem none;
            (m_framePattern ? *m_framePattern : none).Serialize(ar);
        }
        WritePolygons(ar);
        return;
    }
    // Schema gates what follows: the path from 3, the flags from 4, only the face colour at 5, the
    // full fill record and pattern from 6, and the polygon list from 8.
    uint32_t schema = ar.GetObjectSchema();
    if (schema == Archive::kNoSchema)
        schema = runtimeClass.schema;
    // Reading replaces everything, so the old picture data is released first and a fresh item
    // receives the stored one.
    ReleaseAll();
    m_effect = ImageEffect{};
    m_item = std::make_shared<CVxImageItem>();

    std::array<uint8_t, ImageEffect::kSize> stored{};
    // Older schemas store a shorter effect record. Only that many bytes are read, and
    // ReadStoredImageEffect turns them into a current record.
    const std::size_t size = StoredImageEffectSize(schema);
    ar.ReadBytes(stored.data(), size);
    m_effect = ReadStoredImageEffect(std::span<const uint8_t>(stored.data(), size), schema);

    m_item->Serialize(ar);
    if (schema > 2)
        m_path = ar.ReadString();
    m_pictureFlags = 0;
    if (schema > 3)
        ar >> m_pictureFlags;
    m_extraPoint = {};
    if (m_pictureFlags & kExtraPointFlag)
        ar >> m_extraPoint.x >> m_extraPoint.y;

    m_frameFill = DefaultFrameFill();
    if (schema == 5) {
        ar >> m_frameFill.faceColor;
    } else if (schema > 5) {
        LoadFillRecord(ar, m_frameFill);
        if (m_frameFill.mode == fillPicture) {
            m_framePattern = std::make_shared<CVxImageItem>();
            m_framePattern->Serialize(ar);
        }
    }

    // The item holds no picture when it was stored without one. The file is then searched for from
    // the stored path and loaded; a failed load leaves the item cleared.
    if (!m_item->HoldsPicture() && !m_path.empty()) {
        const std::filesystem::path found =
            FindMissingPicture(m_path, IllustrationTexts(), PictureSearchBases(ar.FileName()));
        m_item->LoadFile(found, nullptr);
    }
    // These schemas stored the whole picture's rectangle, which has to become the cut-out's
    // rectangle.
    if (schema <= 6 && m_effect.CutoutShape != kCutoutNone)
        ConvertOldCutoutRect();
    // Schemas before 8 have no polygon list, so nothing more is read from the archive.
    if (schema < 8) {
        UpdateProcessedDib();
        return;
    }
    ReadPolygons(ar);
    UpdateProcessedDib();
}

void CVxImageParts::WritePolygons(Archive& ar) const
{
    // Only free-form cut-outs carry polygons; every other shape writes a count of 0.
    if (m_effect.CutoutShape != kCutoutFreeForm) {
        ar << uint32_t(0);
        return;
    }
    // A free-form cut-out of the older forms has no polygons; a count of 0
    // would read back as no cut-out, so it is written as one empty polygon.
    if (m_maskPolygons.empty()) {
        ar << uint32_t(1) << uint32_t(0);
        return;
    }
    ar << uint32_t(m_maskPolygons.size());
    for (const CutoutPolygon& polygon : m_maskPolygons) {
        ar << uint32_t(polygon.size());
        for (const POINT& p : polygon)
            ar << p.x << p.y;
    }
}

// The count is always consumed so the archive stays aligned, even when the shape does not use
// polygons. Each polygon needs at least its 4-byte point count and each point 8 bytes, so the
// remaining bytes are checked before anything is allocated. Polygons with no points are skipped.
// The single empty polygon written by WritePolygons therefore reads back as free-form with an
// empty list, while a count of 0 turns the cut-out off.
void CVxImageParts::ReadPolygons(Archive& ar)
{
    uint32_t count = 0;
    ar >> count;
    if (m_effect.CutoutShape != kCutoutFreeForm)
        return;
    if (count > kMaxPolygons)
        ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(uint64_t(count) * 4);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t points = 0;
        ar >> points;
        if (points == 0)
            continue;
        if (points > kMaxPolygonPoints)
            ar.Fail(ArchiveException::badIndex);
        ar.RequireBytes(uint64_t(points) * 8);
        CutoutPolygon polygon(points);
        for (POINT& p : polygon)
            ar >> p.x >> p.y;
        m_maskPolygons.push_back(std::move(polygon));
    }
    if (count == 0)
        m_effect.CutoutShape = kCutoutNone;
}

// Example: the points span 0,0 to 200,100 with a cut-out of 50 % by 80 % and an X offset of 10.
// Then dx = 50, dy = 10 and ox = 20, which gives 70,10 to 170,90. GetPictureRect grows this back
// to 0,0 to 200,100.
void CVxImageParts::ConvertOldCutoutRect()
{
    // A cut-out of no extent is drawn as none, so the rectangle stays whole.
    if (m_effect.cutoutWidth <= 0 || m_effect.cutoutHeight <= 0)
        return;
    const DRect stored{m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y};
    const double w = stored.Width();
    const double h = stored.Height();
    // Stored percentages may be any 32-bit value: worked in doubles.
    const double dx = (100.0 - m_effect.cutoutWidth) * w / 200;
    const double dy = (100.0 - m_effect.cutoutHeight) * h / 200;
    const double ox = double(m_effect.cutoutOffsetX) * w / 100;
    const double oy = double(m_effect.cutoutOffsetY) * h / 100;
    DRect r{stored.left + dx + ox, stored.top + dy + oy, stored.right - dx + ox, stored.bottom - dy + oy};
    r.NormalizeRect();
    // The cut-out's centre is turned about the old centre so it stays where the turned whole
    // picture showed it.
    if (m_angle != 0) {
        const DPoint old = stored.CenterPoint();
        DPoint centre = r.CenterPoint();
        const DPoint before = centre;
        RotatePoint(DegToRad(m_angle), old.x, old.y, centre);
        r.Offset(centre.x - before.x, centre.y - before.y);
    }
    // The stored points become the cut-out rectangle, and RecalcPoints recomputes what the base
    // derives from them.
    m_points = {{r.left, r.top}, {r.right, r.bottom}};
    RecalcPoints();
}

// --- Geometry ----------------------------------------------------------------------

void CVxImageParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    // A locked picture ignores scaling altogether.
    if (m_locked)
        return;
    CVxTurnableParts::Scale(event, sx, sy, ax, ay);
}

void CVxImageParts::GetExtentCorners(Corners& out, double margin)
{
    // An outline pen extends past the box, so the margin is at least 0.6 of its width; a width of
    // 10 gives a margin of 6.
    if (m_effect.outline)
        margin = std::max(margin, 0.6 * m_effect.outlineWidth);
    GetBoundCorners(out, margin);
}

// Without a decoded picture both sizes are 0.
double CVxImageParts::ContentWidth() const { return GetDib() ? GetDib()->Width() : 0; }
double CVxImageParts::ContentHeight() const { return GetDib() ? GetDib()->Height() : 0; }

void CVxImageParts::SetStandardRatio() { picture_frame::MakeSquare(*this, ContentWidth(), ContentHeight()); }

void CVxImageParts::FitNaturalSize(const DPoint* maximum, CVxEventDefine*)
{
    if (GetDib())
        picture_frame::FitNaturalSize(*this, ContentWidth(), ContentHeight(), maximum);
}

void CVxImageParts::RestoreAspect(int32_t side, int32_t keepTopLeft)
{
    picture_frame::RestoreAspect(*this, ContentWidth(), ContentHeight(), side, keepTopLeft != 0);
}

// --- Picture -----------------------------------------------------------------------

int32_t CVxImageParts::LoadPicture(const std::string& path, const CVxImageItem::PhotoCdOptions* options)
{
    // The stored path is resolved against the picture search bases, and the path itself is kept as
    // given.
    return LoadPicture(path, StoredPathToFile(path, PictureSearchBases()), options);
}

int32_t CVxImageParts::LoadPicture(const std::string& path, const std::filesystem::path& file,
                                   const CVxImageItem::PhotoCdOptions* options)
{
    // path may be this object's own stored path, which ReleaseAll empties.
    std::string stored = path;
    ReleaseAll();
    m_path = std::move(stored);
    // A new item is kept even when loading fails, so IsEmpty reports 0 with an empty item, and the
    // working pictures are already released.
    m_item = std::make_shared<CVxImageItem>();
    if (!m_item->LoadFile(file, options))
        return 0;
    UpdateProcessedDib();
    return 1;
}

void CVxImageParts::TakePictureCopy(const CVxImageParts& other)
{
    // When the Clone fails, the object is left without picture data. The frame pattern is not
    // touched.
    m_item = other.m_item ? std::shared_ptr<CVxImageItem>(other.m_item->Clone()) : nullptr;
    m_path = other.m_path;
    m_preview.reset();
    RebuildProcessed();
}

void CVxImageParts::RebuildProcessed()
{
    m_processed.reset();
    m_preview.reset();
    UpdateProcessedDib();
}

void CVxImageParts::SetFramePattern(const CVxImageItem& item)
{
    // When the Clone returns null the pattern is dropped, and RecolouredFrame then falls back to
    // the solid face colour.
    m_framePattern = std::shared_ptr<CVxImageItem>(item.Clone());
}

int32_t CVxImageParts::SetPictureDib(DibBlock&& block)
{
    // An empty block is refused before anything is released, so the current picture stays.
    if (block.empty())
        return 0;
    ReleaseAll();
    m_item = std::make_shared<CVxImageItem>();
    if (!m_item->AttachPackedDib(std::move(block)))
        return 0;
    UpdateProcessedDib();
    return 1;
}

void CVxImageParts::MakeTopLeftTransparent()
{
    const CDIB* dib = GetDib();
    if (!dib || dib->IsEmpty())
        return;
    // This replaces all effect flags with exactly this value, not only the transparency bits.
    m_effect.flags = kNewPictureTransparency;
    m_effect.transparentColors[0] = dib->GetPixelColor(0, 0);
    UpdateProcessedDib();
}

void CVxImageParts::SetDecoFrame(int32_t on)
{
    // Only the decorative-frame bit changes; the other picture flags stay.
    m_pictureFlags = on ? uint16_t(m_pictureFlags | kDecoFrameFlag) : uint16_t(m_pictureFlags & ~kDecoFrameFlag);
}

int32_t CVxImageParts::IsOneBitDecoFrame() const
{
    const CDIB* dib = GetDib();
    return IsDecoFrame() && dib && dib->Bits() == 1 ? 1 : 0;
}

void CVxImageParts::RecolourFrame()
{
    // Only 1-bit frames take their colours from the frame fill, so other pictures need no rebuild.
    if (IsOneBitDecoFrame())
        UpdateProcessedDib();
}

// --- Properties --------------------------------------------------------------------

int32_t CVxImageParts::GetParam(int32_t code, void* block, int32_t)
{
    // The caller's block must be of the type the code names. The block effect is copied out but
    // reports 0; only the image effect reports 1.
    if (code == propBlockEffect) {
        *static_cast<BLOCK_EFFECT_PARAM*>(block) = m_blockEffect;
        return 0;
    }
    if (code == propImageEffect) {
        *static_cast<ImageEffect*>(block) = m_effect;
        return 1;
    }
    return 0;
}

int32_t CVxImageParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (code == propBlockEffect) {
        m_blockEffect = *static_cast<const BLOCK_EFFECT_PARAM*>(block);
        return 0;
    }
    if (code == propImageEffect) {
        // DropPolygonsLeavingFreeForm needs both the old and the new record, so it runs before the
        // old one is overwritten.
        const auto& next = *static_cast<const ImageEffect*>(block);
        DropPolygonsLeavingFreeForm(m_effect, next, m_maskPolygons);
        m_effect = next;
        UpdateProcessedDib();
        return 1;
    }
    return 0;
}
