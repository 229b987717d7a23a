/*
 * Converts barcode parameters between typed BARCODE_PARAM fields and the fixed 736-byte
 * little-endian block, and moves CODE 128 special codes through an Archive. Pack fills a zeroed
 * block at the header's offsets, and Unpack reads the same offsets back. The two special-code
 * helpers keep a fixed 132-byte record: a count followed by 32 codes.
 */
#include "codes/BarcodeParam.h"

#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

void PutDouble(uint8_t* p, double value)
{
    // Writes the IEEE bits low word first, so the 8 bytes are little-endian on any host; GetDouble
    // joins the two halves back in the same order.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    WriteLe32(p, uint32_t(bits));
    WriteLe32(p + 4, uint32_t(bits >> 32));
}

double GetDouble(const uint8_t* p) { return std::bit_cast<double>(uint64_t(ReadLe32(p)) | uint64_t(ReadLe32(p + 4)) << 32); }

int32_t GetInt(const uint8_t* p) { return int32_t(ReadLe32(p)); }

// A zero-terminated field: the room for text is one byte less than the field.
void PutText(uint8_t* p, std::size_t fieldSize, const std::string& text)
{
    // Cutting to fieldSize - 1 leaves at least one byte of the zeroed block as the terminator; a
    // 32-byte face field holds up to 31 text bytes.
    const std::string cut = cp932::Cut(text, fieldSize - 1);
    std::memcpy(p, cut.data(), cut.size());
}

std::string GetText(const uint8_t* p, std::size_t fieldSize)
{
    // A field with no zero byte yields all fieldSize bytes.
    const auto* end = std::find(p, p + fieldSize, uint8_t(0));
    return std::string(reinterpret_cast<const char*>(p), std::size_t(end - p));
}

} // namespace

BARCODE_PARAM::Block BARCODE_PARAM::Pack() const
{
    // Value-initialising zero-fills the block, which supplies the text terminators and the zero
    // gaps between fields.
    Block block{};
    uint8_t* b = block.data();
    WriteLe32(b + kTypeOffset, uint32_t(type));
    // The data field holds 128 bytes and its terminator.
    PutText(b + kDataOffset, kDataBytes + 1, data);
    PutDouble(b + kHeightOffset, heightCm);
    PutDouble(b + kNarrowOffset, narrowMm);
    WriteLe32(b + kCheckOffset, uint32_t(checkDigit));
    WriteLe32(b + kMarginsOffset, uint32_t(margins));
    WriteLe32(b + kShowTextOffset, uint32_t(showText));
    PutDouble(b + kRatioOffset, ratio);
    WriteLe32(b + kTextSizeOffset, uint32_t(textSize));
    PutText(b + kFaceOffset, kFaceBytes, faceName);
    // The clamp keeps the loop inside specialCodes: a count of 40 writes 32 codes, and -3 writes
    // none.
    const int32_t count = std::clamp(specialCount, 0, kMaxSpecialCodes);
    WriteLe32(b + kSpecialCountOffset, uint32_t(count));
    for (int32_t i = 0; i < count; ++i)
        WriteLe32(b + kSpecialCodesOffset + 4 * std::size_t(i), uint32_t(specialCodes[std::size_t(i)]));
    WriteLe32(b + kBearerOffset, uint32_t(bearerFrame));
    return block;
}

std::optional<BARCODE_PARAM> BARCODE_PARAM::Unpack(std::span<const uint8_t, kSize> block)
{
    const uint8_t* b = block.data();
    BARCODE_PARAM param;
    // The count is checked before anything else, so an out-of-range value never drives the loop
    // below past the array.
    param.specialCount = GetInt(b + kSpecialCountOffset);
    if (param.specialCount < 0 || param.specialCount > kMaxSpecialCodes)
        return std::nullopt;
    param.type = GetInt(b + kTypeOffset);
    param.data = GetText(b + kDataOffset, kDataBytes + 1);
    param.heightCm = GetDouble(b + kHeightOffset);
    param.narrowMm = GetDouble(b + kNarrowOffset);
    param.checkDigit = GetInt(b + kCheckOffset);
    param.margins = GetInt(b + kMarginsOffset);
    param.showText = GetInt(b + kShowTextOffset);
    param.ratio = GetDouble(b + kRatioOffset);
    param.textSize = GetInt(b + kTextSizeOffset);
    param.faceName = GetText(b + kFaceOffset, kFaceBytes);
    for (int32_t i = 0; i < param.specialCount; ++i)
        param.specialCodes[std::size_t(i)] = GetInt(b + kSpecialCodesOffset + 4 * std::size_t(i));
    param.bearerFrame = GetInt(b + kBearerOffset);
    return param;
}

void StoreSpecialCodes(Archive& ar, int32_t count, const SpecialCodes& codes)
{
    // Only the count is clamped; all 32 codes are always written, so the record stays 132 bytes.
    ar << std::clamp(count, 0, kMaxSpecialCodes);
    for (const int32_t code : codes)
        ar << code;
}

void LoadSpecialCodes(Archive& ar, int32_t& count, SpecialCodes& codes)
{
    int32_t stored = 0;
    SpecialCodes read{};
    ar >> stored;
    // All 32 codes are read before the check, so the archive always moves past the full record,
    // and count and codes are assigned only after it.
    for (int32_t& code : read)
        ar >> code;
    if (stored < 0 || stored > kMaxSpecialCodes)
        ar.Fail(ArchiveException::badIndex);
    count = stored;
    codes = read;
}
