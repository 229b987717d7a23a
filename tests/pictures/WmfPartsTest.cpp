// The metafile object: loading, sizing, turning in place, drawing turned
// about its centre, and its stored form.
#include "PictureTestFiles.h"
#include "pictures/ImageItem.h"
#include "pictures/WmfParts.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// Writes the half-red metafile into the test folder and returns its path; each call writes the
// file anew.
std::filesystem::path MetafilePath()
{
    const std::filesystem::path path = test_support::FreshFolder("wmf-parts") / "half.wmf";
    picture_test::WriteFile(path, picture_test::HalfRedMetafile());
    return path;
}

// Converts the pixel to a COLORREF so it compares directly with RGB values.
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// A part is empty until a file loads. The metafile offers neither the flip nor the ratio command.
TEST(WmfParts, LoadsSizesAndRefusesBadFiles)
{
    CVxWmfParts part;
    EXPECT_EQ(part.IsEmpty(), 1);
    ASSERT_EQ(part.LoadFile(MetafilePath()), 1);
    EXPECT_EQ(part.IsEmpty(), 0);
    EXPECT_EQ(part.CanFlip(), 0);
    EXPECT_EQ(part.CanSetStandardRatio(), 0);
    part.SetRectPoints({10, 10, 110, 110});
    part.SetStandardRatio(); // 2 : 1, the top-left corner stays
    EXPECT_EQ(part.GetStoredPoints()[0].x, 10);
    EXPECT_EQ(part.GetStoredPoints()[0].y, 10);
    EXPECT_EQ(part.GetStoredPoints()[1].x, 110);
    // The width of 100 stays and the height follows the 200 x 100 metafile: 100 / 2 = 50, so the
    // bottom moves from 110 to 60.
    EXPECT_EQ(part.GetStoredPoints()[1].y, 60);
    const std::filesystem::path junk = MetafilePath().parent_path() / "junk.wmf";
    // Four bytes cannot hold a metafile header, so the load must fail.
    picture_test::WriteFile(junk, {1, 2, 3, 4});
    CVxWmfParts bad;
    EXPECT_EQ(bad.LoadFile(junk), 0);
    // A metafile as a background picture: rendered into a bitmap.
    CVxImageItem item;
    ASSERT_EQ(item.LoadFileOrMetafile(MetafilePath(), nullptr, nullptr), 1);
    EXPECT_EQ(item.GetFormat(), CVxImageItem::formatBmp);
    // The metafile's left half is red, so pixel (2, 2) of the rendered bitmap is red.
    EXPECT_EQ(item.GetDib()->GetPixelColor(2, 2), RGB(255, 0, 0));
}

TEST(WmfParts, TurnsInPlaceEvenInsideAGroup)
{
    CVxWmfParts part;
    ASSERT_EQ(part.LoadFile(MetafilePath()), 1);
    part.SetRectPoints({40, 60, 200, 140});
    const DPoint groupCentre{0, 0};
    // A centre is passed as a group would pass one, yet the points stay put: the part keeps its
    // rectangle and only records the angle.
    part.Rotate(30, &groupCentre);
    EXPECT_EQ(part.GetAngle(), 30);
    EXPECT_EQ(part.GetStoredPoints()[0].x, 40); // the group's centre is not used
    EXPECT_EQ(part.GetStoredPoints()[1].y, 140);
    part.SetLocked(1);
    // Once locked, Rotate leaves the angle at 30.
    part.Rotate(30, nullptr);
    EXPECT_EQ(part.GetAngle(), 30);
}

TEST(WmfParts, DrawsTurnedAboutTheFrameCentre)
{
    CVxWmfParts part;
    ASSERT_EQ(part.LoadFile(MetafilePath()), 1);
    // The frame spans x 40 to 200 and y 60 to 140, centred on (120, 100). Unturned, its left half
    // from 40 to 120 is red, so (80, 100) is red and (160, 100) white.
    part.SetRectPoints({40, 60, 200, 140});
    QImage image(240, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        part.Draw(dc, nullptr);
    }
    EXPECT_EQ(At(image, 80, 100), RGB(255, 0, 0));
    EXPECT_EQ(At(image, 160, 100), RGB(255, 255, 255));
    part.SetAngle(90);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        part.Draw(dc, nullptr);
    }
    // Saved so the turned drawing can be checked by eye.
    image.save(QString::fromStdString((test_support::OutputFolder() / "wmf-turned.png").string()));
    // A quarter turn counter-clockwise: the red left half is now below the centre.
    EXPECT_EQ(At(image, 120, 130), RGB(255, 0, 0));
    EXPECT_EQ(At(image, 120, 70), RGB(255, 255, 255));
    EXPECT_EQ(At(image, 80, 100), RGB(255, 255, 255));
}

TEST(WmfParts, StoredFormRoundTrips)
{
    CVxWmfParts part;
    ASSERT_EQ(part.LoadFile(MetafilePath()), 1);
    part.SetRectPoints({40, 60, 200, 140});
    part.SetAngle(15);
    // Stores the part as an object into a memory archive and returns the bytes.
    const auto store = [](CVxWmfParts& p) {
        MemoryStream stream;
        Archive ar(stream, Archive::Mode::store, "test.kd5");
        ar.WriteObject(&p);
        return stream.TakeBytes();
    };
    const std::vector<uint8_t> bytes = store(part);
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load, "test.kd5");
    std::unique_ptr<CVxWmfParts> back(ar.ReadObjectOf<CVxWmfParts>());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetMetafile()->GetBits(), part.GetMetafile()->GetBits());
    // Loading back must give the same metafile bits, and storing again must give the very same
    // bytes.
    EXPECT_EQ(store(*back), bytes);
    std::unique_ptr<CVxParts> clone = part.Clone(1);
    // The clone owns its own metafile object but stores to the same bytes.
    EXPECT_NE(static_cast<CVxWmfParts&>(*clone).GetMetafile(), part.GetMetafile()); // always deep
    EXPECT_EQ(store(static_cast<CVxWmfParts&>(*clone)), bytes);
}

} // namespace
