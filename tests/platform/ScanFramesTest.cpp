// Scanner frames made into packed DIBs: the depths and layouts a scanner
// gives, and frames that make no picture.
#include "platform/gdi/PackedDib.h"
#include "platform/outside/ScanFrames.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

ScanFrame Frame(int32_t format, int32_t depth, int32_t bytesPerLine, int32_t pixels, std::vector<uint8_t> data)
{
    ScanFrame f;
    f.format = format;
    f.depth = depth;
    f.bytesPerLine = bytesPerLine;
    f.pixelsPerLine = pixels;
    f.data = std::move(data);
    return f;
}

QImage Picture(const std::vector<ScanFrame>& frames, uint16_t& bits)
{
    const std::vector<uint8_t> dib = PackedDibFromFrames(frames);
    BITMAPINFOHEADER h;
    bits = ReadDibHeader(dib, h) ? h.biBitCount : 0;
    return PackedDibToImage(dib);
}

} // namespace

TEST(ScanFrames, EachLayoutBecomesItsPicture)
{
    const uint16_t grey16Dark = 0x10FF, grey16Light = 0xF000; // host byte order, high byte counts
    std::vector<uint8_t> grey16(4);
    std::memcpy(grey16.data(), &grey16Dark, 2);
    std::memcpy(grey16.data() + 2, &grey16Light, 2);
    struct Case {
        const char* name;
        std::vector<ScanFrame> frames;
        uint16_t bits;
        int width, height;
        QRgb left, right; // the top row's first and last pixel
    };
    const Case cases[] = {
        {"rgb", {Frame(ScanFrame::rgb, 8, 6, 2, {255, 0, 0, 0, 0, 255})}, 24, 2, 1, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"grey 8, two lines", {Frame(ScanFrame::grey, 8, 4, 2, {10, 200, 0, 0, 1, 1, 0, 0})}, 8, 2, 2, qRgb(10, 10, 10),
         qRgb(200, 200, 200)},
        {"grey 16", {Frame(ScanFrame::grey, 16, 4, 2, grey16)}, 8, 2, 1, qRgb(0x10, 0x10, 0x10), qRgb(0xF0, 0xF0, 0xF0)},
        {"line art, 1 black", {Frame(ScanFrame::grey, 1, 1, 3, {0b10000000})}, 1, 3, 1, qRgb(0, 0, 0),
         qRgb(255, 255, 255)},
        {"three passes", {Frame(ScanFrame::blue, 8, 2, 2, {0, 9}), Frame(ScanFrame::red, 8, 2, 2, {7, 0}),
                          Frame(ScanFrame::green, 8, 2, 2, {8, 0})}, 24, 2, 1, qRgb(7, 8, 0), qRgb(0, 0, 9)},
        // A line count that was not known: the whole lines read, the part of a line left out.
        {"unknown lines", {Frame(ScanFrame::grey, 8, 2, 2, {1, 2, 3, 4, 5})}, 8, 2, 2, qRgb(1, 1, 1), qRgb(2, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint16_t bits = 0;
        const QImage image = Picture(c.frames, bits);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.pixel(0, 0), c.left);
        EXPECT_EQ(image.pixel(c.width - 1, 0), c.right);
    }
}

TEST(ScanFrames, FramesThatMakeNoPictureGiveNone)
{
    const std::vector<std::vector<ScanFrame>> cases = {
        {},
        {Frame(ScanFrame::grey, 8, 2, 2, {1})},                                          // not one whole line
        {Frame(ScanFrame::grey, 4, 2, 2, {1, 2})},                                       // a depth not shown
        {Frame(ScanFrame::rgb, 8, 3, 2, {1, 2, 3})},                                     // lines shorter than the pixels
        {Frame(ScanFrame::red, 8, 2, 2, {1, 2}), Frame(ScanFrame::green, 8, 2, 2, {1, 2})}, // blue missing
        {Frame(ScanFrame::red, 8, 2, 2, {1, 2}), Frame(ScanFrame::green, 8, 2, 2, {1, 2}),
         Frame(ScanFrame::blue, 8, 3, 3, {1, 2, 3})}, // channels of different widths
        {Frame(ScanFrame::grey, 8, 0, 0, {})},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(PackedDibFromFrames(cases[i]).empty()) << i;
}
