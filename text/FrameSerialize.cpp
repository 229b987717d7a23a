// The stored form of a merge frame: the newest form is written; every older
// object schema the documents hold is read.
#include "text/FrameParts.h"

#include "framework/bitmap/Dib.h"
#include "framework/metafile/WMF.h"
#include "framework/params/GradientFill.h"
#include "platform/core/Archive.h"
#include "platform/core/StoredPath.h"

#include <algorithm>
#include <cstring>

namespace {
// The document version up to which a QR object's data kind is always a contact.
constexpr int32_t kLastVersionWithContactQrOnly = 0x3000;
// Effect blocks of object schemas 7 and 8.
constexpr std::size_t kEffectSizeSchema7 = 112;
// The older effect blocks are read into a buffer of this size. Schema 7 fills 112 bytes and leaves
// the rest zero.
constexpr std::size_t kEffectSizeSchema8 = 128;

// A count read from the document: not negative, at most max and with at
// least bytesPerItem bytes left for each.
int32_t CheckedCount(Archive& ar, int32_t count, int32_t max, uint64_t bytesPerItem)
{
    // The byte check runs before the caller sizes a buffer from the count. For example, 1000
    // polygons at 4 bytes each need at least 4000 bytes left.
    if (count < 0 || count > max)
        ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(uint64_t(count) * bytesPerItem);
    return count;
}
} // namespace

// Storing and loading keep the same field order. The loading branch chooses by object schema s,
// reading the fields that older schemas lack or store in a different shape.
void CVxFrameParts::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        CVxRectParts::Serialize(ar);
        // A picture frame without picture data is stored as such, so that
        // the reader does not look for a picture.
        const bool noPictureData = m_contentType == contentPicture && !m_isMetafile && !m_screenPicture;
        ar << m_group << (noPictureData ? int32_t(contentEmptyPicture) : m_contentType) << m_reserved << m_item;
        ar << m_freeText << m_itemText << m_savedMirror << m_savedAngle << m_unitsPerInch;
        StoreDRect(ar, m_box);
        StoreDRect(ar, m_cornerBox);
        const FRAME_TEXT_STYLE::Block style = m_style.Pack();
        ar.WriteBytes(style.data(), style.size());
        // The number list's size is written twice: as a plain int that the loader only tests for
        // zero, then as the count that the loader's checked read sizes the list from.
        ar << m_hyphenText << int32_t(m_numbers.size());
        if (!m_numbers.empty()) {
            ar.WriteCount(uint32_t(m_numbers.size()));
            for (const int32_t number : m_numbers)
                ar << number;
        }
        ar << m_spareWidth << m_defaultSize << m_spareSpacing << m_lineOffset << m_isMetafile;
        const ImageEffect::Block effect = m_effect.Pack();
        ar.WriteBytes(effect.data(), effect.size());
        ar << m_displayFormat;
        StorePostalBoxes(ar);
        // Picture data follows only for an embedded picture with screen data. The loader's
        // contentPicture and m_isMetafile == 0 case matches this, and the empty-picture marker
        // covers a picture frame without data.
        if (m_contentType == contentPicture && !m_isMetafile && m_screenPicture)
            StorePicture(ar);
        ar << m_fitMode;
        m_barcode.Store(ar);
        // QR fields are written only for free-text QR frames, under the same condition the loader
        // tests.
        if (m_group == frameFreeText && m_contentType == contentQr) {
            ar << m_qrData.kind;
            for (const std::string& field : m_qrData.fields)
                ar << field;
        }
        return;
    }

    // The object schema, handed back for the base parts.
    const uint32_t storedSchema = ar.GetObjectSchema();
    ar.SetObjectSchema(storedSchema);
    const int32_t s = int32_t(storedSchema);
    // LoadCutPolygons appends to m_cutPolygons, so the list is cleared first. The style is reset
    // so that any bytes an older block lacks keep their defaults.
    m_cutPolygons.clear();
    m_style = FRAME_TEXT_STYLE{};
    CVxRectParts::Serialize(ar);
    ar >> m_group >> m_contentType >> m_reserved >> m_item;
    ar >> m_freeText >> m_itemText >> m_savedMirror >> m_savedAngle >> m_unitsPerInch;
    LoadDRect(ar, m_box);
    LoadDRect(ar, m_cornerBox);
    // The older, shorter block leaves the newer fields at their defaults.
    FRAME_TEXT_STYLE::Block style;
    if (s > 8) {
        ar.ReadBytes(style.data(), FRAME_TEXT_STYLE::kSize);
    } else {
        style = FRAME_TEXT_STYLE{}.Pack();
        ar.ReadBytes(style.data(), FRAME_TEXT_STYLE::kOldSize);
    }
    m_style = FRAME_TEXT_STYLE::Unpack(style);
    // Both stop counts come from the file. Each is checked together with whether its fill is a
    // gradient.
    m_style.gradient.stopCount = CheckStopCount(ar, m_style.gradient.stopCount, m_style.fill.kind == fillGradient);
    m_style.shadow.gradient.stopCount =
        CheckStopCount(ar, m_style.shadow.gradient.stopCount, m_style.shadow.fill.kind == fillGradient);
    // Schemas 6 and below store no line position, so 2 is set in its place.
    if (s <= 6)
        m_style.linePosition = 2;
    int32_t numberCount = 0;
    ar >> m_hyphenText >> numberCount;
    m_numbers.clear();
    if (numberCount != 0) {
        // The list's own count is read with 4 bytes per entry, and m_numbers is sized from it.
        const uint32_t listCount = ar.ReadCheckedCount(4);
        m_numbers.resize(listCount);
        for (int32_t& number : m_numbers)
            ar >> number;
    }
    ar >> m_spareWidth >> m_defaultSize >> m_spareSpacing >> m_lineOffset >> m_isMetafile;
    // LoadEffect also resets m_fitMode to 2, so it must run before the fit mode that schemas above
    // 8 read further down.
    LoadEffect(ar, s);
    ar >> m_displayFormat;
    LoadPostalBoxes(ar);
    // Every picture holder is dropped before the content type decides which one, if any, is loaded
    // again.
    m_screenPicture.reset();
    m_printPicture.reset();
    m_metafile.reset();
    // The marker written for a picture frame without data turns back into a picture frame that
    // holds no picture.
    if (m_contentType == contentEmptyPicture) {
        m_contentType = contentPicture;
    } else if (m_contentType == contentPicture && m_isMetafile == 0) {
        LoadEmbeddedPicture(ar, s);
    } else if (m_isMetafile == 1 && ResolveStoredPath(m_itemText)) {
        LoadPicture(m_itemText, 0);
    }
    // Older schemas keep the fit mode that LoadEffect set.
    if (s > 8)
        ar >> m_fitMode;
    m_barcode.Load(ar);
    m_qrData = QR_DATA{};
    if (m_group == frameFreeText && m_contentType == contentQr) {
        ar >> m_qrData.kind;
        for (std::string& field : m_qrData.fields)
            ar >> field;
        if (ar.FileVersion() <= kLastVersionWithContactQrOnly)
            m_qrData.kind = qrContact;
    }
}

// Schemas 4 and lower store no effect. Schemas 5 and 6 store one word, and a nonzero word sets
// cutout shape 1 at 100 by 100. Schemas 7 and 8 store shorter blocks that are spread into the
// newer layout, and schema 9 and above store the whole block.
void CVxFrameParts::LoadEffect(Archive& ar, int32_t schema)
{
    m_effect = ImageEffect{};
    m_fitMode = 2;
    if (schema <= 4)
        return;
    if (schema <= 6) {
        int32_t oval = 0;
        ar >> oval;
        if (oval != 0) {
            m_effect.CutoutShape = 1;
            m_effect.cutoutWidth = 100;
            m_effect.cutoutHeight = 100;
        }
        return;
    }
    // The block is packed from the reset effect, so any bytes the older layouts do not cover keep
    // default values.
    ImageEffect::Block block = m_effect.Pack();
    if (schema >= 9) {
        ar.ReadBytes(block.data(), block.size());
    } else {
        // The older blocks lack the filter fields; the fade word became
        // the fade level and starts at 0.
        std::array<uint8_t, kEffectSizeSchema8> stored{};
        const std::size_t size = schema == 7 ? kEffectSizeSchema7 : kEffectSizeSchema8;
        ar.ReadBytes(stored.data(), size);
        // Stored bytes 0–59 and 64–87 keep their offsets, block bytes 60–63 keep the default, and
        // 88–91 are zeroed. Bytes 92–103 keep their offsets, and for schema 8 stored bytes 104–123
        // move to 128–147.
        std::copy(stored.begin(), stored.begin() + 60, block.begin());
        std::copy(stored.begin() + 64, stored.begin() + 88, block.begin() + 64);
        std::fill(block.begin() + 88, block.begin() + 92, uint8_t(0));
        std::copy(stored.begin() + 92, stored.begin() + 104, block.begin() + 92);
        if (schema == 8)
            std::copy(stored.begin() + 104, stored.begin() + 124, block.begin() + 128);
    }
    m_effect = ImageEffect::Unpack(block);
}

// Called only when m_screenPicture is set. For any cutout other than free-form the polygon count
// is written as 0, so no polygon data follows.
void CVxFrameParts::StorePicture(Archive& ar) const
{
    m_screenPicture->Serialize(ar);
    if (m_effect.CutoutShape != kCutoutFreeForm) {
        ar << int32_t(0);
        return;
    }
    ar << int32_t(m_cutPolygons.size());
    for (const CutoutPolygon& polygon : m_cutPolygons) {
        ar << int32_t(polygon.size());
        for (const POINT& point : polygon)
            ar << point.x << point.y;
    }
}

void CVxFrameParts::LoadEmbeddedPicture(Archive& ar, int32_t schema)
{
    // The stored path stays even when its file is gone: the embedded
    // picture is shown, and the path can still be repaired.
    m_screenPicture = std::make_unique<CDIB>();
    m_screenPicture->Serialize(ar);
    if (schema < 8)
        return;
    int32_t count = 0;
    ar >> count;
    // The count is read first to keep the stream in step. Because the store writes 0 for every
    // shape other than free-form, no polygon data is left unread here.
    if (m_effect.CutoutShape != kCutoutFreeForm)
        return;
    // A free-form cutout with no polygons falls back to having no cutout.
    if (count <= 0) {
        m_effect.CutoutShape = kCutoutNone;
        return;
    }
    // Each polygon needs at least its 4-byte point count.
    LoadCutPolygons(ar, CheckedCount(ar, count, kMaxCutPolygons, 4));
}

void CVxFrameParts::LoadCutPolygons(Archive& ar, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        int32_t points = 0;
        ar >> points;
        // Each point's x and y together take 8 bytes. An empty polygon is read but not kept.
        CutoutPolygon polygon(std::size_t(CheckedCount(ar, points, kMaxPolygonPoints, 8)));
        for (POINT& point : polygon)
            ar >> point.x >> point.y;
        if (!polygon.empty())
            m_cutPolygons.push_back(std::move(polygon));
    }
}

// The seven fields must be listed in the same order as in LoadPostalBoxes.
void CVxFrameParts::StorePostalBoxes(Archive& ar) const
{
    const POSTAL_BOX_LAYOUT& b = m_postalBoxes;
    ar << b.boxWidth << b.firstPitch << b.gap << b.lastBoxWidth << b.lastPitch << b.boxHeight << b.color;
}

void CVxFrameParts::LoadPostalBoxes(Archive& ar)
{
    POSTAL_BOX_LAYOUT& b = m_postalBoxes;
    ar >> b.boxWidth >> b.firstPitch >> b.gap >> b.lastBoxWidth >> b.lastPitch >> b.boxHeight >> b.color;
}
