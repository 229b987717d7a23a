/*
 * Reads the stored effect records of older object schemas into the current ImageEffect, and tests
 * a record for work to do or for a change since a picture was processed. It also applies tone,
 * tint and the artistic filter to a copy of a picture. ReadStoredImageEffect packs the defaults
 * into a block, copies each older field range to its current offset and unpacks the block.
 */
#include "pictures/ImageEffectRecord.h"

#include "platform/core/LittleEndian.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace {

// Offsets of the current layout that the older forms move.
constexpr std::size_t kFadeAt = 0x58;
constexpr std::size_t kFilterAt = 0x80;

void CopyBytes(ImageEffect::Block& block, std::size_t to, std::span<const uint8_t> from, std::size_t at,
               std::size_t count)
{
    std::memcpy(block.data() + to, from.data() + at, count);
}

} // namespace

std::size_t StoredImageEffectSize(uint32_t schema)
{
    static constexpr std::array<std::size_t, 9> kSizes{56, 80, 88, 88, 112, 112, 112, 112, 128};
    // Schema 2 needs 88 bytes; any schema from 9 up needs the full current size.
    return schema < kSizes.size() ? kSizes[schema] : ImageEffect::kSize;
}

ImageEffect ReadStoredImageEffect(std::span<const uint8_t> bytes, uint32_t schema)
{
    const ImageEffect defaults;
    // Bytes shorter than the schema's size give the whole default record, not a partial one.
    if (bytes.size() < StoredImageEffectSize(schema))
        return defaults;
    if (schema >= 9)
        return ImageEffect::Unpack(bytes.first<ImageEffect::kSize>());
    // Starting from the packed defaults lets the fields an older form lacks keep their default
    // values.
    ImageEffect::Block block = defaults.Pack();
    if (schema == 0) {
        CopyBytes(block, 0x00, bytes, 0, 20);  // outline .. first transparent colour
        CopyBytes(block, 0x24, bytes, 20, 2);  // cut-out shape
        CopyBytes(block, 0x28, bytes, 24, 16); // cut-out size and offsets
        CopyBytes(block, 0x48, bytes, 40, 8);  // brightness, contrast
        CopyBytes(block, 0x50, bytes, 48, 8);  // gamma
    } else if (schema == 1) {
        CopyBytes(block, 0x00, bytes, 0, 32);  // outline .. four transparent colours
        CopyBytes(block, 0x24, bytes, 32, 2);
        CopyBytes(block, 0x28, bytes, 36, 20); // cut-out size, offsets, process
        CopyBytes(block, 0x48, bytes, 56, 8);
        CopyBytes(block, 0x50, bytes, 64, 8);
        CopyBytes(block, 0x60, bytes, 72, 8);  // tint, tint colour
    } else if (schema <= 3) {
        // Forms 2 and 3 keep their first 60 bytes in place; stored bytes 68 to 71 are passed over.
        CopyBytes(block, 0x00, bytes, 0, 60);
        CopyBytes(block, 0x48, bytes, 60, 8);
        CopyBytes(block, 0x50, bytes, 72, 8);
        CopyBytes(block, 0x60, bytes, 80, 8);
    } else {
        // Forms 4 to 8 share the current layout for 104 bytes; the fade slot is then put back to
        // its default, and only form 8 brings the 20 filter bytes.
        CopyBytes(block, 0x00, bytes, 0, 104);
        CopyBytes(block, kFadeAt, std::span<const uint8_t>(defaults.Pack()), kFadeAt, 4); // not taken
        if (schema == 8)
            CopyBytes(block, kFilterAt, bytes, 104, 20);
    }
    ImageEffect effect = ImageEffect::Unpack(block);
    // The tolerance came later than the slot it lies in for the oldest forms.
    if (schema <= 1)
        effect.tolerance = 0;
    return effect;
}

bool HasImageEffect(const ImageEffect& e, bool withFilter)
{
    // Gamma 1.0 is the neutral value; a cut-out counts only when a shape is set and its process is
    // on.
    return e.contrast != 0 || e.brightness != 0 || e.gamma != 1.0 || e.tint != 0
        || (e.CutoutShape != kCutoutNone && e.cutProcess != 0) || e.fade != 0 || (withFilter && e.filter != 0);
}

bool ImageEffectChanged(const ImageEffect& c, const ImageEffect& l)
{
    if (c.contrast != l.contrast || c.brightness != l.brightness || c.gamma != l.gamma || c.tint != l.tint
        || c.fade != l.fade || c.filter != l.filter || c.filterSize != l.filterSize
        || c.filterPercent != l.filterPercent || c.filterColor != l.filterColor || c.mosaicSize != l.mosaicSize)
        return true;
    // The tint colour matters only while a tint is on, and a new cut-out shape only when the
    // current one is set and processed.
    if (c.tint != 0 && c.tintColor != l.tintColor)
        return true;
    return c.CutoutShape != kCutoutNone && c.CutoutShape != l.CutoutShape && c.cutProcess != 0;
}

const char* FilterName(int32_t kind)
{
    static constexpr std::array<const char*, kFilterKindCount + 1> kNames{
        "なし", "淡色", "油絵風", "水彩風", "ぼかし", "にじみ", "カラー", "レンズ", "ズーム", "エンボス",
        "モザイク", "ネガティブ", "ポスター風", "曇りガラス", "シャープネス", "アウトライン", "ソラリゼーション"};
    // Kind 0 and each of the 16 filter kinds has a name, so the table holds 17 entries.
    return kind >= 0 && kind <= kFilterKindCount ? kNames[std::size_t(kind)] : nullptr;
}

BOOL ApplyImageFilter(CDIB& p, const ImageEffect& e)
{
    // Other depths report success, as do unknown kinds, so a caller sees no failure for them.
    if (p.Bits() != 24)
        return 1;
    switch (e.filter) {
    case 1: return p.Pale();
    case 2: return p.OilPaint();
    case 3: return p.Watercolor();
    case 4: return p.Blur(e.filterSize);
    case 5: return p.Spread(e.filterSize);
    case 6: return p.ColorWash(e.filterColor, e.filterPercent);
    // For a 400 by 300 picture with size 100, the lens diameter is 300 * 100 / 200 = 150.
    case 7: {
        // Any stored size: the product is taken in 64 bits and held to the int range.
        const int64_t diameter = int64_t(std::min(p.Width(), p.Height())) * e.filterSize / 200;
        return p.Lens(e.filterColor, e.filterPercent, int32_t(std::clamp<int64_t>(diameter, INT32_MIN, INT32_MAX)));
    }
    // A size of 150 gives a zoom factor of 1.5.
    case 8: return p.ZoomBlur(e.filterSize / 100.0);
    case 9: return p.Emboss();
    case 10: return p.Mosaic(e.mosaicSize, 0);
    case 11: return p.Negative();
    case 12: return p.Posterize(e.filterSize);
    case 13: return p.FrostedGlass(e.filterSize, e.filterPercent);
    case 14: return p.Sharpen(0);
    case 15: return p.Outline();
    case 16: return p.Solarize(2);
    default: return 1;
    }
}

std::unique_ptr<CDIB> ApplyImageEffect(const CDIB& source, ImageEffect& e)
{
    WaitCursor wait;
    auto copy = std::make_unique<CDIB>();
    if (!copy->Copy(source))
        return nullptr;
    const uint8_t r = GetRValue(e.tintColor);
    const uint8_t g = GetGValue(e.tintColor);
    const uint8_t b = GetBValue(e.tintColor);
    // The slots of the caller's record are rewritten in place by the same tone and tint as the
    // picture; empty slots are skipped.
    if (e.flags & kEffectTransparent) {
        for (COLORREF& slot : e.transparentColors) {
            if (slot == kNoColor)
                continue;
            slot = copy->AdjustColor(e.contrast, e.brightness, e.gamma, e.fade, slot);
            if (e.tint != 0)
                slot = CDIB::ColorizeColor(r, g, b, slot);
        }
    }
    // A step that fails leaves the copy as far as it got.
    copy->AdjustTone(e.contrast, e.brightness, e.gamma, e.fade);
    if (e.tint != 0)
        copy->Colorize(r, g, b);
    ApplyImageFilter(*copy, e);
    return copy;
}
