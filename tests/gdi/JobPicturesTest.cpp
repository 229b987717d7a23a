// A print job's pictures: an image is made once for equal bytes and recipe
// and handed out again as the same image, whatever else was kept between;
// what is kept stays within the budget.
#include "platform/gdi/JobPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage Filled(int side, QRgb colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(JobPictures, EqualBytesAndRecipeGiveTheSameImage)
{
    JobPictures pictures;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return Filled(4, qRgb(made, 0, 0));
    };
    // Copies of the bytes, as every label draws from a fresh copy; the last
    // byte differs deep inside a long block (past what a fingerprint samples).
    std::vector<uint8_t> bytes(100000, 7);
    const std::vector<uint8_t> copy = bytes;
    std::vector<uint8_t> changed = bytes;
    changed[51234] = 8;
    const QImage first = pictures.Find("dib", bytes, make);
    EXPECT_EQ(pictures.Find("dib", copy, make).cacheKey(), first.cacheKey());
    EXPECT_NE(pictures.Find("dib", changed, make).cacheKey(), first.cacheKey());
    EXPECT_NE(pictures.Find("mask", bytes, make).cacheKey(), first.cacheKey());
    EXPECT_NE(pictures.Find("dib", std::span(bytes).first(99999), make).cacheKey(), first.cacheKey());
    EXPECT_EQ(pictures.Find("dib", bytes, make).cacheKey(), first.cacheKey());
    EXPECT_EQ(made, 4);
    EXPECT_EQ(pictures.Count(), 4u);
    EXPECT_TRUE(pictures.Holds(first));
    EXPECT_FALSE(pictures.Holds(first.copy()));

    // A second name for an image kept by its bytes (a make that finds it)
    // gives that image, and later the name alone does.
    const auto byBytes = [&] { return pictures.Find("dib", copy, make); };
    EXPECT_EQ(pictures.Find("dib of picture 7", {}, byBytes).cacheKey(), first.cacheKey());
    EXPECT_EQ(pictures.Find("dib of picture 7", {}, make).cacheKey(), first.cacheKey());
    EXPECT_EQ(made, 4);

    // Nothing made is nothing kept.
    EXPECT_TRUE(pictures.Find("none", bytes, [] { return QImage(); }).isNull());
    EXPECT_EQ(pictures.Count(), 5u);
}

TEST(JobPictures, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed)
{
    // Room for two 64 x 64 images (16 KiB each) and their bytes.
    JobPictures pictures(40 << 10);
    const std::vector<uint8_t> a(100, 1), b(100, 2), c(100, 3);
    const auto make = [] { return Filled(64, qRgb(0, 0, 255)); };
    const qint64 keyA = pictures.Find("", a, make).cacheKey();
    const qint64 keyB = pictures.Find("", b, make).cacheKey();
    EXPECT_EQ(pictures.Find("", a, make).cacheKey(), keyA); // a used last
    pictures.Find("", c, make);                             // b makes room
    EXPECT_EQ(pictures.Count(), 2u);
    EXPECT_LE(pictures.KeptBytes(), std::size_t(40 << 10));
    EXPECT_EQ(pictures.Find("", a, make).cacheKey(), keyA);
    const QImage madeAgain = pictures.Find("", b, make);
    EXPECT_NE(madeAgain.cacheKey(), keyB);
    EXPECT_TRUE(pictures.Holds(madeAgain));

    // An image larger than the whole budget is made every time.
    const auto huge = [] { return Filled(200, qRgb(0, 255, 0)); };
    EXPECT_NE(pictures.Find("huge", a, huge).cacheKey(), pictures.Find("huge", a, huge).cacheKey());
    EXPECT_LE(pictures.KeptBytes(), std::size_t(40 << 10));
}
