// Makes the frames a scanner delivers for one page into a packed DIB, with
// the frame parameters and the bytes both taken from the input, then shows
// the picture. Each frame is 8 bytes of parameters (format, depth, bytes per
// line and pixels per line as 16-bit values, data length as 16-bit) and its
// data.
#include "platform/gdi/PackedDib.h"
#include "platform/outside/ScanFrames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<ScanFrame> frames;
    std::size_t at = 0;
    while (frames.size() < 4 && size - at >= 8) {
        const auto word = [&](std::size_t i) { return int32_t(data[at + i] | data[at + i + 1] << 8); };
        ScanFrame frame;
        frame.format = data[at] % 6;
        frame.depth = data[at + 1];
        frame.bytesPerLine = word(2);
        frame.pixelsPerLine = word(4);
        const std::size_t length = std::min<std::size_t>(std::size_t(word(6)), size - at - 8);
        frame.data.assign(data + at + 8, data + at + 8 + length);
        at += 8 + length;
        frames.push_back(std::move(frame));
    }
    const std::vector<uint8_t> dib = PackedDibFromFrames(frames);
    if (!dib.empty() && PackedDibToImage(dib).isNull())
        __builtin_trap(); // every picture made must be a well-formed block
    return 0;
}
