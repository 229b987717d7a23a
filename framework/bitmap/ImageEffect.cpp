/*
 * Writes an ImageEffect into its 152-byte little-endian block and reads it back. Pack starts from
 * a zeroed block and writes each field at a fixed offset: 32 bits for most, 16 bits for
 * CutoutShape and reserved7C, and 8 bytes for each of the two doubles. Unpack reads the same
 * offsets into a fresh ImageEffect. Both lists of offsets must stay in step, or a stored record
 * reads back into the wrong fields.
 */
#include "framework/bitmap/ImageEffect.h"

#include "platform/core/LittleEndian.h"

ImageEffect::Block ImageEffect::Pack() const
{
    // Zeroed, so the bytes that no field covers (0x26-0x27, 0x3C-0x3F, 0x7E-0x7F, and 0x94 to the
    // end) are written as 0.
    Block block{};
    uint8_t* b = block.data();
    // Signed fields go out through uint32_t and come back through int32_t, so negative values
    // survive the round trip.
    WriteLe32(b + 0x00, uint32_t(outline));
    WriteLe32(b + 0x04, outlineColor);
    WriteLe32(b + 0x08, uint32_t(outlineWidth));
    WriteLe32(b + 0x0C, flags);
    // The four colours fill 0x10 to 0x1F.
    for (std::size_t i = 0; i < transparentColors.size(); ++i)
        WriteLe32(b + 0x10 + 4 * i, transparentColors[i]);
    WriteLe32(b + 0x20, uint32_t(tolerance));
    // Only 16 bits are written; Unpack reads them back as int16_t, so a negative kind keeps its
    // sign.
    WriteLe16(b + kCutShapeOffset, uint16_t(CutoutShape));
    WriteLe32(b + 0x28, uint32_t(cutoutWidth));
    WriteLe32(b + 0x2C, uint32_t(cutoutHeight));
    WriteLe32(b + 0x30, uint32_t(cutoutOffsetX));
    WriteLe32(b + 0x34, uint32_t(cutoutOffsetY));
    WriteLe32(b + 0x38, uint32_t(cutProcess));
    WriteLeDouble(b + 0x40, rotation);
    WriteLe32(b + 0x48, uint32_t(brightness));
    WriteLe32(b + 0x4C, uint32_t(contrast));
    WriteLeDouble(b + 0x50, gamma);
    WriteLe32(b + 0x58, uint32_t(fade));
    WriteLe32(b + 0x5C, uint32_t(reserved5C));
    WriteLe32(b + 0x60, uint32_t(tint));
    WriteLe32(b + 0x64, tintColor);
    for (std::size_t i = 0; i < reserved68.size(); ++i)
        WriteLe32(b + 0x68 + 4 * i, uint32_t(reserved68[i]));
    WriteLe32(b + 0x74, uint32_t(reserved74));
    WriteLe32(b + 0x78, uint32_t(reserved78));
    WriteLe16(b + 0x7C, reserved7C);
    WriteLe32(b + 0x80, uint32_t(filter));
    WriteLe32(b + 0x84, uint32_t(filterSize));
    WriteLe32(b + 0x88, uint32_t(filterPercent));
    WriteLe32(b + 0x8C, filterColor);
    WriteLe32(b + 0x90, uint32_t(mosaicSize));
    return block;
}

ImageEffect ImageEffect::Unpack(std::span<const uint8_t, kSize> block)
{
    const uint8_t* b = block.data();
    // Every field is read from the block, so none of the defaults survive Unpack.
    ImageEffect e;
    e.outline = int32_t(ReadLe32(b + 0x00));
    e.outlineColor = ReadLe32(b + 0x04);
    e.outlineWidth = int32_t(ReadLe32(b + 0x08));
    e.flags = ReadLe32(b + 0x0C);
    for (std::size_t i = 0; i < e.transparentColors.size(); ++i)
        e.transparentColors[i] = ReadLe32(b + 0x10 + 4 * i);
    e.tolerance = int32_t(ReadLe32(b + 0x20));
    e.CutoutShape = int16_t(ReadLe16(b + kCutShapeOffset));
    e.cutoutWidth = int32_t(ReadLe32(b + 0x28));
    e.cutoutHeight = int32_t(ReadLe32(b + 0x2C));
    e.cutoutOffsetX = int32_t(ReadLe32(b + 0x30));
    e.cutoutOffsetY = int32_t(ReadLe32(b + 0x34));
    e.cutProcess = int32_t(ReadLe32(b + 0x38));
    e.rotation = ReadLeDouble(b + 0x40);
    e.brightness = int32_t(ReadLe32(b + 0x48));
    e.contrast = int32_t(ReadLe32(b + 0x4C));
    e.gamma = ReadLeDouble(b + 0x50);
    e.fade = int32_t(ReadLe32(b + 0x58));
    e.reserved5C = int32_t(ReadLe32(b + 0x5C));
    e.tint = int32_t(ReadLe32(b + 0x60));
    e.tintColor = ReadLe32(b + 0x64);
    for (std::size_t i = 0; i < e.reserved68.size(); ++i)
        e.reserved68[i] = int32_t(ReadLe32(b + 0x68 + 4 * i));
    e.reserved74 = int32_t(ReadLe32(b + 0x74));
    e.reserved78 = int32_t(ReadLe32(b + 0x78));
    e.reserved7C = ReadLe16(b + 0x7C);
    e.filter = int32_t(ReadLe32(b + 0x80));
    e.filterSize = int32_t(ReadLe32(b + 0x84));
    e.filterPercent = int32_t(ReadLe32(b + 0x88));
    e.filterColor = ReadLe32(b + 0x8C);
    e.mosaicSize = int32_t(ReadLe32(b + 0x90));
    return e;
}
