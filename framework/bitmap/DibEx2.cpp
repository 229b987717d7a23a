/*
 * Builds 8-bit grey transparency masks for pictures and merges a picture with such a mask into one
 * 32-bit picture. MakeMask creates a mask of the picture's size, then either ApplyMaskBlock reads
 * the block's leading little-endian mode and hands the rest to one mask function, or
 * ClearMaskByIndex clears one colour index. The clearing functions write 0 only where a pixel
 * matches, so other mask bytes keep what CreateGreyDib put there, while the alpha functions
 * overwrite every byte.
 */
#include "framework/bitmap/DibEx2.h"

#include "platform/core/LittleEndian.h"

#include <cstring>

namespace {

// Each mask function clears or sets the mask's pixels from the picture;
// false when the picture's depth or the data do not fit.

bool ClearMaskByKeyColour(const ConstDibView& picture, const DibView& mask, uint32_t key)
{
    // Key colours are matched only in 24-bit pictures, whose pixel bytes are stored blue, green,
    // red.
    if (picture.Bits() != 24)
        return false;
    // The key is 0x00RRGGBB, so for 0x00FF8000 red is 0xFF, green 0x80 and blue 0x00; the top byte
    // is ignored.
    const uint8_t blue = uint8_t(key), green = uint8_t(key >> 8), red = uint8_t(key >> 16);
    for (int32_t row = 0; row < picture.Height(); ++row) {
        const uint8_t* p = picture.Row(row);
        uint8_t* m = mask.Row(row);
        // The picture pointer steps three bytes per pixel while the mask, one byte per pixel, is
        // indexed by x.
        for (int32_t x = 0; x < picture.Width(); ++x, p += 3)
            if (p[0] == blue && p[1] == green && p[2] == red)
                m[x] = 0;
    }
    return true;
}

// Mask 0 where the pixel's index is the index.
void ClearIndex(const ConstDibView& picture, const DibView& mask, uint32_t index)
{
    // Works for any depth IndexAt reads; the callers check the depth first.
    for (int32_t row = 0; row < picture.Height(); ++row) {
        const uint8_t* p = picture.Row(row);
        uint8_t* m = mask.Row(row);
        for (int32_t x = 0; x < picture.Width(); ++x)
            if (picture.IndexAt(p, x) == index)
                m[x] = 0;
    }
}

// Mode 1 takes only 8-bit pictures and, unlike ClearMaskByIndex, does not check the index against
// the colour table.
bool ClearMaskByIndex8(const ConstDibView& picture, const DibView& mask, uint32_t index)
{
    if (picture.Bits() != 8)
        return false;
    ClearIndex(picture, mask, index);
    return true;
}

bool MaskFromAlphaTable(const ConstDibView& picture, const DibView& mask, std::span<const uint8_t> alpha)
{
    const uint32_t bits = picture.Bits();
    // With 256 entries every index of a 1, 4 or 8-bit picture is in range; bytes past 256 are
    // ignored.
    if ((bits != 1 && bits != 4 && bits != 8) || alpha.size() < 256)
        return false;
    for (int32_t row = 0; row < picture.Height(); ++row) {
        const uint8_t* p = picture.Row(row);
        uint8_t* m = mask.Row(row);
        for (int32_t x = 0; x < picture.Width(); ++x)
            m[x] = alpha[picture.IndexAt(p, x)];
    }
    return true;
}

bool MaskFromAlphaPlane(const ConstDibView& picture, const DibView& mask, std::span<const uint8_t> plane)
{
    const auto width = std::size_t(picture.Width());
    // The plane is unpadded width x height bytes while mask rows may be padded, so it is copied
    // row by row; the product is taken in size_t.
    if (picture.Bits() != 24 || plane.size() < width * std::size_t(picture.Height()))
        return false;
    for (int32_t row = 0; row < picture.Height(); ++row)
        std::memcpy(mask.Row(row), plane.data() + width * std::size_t(row), width);
    return true;
}

// The block's mode chooses the mask function; a short block or an
// unknown mode fails.
bool ApplyMaskBlock(const ConstDibView& picture, const DibView& mask, std::span<const uint8_t> block)
{
    if (block.size() < 4)
        return false;
    const uint32_t mode = ReadLe32(block.data());
    const std::span<const uint8_t> data = block.subspan(4);
    switch (mode) {
    // Modes 0 and 1 need a 4-byte little-endian value after the mode; any further bytes are
    // ignored.
    case 0: return data.size() >= 4 && ClearMaskByKeyColour(picture, mask, ReadLe32(data.data()));
    case 1: return data.size() >= 4 && ClearMaskByIndex8(picture, mask, ReadLe32(data.data()));
    case 2: return MaskFromAlphaTable(picture, mask, data);
    case 3: return MaskFromAlphaPlane(picture, mask, data);
    default: return false;
    }
}

// Pictures of at most 8 bits whose colour table holds the index.
bool ClearMaskByIndex(const ConstDibView& picture, const DibView& mask, int32_t index)
{
    // A negative index becomes a large unsigned value and fails the colour-count test, as does any
    // index past the table.
    if (picture.Bits() > 8 || uint32_t(index) >= picture.ColorCount())
        return false;
    ClearIndex(picture, mask, uint32_t(index));
    return true;
}

} // namespace

MaskResult CDIBEX2::MakeMask(const DibBlock& picture, std::span<const uint8_t> maskBlock, int32_t index)
{
    if (maskBlock.empty() && index < 0)
        return {};
    const auto view = ConstDibView::Of(picture);
    if (!view)
        return {};
    DibBlock mask = CreateGreyDib(view->Width(), view->Height(), 1);
    if (mask.empty())
        return {};
    const DibView maskView = *DibView::Of(mask);
    // A non-empty block wins; the index is then ignored.
    const bool made = maskBlock.empty() ? ClearMaskByIndex(*view, maskView, index) : ApplyMaskBlock(*view, maskView, maskBlock);
    if (!made)
        return {};
    MaskResult result;
    // The byte size of the whole mask block.
    result.size = uint32_t(mask.size());
    result.width = view->Width();
    result.height = view->Height();
    result.mask = std::move(mask);
    return result;
}

DibBlock CombineDibWithAlpha(const DibBlock& colour, const DibBlock& mask)
{
    const auto picture = ConstDibView::Of(colour);
    const auto alpha = ConstDibView::Of(mask);
    // The mask must be 8-bit and exactly the picture's size.
    if (!picture || !alpha || alpha->Bits() != 8 || alpha->Width() != picture->Width() ||
        alpha->Height() != picture->Height())
        return {};
    const uint32_t bits = picture->Bits();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};
    DibBlock result = MakeDib(picture->Header(), picture->Width(), picture->Height(), 32, nullptr, 0);
    if (result.empty())
        return result;
    const DibView target = *DibView::Of(result);
    for (int32_t row = 0; row < picture->Height(); ++row) {
        uint8_t* out = target.Row(row);
        const uint8_t* a = alpha->Row(row);
        for (int32_t x = 0; x < picture->Width(); ++x, out += 4) {
            // PixelColor yields a COLORREF for each depth allowed above; the output bytes go blue,
            // green, red, alpha.
            const COLORREF c = picture->PixelColor(x, row);
            out[0] = GetBValue(c);
            out[1] = GetGValue(c);
            out[2] = GetRValue(c);
            // The mask byte is an index into the mask's colour table, and that entry's blue
            // component becomes the alpha.
            out[3] = GetBValue(alpha->Color(a[x]));
        }
    }
    return result;
}
