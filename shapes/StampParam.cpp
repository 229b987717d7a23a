/*
 * Reads and writes the seal block's fields at fixed offsets, one byte at a time and little-endian,
 * so the layout never depends on host byte order or alignment. The text and face writers cut cp932
 * strings on character boundaries and zero their whole field. SealLines splits the text into lines
 * of characters, which layout and drawing both walk in the same order. DefaultStampParam fills the
 * block of a new seal.
 */
#include "shapes/StampParam.h"

#include "platform/core/Cp932.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr uint32_t kDefaultFace = 42047; // "ＭＳ 明朝"

// The length of the longest prefix of at most limit bytes that does not
// split a double-byte character.
std::size_t CutOnCharacter(std::string_view text, std::size_t limit)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // A lead byte in the last position counts as one byte, so no pair is read past the end.
        const std::size_t step = cp932::IsLeadByte(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
        // Example: limit 3 and two double-byte characters give i = 2, because 2 + 2 > 3 stops the
        // loop.
        if (i + step > limit)
            break;
        i += step;
    }
    return i;
}
} // namespace

// bytes[offset] is the low byte.
uint16_t STAMP_PARAM::Word(std::size_t offset) const { return uint16_t(bytes[offset] | bytes[offset + 1] << 8); }

void STAMP_PARAM::SetWord(std::size_t offset, uint16_t value)
{
    bytes[offset] = uint8_t(value);
    bytes[offset + 1] = uint8_t(value >> 8);
}

// The low word comes first.
uint32_t STAMP_PARAM::Dword(std::size_t offset) const { return uint32_t(Word(offset)) | uint32_t(Word(offset + 2)) << 16; }

void STAMP_PARAM::SetDword(std::size_t offset, uint32_t value)
{
    SetWord(offset, uint16_t(value));
    SetWord(offset + 2, uint16_t(value >> 16));
}

double STAMP_PARAM::Double(std::size_t offset) const
{
    uint64_t bits = 0;
    // Walking from byte 7 down to byte 0 leaves bytes[offset] as the lowest byte of the bits.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[offset + std::size_t(i)];
    return std::bit_cast<double>(bits);
}

void STAMP_PARAM::SetDouble(std::size_t offset, double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    for (std::size_t i = 0; i < 8; ++i)
        bytes[offset + i] = uint8_t(bits >> (8 * i));
}

std::string STAMP_PARAM::Text() const
{
    const auto* begin = reinterpret_cast<const char*>(bytes.data() + kTextOffset);
    // A stored length above 256 is capped, and the text ends at its first zero byte.
    const std::size_t limit = std::min<std::size_t>(TextLen(), kMaxTextBytes);
    return std::string(begin, std::find(begin, begin + limit, '\0'));
}

void STAMP_PARAM::SetText(std::string_view text)
{
    // Anything after an embedded zero byte is dropped.
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    const std::size_t n = CutOnCharacter(text, kMaxTextBytes);
    // The whole 257-byte field is zeroed, so no old tail survives and byte 256 stays zero.
    std::fill_n(bytes.begin() + kTextOffset, kTextField, uint8_t(0));
    std::memcpy(bytes.data() + kTextOffset, text.data(), n);
    SetTextLen(uint16_t(n));
}

std::string STAMP_PARAM::Face() const
{
    const auto* begin = reinterpret_cast<const char*>(bytes.data() + kFaceOffset);
    return std::string(begin, std::find(begin, begin + kFaceField, '\0'));
}

void STAMP_PARAM::SetFace(std::string_view face)
{
    // Cutting at 31 bytes keeps the face field's last byte zero.
    const std::size_t n = CutOnCharacter(face.substr(0, std::min(face.find('\0'), face.size())), kFaceField - 1);
    std::fill_n(bytes.begin() + kFaceOffset, kFaceField, uint8_t(0));
    std::memcpy(bytes.data() + kFaceOffset, face.data(), n);
}

DRect STAMP_PARAM::Cell(std::size_t index) const
{
    // Each cell takes 32 bytes (four doubles). Cell 255 ends at 320 + 256 × 32 = 8512, the block's
    // size.
    const std::size_t at = kCellOffset + index * 32;
    return {Double(at), Double(at + 8), Double(at + 16), Double(at + 24)};
}

void STAMP_PARAM::SetCell(std::size_t index, const DRect& cell)
{
    const std::size_t at = kCellOffset + index * 32;
    SetDouble(at, cell.left);
    SetDouble(at + 8, cell.top);
    SetDouble(at + 16, cell.right);
    SetDouble(at + 24, cell.bottom);
}

std::vector<std::vector<SealChar>> SealLines(std::string_view text)
{
    std::vector<std::vector<SealChar>> lines;
    std::vector<SealChar> line;
    std::size_t cells = 0;
    for (std::size_t i = 0; i < text.size();) {
        const uint8_t byte = uint8_t(text[i]);
        // A CR always skips two bytes. An empty line in the middle is still pushed as an empty
        // vector.
        if (byte == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            i += 2;
            continue;
        }
        const std::size_t step = cp932::IsLeadByte(byte) && i + 1 < text.size() ? 2 : 1;
        // Characters past the cap are skipped but still walked, so later line breaks still end
        // lines.
        if (cells < STAMP_PARAM::kMaxCells) {
            // Example: lead 0x88 with trail 0xA5 gives code 0x88A5.
            const uint32_t code = step == 2 ? uint32_t(byte) << 8 | uint8_t(text[i + 1]) : byte;
            line.push_back({code, std::string(text.substr(i, step))});
            ++cells;
        }
        i += step;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

STAMP_PARAM DefaultStampParam()
{
    STAMP_PARAM param;
    // The UTF-8 literal is converted to cp932 bytes before it is stored.
    param.SetText(cp932::FromUtf8("印鑑"));
    param.SetFace(string_table::Load(kDefaultFace));
    param.SetSize(140);
    param.SetColor(255);
    return param;
}
