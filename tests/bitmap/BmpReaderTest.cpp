/*
 * Checks that ReadBmpFile turns BMP files into a held picture. Each test builds file bytes with
 * the bitmap_test writers, writes them under a fresh folder and reads them back. It then compares
 * the result code, the held header, the colour table and the pixel colours, read through
 * GetPixelColor with rows from the top. Core headers and short colour tables are widened to the
 * full info form, RLE8 and RLE4 are expanded to plain rows, and 16- and 32-bit pixels become 24
 * bits. Damaged or foreign files must give their result code and leave the picture empty, and
 * oversized ones are refused in a child process before their pixels are allocated.
 */
#include "framework/bitmap/Dib.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace bitmap_test;

namespace {
// The folder is made once per run, so files written under the same name replace each other.
std::filesystem::path WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    static const auto folder = test_support::FreshFolder("bmp-reader");
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

PictureIoResult Read(CDIB& dib, const std::string& name, const std::vector<uint8_t>& bytes)
{
    return dib.ReadBmpFile(WriteFile(name, bytes));
}

// Colour indexes of the picture's pixels, rows from the top, through the held
// colour table (checked separately).
std::vector<std::vector<COLORREF>> Pixels(const CDIB& dib)
{
    std::vector<std::vector<COLORREF>> rows(std::size_t(dib.Height()));
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            rows[y].push_back(dib.GetPixelColor(x, y));
    return rows;
}

uint32_t HeldColorsUsed(const CDIB& dib) { return HeaderOf(dib.Block().data()).biClrUsed; }

// A colour per index that varies every channel; for example, Palette(3) is RGB(30, 225, 3).
COLORREF Palette(uint32_t i) { return RGB(uint8_t(i * 10), uint8_t(255 - i * 10), uint8_t(i)); }

// count quads of Palette.
Bytes PaletteQuads(uint32_t count)
{
    Bytes b;
    for (uint32_t i = 0; i < count; ++i)
        b.u8(GetBValue(Palette(i))).u8(GetGValue(Palette(i))).u8(GetRValue(Palette(i))).u8(0);
    return b;
}
} // namespace

// A 12-byte core header of width 3, height 2, one plane and 4 bits, followed by 16 three-byte
// colours, so the pixels start at 14 + 12 + 48. The held copy has a 40-byte header, four-byte
// colours and rows padded to 4 bytes: 3 pixels at 4 bits need 2 bytes, padded to 4.
TEST(BmpReader, Os2CoreHeaderWithSixteenTriples)
{
    Bytes rest;
    rest.u32(12).u16(3).u16(2).u16(1).u16(4);
    for (uint32_t i = 0; i < 16; ++i)
        rest.u8(GetBValue(Palette(i))).u8(GetGValue(Palette(i))).u8(GetRValue(Palette(i)));
    // High nibble first: 0x12 0x30 hold pixels 1, 2 and 3 and a pad nibble.
    rest.raw({0x12, 0x30, 0, 0}); // bottom row: 1 2 3
    rest.raw({0x45, 0xF0, 0, 0}); // top row: 4 5 15
    CDIB dib;
    ASSERT_EQ(Read(dib, "os2.bmp", BmpFile(rest, 14 + 12 + 48)), PictureIoResult::ok);
    EXPECT_EQ(dib.Bits(), 4u);
    EXPECT_EQ(dib.Size(), 40u + 16 * 4 + 2 * 4);
    const auto view = *ConstDibView::Of(dib.Block());
    EXPECT_EQ(view.ColorCount(), 16u);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(view.Color(i), Palette(i)) << i;
    // Byte 3 of colour entry 5 is its reserved byte, zero after widening.
    EXPECT_EQ(view.ColorTable()[3 + 4 * 5], 0) << "reserved byte of a widened triple";
    EXPECT_EQ(Pixels(dib), (std::vector<std::vector<COLORREF>>{{Palette(4), Palette(5), Palette(15)},
                                                               {Palette(1), Palette(2), Palette(3)}}));
}

// A file that lists 20 colours is held with biClrUsed 0 and all 256 entries, entries 20 to 255
// black. The size is therefore 40 + 1024 plus two rows of 2 pixels, each padded to 4 bytes.
TEST(BmpReader, ShortColourTableIsWidenedToTheFullCount)
{
    Bytes rest = InfoHeader(2, 2, 8, 0, 20);
    rest.raw(PaletteQuads(20).data);
    // Bottom row 0 19, top row 5 10, each padded to 4 bytes.
    rest.raw({0, 19, 0, 0}).raw({5, 10, 0, 0});
    CDIB dib;
    ASSERT_EQ(Read(dib, "used20.bmp", BmpFile(rest, 14 + 40 + 80)), PictureIoResult::ok);
    EXPECT_EQ(HeldColorsUsed(dib), 0u);
    EXPECT_EQ(dib.Size(), 40u + 256 * 4 + 2 * 4);
    const auto view = *ConstDibView::Of(dib.Block());
    EXPECT_EQ(view.Color(19), Palette(19));
    for (uint32_t i = 20; i < 256; ++i)
        ASSERT_EQ(view.Color(i), 0u) << i;
    EXPECT_EQ(Pixels(dib), (std::vector<std::vector<COLORREF>>{{Palette(5), Palette(10)}, {Palette(0), Palette(19)}}));
}

// The decoder starts at the bottom row, and pixels that no code writes stay at index 0, as the
// fourth bottom pixel and the two pixels the delta skips show. The held picture is uncompressed at
// 8 bits.
TEST(BmpReader, Rle8RunsAbsoluteRunsDeltaAndLineEnds)
{
    const std::vector<uint8_t> stream = {
        0x03, 0x01, 0x00, 0x00,                                     // bottom row: 1 1 1, end of line
        0x00, 0x03, 0x02, 0x03, 0x04, 0x00, 0x01, 0x05, 0x00, 0x00, // absolute 2 3 4 (padded), 5, end of line
        0x00, 0x02, 0x02, 0x00, 0x02, 0x06,                         // delta 2 right, 6 6
        0x00, 0x01};                                                // end of bitmap
    // Eight colours are listed, so the stream begins at 14 + 40 + 32.
    Bytes rest = InfoHeader(4, 3, 8, BI_RLE8, 8);
    rest.raw(PaletteQuads(8).data).raw(stream);
    CDIB dib;
    ASSERT_EQ(Read(dib, "rle8.bmp", BmpFile(rest, 14 + 40 + 32)), PictureIoResult::ok);
    EXPECT_EQ(dib.Bits(), 8u);
    EXPECT_EQ(HeaderOf(dib.Block().data()).biCompression, BI_RGB);
    const auto P = Palette;
    EXPECT_EQ(Pixels(dib), (std::vector<std::vector<COLORREF>>{{P(0), P(0), P(6), P(6)},
                                                               {P(2), P(3), P(4), P(5)},
                                                               {P(1), P(1), P(1), P(0)}}));

    // The same stream without its end code.
    Bytes cut = InfoHeader(4, 3, 8, BI_RLE8, 8);
    cut.raw(PaletteQuads(8).data).raw(std::vector<uint8_t>(stream.begin(), stream.end() - 2));
    // A stream that ends without its end code is refused, and the picture read before it is
    // emptied.
    EXPECT_EQ(Read(dib, "rle8-noend.bmp", BmpFile(cut, 14 + 40 + 32)), PictureIoResult::readFailed);
    EXPECT_TRUE(dib.IsEmpty());
}

// A run of 5 repeats the two nibbles of 0x12 in turn; the absolute run packs 3 4 5 6 7 into three
// bytes and pads to an even count. No colour count is given, so all 16 colours are written and the
// stream starts at 14 + 40 + 64.
TEST(BmpReader, Rle4RepeatedNibblesAndAbsoluteRun)
{
    Bytes rest = InfoHeader(5, 2, 4, BI_RLE4);
    rest.raw(PaletteQuads(16).data);
    rest.raw({0x05, 0x12, 0x00, 0x00});             // 1 2 1 2 1, end of line
    rest.raw({0x00, 0x05, 0x34, 0x56, 0x70, 0x00}); // absolute 3 4 5 6 7, padded to 16 bits
    rest.raw({0x00, 0x01});
    CDIB dib;
    ASSERT_EQ(Read(dib, "rle4.bmp", BmpFile(rest, 14 + 40 + 64)), PictureIoResult::ok);
    const auto P = Palette;
    EXPECT_EQ(Pixels(dib), (std::vector<std::vector<COLORREF>>{{P(3), P(4), P(5), P(6), P(7)},
                                                               {P(1), P(2), P(1), P(2), P(1)}}));
}

// Plain 16-bit pixels are read as 5-5-5, and masked ones as 5-6-5 or 5-5-5; each channel is
// shifted up to 8 bits, so 5-6-5 red 10, green 33, blue 7 give 80, 132, 56. Any other red mask
// fails. The low 3 bits of each channel, or 2 for a 6-bit green, are therefore zero.
TEST(BmpReader, SixteenBitPixelsBecomeTwentyFourBits)
{
    struct Case {
        const char* name;
        uint32_t compression;
        uint32_t redMask;
        uint16_t pixel;
        PictureIoResult result;
        COLORREF expected;
    };
    const Case cases[] = {
        {"565 white", BI_BITFIELDS, 0xF800, 0xFFFF, PictureIoResult::ok, RGB(248, 252, 248)},
        {"565 mixed", BI_BITFIELDS, 0xF800, (10 << 11) | (33 << 5) | 7, PictureIoResult::ok, RGB(80, 132, 56)},
        {"555 masks", BI_BITFIELDS, 0x7C00, (10 << 10) | (17 << 5) | 7, PictureIoResult::ok, RGB(80, 136, 56)},
        {"555 plain", BI_RGB, 0, (31 << 10) | (1 << 5) | 2, PictureIoResult::ok, RGB(248, 8, 16)},
        {"other mask", BI_BITFIELDS, 0xFF00, 0x1234, PictureIoResult::readFailed, 0},
    };
    for (const Case& c : cases) {
        Bytes rest = InfoHeader(1, 1, 16, c.compression);
        if (c.compression == BI_BITFIELDS)
            rest.u32(c.redMask).u32(c.redMask == 0xF800 ? 0x07E0 : 0x03E0).u32(0x1F);
        // One pixel and two pad bytes make the 4-byte row.
        rest.u16(c.pixel).u16(0);
        CDIB dib;
        EXPECT_EQ(Read(dib, "16.bmp", BmpFile(rest, 0)), c.result) << c.name;
        if (c.result != PictureIoResult::ok)
            continue;
        EXPECT_EQ(dib.Bits(), 24u) << c.name;
        EXPECT_EQ(dib.GetPixelColor(0, 0), c.expected) << c.name;
        const COLORREF got = dib.GetPixelColor(0, 0);
        EXPECT_EQ(GetRValue(got) % 8, 0) << c.name;
        EXPECT_EQ(GetGValue(got) % (c.redMask == 0xF800 ? 4 : 8), 0) << c.name;
    }
}

// 32-bit pixels drop their fourth byte and become 24-bit. The stored bytes 1 2 3 are blue, green
// and red, so they read as RGB(3, 2, 1), and each 6-byte row pads to 8. A negative height gives
// rows from the top; the held header has the height positive and holds the same picture.
TEST(BmpReader, ThirtyTwoBitAndTopDownPictures)
{
    Bytes deep = InfoHeader(2, 2, 32);
    deep.raw({1, 2, 3, 99, 4, 5, 6, 99}).raw({7, 8, 9, 99, 10, 11, 12, 99}); // bottom row, then top row
    CDIB dib;
    ASSERT_EQ(Read(dib, "32.bmp", BmpFile(deep, 54)), PictureIoResult::ok);
    EXPECT_EQ(dib.Bits(), 24u);
    EXPECT_EQ(dib.Size(), 40u + 2 * 8);
    EXPECT_EQ(Pixels(dib), (std::vector<std::vector<COLORREF>>{{RGB(9, 8, 7), RGB(12, 11, 10)},
                                                               {RGB(3, 2, 1), RGB(6, 5, 4)}}));

    Bytes topDown = InfoHeader(2, -2, 24);
    topDown.raw({1, 2, 3, 4, 5, 6, 0, 0}).raw({7, 8, 9, 10, 11, 12, 0, 0}); // top row first
    ASSERT_EQ(Read(dib, "topdown.bmp", BmpFile(topDown, 54)), PictureIoResult::ok);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(HeaderOf(dib.Block().data()).biHeight, 2);
    EXPECT_EQ(Pixels(dib), (std::vector<std::vector<COLORREF>>{{RGB(3, 2, 1), RGB(6, 5, 4)},
                                                               {RGB(9, 8, 7), RGB(12, 11, 10)}}));
}

// Each damaged or foreign file gives its result code and leaves the picture empty. Short or cut
// data, and RLE codes that leave the picture, give readFailed; unsupported headers and
// compressions give badHeader; sizes beyond the budget give noMemory even when few pixel bytes
// follow.
TEST(BmpReader, ForeignAndDamagedFilesGiveResultCodes)
{
    const std::vector<uint8_t> stream8 = {0x00, 0x01};
    auto rle8 = [](int32_t w, int32_t h, std::vector<uint8_t> stream) {
        Bytes rest = InfoHeader(w, h, 8, BI_RLE8, 2);
        rest.raw(PaletteQuads(2).data).raw(stream);
        return BmpFile(rest, 14 + 40 + 8);
    };
    auto plain24 = [](int32_t w, int32_t h, std::size_t pixelBytes) {
        Bytes rest = InfoHeader(w, h, 24);
        rest.raw(std::vector<uint8_t>(pixelBytes, 0x80));
        return BmpFile(rest, 54);
    };
    Bytes v5Header;
    v5Header.u32(124).raw(std::vector<uint8_t>(120, 0));
    // A valid 1 x 1 file whose single row of 3 bytes pads to 4, used to make the damaged variants.
    const std::vector<uint8_t> tiny = plain24(1, 1, 4);
    std::vector<uint8_t> notBm = tiny;
    notBm[0] = 'P';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureIoResult result;
    };
    const Case cases[] = {
        {"empty file", {}, PictureIoResult::readFailed},
        {"shorter than the file header", {'B', 'M', 1, 2, 3}, PictureIoResult::readFailed},
        {"not BM", notBm, PictureIoResult::badHeader},
        {"version 5 header", BmpFile(v5Header, 0), PictureIoResult::badHeader},
        {"header cut short", {tiny.begin(), tiny.begin() + 30}, PictureIoResult::readFailed},
        {"compression 4", BmpFile(InfoHeader(1, 1, 24, 4), 0), PictureIoResult::badHeader},
        {"RLE8 on 24 bits", BmpFile(InfoHeader(1, 1, 24, BI_RLE8), 0), PictureIoResult::badHeader},
        {"zero width", plain24(0, 1, 4), PictureIoResult::badHeader},
        {"truncated pixels", plain24(4, 4, 20), PictureIoResult::readFailed},
        {"huge width and height", plain24(100000, 100000, 16), PictureIoResult::noMemory},
        {"widest row", plain24(0x7FFFFFFF, 0x7FFFFFFF, 16), PictureIoResult::noMemory},
        {"huge RLE picture", rle8(60000, 60000, stream8), PictureIoResult::noMemory},
        {"RLE delta below the picture", rle8(2, 2, {0x00, 0x02, 0x00, 0x03, 0x00, 0x01}), PictureIoResult::readFailed},
        {"RLE run after the last row", rle8(2, 1, {0x00, 0x00, 0x02, 0x01, 0x00, 0x01}), PictureIoResult::readFailed},
        {"RLE line ends past the picture", rle8(2, 1, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01}), PictureIoResult::readFailed},
        {"RLE absolute run after the last row", rle8(2, 1, {0x00, 0x00, 0x00, 0x03, 1, 1, 1, 0, 0x00, 0x01}),
         PictureIoResult::readFailed},
        {"RLE absolute run cut short", rle8(4, 1, {0x00, 0x04, 1, 1}), PictureIoResult::readFailed},
        {"RLE top-down", BmpFile(InfoHeader(2, -2, 8, BI_RLE8), 0), PictureIoResult::badHeader},
    };
    for (const Case& c : cases) {
        CDIB dib;
        EXPECT_EQ(Read(dib, "damaged.bmp", c.bytes), c.result) << c.name;
        EXPECT_TRUE(dib.IsEmpty()) << c.name;
    }
    CDIB dib;
    // A missing file is a read failure too.
    EXPECT_EQ(dib.ReadBmpFile(test_support::FreshFolder("bmp-missing") / "none.bmp"), PictureIoResult::readFailed);

    // Long rows run past the width: the extra pixels are dropped, the row ends where the picture ends.
    ASSERT_EQ(Read(dib, "wide-run.bmp", rle8(2, 1, {0xFF, 0x01, 0x00, 0x02, 0xFF, 0x00, 0x00, 0x01})),
              PictureIoResult::ok);
    // 255 repeats of index 1 on a 2-pixel row still leave pixel 1 at Palette(1).
    EXPECT_EQ(dib.GetPixelColor(1, 0), Palette(1));
}

TEST(BmpReader, PicturesBeyondTheBudgetAreRefusedBeforeAnythingIsAllocated)
{
    // An RLE file of a full colour table and the end-of-picture code: a few
    // bytes may declare any size.
    auto rle = [](int32_t width, int32_t height, bool fourBits) {
        const uint32_t colours = fourBits ? 16 : 256;
        Bytes rest = InfoHeader(width, height, fourBits ? 4 : 8, fourBits ? BI_RLE4 : BI_RLE8, colours);
        rest.raw(PaletteQuads(colours).data).raw({0x00, 0x01});
        return BmpFile(rest, 14 + 40 + 4 * colours);
    };
    const std::vector<uint8_t> declared23168 = rle(23168, 23168, false);
    // The file is 14 + 40 + 1024 + 2 = 1080 bytes, yet it declares 23168 x 23168 pixels.
    ASSERT_EQ(declared23168.size(), 1080u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureIoResult result;
    };
    // 32 Mi pixels, whatever the depth, is the budget: 128 MiB at 32 bits.
    const Case cases[] = {
        {"RLE8 23168 x 23168", declared23168, PictureIoResult::noMemory},
        {"RLE8 8192 x 4097", rle(8192, 4097, false), PictureIoResult::noMemory},
        {"RLE4 8192 x 4097", rle(8192, 4097, true), PictureIoResult::noMemory},
        {"RLE4 65536 x 65536", rle(65536, 65536, true), PictureIoResult::noMemory},
        {"RLE8 8192 x 4096", rle(8192, 4096, false), PictureIoResult::ok},
        {"RLE4 4096 x 8192", rle(4096, 8192, true), PictureIoResult::ok},
    };
    // 8192 x 4096 is exactly 32 Mi pixels and passes, while one more row, 8192 x 4097, is refused
    // at either depth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named in CP932 bytes, as a Japanese desktop names files: 表 ends in 0x5C.
        const std::filesystem::path path = WriteFile("budget-\x95\x5C.bmp", c.bytes);
        // The read runs in a child process, which reports its outcome string and the peak growth
        // of its memory.
        const test_support::ChildRun run = test_support::RunInChild([&] {
            CDIB dib;
            const PictureIoResult result = dib.ReadBmpFile(path);
            return std::to_string(int(result)) + (dib.IsEmpty() ? " empty" : " held");
        });
        // The expected outcome is the result's number, then "held" for success or "empty" for a
        // refusal.
        EXPECT_EQ(run.outcome, std::to_string(int(c.result)) + (c.result == PictureIoResult::ok ? " held" : " empty"));
        // A refused file must grow the child by less than 8 MiB.
        if (c.result != PictureIoResult::ok)
            EXPECT_LT(run.peakGrowthBytes, 8 << 20) << "refused before its pixels were allocated";
    }
}
