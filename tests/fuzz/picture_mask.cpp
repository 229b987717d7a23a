// Makes transparency masks of a small picture from arbitrary mask
// blocks and combines the picture with each mask made.
#include "framework/bitmap/DibEx2.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the picture's depth and size, the second a colour
    // index; the rest is the mask block.
    static const uint16_t kDepths[] = {1, 4, 8, 24};
    const uint16_t bits = kDepths[data[0] & 3];
    const int32_t width = 1 + ((data[0] >> 2) & 7), height = 1 + (data[0] >> 5);
    const uint8_t table[1024] = {};
    DibBlock picture = MakeDib(BITMAPINFOHEADER{}, width, height, bits, table, DibFullColorCount(bits));
    const std::span<const uint8_t> maskBlock(data + 2, size - 2);
    for (const std::span<const uint8_t> s : {maskBlock, std::span<const uint8_t>()}) {
        const MaskResult result = CDIBEX2::MakeMask(picture, s, int8_t(data[1]));
        if (!result.mask.empty())
            CombineDibWithAlpha(picture, result.mask);
    }
    return 0;
}
