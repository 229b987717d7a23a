#pragma once
// The frames a scanner delivers for one page, made into one packed DIB: RGB
// frames become 24 bits; grey frames of 8 or 16 bits become 8 bits with a
// grey colour table; 1-bit frames (line art, 1 black) become 1 bit; the
// red, green and blue frames of a three-pass scanner are joined into one
// RGB picture. A frame whose line count was not known beforehand has as
// many lines as its bytes fill.
#include <cstdint>
#include <vector>

struct ScanFrame {
    enum Format : int32_t { grey = 0, rgb = 1, red = 2, green = 3, blue = 4 };
    int32_t format = grey;
    int32_t bytesPerLine = 0;
    int32_t pixelsPerLine = 0;
    int32_t depth = 8;
    int32_t dpi = 0; // 0 when not known
    std::vector<uint8_t> data;
};

// The packed DIB of the page; empty when the frames do not make a picture
// (no frames, a depth or format that cannot be shown, a missing channel, no
// whole line).
std::vector<uint8_t> PackedDibFromFrames(const std::vector<ScanFrame>& frames);
