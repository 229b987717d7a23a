/*
 * Converts FRAME_TEXT_STYLE to and from its fixed little-endian block and builds the default
 * style. Pack writes each field at a fixed byte offset and Unpack reads the same offsets, so the
 * two must change together. Fonts and fills go through their own record helpers, which are used
 * both at top level and inside the shadow. Gradients use PackGradient and UnpackGradient.
 */
#include "text/FrameTextStyle.h"

#include "platform/core/LittleEndian.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstring>

namespace {

// The string-table id passed to string_table::Load for the default face name.
constexpr uint32_t kDefaultFaceString = 42047;

// A font record spans 36 bytes, going by the offsets 16 and 52. The face field comes first, with
// flags at 32 and style at 34.
void PackFont(uint8_t* p, const FRAME_FONT& font)
{
    // BytesFor is given the current face, so the stored bytes follow a changed name.
    const FaceNameField::Bytes field = font.stored.BytesFor(font.face);
    std::memcpy(p, field.data(), field.size());
    WriteLe16(p + 32, font.flags);
    WriteLe16(p + 34, font.style);
}

FRAME_FONT UnpackFont(const uint8_t* p)
{
    FRAME_FONT font;
    // The face is taken from the stored field, so the two agree right after reading.
    font.stored = FaceNameField::FromBytes(p);
    font.face = font.stored.Name();
    font.flags = ReadLe16(p + 32);
    font.style = ReadLe16(p + 34);
    return font;
}

// A fill record spans 40 bytes (88 up to 128). The 16-bit words at 20 and 32 leave two-byte gaps
// after them.
void PackFill(uint8_t* p, const FRAME_FILL& f)
{
    WriteLe32(p, uint32_t(f.kind));
    WriteLe32(p + 4, uint32_t(f.hatchKind));
    WriteLe32(p + 8, f.color);
    WriteLe32(p + 12, f.background);
    WriteLe32(p + 16, f.color2);
    WriteLe16(p + 20, f.word20);
    WriteLe32(p + 24, uint32_t(f.value24));
    WriteLe32(p + 28, uint32_t(f.value28));
    WriteLe16(p + 32, f.word32);
    WriteLe32(p + 36, uint32_t(f.value36));
}

FRAME_FILL UnpackFill(const uint8_t* p)
{
    FRAME_FILL f;
    // The signed fields pass through uint32_t casts, which keep their bit pattern, so negative
    // values round-trip.
    f.kind = int32_t(ReadLe32(p));
    f.hatchKind = int32_t(ReadLe32(p + 4));
    f.color = ReadLe32(p + 8);
    f.background = ReadLe32(p + 12);
    f.color2 = ReadLe32(p + 16);
    f.word20 = ReadLe16(p + 20);
    f.value24 = int32_t(ReadLe32(p + 24));
    f.value28 = int32_t(ReadLe32(p + 28));
    f.word32 = ReadLe16(p + 32);
    f.value36 = int32_t(ReadLe32(p + 36));
    return f;
}

} // namespace

FRAME_TEXT_STYLE::FRAME_TEXT_STYLE()
{
    // Converted once: every frame made, read ones too, starts from it.
    static const std::string face = FitFaceName(string_table::Load(kDefaultFaceString));
    fontJapanese.face = face;
    fontAlpha.face = face;
    // By default only the alpha font carries kAlphaFaceUnused.
    fontAlpha.flags = FRAME_FONT::kAlphaFaceUnused;
}

// A charSpacing of 150 lays out as 100, and -120 as -100.
int16_t FRAME_TEXT_STYLE::LayoutCharSpacing() const { return std::clamp(charSpacing, kMinSpacing, kMaxSpacing); }

int16_t FRAME_TEXT_STYLE::LayoutLineSpacing() const { return std::clamp(lineSpacing, kMinSpacing, kMaxSpacing); }

FRAME_TEXT_STYLE::Block FRAME_TEXT_STYLE::Pack() const
{
    // Value-initialising zeroes all 560 bytes, so gaps such as 4..7, 172..175 and 290..291 stay
    // zero.
    Block block{};
    uint8_t* b = block.data();
    WriteLe16(b + 0, sizeMode);
    // The size is stored as its two's-complement word. Unpack's int16_t cast restores the sign.
    WriteLe16(b + 2, uint16_t(size));
    WriteLeDouble(b + 8, widthRatio);
    PackFont(b + 16, fontJapanese);
    PackFont(b + 52, fontAlpha);
    PackFill(b + 88, fill);
    WriteLe32(b + 128, uint32_t(direction));
    WriteLe32(b + 132, uint32_t(alignment));
    WriteLe32(b + 136, uint32_t(linePosition));
    WriteLe16(b + 140, uint16_t(charSpacing));
    WriteLe16(b + 142, uint16_t(lineSpacing));
    WriteLe32(b + 144, uint32_t(nameArrange));
    WriteLe32(b + 148, uint32_t(toFullWidth));
    WriteLe32(b + 152, uint32_t(toKanjiDigits));
    WriteLe32(b + 156, uint32_t(reserved156));
    WriteLe32(b + 160, uint32_t(kanjiVerticalOnly));
    WriteLe32(b + 164, uint32_t(hyphenReplace));
    WriteLe32(b + 168, uint32_t(lotNumbersHorizontal));
    PackGradient(b + 176, gradient);
    WriteLe16(b + 288, shadow.on);
    WriteLe32(b + 292, uint32_t(shadow.dx));
    WriteLe32(b + 296, uint32_t(shadow.dy));
    PackFill(b + 300, shadow.fill);
    PackGradient(b + 344, shadow.gradient);
    // The outline starts at 456, exactly where a kOldSize block ends. Bytes 458..459 are left
    // zero.
    WriteLe16(b + 456, outline.mode);
    WriteLe16(b + 460, outline.width);
    WriteLe32(b + 464, outline.color);
    WriteLe16(b + 468, outline.strokeOnly);
    WriteLe16(b + 470, outline.layerCount);
    WriteLe16(b + 472, outline.joinKind);
    WriteLe16(b + 474, outline.word474);
    // Each of the 10 layers takes 8 bytes from 476: a width word, two zero bytes and a colour. The
    // last layer ends at 556, where value556 fills the final four bytes up to 560.
    for (std::size_t i = 0; i < outline.layers.size(); ++i) {
        WriteLe16(b + 476 + 8 * i, outline.layers[i].width);
        WriteLe32(b + 480 + 8 * i, outline.layers[i].color);
    }
    WriteLe32(b + 556, uint32_t(outline.value556));
    return block;
}

// The span's fixed extent means only a full kSize block can be passed. The defaults built by the
// constructor are then overwritten field by field.
FRAME_TEXT_STYLE FRAME_TEXT_STYLE::Unpack(std::span<const uint8_t, kSize> block)
{
    const uint8_t* b = block.data();
    FRAME_TEXT_STYLE s;
    s.sizeMode = ReadLe16(b + 0);
    s.size = int16_t(ReadLe16(b + 2));
    s.widthRatio = ReadLeDouble(b + 8);
    s.fontJapanese = UnpackFont(b + 16);
    s.fontAlpha = UnpackFont(b + 52);
    s.fill = UnpackFill(b + 88);
    s.direction = int32_t(ReadLe32(b + 128));
    s.alignment = int32_t(ReadLe32(b + 132));
    s.linePosition = int32_t(ReadLe32(b + 136));
    s.charSpacing = int16_t(ReadLe16(b + 140));
    s.lineSpacing = int16_t(ReadLe16(b + 142));
    s.nameArrange = int32_t(ReadLe32(b + 144));
    s.toFullWidth = int32_t(ReadLe32(b + 148));
    s.toKanjiDigits = int32_t(ReadLe32(b + 152));
    s.reserved156 = int32_t(ReadLe32(b + 156));
    s.kanjiVerticalOnly = int32_t(ReadLe32(b + 160));
    s.hyphenReplace = int32_t(ReadLe32(b + 164));
    s.lotNumbersHorizontal = int32_t(ReadLe32(b + 168));
    s.gradient = UnpackGradient(b + 176);
    s.shadow.on = ReadLe16(b + 288);
    s.shadow.dx = int32_t(ReadLe32(b + 292));
    s.shadow.dy = int32_t(ReadLe32(b + 296));
    s.shadow.fill = UnpackFill(b + 300);
    s.shadow.gradient = UnpackGradient(b + 344);
    s.outline.mode = ReadLe16(b + 456);
    s.outline.width = ReadLe16(b + 460);
    s.outline.color = ReadLe32(b + 464);
    s.outline.strokeOnly = ReadLe16(b + 468);
    s.outline.layerCount = ReadLe16(b + 470);
    s.outline.joinKind = ReadLe16(b + 472);
    s.outline.word474 = ReadLe16(b + 474);
    // layerCount is not checked against the array here. The draw passes clamp it.
    for (std::size_t i = 0; i < s.outline.layers.size(); ++i) {
        s.outline.layers[i].width = ReadLe16(b + 476 + 8 * i);
        s.outline.layers[i].color = ReadLe32(b + 480 + 8 * i);
    }
    s.outline.value556 = int32_t(ReadLe32(b + 556));
    return s;
}
