/*
 * Converts the text records to and from fixed little-endian byte layouts and builds and checks the
 * compact text block. A style packs into 136 bytes, a line into 48 and a decoration into 112, each
 * field at a fixed offset. The compact block is three 16-bit counts followed by the text bytes,
 * the per-byte style indexes, the packed styles, the packed lines, and a double advance and a
 * double position per byte. BlockLayout gives the offsets that CompactFromBuffer,
 * BufferFromCompact, CompactStyles, CompactFirstStyleIndex and CheckCompactBlock all share.
 */
#include "text/TextRecords.h"

#include "platform/core/LittleEndian.h"
#include "platform/gdi/FontFaces.h"
#include "framework/strings/FaceNameField.h"

#include <cstring>

namespace {
// Byte, style and line counts, 16 bits each, at the head of every block.
constexpr std::size_t kCountsSize = 6;

// Signed values go through uint32_t so negative numbers keep their two's-complement bits.
void PutI32(uint8_t* p, int32_t v) { WriteLe32(p, uint32_t(v)); }
int32_t GetI32(const uint8_t* p) { return int32_t(ReadLe32(p)); }
} // namespace

std::string TEXT_STYLE::Face() const { return FaceNameOfField(faceName); }

void TEXT_STYLE::SetFace(const std::string& cp932Name)
{
    // Clears the whole field first so no bytes of a longer previous name stay behind the new one.
    std::memset(faceName, 0, sizeof faceName);
    CopyFaceField(faceName, sizeof faceName, cp932Name);
}

void PackTextStyle(uint8_t* p, const TEXT_STYLE& s)
{
    std::memcpy(p, s.faceName, 32);
    PutI32(p + 32, s.sizeUnit);
    WriteLe16(p + 36, s.size);
    WriteLe16(p + 38, s.reserved38);
    PutI32(p + 40, s.widthMode);
    WriteLe16(p + 44, s.widthPercent);
    WriteLe16(p + 46, s.heightPercent);
    WriteLe16(p + 48, s.explicitWidth);
    WriteLe16(p + 50, s.styleBits);
    PutI32(p + 52, s.slantMode);
    WriteLeDouble(p + 56, s.slantAngle);
    PutI32(p + 64, s.faceFill);
    PutI32(p + 68, s.faceHatch);
    WriteLe32(p + 72, s.faceColor);
    WriteLe32(p + 76, s.faceHatchBack);
    PutI32(p + 80, s.value80);
    WriteLe16(p + 84, s.outlineOn);
    WriteLe16(p + 86, s.reserved86);
    PutI32(p + 88, s.value88);
    PutI32(p + 92, s.reserved92);
    WriteLe16(p + 96, s.outlineWidth);
    WriteLe16(p + 98, s.reserved98);
    WriteLe32(p + 100, s.outlineColor);
    WriteLe16(p + 104, s.shadowOn);
    // Shadow offsets are signed and stored as their 16-bit two's-complement form; the unpack casts
    // them back.
    WriteLe16(p + 106, uint16_t(s.shadowX));
    WriteLe16(p + 108, uint16_t(s.shadowY));
    WriteLe16(p + 110, s.reserved110);
    PutI32(p + 112, s.shadowFill);
    PutI32(p + 116, s.shadowHatch);
    WriteLe32(p + 120, s.shadowColor);
    WriteLe32(p + 124, s.shadowHatchBack);
    PutI32(p + 128, s.value128);
    PutI32(p + 132, s.reserved132);
}

TEXT_STYLE UnpackTextStyle(const uint8_t* p)
{
    TEXT_STYLE s;
    std::memcpy(s.faceName, p, 32);
    s.sizeUnit = GetI32(p + 32);
    s.size = ReadLe16(p + 36);
    s.reserved38 = ReadLe16(p + 38);
    s.widthMode = GetI32(p + 40);
    s.widthPercent = ReadLe16(p + 44);
    s.heightPercent = ReadLe16(p + 46);
    s.explicitWidth = ReadLe16(p + 48);
    s.styleBits = ReadLe16(p + 50);
    s.slantMode = GetI32(p + 52);
    s.slantAngle = ReadLeDouble(p + 56);
    s.faceFill = GetI32(p + 64);
    s.faceHatch = GetI32(p + 68);
    s.faceColor = ReadLe32(p + 72);
    s.faceHatchBack = ReadLe32(p + 76);
    s.value80 = GetI32(p + 80);
    s.outlineOn = ReadLe16(p + 84);
    s.reserved86 = ReadLe16(p + 86);
    s.value88 = GetI32(p + 88);
    s.reserved92 = GetI32(p + 92);
    s.outlineWidth = ReadLe16(p + 96);
    s.reserved98 = ReadLe16(p + 98);
    s.outlineColor = ReadLe32(p + 100);
    s.shadowOn = ReadLe16(p + 104);
    s.shadowX = int16_t(ReadLe16(p + 106));
    s.shadowY = int16_t(ReadLe16(p + 108));
    s.reserved110 = ReadLe16(p + 110);
    s.shadowFill = GetI32(p + 112);
    s.shadowHatch = GetI32(p + 116);
    s.shadowColor = ReadLe32(p + 120);
    s.shadowHatchBack = ReadLe32(p + 124);
    s.value128 = GetI32(p + 128);
    s.reserved132 = GetI32(p + 132);
    return s;
}

bool SameTextStyle(const TEXT_STYLE& a, const TEXT_STYLE& b)
{
    // Compares the packed forms, so every stored field, reserved ones included, must match for two
    // styles to count as the same.
    uint8_t x[TEXT_STYLE::kStoredSize];
    uint8_t y[TEXT_STYLE::kStoredSize];
    PackTextStyle(x, a);
    PackTextStyle(y, b);
    return std::memcmp(x, y, sizeof x) == 0;
}

void PackTextLine(uint8_t* p, const TEXT_LINE& l)
{
    WriteLeDouble(p, l.offset);
    WriteLeDouble(p + 8, l.across);
    WriteLeDouble(p + 16, l.crossSize);
    WriteLeDouble(p + 24, l.extent);
    WriteLe16(p + 32, l.first);
    WriteLe16(p + 34, l.count);
    WriteLe16(p + 36, uint16_t(l.mode));
    WriteLe16(p + 38, l.reserved38);
    WriteLeDouble(p + 40, l.spacing);
}

TEXT_LINE UnpackTextLine(const uint8_t* p)
{
    TEXT_LINE l;
    l.offset = ReadLeDouble(p);
    l.across = ReadLeDouble(p + 8);
    l.crossSize = ReadLeDouble(p + 16);
    l.extent = ReadLeDouble(p + 24);
    l.first = ReadLe16(p + 32);
    l.count = ReadLe16(p + 34);
    l.mode = int16_t(ReadLe16(p + 36));
    l.reserved38 = ReadLe16(p + 38);
    l.spacing = ReadLeDouble(p + 40);
    return l;
}

void PackTextDeco(uint8_t* p, const TEXT_DECO& d)
{
    WriteLe16(p, d.on);
    WriteLe16(p + 2, d.reserved2);
    PutI32(p + 4, d.kind);
    WriteLeDouble(p + 8, d.angle);
    WriteLeDouble(p + 16, d.centerX);
    WriteLeDouble(p + 24, d.centerY);
    WriteLe32(p + 32, d.flags);
    PutI32(p + 36, d.option36);
    WriteLe16(p + 40, d.option40);
    WriteLe16(p + 42, d.reserved42);
    PutI32(p + 44, d.stopCount);
    // All eight stop slots are written whatever stopCount says.
    for (int i = 0; i < 8; ++i) {
        PutI32(p + 48 + 4 * i, d.stopPositions[i]);
        WriteLe32(p + 80 + 4 * i, d.stopColors[i]);
    }
}

TEXT_DECO UnpackTextDeco(const uint8_t* p)
{
    TEXT_DECO d;
    d.on = ReadLe16(p);
    d.reserved2 = ReadLe16(p + 2);
    d.kind = GetI32(p + 4);
    d.angle = ReadLeDouble(p + 8);
    d.centerX = ReadLeDouble(p + 16);
    d.centerY = ReadLeDouble(p + 24);
    d.flags = ReadLe32(p + 32);
    d.option36 = GetI32(p + 36);
    d.option40 = ReadLe16(p + 40);
    d.reserved42 = ReadLe16(p + 42);
    d.stopCount = GetI32(p + 44);
    for (int i = 0; i < 8; ++i) {
        d.stopPositions[i] = GetI32(p + 48 + 4 * i);
        d.stopColors[i] = ReadLe32(p + 80 + 4 * i);
    }
    return d;
}

TEXT_DECO UnpackOldTextDeco(const uint8_t* p)
{
    // The old block has the head of the new one, then the stops straight
    // after the centre; the new fields between are zero.
    uint8_t converted[TEXT_DECO::kStoredSize] = {};
    // Bytes 2 and 3 of the old block are skipped, so reserved2 stays zero.
    std::memcpy(converted, p, 2);
    std::memcpy(converted + 4, p + 4, 28);
    // The old block's stop count, positions and colours start at offset 32; the new bytes 32 to 43
    // (flags, option36, option40, reserved42) stay zero.
    std::memcpy(converted + 44, p + 32, 68);
    return UnpackTextDeco(converted);
}

TEXT_DECO DefaultShadowDeco()
{
    uint8_t zero[TEXT_DECO::kStoredSize] = {};
    // Starts from an all-zero decoration, so it is switched off, then sets two stops at positions
    // 0 and 100.
    TEXT_DECO d = UnpackTextDeco(zero);
    d.stopCount = 2;
    d.stopPositions[1] = 100;
    d.stopColors[0] = 0x0000FFFF;
    d.stopColors[1] = 0x000080FF;
    return d;
}

std::size_t CompactBlockSize(uint32_t bytes, uint32_t styles, uint32_t lines)
{
    // Each text byte costs 18 block bytes: 1 text, 1 style index, 8 advance, 8 position. For 10
    // bytes, 1 style and 2 lines the size is 6 + one style + two lines + 180.
    return kCountsSize + TEXT_STYLE::kStoredSize * styles + TEXT_LINE::kStoredSize * lines + 18 * std::size_t(bytes);
}

namespace {
// Offsets of the arrays of a block with these counts.
struct BlockLayout {
    std::size_t text, index, styles, lines, advances, positions;
    // Arrays follow one another in member order: text, index, styles, lines, advances, positions.
    BlockLayout(std::size_t n, std::size_t s, std::size_t l)
        : text(kCountsSize), index(text + n), styles(index + n), lines(styles + TEXT_STYLE::kStoredSize * s),
          advances(lines + TEXT_LINE::kStoredSize * l), positions(advances + 8 * n)
    {
    }
};
} // namespace

std::vector<uint8_t> CompactFromBuffer(const TEXT_BUFFER& b)
{
    const std::size_t n = b.byteCount, s = b.styleCount, l = b.lineCount;
    std::vector<uint8_t> block(CompactBlockSize(uint32_t(n), uint32_t(s), uint32_t(l)));
    uint8_t* p = block.data();
    WriteLe16(p, b.byteCount);
    WriteLe16(p + 2, b.styleCount);
    WriteLe16(p + 4, b.lineCount);
    const BlockLayout at(n, s, l);
    std::memcpy(p + at.text, b.text.data(), n);
    std::memcpy(p + at.index, b.styleIndex.data(), n);
    for (std::size_t i = 0; i < s; ++i)
        PackTextStyle(p + at.styles + TEXT_STYLE::kStoredSize * i, b.styles[i]);
    for (std::size_t i = 0; i < l; ++i)
        PackTextLine(p + at.lines + TEXT_LINE::kStoredSize * i, b.lines[i]);
    // Only n positions are stored; the end of the last line is not stored here.
    for (std::size_t i = 0; i < n; ++i) {
        WriteLeDouble(p + at.advances + 8 * i, b.advances[i]);
        WriteLeDouble(p + at.positions + 8 * i, b.positions[i]);
    }
    return block;
}

std::unique_ptr<TEXT_BUFFER> BufferFromCompact(const std::vector<uint8_t>& block)
{
    auto b = std::make_unique<TEXT_BUFFER>();
    // A block too short for the counts gives an empty buffer; otherwise the counts are taken as
    // they stand, so the block must already have its full CompactBlockSize length.
    if (block.size() < kCountsSize)
        return b;
    const uint8_t* p = block.data();
    b->byteCount = ReadLe16(p);
    b->styleCount = ReadLe16(p + 2);
    b->lineCount = ReadLe16(p + 4);
    const std::size_t n = b->byteCount, s = b->styleCount, l = b->lineCount;
    const BlockLayout at(n, s, l);
    std::memcpy(b->text.data(), p + at.text, n);
    std::memcpy(b->styleIndex.data(), p + at.index, n);
    for (std::size_t i = 0; i < s; ++i)
        b->styles[i] = UnpackTextStyle(p + at.styles + TEXT_STYLE::kStoredSize * i);
    for (std::size_t i = 0; i < l; ++i)
        b->lines[i] = UnpackTextLine(p + at.lines + TEXT_LINE::kStoredSize * i);
    for (std::size_t i = 0; i < n; ++i) {
        b->advances[i] = ReadLeDouble(p + at.advances + 8 * i);
        b->positions[i] = ReadLeDouble(p + at.positions + 8 * i);
    }
    // The entry after the last byte holds the end of the last line.
    if (l > 0)
        b->positions[n] = b->lines[l - 1].extent;
    return b;
}

std::vector<TEXT_STYLE> CompactStyles(const std::vector<uint8_t>& block)
{
    if (block.size() < kCountsSize)
        return {};
    const uint8_t* p = block.data();
    const std::size_t n = ReadLe16(p), s = ReadLe16(p + 2), l = ReadLe16(p + 4);
    const BlockLayout at(n, s, l);
    // Decodes only the style table, without expanding the text, lines or advances.
    std::vector<TEXT_STYLE> styles(s);
    for (std::size_t i = 0; i < s; ++i)
        styles[i] = UnpackTextStyle(p + at.styles + TEXT_STYLE::kStoredSize * i);
    return styles;
}

uint8_t CompactFirstStyleIndex(const std::vector<uint8_t>& block)
{
    if (block.size() < kCountsSize || ReadLe16(block.data()) == 0)
        return 0;
    // The style index of byte 0 sits right after the n text bytes, at offset 6 + n; an empty text
    // answers 0.
    return block[BlockLayout(ReadLe16(block.data()), 0, 0).index];
}

bool CheckCompactBlock(const std::vector<uint8_t>& block)
{
    if (block.size() < kCountsSize)
        return false;
    const uint8_t* p = block.data();
    const uint32_t n = ReadLe16(p), s = ReadLe16(p + 2), l = ReadLe16(p + 4);
    // The block length must equal exactly what its counts imply, so a short or padded block is
    // rejected.
    if (n > uint32_t(TEXT_BUFFER::kMaxBytes) || s > uint32_t(TEXT_BUFFER::kMaxStyles) ||
        l > uint32_t(TEXT_BUFFER::kMaxLines) || block.size() != CompactBlockSize(n, s, l))
        return false;
    // Text with no lines cannot be laid out or drawn.
    if (n > 0 && l == 0)
        return false;
    const BlockLayout at(n, s, l);
    for (uint32_t i = 0; i < n; ++i)
        if (p[at.index + i] >= s)
            return false;
    uint32_t next = 0;
    // Lines must start at byte 0 and follow one another with no gap or overlap: with 4 bytes,
    // lines (0,3),(3,1) pass, while (0,3),(4,0) fail.
    for (uint32_t i = 0; i < l; ++i) {
        const TEXT_LINE line = UnpackTextLine(p + at.lines + TEXT_LINE::kStoredSize * i);
        if (line.first != next || uint32_t(line.first) + line.count > n)
            return false;
        next = uint32_t(line.first) + line.count;
    }
    // The lines must cover every byte; three zero counts make a 6-byte block that passes.
    return next == n;
}
