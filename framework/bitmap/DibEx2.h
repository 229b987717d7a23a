#pragma once
// Transparency masks of loaded pictures. The PNG and GIF loaders deliver a
// mask block beside the decoded picture: a 32-bit mode (little-endian)
// followed by its data:
//   0  a key colour 0x00RRGGBB (not a COLORREF);
//   1  a colour index;
//   2  256 alpha bytes, one per colour index;
//   3  an alpha plane of width x height bytes, stored row order, no padding.
// A mask is an 8-bit grey picture of the picture's size: 255 opaque, 0
// transparent.
#include "framework/bitmap/Dib.h"

#include <cstdint>
#include <span>

struct MaskResult {
    DibBlock mask;
    uint32_t size = 0; // packed size of the mask
    int32_t width = 0;
    int32_t height = 0;
};

class CDIBEX2 : public CDIB {
public:
    // The mask of a picture from its mask block (empty span: none) or,
    // without one, from a transparent colour index (negative: none). The
    // empty record when there is nothing to make, the picture or the
    // block does not fit the mode, or memory runs out.
    static MaskResult MakeMask(const DibBlock& picture, std::span<const uint8_t> maskBlock, int32_t index);
};

// Picture and mask of the same size as one 32-bit picture whose fourth byte
// is the mask's grey level; empty on failure.
DibBlock CombineDibWithAlpha(const DibBlock& colour, const DibBlock& mask);
