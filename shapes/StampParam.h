#pragma once
// STAMP_PARAM: the seal's 8,512-byte definition block, kept as the bytes a
// document stores so that the reserved bytes between the fields travel
// unchanged through loading, copying and saving. The fields are read and
// written at their offsets, little-endian.
#include "framework/geometry/Geometry.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct STAMP_PARAM {
    static constexpr std::size_t kSize = 8512;
    static constexpr std::size_t kTextOffset = 2, kTextField = 257, kMaxTextBytes = 256;
    static constexpr std::size_t kFaceOffset = 259, kFaceField = 32;
    static constexpr std::size_t kCellOffset = 320, kMaxCells = 256;
    // wStyle bits.
    static constexpr uint16_t kBold = 1, kItalic = 2, kTransparentBack = 8;

    STAMP_PARAM() : bytes{} {}
    // The bytes left for a read to fill.
    explicit STAMP_PARAM(FilledByReading) {}

    std::array<uint8_t, kSize> bytes;

    uint16_t TextLen() const { return Word(0); }
    void SetTextLen(uint16_t value) { SetWord(0, value); }
    // The text as drawing reads it: at most wTextLen bytes of the field, and
    // never past its zero byte or the field's last usable byte.
    std::string Text() const;
    // Stores at most 256 bytes (cut on a character boundary) with the zero
    // byte and their length.
    void SetText(std::string_view text);
    std::string Face() const;
    // At most 31 bytes, cut on a character boundary, zero-filled.
    void SetFace(std::string_view face);
    uint16_t Size() const { return Word(292); }
    void SetSize(uint16_t value) { SetWord(292, value); }
    COLORREF Color() const { return Dword(296); }
    void SetColor(COLORREF value) { SetDword(296, value); }
    uint16_t Style() const { return Word(300); }
    void SetStyle(uint16_t value) { SetWord(300, value); }
    uint16_t Horizontal() const { return Word(302); }
    void SetHorizontal(uint16_t value) { SetWord(302, value); }
    uint16_t Shape() const { return Word(304); }
    void SetShape(uint16_t value) { SetWord(304, value); }
    uint32_t ThickFrame() const { return Dword(308); }
    void SetThickFrame(uint32_t value) { SetDword(308, value); }
    uint32_t Inverted() const { return Dword(312); }
    void SetInverted(uint32_t value) { SetDword(312, value); }
    DRect Cell(std::size_t index) const;
    void SetCell(std::size_t index, const DRect& cell);

    friend bool operator==(const STAMP_PARAM&, const STAMP_PARAM&) = default;

private:
    uint16_t Word(std::size_t offset) const;
    void SetWord(std::size_t offset, uint16_t value);
    uint32_t Dword(std::size_t offset) const;
    void SetDword(std::size_t offset, uint32_t value);
    double Double(std::size_t offset) const;
    void SetDouble(std::size_t offset, double value);
};
static_assert(sizeof(STAMP_PARAM) == STAMP_PARAM::kSize);

// One character of a seal text as the layout and drawing walk it.
struct SealChar {
    uint32_t code;          // the byte, or lead × 256 + trail
    std::string bytes;      // its one or two bytes
};

// The characters of a text line by line: CR (with its LF) ends a line; a
// trailing empty line is not counted; at most STAMP_PARAM::kMaxCells
// characters in all, since each takes one cell of the block.
std::vector<std::vector<SealChar>> SealLines(std::string_view text);

// The block of a new seal: the text "印鑑", the face "ＭＳ 明朝", 14 pt, red,
// vertical writing, round.
STAMP_PARAM DefaultStampParam();
