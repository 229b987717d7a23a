// Thumbnails made from picture files of every kind, reduced to thumbnail
// size and drawn into rectangles, checked pixel by pixel.
#include "library/AlbumObj.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "platform/outside/PhotoCd.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/pictures/PictureTestFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
const fs::path& Folder()
{
    static const fs::path folder = test_support::FreshFolder("thumbnail-making");
    return folder;
}

fs::path Save(const QImage& image, const std::string& name, const char* format)
{
    const fs::path path = Folder() / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
    return path;
}

fs::path WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const fs::path path = Folder() / name;
    picture_test::WriteFile(path, bytes);
    return path;
}

// Blue, green, red and alpha bytes of pixel (x, y), y counted from the top.
uint32_t Bgra(const CAlbumObj& entry, int32_t x, int32_t y)
{
    const auto view = ConstDibView::Of(entry.PictureBlock());
    if (!view || view->Bits() != 32)
        return 0xDEADBEEF;
    const int32_t row = view->Height() > 0 ? view->Height() - 1 - y : y;
    const uint8_t* p = view->Row(row) + 4 * x;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A 2 x 1 GIF of red and blue, blue marked transparent when asked.
std::vector<uint8_t> RedBlueGif(bool blueTransparent)
{
    std::vector<uint8_t> b{'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,
                           0xFF, 0, 0, 0, 0, 0xFF};                      // table: red, blue
    if (blueTransparent)
        b.insert(b.end(), {0x21, 0xF9, 4, 0x01, 0, 0, 1, 0});           // transparent index 1
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,                   // image 2 x 1
                       2, 2, 0x44, 0x0A, 0, 0x3B});                      // clear, 0, 1, end
    return b;
}

std::unique_ptr<CNewAlbumObj> Entry(int32_t width, int32_t height)
{
    auto entry = std::make_unique<CNewAlbumObj>();
    EXPECT_EQ(entry->AttachDib(library_test::Dib24(width, height)), CNewAlbumObj::adopted);
    return entry;
}
} // namespace

TEST(ThumbnailMaking, SeeThroughPngAndGifBecome32BitPicturesWithAlpha)
{
    QImage argb(3, 2, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 255));
    argb.setPixel(2, 0, qRgba(0, 0, 0, 0));
    argb.setPixel(0, 1, qRgba(200, 100, 50, 128));
    CNewAlbumObj entry;
    ASSERT_EQ(entry.LoadFromFile(Save(argb, "alpha.png", "PNG")), 0);
    EXPECT_EQ(entry.BitCount(), 32u);
    EXPECT_EQ(Bgra(entry, 0, 0), 0xFF0A141Eu); // red 10, green 20, blue 30
    // Colours are what shows over a white ground, alpha kept: a thumbnail
    // drawn by copying its colours shows no black where it is see-through.
    EXPECT_EQ(Bgra(entry, 2, 0), 0x00FFFFFFu);
    EXPECT_EQ(Bgra(entry, 0, 1), 0x80E3B198u); // 200, 100, 50 half over white

    QImage palette(2, 2, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0)});
    palette.fill(0);
    palette.setPixel(1, 1, 1);
    ASSERT_EQ(entry.LoadFromFile(Save(palette, "palette.png", "PNG")), 0);
    EXPECT_EQ(entry.BitCount(), 32u);
    EXPECT_EQ(Bgra(entry, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Bgra(entry, 1, 1), 0x00FFFFFFu);

    ASSERT_EQ(entry.LoadFromFile(WriteBytes("seethrough.gif", RedBlueGif(true))), 0);
    EXPECT_EQ(entry.BitCount(), 32u);
    EXPECT_EQ(Bgra(entry, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Bgra(entry, 1, 0), 0x00FFFFFFu);
}

TEST(ThumbnailMaking, OpaquePicturesKeepTheirDepth)
{
    CNewAlbumObj entry;
    ASSERT_EQ(entry.LoadFromFile(WriteBytes("opaque.gif", RedBlueGif(false))), 0);
    EXPECT_LE(entry.BitCount(), 8u);
    EXPECT_EQ(entry.Width(), 2);

    QImage opaque(4, 3, QImage::Format_ARGB32);
    opaque.fill(qRgba(1, 2, 3, 255));
    ASSERT_EQ(entry.LoadFromFile(Save(opaque, "opaque.png", "PNG")), 0);
    EXPECT_EQ(entry.BitCount(), 24u);
    ASSERT_EQ(entry.LoadFromFile(Save(opaque.convertToFormat(QImage::Format_RGB32), "photo.jpg", "JPEG")), 0);
    EXPECT_EQ(entry.BitCount(), 24u);
    EXPECT_EQ(entry.Height(), 3);
}

TEST(ThumbnailMaking, ReaderIsChosenByContent)
{
    // A metafile is rendered for the screen: 200 x 100 units at 1440 per
    // inch are 14 x 7 pixels at 96 dpi, left half red on white.
    CNewAlbumObj entry;
    ASSERT_EQ(entry.LoadFromFile(WriteBytes("half.wmf", picture_test::HalfRedMetafile())), 0);
    ASSERT_GT(entry.Width(), 4);
    const QImage rendered = PackedDibToImage(entry.PictureBlock());
    EXPECT_EQ(rendered.pixel(1, entry.Height() / 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(rendered.pixel(entry.Width() - 2, entry.Height() / 2) & 0xFFFFFF, 0xFFFFFFu);

    // A bitmap and a PNG under names that say otherwise, a Photo CD pack in
    // lower case: each is read by what it holds.
    QImage small(5, 4, QImage::Format_RGB32);
    small.fill(qRgb(0, 128, 0));
    ASSERT_EQ(entry.LoadFromFile(Save(small, "bitmap.dat", "BMP")), 0);
    EXPECT_EQ(entry.Width(), 5);
    ASSERT_EQ(entry.LoadFromFile(Save(small, "picture.img", "PNG")), 0);
    EXPECT_EQ(entry.Height(), 4);
    const photo_cd::BaseImage* base = photo_cd::BaseImageOf(photo_cd::kBase);
    std::vector<uint8_t> pack(base->offset + std::size_t(base->width) * base->height * 3 / 2, 128);
    std::memcpy(pack.data() + photo_cd::kSignatureOffset, "PCD_IPI", 7);
    pack[photo_cd::kOrientationOffset] = 0;
    ASSERT_EQ(entry.LoadFromFile(WriteBytes("img0001.pcd", pack)), 0);
    EXPECT_EQ(entry.Width(), photo_cd::BaseImageOf(photo_cd::kBase16)->width);
    EXPECT_EQ(entry.BitCount(), 24u);
}

TEST(ThumbnailMaking, UnreadableFilesGiveLoadFailedAndNoPicture)
{
    auto entry = Entry(4, 4);
    entry->SetPath("kept");
    for (const fs::path& path : {Folder() / "missing.png", WriteBytes("text.bmp", {'B', 'M', 1, 2}),
                                 WriteBytes("noise.png", {0x89, 'P', 'N', 'G', 0, 0}),
                                 WriteBytes("empty.gif", {})}) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_EQ(entry->LoadFromFile(path), CNewAlbumObj::kLoadFailed);
        EXPECT_FALSE(entry->HasPicture());
        EXPECT_EQ(entry->Width(), 0);
    }
    EXPECT_EQ(entry->Path(), "kept");
}

TEST(ThumbnailMaking, ShrinkToFitKeepsProportionsByTheNearestPixel)
{
    struct Case {
        int32_t width, height, maxWidth, maxHeight, wantWidth, wantHeight;
    };
    for (const Case& c : {Case{100, 50, 120, 120, 100, 50}, Case{240, 60, 120, 120, 120, 30},
                          Case{60, 240, 120, 0, 30, 120}, Case{1000, 3, 120, 120, 120, 1},
                          Case{300, 200, 128, 128, 128, 85}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto entry = Entry(c.width, c.height);
        EXPECT_EQ(entry->ShrinkToFit(c.maxWidth, c.maxHeight), CNewAlbumObj::fits);
        EXPECT_EQ(entry->Width(), c.wantWidth);
        EXPECT_EQ(entry->Height(), c.wantHeight);
        EXPECT_EQ(entry->ByteCount(), entry->PictureBlock().size());
    }
    // Nearest neighbour: a 4 x 1 picture halved keeps two source pixels
    // exactly, with no blend between them.
    QImage stripes(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        stripes.setPixel(x, 0, qRgb(x * 60, 0, 0));
    CNewAlbumObj entry;
    ASSERT_EQ(entry.LoadFromFile(Save(stripes, "stripes.bmp", "BMP")), 0);
    ASSERT_EQ(entry.ShrinkToFit(2), CNewAlbumObj::fits);
    const QImage halved = PackedDibToImage(entry.PictureBlock());
    EXPECT_EQ(qRed(halved.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(halved.pixel(1, 0)), 180);

    CNewAlbumObj empty;
    EXPECT_EQ(empty.ShrinkToFit(120), CNewAlbumObj::noSize);
}

TEST(ThumbnailMaking, DrawingStretchesTheWholePicturePlainOrSmooth)
{
    // Black and white halves of a 2 x 1 picture, stretched to 100 x 10.
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixel(0, 0, qRgb(0, 0, 0));
    halves.setPixel(1, 0, qRgb(255, 255, 255));
    CNewAlbumObj entry;
    ASSERT_EQ(entry.LoadFromFile(Save(halves, "halves.bmp", "BMP")), 0);
    auto draw = [&](bool smooth) {
        QImage target(120, 20, QImage::Format_RGB32);
        target.fill(qRgb(0, 0, 255));
        GdiDC dc(target);
        const RECT rect{10, 5, 110, 15};
        smooth ? entry.DrawHalftone(dc, rect, 1, 1) : entry.DrawColorOnColor(dc, rect, 1, 1);
        EXPECT_EQ(dc.GetStretchBltMode(), BLACKONWHITE);
        return target;
    };
    const QImage plain = draw(false);
    EXPECT_EQ(plain.pixel(9, 10) & 0xFFFFFF, 0x0000FFu);   // outside
    EXPECT_EQ(plain.pixel(10, 5) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(plain.pixel(58, 14) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(plain.pixel(61, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(plain.pixel(110, 10) & 0xFFFFFF, 0x0000FFu);
    const QImage smooth = draw(true);
    EXPECT_EQ(smooth.pixel(10, 10) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(smooth.pixel(109, 10) & 0xFFFFFF, 0xFFFFFFu);
    const int middle = qRed(smooth.pixel(60, 10));
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);

    // Nothing is drawn without a picture; a picture held as an object (the
    // design templates' entries) is drawn smooth only.
    CNewAlbumObj none;
    CAlbumObj template_;
    auto object = std::make_unique<CDIB>();
    ASSERT_EQ(object->Attach(library_test::Dib24(2, 2)), PictureIoResult::ok);
    template_.SetPictureObject(std::move(object));
    auto drawn = [](const std::function<void(GdiDC&)>& draw) {
        QImage target(4, 4, QImage::Format_RGB32);
        target.fill(qRgb(1, 2, 3));
        GdiDC dc(target);
        draw(dc);
        return target.pixel(2, 2) & 0xFFFFFF;
    };
    const RECT all{0, 0, 4, 4};
    EXPECT_EQ(drawn([&](GdiDC& dc) { none.DrawHalftone(dc, all, 1, 1); }), 0x010203u);
    EXPECT_EQ(drawn([&](GdiDC& dc) { none.DrawColorOnColor(dc, all, 1, 1); }), 0x010203u);
    EXPECT_NE(drawn([&](GdiDC& dc) { template_.DrawHalftone(dc, all, 1, 1); }), 0x010203u);
    EXPECT_EQ(drawn([&](GdiDC& dc) { template_.DrawColorOnColor(dc, all, 1, 1); }), 0x010203u);
}
