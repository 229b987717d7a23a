/*
 * Turns scanner frames into a packed DIB: header, colour table, then rows stored bottom-up. A
 * single grey or RGB frame becomes a 1-, 8- or 24-bit DIB, and three frames holding red, green and
 * blue become one 24-bit DIB. Any input that is unsupported or inconsistent yields an empty
 * vector.
 */
#include "platform/outside/ScanFrames.h"

#include "platform/gdi/PackedDib.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper limit on width times height, checked before the DIB is allocated.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

// One sample of a channel at x of line y, as 8 bits (16-bit samples are in
// the host's byte order).
uint8_t Sample(const ScanFrame& f, int32_t y, int64_t index)
{
    const uint8_t* line = f.data.data() + int64_t(y) * f.bytesPerLine;
    if (f.depth == 16) {
        uint16_t v;
        std::copy_n(line + index * 2, 2, reinterpret_cast<uint8_t*>(&v));
        // Only the high byte is kept, so 0xABCD gives 0xAB.
        return uint8_t(v >> 8);
    }
    return line[index];
}

int32_t WholeLines(const ScanFrame& f)
{
    // A partial trailing line is dropped: 1000 bytes at 300 per line give 3 lines.
    return f.bytesPerLine > 0 ? int32_t(f.data.size() / std::size_t(f.bytesPerLine)) : 0;
}

std::vector<uint8_t> NewDib(int32_t width, int32_t height, uint16_t bits, int32_t dpi, int32_t colours)
{
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = bits;
    h.biSizeImage = DWORD(DibRowBytes(width, bits) * height);
    // Dots per inch become pixels per metre: 300 dpi gives 11811.
    h.biXPelsPerMeter = h.biYPelsPerMeter = dpi > 0 ? LONG(std::lround(dpi / 0.0254)) : 0;
    // Four bytes per colour-table entry come before the image. The zero fill leaves row padding
    // and unset table bytes at zero.
    std::vector<uint8_t> dib(std::size_t(kDibHeaderSize + 4 * colours) + h.biSizeImage, 0);
    WriteDibHeader(h, dib);
    return dib;
}

// With a height of 10, y 0 lands on the tenth stored row.
uint8_t* Row(std::vector<uint8_t>& dib, int32_t colours, int32_t width, int32_t height, uint16_t bits, int32_t y)
{
    // Bottom row first.
    return dib.data() + kDibHeaderSize + 4 * colours + DibRowBytes(width, bits) * (height - 1 - y);
}

} // namespace

std::vector<uint8_t> PackedDibFromFrames(const std::vector<ScanFrame>& frames)
{
    if (frames.empty())
        return {};
    const ScanFrame& first = frames.front();
    const int32_t width = first.pixelsPerLine;
    if (width <= 0)
        return {};
    if (first.format == ScanFrame::grey || first.format == ScanFrame::rgb) {
        const ScanFrame& f = first;
        const int32_t channels = f.format == ScanFrame::rgb ? 3 : 1;
        const bool lineArt = f.depth == 1 && channels == 1;
        if (!lineArt && f.depth != 8 && f.depth != 16)
            return {};
        // Line art takes one bit per pixel rounded up, so a width of 10 needs 2 bytes. Other
        // formats take width × channels × bytes per sample.
        const int64_t need = lineArt ? (int64_t(width) + 7) / 8 : int64_t(width) * channels * (f.depth / 8);
        const int32_t height = WholeLines(f);
        if (f.bytesPerLine < need || height <= 0 || int64_t(width) * height > kMaxPixels)
            return {};
        const uint16_t bits = lineArt ? 1 : channels == 3 ? 24 : 8;
        // The table has 2 entries for line art, 256 greys for 8-bit, and none for 24-bit.
        const int32_t colours = lineArt ? 2 : channels == 3 ? 0 : 256;
        std::vector<uint8_t> dib = NewDib(width, height, bits, f.dpi, colours);
        uint8_t* table = dib.data() + kDibHeaderSize;
        if (lineArt) {
            // Only entry 0 is written; entry 1 keeps NewDib's zeros, so the scanner's bits pass
            // through unchanged.
            std::fill_n(table, 3, uint8_t(255)); // 0 white, 1 black
        } else if (colours == 256) {
            for (int i = 0; i < 256; ++i)
                std::fill_n(table + 4 * i, 3, uint8_t(i));
        }
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* out = Row(dib, colours, width, height, bits, y);
            if (lineArt) {
                // Only the needed bytes are copied; any padding in the DIB row stays zero.
                std::copy_n(f.data.data() + int64_t(y) * f.bytesPerLine, need, out);
                continue;
            }
            for (int32_t x = 0; x < width; ++x) {
                if (channels == 1) {
                    out[x] = Sample(f, y, x);
                } else {
                    // DIB pixels are stored blue, green, red, so the sample order is reversed.
                    out[3 * x + 2] = Sample(f, y, 3 * int64_t(x));
                    out[3 * x + 1] = Sample(f, y, 3 * int64_t(x) + 1);
                    out[3 * x] = Sample(f, y, 3 * int64_t(x) + 2);
                }
            }
        }
        return dib;
    }
    // Three passes: one frame per channel, each its own line count.
    const ScanFrame* channel[3] = {};
    // A later frame of the same channel replaces an earlier one in the table.
    for (const ScanFrame& f : frames) {
        if (f.format < ScanFrame::red || f.format > ScanFrame::blue || f.pixelsPerLine != width
            || (f.depth != 8 && f.depth != 16) || f.bytesPerLine < int64_t(width) * (f.depth / 8))
            return {};
        channel[f.format - ScanFrame::red] = &f;
    }
    if (!channel[0] || !channel[1] || !channel[2])
        return {};
    // The shortest channel sets the height; extra lines in the longer frames are ignored.
    const int32_t height = std::min({WholeLines(*channel[0]), WholeLines(*channel[1]), WholeLines(*channel[2])});
    if (height <= 0 || int64_t(width) * height > kMaxPixels)
        return {};
    std::vector<uint8_t> dib = NewDib(width, height, 24, first.dpi, 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* out = Row(dib, 0, width, height, 24, y);
        for (int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                out[3 * x + 2 - c] = Sample(*channel[c], y, x);
    }
    return dib;
}
