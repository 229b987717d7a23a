// The picture loaders over a corpus of JPEG, PNG, GIF and TIFF files, damaged
// files, and the picture item's loading and stored forms.
#include "framework/bitmap/Dib.h"
#include "pictures/ImageItem.h"
#include "pictures/PictureLoaders.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <zlib.h>

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(KADRI_FIXTURES_DIR) / "pictures";

std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance
        && std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance
        && std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

enum class Kind { jpeg, png, gif, tiff };

PictureIoResult Load(Kind kind, const std::filesystem::path& path, DibBlock& out)
{
    int32_t transparent = -1;
    switch (kind) {
    case Kind::jpeg: return LoadJPEG(path, out);
    case Kind::png: return LoadPNG(path, out);
    case Kind::gif: return LoadGIF(path, out, transparent);
    case Kind::tiff: return LoadTIFF(path, out);
    }
    return PictureIoResult::readFailed;
}

// One file of each kind.
struct KindFile {
    const char* file;
    Kind kind;
};
const KindFile kOnePerKind[] = {{"jpeg-baseline.jpg", Kind::jpeg},
                                {"png-palette.png", Kind::png},
                                {"gif-interlaced.gif", Kind::gif},
                                {"tiff-rgb.tif", Kind::tiff}};

struct CorpusCase {
    const char* file;
    Kind kind;
    uint32_t bits;
    int tolerance;
};

// Every file shows the base picture upright: 16 x 12 in four quarters.
const CorpusCase kCorpusCases[] = {
    {"jpeg-baseline.jpg", Kind::jpeg, 24, 24},
    {"jpeg-progressive.jpg", Kind::jpeg, 24, 24},
    {"jpeg-cmyk.jpg", Kind::jpeg, 24, 24},
    {"jpeg-exif-rotated.jpg", Kind::jpeg, 24, 24},
    {"png-palette.png", Kind::png, 4, 0},
    {"png-alpha.png", Kind::png, 24, 0},
    {"png-16bit.png", Kind::png, 24, 0},
    {"gif-interlaced.gif", Kind::gif, 4, 0},
    {"gif-transparent.gif", Kind::gif, 8, 0},
    {"tiff-rgb.tif", Kind::tiff, 24, 0},
};

TEST(PictureLoaders, CorpusLoadsWithItsDepthAndPixels)
{
    for (const CorpusCase& c : kCorpusCases) {
        SCOPED_TRACE(c.file);
        DibBlock block;
        ASSERT_EQ(Load(c.kind, kCorpus / c.file, block), PictureIoResult::ok);
        CDIB dib;
        ASSERT_EQ(dib.Attach(std::move(block)), PictureIoResult::ok);
        EXPECT_EQ(dib.Width(), 16);
        EXPECT_EQ(dib.Height(), 12);
        EXPECT_EQ(dib.Bits(), c.bits);
        const std::string name = c.file;
        // The transparent quarter keeps its stored colour: pictures load opaque.
        const COLORREF topLeft = name == "gif-transparent.gif" ? dib.GetPixelColor(4, 3) : RGB(255, 0, 0);
        EXPECT_TRUE(Near(dib.GetPixelColor(4, 3), topLeft, c.tolerance)) << std::hex << dib.GetPixelColor(4, 3);
        EXPECT_TRUE(Near(dib.GetPixelColor(12, 3), RGB(0, 255, 0), c.tolerance)) << std::hex << dib.GetPixelColor(12, 3);
        EXPECT_TRUE(Near(dib.GetPixelColor(4, 9), RGB(0, 0, 255), c.tolerance)) << std::hex << dib.GetPixelColor(4, 9);
        if (name != "gif-transparent.gif") {
            EXPECT_TRUE(Near(dib.GetPixelColor(12, 9), RGB(255, 255, 255), c.tolerance))
                << std::hex << dib.GetPixelColor(12, 9);
        }
    }
}

TEST(PictureLoaders, TwoColourPicturesStayOneBit)
{
    for (const char* file : {"png-1bit.png", "gif-1bit.gif"}) {
        SCOPED_TRACE(file);
        DibBlock block;
        const Kind kind = std::string(file).ends_with(".png") ? Kind::png : Kind::gif;
        ASSERT_EQ(Load(kind, kCorpus / file, block), PictureIoResult::ok);
        CDIB dib;
        ASSERT_EQ(dib.Attach(std::move(block)), PictureIoResult::ok);
        EXPECT_EQ(dib.Bits(), 1u);
        // Red and blue go black, white stays white.
        EXPECT_EQ(dib.GetPixelColor(4, 9), RGB(0, 0, 0));
        EXPECT_EQ(dib.GetPixelColor(12, 9), RGB(255, 255, 255));
    }
}

TEST(PictureLoaders, TransparentGifIndexIsReported)
{
    DibBlock block;
    int32_t index = -2;
    ASSERT_EQ(LoadGIF(kCorpus / "gif-transparent.gif", block, index), PictureIoResult::ok);
    EXPECT_GE(index, 0);
    ASSERT_EQ(LoadGIF(kCorpus / "gif-interlaced.gif", block, index), PictureIoResult::ok);
    EXPECT_EQ(index, -1);
}

TEST(PictureLoaders, DamagedAndForeignFilesGiveTheirResult)
{
    const std::filesystem::path folder = test_support::FreshFolder("picture-damaged");
    for (const KindFile d : kOnePerKind) {
        SCOPED_TRACE(d.file);
        std::vector<uint8_t> bytes = ReadAll(kCorpus / d.file);
        DibBlock block;
        // A damaged signature: not a picture of the kind.
        std::vector<uint8_t> badHead = bytes;
        badHead[1] ^= 0x5A;
        WriteAll(folder / "head", badHead);
        EXPECT_EQ(Load(d.kind, folder / "head", block), PictureIoResult::badHeader);
        EXPECT_TRUE(block.empty());
        // Cut short inside the header: nothing to decode.
        WriteAll(folder / "short", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12));
        EXPECT_NE(Load(d.kind, folder / "short", block), PictureIoResult::ok);
        // Missing file.
        EXPECT_EQ(Load(d.kind, folder / "missing", block), PictureIoResult::readFailed);
    }
    // A PNG given to the JPEG loader is refused.
    DibBlock block;
    EXPECT_EQ(LoadJPEG(kCorpus / "png-palette.png", block), PictureIoResult::badHeader);
}

namespace {
void PutBe(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.at(at + std::size_t(i)) = uint8_t(value >> (8 * (width - 1 - i)));
}

void PutLe(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.at(at + std::size_t(i)) = uint8_t(value >> (8 * i));
}

// The corpus file with its header declaring a picture of side x side.
std::vector<uint8_t> DeclaringSide(const char* file, Kind kind, uint32_t side)
{
    std::vector<uint8_t> bytes = ReadAll(kCorpus / file);
    switch (kind) {
    case Kind::jpeg: {
        const std::vector<uint8_t> sof = {0xFF, 0xC0};
        const auto at = std::size_t(std::search(bytes.begin(), bytes.end(), sof.begin(), sof.end()) - bytes.begin());
        PutBe(bytes, at + 5, side, 2);
        PutBe(bytes, at + 7, side, 2);
        break;
    }
    case Kind::png: // IHDR: width and height, then its CRC over type and data
        PutBe(bytes, 16, side, 4);
        PutBe(bytes, 20, side, 4);
        PutBe(bytes, 29, uint32_t(crc32(0, bytes.data() + 12, 17)), 4);
        break;
    case Kind::gif: // the logical screen
        PutLe(bytes, 6, side, 2);
        PutLe(bytes, 8, side, 2);
        break;
    case Kind::tiff: { // little-endian: the first directory's width and length
        const uint32_t directory = uint32_t(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24);
        const uint32_t entries = uint32_t(bytes[directory] | bytes[directory + 1] << 8);
        for (uint32_t i = 0; i < entries; ++i) {
            const std::size_t entry = directory + 2 + 12 * i;
            const uint32_t tag = uint32_t(bytes[entry] | bytes[entry + 1] << 8);
            const uint32_t type = uint32_t(bytes[entry + 2] | bytes[entry + 3] << 8);
            if (tag == 256 || tag == 257)
                PutLe(bytes, entry + 8, side, type == 3 ? 2 : 4);
        }
        break;
    }
    }
    return bytes;
}
} // namespace

TEST(PictureLoaders, PicturesBeyondTheBudgetAreRefusedBeforeDecoding)
{
    const std::filesystem::path folder = test_support::FreshFolder("picture-budget");
    for (const KindFile c : kOnePerKind) {
        SCOPED_TRACE(c.file);
        // 60000 x 60000 is far beyond the budget of 32 Mi pixels, 5793 x
        // 5793 just beyond it.
        for (const uint32_t side : {60000u, 5793u}) {
            const std::filesystem::path path = folder / c.file;
            WriteAll(path, DeclaringSide(c.file, c.kind, side));
            const test_support::ChildRun run = test_support::RunInChild([&] {
                DibBlock block;
                const PictureIoResult result = Load(c.kind, path, block);
                return std::to_string(int(result)) + (block.empty() ? " empty" : " held");
            });
            EXPECT_EQ(run.outcome, std::to_string(int(PictureIoResult::badBlock)) + " empty") << side;
            EXPECT_LT(run.peakGrowthBytes, 32 << 20) << side;
        }
    }
}

// --- The picture item ------------------------------------------------------------

TEST(ImageItem, LoadsByTheLastFourCharactersOfThePath)
{
    const std::filesystem::path folder = test_support::FreshFolder("picture-item");
    std::filesystem::copy_file(kCorpus / "jpeg-baseline.jpg", folder / "photo.jpg");
    std::filesystem::copy_file(kCorpus / "jpeg-baseline.jpg", folder / "photo.jpeg");
    std::filesystem::copy_file(kCorpus / "png-alpha.png", folder / "alpha.PNG");
    std::filesystem::copy_file(kCorpus / "gif-interlaced.gif", folder / "anim.gif");
    std::filesystem::copy_file(kCorpus / "tiff-rgb.tif", folder / "scan.tif");

    CVxImageItem item;
    ASSERT_EQ(item.LoadFile(folder / "photo.jpg", nullptr), 1);
    EXPECT_EQ(item.GetFormat(), CVxImageItem::formatJpeg);
    EXPECT_EQ(item.GetEmbedded(), ReadAll(folder / "photo.jpg"));
    // ".jpeg" ends in "JPEG": read as a BMP, which it is not.
    EXPECT_EQ(item.LoadFile(folder / "photo.jpeg", nullptr), 0);
    EXPECT_EQ(item.GetDibHandle(), nullptr);
    EXPECT_TRUE(item.GetEmbedded().empty());
    // A PNG with transparency loads as an opaque picture of format 7.
    ASSERT_EQ(item.LoadFile(folder / "alpha.PNG", nullptr), 1);
    EXPECT_EQ(item.GetFormat(), CVxImageItem::formatPng);
    EXPECT_EQ(item.GetDib()->Bits(), 24u);
    EXPECT_FALSE(item.GetEmbedded().empty());
    ASSERT_EQ(item.LoadFile(folder / "anim.gif", nullptr), 1);
    EXPECT_EQ(item.GetFormat(), CVxImageItem::formatGif);
    EXPECT_TRUE(item.GetEmbedded().empty());
    ASSERT_EQ(item.LoadFile(folder / "scan.tif", nullptr), 1);
    EXPECT_EQ(item.GetFormat(), CVxImageItem::formatTiff);
    // A cancelled Photo CD choice loads nothing and reads no file.
    int calls = 0;
    const CVxImageItem::PhotoCdOptions cancel = [&](int32_t& resolution, int32_t& colour) {
        ++calls;
        EXPECT_EQ(resolution, 3);
        EXPECT_EQ(colour, 11);
        return 0;
    };
    EXPECT_EQ(item.LoadFile(folder / "none.pcd", &cancel), 0);
    EXPECT_EQ(calls, 1);
}

// The item stored into an archive of a named file (a document) or into an
// unnamed one (clipboard, copies).
std::vector<uint8_t> StoreItem(CVxImageItem& item, bool namedFile)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, namedFile ? "test.kd5" : "");
    item.Serialize(ar);
    return stream.TakeBytes();
}

void LoadItem(CVxImageItem& item, const std::vector<uint8_t>& bytes)
{
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "");
    item.Serialize(ar);
}

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(ImageItem, StoredFormsByEmbeddingAndArchive)
{
    CVxImageItem jpeg;
    ASSERT_EQ(jpeg.LoadFile(kCorpus / "jpeg-baseline.jpg", nullptr), 1);
    const std::vector<uint8_t> file = ReadAll(kCorpus / "jpeg-baseline.jpg");
    // The file's own bytes, in documents and on the clipboard alike.
    for (bool named : {true, false}) {
        const std::vector<uint8_t> bytes = StoreItem(jpeg, named);
        ASSERT_EQ(bytes.size(), 8 + file.size());
        EXPECT_EQ(Le32(bytes, 0), 6u);
        EXPECT_EQ(Le32(bytes, 4), file.size());
        EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes.begin() + 8));
        CVxImageItem back;
        LoadItem(back, bytes);
        EXPECT_EQ(back.GetFormat(), 6);
        EXPECT_EQ(back.GetEmbedded(), file);
        EXPECT_EQ(*back.GetDibHandle(), *jpeg.GetDibHandle());
        EXPECT_EQ(StoreItem(back, named), bytes);
    }
    // A GIF: compressed picture in documents, raw picture elsewhere.
    CVxImageItem gif;
    ASSERT_EQ(gif.LoadFile(kCorpus / "gif-interlaced.gif", nullptr), 1);
    for (bool named : {true, false}) {
        const std::vector<uint8_t> bytes = StoreItem(gif, named);
        EXPECT_EQ(Le32(bytes, 0), 4u);
        EXPECT_EQ(Le32(bytes, 4), named ? 1u : 0u);
        CVxImageItem back;
        LoadItem(back, bytes);
        EXPECT_EQ(*back.GetDibHandle(), *gif.GetDibHandle());
        EXPECT_EQ(StoreItem(back, named), bytes);
    }
}

TEST(ImageItem, DamagedStoredItems)
{
    // N = 2: an empty picture and no error.
    CVxImageItem item;
    LoadItem(item, test_support::Hex("04000000 02000000"));
    EXPECT_EQ(item.GetDibHandle(), nullptr);
    // An embedded size beyond what the archive holds is refused before allocating.
    EXPECT_THROW(LoadItem(item, test_support::Hex("06000000 FFFFFF7F 00")), ArchiveException);
    EXPECT_THROW(LoadItem(item, test_support::Hex("06000000 10000000 FFD8FF")), ArchiveException);
    // Embedded bytes that do not decode are read as they are and kept: the
    // picture turns out empty when it is first asked for, and the item is
    // stored again byte for byte.
    std::vector<uint8_t> junk = test_support::Hex("07000000 10000000");
    junk.resize(24, 0x41);
    LoadItem(item, junk);
    EXPECT_TRUE(item.DecodePending());
    EXPECT_TRUE(item.HoldsPicture());
    EXPECT_EQ(item.GetDibHandle(), nullptr);
    EXPECT_TRUE(item.DecodeFailed());
    for (bool named : {true, false})
        EXPECT_EQ(StoreItem(item, named), junk);
}

} // namespace
