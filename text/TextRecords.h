#pragma once
// The records of the free text object as documents store them: the
// character style, the line and the gradient block, each packed and
// unpacked field by field at its stored offset; the compact text block
// that the object keeps between operations and the fixed-capacity buffer
// it works on during one.
#include "platform/core/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One character style, 136 bytes stored.
struct TEXT_STYLE {
    char faceName[32] = {};     // CP932, as stored; Face() gives the name in use
    int32_t sizeUnit = 0;       // 0 points, 1 millimetres, 2 document units
    uint16_t size = 100;        // tenths of the unit (unit 2: the units)
    uint16_t reserved38 = 0;
    int32_t widthMode = 0;      // 0 natural, 1 width %, 2 height %, 3 explicit width
    uint16_t widthPercent = 100;
    uint16_t heightPercent = 100;
    uint16_t explicitWidth = 100;
    uint16_t styleBits = 0;     // bit 0 bold, bit 1 italic, bit 2 underline
    int32_t slantMode = 0;      // 0 standard slant, 1 own angle
    double slantAngle = 0.0;
    int32_t faceFill = 1;       // 0 none, 1 solid, 2 hatched
    int32_t faceHatch = 0;
    COLORREF faceColor = 0;
    COLORREF faceHatchBack = 0xFFFFFF;
    int32_t value80 = 0;
    uint16_t outlineOn = 0;
    uint16_t reserved86 = 0;
    int32_t value88 = 0;
    int32_t reserved92 = 0;
    uint16_t outlineWidth = 0;  // tenths of a millimetre
    uint16_t reserved98 = 0;
    COLORREF outlineColor = 0;
    uint16_t shadowOn = 0;
    int16_t shadowX = 0;        // percent of the character size
    int16_t shadowY = 0;
    uint16_t reserved110 = 0;
    int32_t shadowFill = 1;
    int32_t shadowHatch = 0;
    COLORREF shadowColor = 0x808080;
    COLORREF shadowHatchBack = 0xFFFFFF;
    int32_t value128 = 0;
    int32_t reserved132 = 0;

    static constexpr std::size_t kStoredSize = 136;
    static constexpr uint16_t kBold = 1;
    static constexpr uint16_t kItalic = 2;
    static constexpr uint16_t kUnderline = 4;

    std::string Face() const;
    void SetFace(const std::string& cp932Name);
};
static_assert(sizeof(TEXT_STYLE) == TEXT_STYLE::kStoredSize);

// One laid-out line, 48 bytes stored.
struct TEXT_LINE {
    double offset = 0.0;    // shift along that alignment gives the line
    double across = 0.0;    // distance from the first line's near edge
    double crossSize = 0.0; // largest cross size of its characters
    double extent = 0.0;    // end of its last character
    uint16_t first = 0;     // first text byte
    uint16_t count = 0;     // text bytes, a closing line feed included
    int16_t mode = 0;       // 0 normal, 5 own spacing
    uint16_t reserved38 = 0;
    double spacing = 0.0;

    static constexpr std::size_t kStoredSize = 48;
    static constexpr int16_t kOwnSpacing = 5;
};
static_assert(sizeof(TEXT_LINE) == TEXT_LINE::kStoredSize);

// A gradient of the glyph faces or of the shadow, 112 bytes stored.
struct TEXT_DECO {
    uint16_t on = 0;
    uint16_t reserved2 = 0;
    int32_t kind = 0;
    double angle = 0.0;
    double centerX = 0.0;   // percent of the filled area
    double centerY = 0.0;
    uint32_t flags = 0;     // bits 8 and 9 set while drawing from the mirror flags
    int32_t option36 = 0;
    uint16_t option40 = 0;
    uint16_t reserved42 = 0;
    int32_t stopCount = 2;
    int32_t stopPositions[8] = {0, 100};
    COLORREF stopColors[8] = {0, 0xFFFFFF};

    static constexpr std::size_t kStoredSize = 112;
    static constexpr std::size_t kOldStoredSize = 104;
};
static_assert(sizeof(TEXT_DECO) == TEXT_DECO::kStoredSize);

void PackTextStyle(uint8_t* p, const TEXT_STYLE& style);
// A face name that fills its 32 bytes is cut to 31 and terminated.
TEXT_STYLE UnpackTextStyle(const uint8_t* p);
void PackTextLine(uint8_t* p, const TEXT_LINE& line);
TEXT_LINE UnpackTextLine(const uint8_t* p);
void PackTextDeco(uint8_t* p, const TEXT_DECO& deco);
TEXT_DECO UnpackTextDeco(const uint8_t* p);
// The face block of documents of version 0x400 and older (104 bytes).
TEXT_DECO UnpackOldTextDeco(const uint8_t* p);
// The shadow block such documents get: two stops, yellow to orange.
TEXT_DECO DefaultShadowDeco();
// Same style: all 136 stored bytes equal.
bool SameTextStyle(const TEXT_STYLE& a, const TEXT_STYLE& b);

// The expanded text at fixed capacities.
struct TEXT_BUFFER {
    static constexpr int32_t kMaxBytes = 8192;
    static constexpr int32_t kMaxStyles = 256;
    static constexpr int32_t kMaxLines = 512;

    uint16_t byteCount = 0;
    uint16_t styleCount = 0;
    uint16_t lineCount = 0;
    std::array<uint8_t, kMaxBytes> text{};
    std::array<uint8_t, kMaxBytes> styleIndex{};
    std::array<TEXT_STYLE, kMaxStyles> styles{};
    std::array<TEXT_LINE, kMaxLines> lines{};
    std::array<double, kMaxBytes> advances{};
    std::array<double, kMaxBytes + 1> positions{};
};

// The compact block: three 16-bit counts, then text bytes, style indexes,
// styles, lines, advances and positions, exactly 6 + 136 s + 48 l + 18 n
// bytes.
std::size_t CompactBlockSize(uint32_t bytes, uint32_t styles, uint32_t lines);
std::vector<uint8_t> CompactFromBuffer(const TEXT_BUFFER& buffer);
// The buffer of a block that CheckCompactBlock accepted.
std::unique_ptr<TEXT_BUFFER> BufferFromCompact(const std::vector<uint8_t>& block);
// The styles of a block that CheckCompactBlock accepted, and the index of
// its first byte's style (0 without bytes), read without expanding it.
std::vector<TEXT_STYLE> CompactStyles(const std::vector<uint8_t>& block);
uint8_t CompactFirstStyleIndex(const std::vector<uint8_t>& block);
// Whether a block read from outside fits the buffer and is coherent: its
// size matches its counts, the counts fit the capacities, every style index
// names a style, the lines cover the text bytes in order without gaps and
// a text has at least one line. Face names stay as stored: TEXT_STYLE::Face
// ends them for use.
bool CheckCompactBlock(const std::vector<uint8_t>& block);
