#pragma once
// The fields of a picture's effect record that drawing a picture reads:
// transparent colours and the cut-out shape. The record's owner (the picture
// object) fills them in from its stored form.
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// Cut-out kinds: 0 none, 1 to 54 the shapes, 101 the free-form polygons.
constexpr int16_t kCutoutNone = 0;
constexpr int16_t kCutoutFreeForm = 101;

// Bit of ImageEffect::flags: leave the transparent colours out.
constexpr uint32_t kEffectTransparent = 1;

struct ImageEffect {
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
};

// Free-form cut-out (kind 101): polygons in the picture's own reference frame.
using CutoutPolygon = std::vector<POINT>;
using CutoutPolygonList = std::vector<CutoutPolygon>;
