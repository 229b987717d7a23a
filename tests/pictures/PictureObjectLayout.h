#pragma once
// Picture objects written field by field in the stored layout, without the
// object's own writer: the base part, the effect record, the picture data
// and the 128-byte frame fill block.
#include "pictures/ImageEffectRecord.h"
#include "pictures/ImageItem.h"
#include "platform/core/Archive.h"
#include "platform/core/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace picture_layout {

inline const std::filesystem::path kCorpus = std::filesystem::path(KADRI_FIXTURES_DIR) / "pictures";

// The base part's form for a schema (file version 0x7500), then the
// rectangle's angle and mirror bits.
inline void WriteBase(Archive& ar, uint32_t schema, const DRect& r, double angle)
{
    ar << uint32_t(2) << r.left << r.top << r.right << r.bottom << int32_t(0);
    if (schema >= 2)
        ar << int32_t(0);
    ar << int32_t(0) << uint16_t(0);
    if (schema >= 5)
        ar << int32_t(0) << int32_t(0) << uint16_t(0);
    ar << angle << uint16_t(0);
}

inline void WriteItem(Archive& ar, const char* file)
{
    CVxImageItem item;
    ASSERT_EQ(item.LoadFile(kCorpus / file, nullptr), 1);
    item.Serialize(ar);
}

inline void WriteEffect(Archive& ar, uint32_t schema, const ImageEffect& e)
{
    const ImageEffect::Block block = e.Pack();
    ar.WriteBytes(block.data(), StoredImageEffectSize(schema));
}

// The frame fill block of a new picture object, as raw bytes: solid black,
// pattern colour 0xFEFEFE, two gradient stops, black to white; the reserved
// word at 126 is set to show that it is kept.
inline std::array<uint8_t, 128> DefaultFrameFillBytes(uint32_t mode = 1, uint16_t reserved = 0)
{
    std::array<uint8_t, 128> b{};
    WriteLe32(b.data() + 0, mode);
    WriteLe32(b.data() + 12, 0xFEFEFE);
    WriteLe32(b.data() + 20, 256);
    WriteLe32(b.data() + 48, 2);
    WriteLe32(b.data() + 56, 100);
    WriteLe32(b.data() + 88, 0xFFFFFF);
    WriteLe16(b.data() + 126, reserved);
    return b;
}

inline void WriteFrameFill(Archive& ar, const std::array<uint8_t, 128>& block = DefaultFrameFillBytes())
{
    ar.WriteBytes(block.data(), block.size());
}

} // namespace picture_layout
