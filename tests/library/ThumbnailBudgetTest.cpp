// Thumbnails of the browsers decode no more than the grid shows, and a
// picture beyond the picture budget is refused before its pixels are taken.
#include "library/AlbumObj.h"
#include "library/FolderCache.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/PackedDib.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

// Each format is saved from one 960 x 480 picture; a load with no limit keeps the width 960, and a
// load limited by kThumbnailSide must give 120 x 60, the 2:1 ratio kept.
TEST(ThumbnailBudget, ThumbnailsDecodeNoLargerThanTheGridShows)
{
    const fs::path folder = test_support::FreshFolder("thumbnail-budget");
    QImage picture(960, 480, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    struct Case {
        const char* name;
        const char* format;
    };
    for (const Case c : {Case{"wide.jpg", "JPEG"}, Case{"wide.png", "PNG"}, Case{"wide.tif", "TIFF"}}) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / c.name;
        ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), c.format));
        CNewAlbumObj whole;
        ASSERT_EQ(whole.LoadFromFile(path), CNewAlbumObj::adopted);
        EXPECT_EQ(whole.Width(), 960);
        CNewAlbumObj decoded;
        // The side limit is passed to LoadFromFile itself, so the picture is reduced while it is
        // read, not after a full-size load.
        ASSERT_EQ(decoded.LoadFromFile(path, folder_cache::kThumbnailSide), CNewAlbumObj::adopted);
        EXPECT_EQ(decoded.Width(), 120);
        EXPECT_EQ(decoded.Height(), 60);
        // The browsers' road.
        const std::unique_ptr<CNewAlbumObj> thumbnail = FolderScanner::DecodeThumbnail(path);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->Width(), 120);
        EXPECT_EQ(thumbnail->Height(), 60);
    }
}

TEST(ThumbnailBudget, AOneBitPalettePngIsReducedInItsOwnTwoColours)
{
    // 240 x 120 pixels of a 1-bit palette: the left half red, the right blue.
    const QRgb red = qRgb(220, 30, 40), blue = qRgb(20, 60, 200);
    // Format_Mono with a two-entry colour table makes the PNG writer emit a 1-bit palette file;
    // bytes 24 and 25, the IHDR bit depth and colour type, confirm it.
    QImage picture(240, 120, QImage::Format_Mono);
    picture.setColorTable({red, blue});
    picture.fill(0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 120; x < picture.width(); ++x)
            picture.setPixel(x, y, 1);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    ASSERT_EQ(png[24], 1) << "bit depth";
    ASSERT_EQ(png[25], 3) << "palette colour type";
    const fs::path path = test_support::FreshFolder("thumbnail-one-bit") / "\x89\xe6\x91\x9c.png"; // 画像.png
    std::ofstream(path, std::ios::binary).write(png.constData(), png.size());

    CNewAlbumObj decoded;
    ASSERT_EQ(decoded.LoadFromFile(path, folder_cache::kThumbnailSide), CNewAlbumObj::adopted);
    const std::unique_ptr<CNewAlbumObj> thumbnail = FolderScanner::DecodeThumbnail(path);
    ASSERT_NE(thumbnail, nullptr);
    // Both the direct load and DecodeThumbnail must halve to 120 x 60 and keep exactly the two
    // palette colours.
    for (const CNewAlbumObj* made : {&decoded, thumbnail.get()}) {
        ASSERT_EQ(made->Width(), 120);
        ASSERT_EQ(made->Height(), 60);
        const QImage shown = PackedDibToImage(made->PictureBlock());
        // Sample columns stay two pixels clear of the boundary at column 60 on each side, so
        // pixels there cannot fail the check; only pure red on the left and pure blue on the right
        // pass.
        for (int y : {0, 30, 59}) {
            SCOPED_TRACE(y);
            for (int x : {0, 30, 58})
                EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, red & 0xFFFFFF) << x;
            for (int x : {61, 90, 119})
                EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, blue & 0xFFFFFF) << x;
        }
    }
}

TEST(ThumbnailBudget, ABitmapBeyondTheBudgetIsRefusedBeforeItsPixelsAreTaken)
{
    using namespace bitmap_test;
    // 1,080 bytes: an RLE8 header declaring 23,168 x 23,168 pixels, a full
    // colour table and the end-of-picture code.
    Bytes rest = InfoHeader(23168, 23168, 8, BI_RLE8, 256);
    rest.raw(std::vector<uint8_t>(1024, 0x40)).raw({0x00, 0x01});
    // The pixel offset 14 + 40 + 1024 covers the file header, the 40-byte info header and 256
    // four-byte colour entries; adding the two code bytes gives 1080.
    const std::vector<uint8_t> bytes = BmpFile(rest, 14 + 40 + 1024);
    ASSERT_EQ(bytes.size(), 1080u);
    const fs::path path = test_support::FreshFolder("thumbnail-budget-bmp") / "declares-23168.bmp";
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    // The header declares 23,168 × 23,168 one-byte pixels, 536,756,224 bytes, so a refusal with
    // under 8 MiB of peak growth (8 << 20) shows the size is checked before pixel memory is taken.
    const test_support::ChildRun run = test_support::RunInChild([&] {
        return FolderScanner::DecodeThumbnail(path) ? "decoded" : "refused";
    });
    EXPECT_EQ(run.outcome, "refused");
    EXPECT_LT(run.peakGrowthBytes, 8 << 20);
}
