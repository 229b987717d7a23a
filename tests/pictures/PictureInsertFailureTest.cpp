// The reason given when a picture file cannot be put on the card.
#include "pictures/PictureInsertFailure.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <set>

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KADRI_FIXTURES_DIR) / "pictures";

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // The temporary stream is closed at the end of the statement; an empty vector still creates
    // the file, as the empty.bmp case needs.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A PNG of width x height pixels whose picture data chunk is empty.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height)
{
    // The eight-byte PNG signature.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Appends v most significant byte first, as PNG stores every integer.
    auto big32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(v >> shift));
    };
    // Each chunk is its length, four type letters, its data, then a CRC over type and data only;
    // IEND, for example, comes to 0 + 12 = 12 bytes.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        big32(uint32_t(data.size()));
        const std::size_t start = bytes.size();
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        big32(uint32_t(crc32(0, bytes.data() + start, uInt(bytes.size() - start))));
    };
    // The IHDR data is 13 bytes: big-endian width and height, then depth, colour type,
    // compression, filter and interlace.
    std::vector<uint8_t> header;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(uint8_t(v >> shift));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    chunk("IHDR", header);
    // An empty data chunk means only the header can be read, so a size within the budget ends as
    // unreadable rather than too large.
    chunk("IDAT", {});
    chunk("IEND", {});
    return bytes;
}

// An RLE bitmap of width x height pixels: its colour table and the end of
// the picture, a few bytes whatever size it declares.
std::vector<uint8_t> RleBitmap(int32_t width, int32_t height, bool fourBits)
{
    const uint32_t colours = fourBits ? 16 : 256;
    bitmap_test::Bytes rest =
        bitmap_test::InfoHeader(width, height, fourBits ? 4 : 8, fourBits ? BI_RLE4 : BI_RLE8, colours);
    // 4 bytes per table entry, then the RLE escape 00 01, end of bitmap, so the file stays a few
    // bytes whatever size it declares.
    rest.raw(std::vector<uint8_t>(4 * colours, 0x40)).raw({0x00, 0x01});
    // The pixel data follows the 14-byte file header, the 40-byte info header and the table: 14 +
    // 40 + 1024 = 1078 for 8 bits.
    return bitmap_test::BmpFile(rest, 14 + 40 + 4 * colours);
}

std::vector<uint8_t> FirstBytes(const std::filesystem::path& file, std::size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    // The vector is cut to what was actually read, so a file shorter than count gives its whole
    // length.
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

struct FailureCase {
    const char* name; // CP932 bytes where the name is Japanese
    std::function<void(const std::filesystem::path&)> make;
    PictureInsertFailure expected;
};

} // namespace

TEST(PictureInsertFailure, NamesTheReasonOfEachKindOfFile)
{
    const std::filesystem::path folder = test_support::FreshFolder("picture-insert-failure");
    const std::vector<uint8_t> jpeg = FirstBytes(kCorpus / "jpeg-baseline.jpg", 1 << 20);
    // The budget edge: 8192 x 4096 is 33554432 pixels and is accepted, one more row gives 33562624
    // and is too large; 65536 x 65536 is 2^32, which wraps to 0 in 32-bit arithmetic, and is still
    // expected to be too large; a width of 0 is never too large; the extension alone decides
    // unsupported, while a supported extension whose contents do not decode gives unreadable.
    const FailureCase cases[] = {
        {"gone.png", [](const auto&) {}, PictureInsertFailure::missing},
        {"\x89\xe6\x91\x9c.jpg", [](const auto&) {}, PictureInsertFailure::missing}, // 画像.jpg
        {"folder.png", [](const auto& path) { std::filesystem::create_directory(path); },
         PictureInsertFailure::cannotOpen},
        {"notes.txt", [&](const auto& path) { WriteAll(path, jpeg); }, PictureInsertFailure::unsupported},
        {"photo.jpeg", [&](const auto& path) { WriteAll(path, jpeg); }, PictureInsertFailure::unsupported},
        {"huge.png", [](const auto& path) { WriteAll(path, PngHeaderOnly(8192, 4097)); },
         PictureInsertFailure::tooLarge},
        {"\x89\xe6\x91\x9c.PNG", [](const auto& path) { WriteAll(path, PngHeaderOnly(65535, 4097)); },
         PictureInsertFailure::tooLarge},
        {"big-but-allowed.png", [](const auto& path) { WriteAll(path, PngHeaderOnly(8192, 4096)); },
         PictureInsertFailure::unreadable},
        // RLE bitmaps beyond the budget, also beyond the 16384 x 16384 pixels
        // Qt's bitmap reader tells the size of.
        {"rle8.bmp", [](const auto& path) { WriteAll(path, RleBitmap(8192, 4097, false)); },
         PictureInsertFailure::tooLarge},
        {"rle4.bmp", [](const auto& path) { WriteAll(path, RleBitmap(4097, 8192, true)); },
         PictureInsertFailure::tooLarge},
        {"huge-rle8.bmp", [](const auto& path) { WriteAll(path, RleBitmap(23168, 23168, false)); },
         PictureInsertFailure::tooLarge},
        {"\x89\xe6\x91\x9c.BMP", [](const auto& path) { WriteAll(path, RleBitmap(65536, 65536, true)); },
         PictureInsertFailure::tooLarge},
        {"core.bmp",
         [](const auto& path) {
             bitmap_test::Bytes core;
             // A 12-byte core header stores width and height in 16 bits: 65535 x 65535, one plane,
             // 24 bits.
             core.u32(12).u16(65535).u16(65535).u16(1).u16(24);
             WriteAll(path, bitmap_test::BmpFile(core, 14 + 12));
         },
         PictureInsertFailure::tooLarge},
        {"rle-within.bmp", [](const auto& path) { WriteAll(path, RleBitmap(4096, 8192, true)); },
         PictureInsertFailure::unreadable},
        {"no-width.bmp", [](const auto& path) { WriteAll(path, RleBitmap(0, 60000, false)); },
         PictureInsertFailure::unreadable},
        {"cut.jpg", [&](const auto& path) { WriteAll(path, {jpeg.begin(), jpeg.begin() + 40}); },
         PictureInsertFailure::unreadable},
        {"empty.bmp", [](const auto& path) { WriteAll(path, {}); }, PictureInsertFailure::unreadable},
        {"jpeg-named.gif", [&](const auto& path) { WriteAll(path, jpeg); }, PictureInsertFailure::unreadable},
    };
    for (const FailureCase& c : cases) {
        const std::filesystem::path file = folder / c.name;
        c.make(file);
        // The case name is printed with a failing check.
        EXPECT_EQ(FindPictureInsertFailure(file), c.expected) << c.name;
    }
}

TEST(PictureInsertFailure, EachReasonHasItsOwnMessage)
{
    const PictureInsertFailure failures[] = {PictureInsertFailure::missing, PictureInsertFailure::cannotOpen,
                                             PictureInsertFailure::unsupported, PictureInsertFailure::tooLarge,
                                             PictureInsertFailure::unreadable};
    std::set<std::string> texts;
    for (PictureInsertFailure failure : failures) {
        // Each reason maps to a string id, which is then loaded from the string table as UTF-8.
        const std::string text = string_table::LoadUtf8(PictureInsertFailureMessage(failure));
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    // The set keeps only distinct texts, so five entries means no two reasons share a message.
    EXPECT_EQ(texts.size(), std::size(failures));
    EXPECT_EQ(string_table::LoadUtf8(PictureInsertFailureMessage(PictureInsertFailure::missing)),
              "指定されたファイルは存在しません。");
    EXPECT_EQ(string_table::LoadUtf8(PictureInsertFailureMessage(PictureInsertFailure::unsupported)),
              "サポートしていないファイル形式です。");
}
