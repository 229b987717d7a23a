#pragma once
// FRAME_TEXT_STYLE: the text style of a merge frame (size, fonts, fill,
// direction, alignment, spacing, conversions, shadow and outline). It is kept
// as typed fields and stored as its 560-byte block, packed and unpacked
// field by field at the offsets of the block; padding bytes are zero.
#include "framework/params/DrawParams.h"
#include "platform/core/WinTypes.h"
#include "framework/strings/FaceNameField.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct FRAME_FONT {
    std::string face; // CP932, at most 31 bytes
    uint16_t flags = 0;
    uint16_t style = 0; // bit 0 bold, bit 1 italic, bit 2 underline
    FaceNameField stored{}; // the field as read, written back while it gives face
    static constexpr uint16_t kAlphaFaceUnused = 1;
    friend bool operator==(const FRAME_FONT&, const FRAME_FONT&) = default;
};

struct FRAME_FILL {
    int32_t kind = 1; // 0 none, 1 colour, 2 hatch pattern, 3 gradient
    int32_t hatchKind = 0;
    COLORREF color = 0;
    COLORREF background = 0xFFFFFF;
    COLORREF color2 = 0xFFFFFF;
    uint16_t word20 = 0;
    int32_t value24 = 0;
    int32_t value28 = 0;
    uint16_t word32 = 0;
    int32_t value36 = 0;
    friend bool operator==(const FRAME_FILL&, const FRAME_FILL&) = default;
};

struct FRAME_SHADOW {
    uint16_t on = 0;
    int32_t dx = 3;
    int32_t dy = 3;
    FRAME_FILL fill;
    GRADIENT_PARAM gradient;
    friend bool operator==(const FRAME_SHADOW&, const FRAME_SHADOW&) = default;
};

struct FRAME_OUTLINE_LAYER {
    uint16_t width = 10;
    COLORREF color = 0x7A7A7A;
    friend bool operator==(const FRAME_OUTLINE_LAYER&, const FRAME_OUTLINE_LAYER&) = default;
};

struct FRAME_OUTLINE {
    uint16_t mode = 0; // 2: layered outline
    uint16_t width = 10;
    COLORREF color = 0x7A7A7A;
    uint16_t strokeOnly = 0; // 1: the rims are stroked without widening the pen
    uint16_t layerCount = 1;
    uint16_t joinKind = 0;
    uint16_t word474 = 0;
    std::array<FRAME_OUTLINE_LAYER, 10> layers{};
    int32_t value556 = 0;
    friend bool operator==(const FRAME_OUTLINE&, const FRAME_OUTLINE&) = default;
};

struct FRAME_TEXT_STYLE {
    static constexpr std::size_t kSize = 560;
    // Documents of object schema 8 and older store the block without the outline.
    static constexpr std::size_t kOldSize = 456;
    static constexpr int16_t kMinSpacing = -100;
    static constexpr int16_t kMaxSpacing = 100;

    // The defaults; both faces are the program's default face.
    FRAME_TEXT_STYLE();

    uint16_t sizeMode = 0; // 0 automatic, 1 fit to the frame, 2 given size
    int16_t size = 140;    // tenths of a point
    double widthRatio = 100.0;
    FRAME_FONT fontJapanese;
    FRAME_FONT fontAlpha;
    FRAME_FILL fill;
    int32_t direction = 1;    // 1 horizontal, 0 vertical
    int32_t alignment = 0;    // 0 start, 1 centre, 2 end, 3 justify
    int32_t linePosition = 1; // 2 top or right, 1 centre, 0 bottom or left
    int16_t charSpacing = 10;
    int16_t lineSpacing = 10;
    int32_t nameArrange = 0;
    int32_t toFullWidth = 0;
    int32_t toKanjiDigits = 0;
    int32_t reserved156 = 0;
    int32_t kanjiVerticalOnly = 0;
    int32_t hyphenReplace = 0;
    int32_t lotNumbersHorizontal = 0;
    GRADIENT_PARAM gradient;
    FRAME_SHADOW shadow;
    FRAME_OUTLINE outline;

    // The spacings as the layout takes them, held to -100..100 (the layout
    // divides by the sum of the lines and their spacing); a stored value
    // outside stays as it was read.
    int16_t LayoutCharSpacing() const;
    int16_t LayoutLineSpacing() const;

    using Block = std::array<uint8_t, kSize>;
    Block Pack() const;
    static FRAME_TEXT_STYLE Unpack(std::span<const uint8_t, kSize> block);

    friend bool operator==(const FRAME_TEXT_STYLE&, const FRAME_TEXT_STYLE&) = default;
};
static_assert(sizeof(FRAME_TEXT_STYLE::Block) == 560);
