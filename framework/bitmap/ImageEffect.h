#pragma once
// The picture effect record: outline, transparent colours, cut-out shape,
// tone, tint and filter of a picture. Drawing a picture reads the transparent
// colours and the cut-out shape; the owners (picture object, merge frame,
// background) store the whole record as its 152-byte block.
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Cut-out kinds: 0 none, 1 to 54 the shapes, 101 the free-form polygons.
constexpr int16_t kCutoutNone = 0;
constexpr int16_t kCutoutFreeForm = 101;

// Bit of ImageEffect::flags: leave the transparent colours out.
constexpr uint32_t kEffectTransparent = 1;

struct ImageEffect {
    int32_t outline = 0;       // 1: a border along the picture or its cut-out
    COLORREF outlineColor = 0;
    int32_t outlineWidth = 0;  // document units
    uint32_t flags = 0;
    // The first colour is always used, the others unless kNoColor.
    std::array<COLORREF, 4> transparentColors{0xFFFFFF, kNoColor, kNoColor, kNoColor};
    // 0..100 per channel (clamped where used).
    int32_t tolerance = 0;
    int16_t CutoutShape = kCutoutNone;
    // Extent of the shape in percent of the picture's rectangle.
    int32_t cutoutWidth = 100;
    int32_t cutoutHeight = 100;
    // Shift of the shape in percent of the rectangle's width and height.
    int32_t cutoutOffsetX = 0;
    int32_t cutoutOffsetY = 0;
    int32_t cutProcess = 0;
    double rotation = 0.0;
    int32_t brightness = 0;
    int32_t contrast = 0;
    double gamma = 1.0;
    int32_t fade = 0;
    int32_t reserved5C = 0;
    int32_t tint = 0;
    COLORREF tintColor = 0;
    std::array<int32_t, 3> reserved68{};
    int32_t reserved74 = 50;
    int32_t reserved78 = 0;
    uint16_t reserved7C = 0;
    int32_t filter = 0;
    int32_t filterSize = 3;
    int32_t filterPercent = 50;
    COLORREF filterColor = 0x00FF00;
    int32_t mosaicSize = 8;

    // The stored block, little-endian at fixed offsets; the bytes without a
    // field are written as zero and ignored on reading.
    static constexpr std::size_t kSize = 152;
    static constexpr std::size_t kCutShapeOffset = 0x24;
    using Block = std::array<uint8_t, kSize>;
    Block Pack() const;
    static ImageEffect Unpack(std::span<const uint8_t, kSize> block);

    friend bool operator==(const ImageEffect&, const ImageEffect&) = default;
};
static_assert(sizeof(ImageEffect::Block) == 152);

// Free-form cut-out (kind 101): polygons in the picture's own reference frame.
using CutoutPolygon = std::vector<POINT>;
using CutoutPolygonList = std::vector<CutoutPolygon>;
