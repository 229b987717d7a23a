#pragma once
// The one budget of a decoded picture, whatever its format and depth: its
// pixels held at 32 bits may take at most 128 MiB, the limit Qt's image
// readers apply by default (QImageReader::allocationLimit). Every reader
// checks a picture's size against it before allocating anything for the
// pixels, so a picture that is read can also be turned into 32-bit pixels
// for drawing.
#include <cstdint>

namespace picture_budget {

constexpr int32_t kMegabytes = 128;
constexpr int64_t kBytes = int64_t(kMegabytes) << 20;
constexpr int64_t kPixels = kBytes / 4;

// Whether a picture of width x height pixels is within the budget; the sign
// of the height (the row order) does not count, an empty picture never fits.
constexpr bool Fits(int64_t width, int64_t height)
{
    const int64_t rows = height < 0 ? -height : height;
    return width > 0 && rows > 0 && width <= kPixels / rows;
}

} // namespace picture_budget
