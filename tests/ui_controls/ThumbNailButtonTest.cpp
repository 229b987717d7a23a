// The thumbnail buttons: caption cut to what fits, faces by state, and the
// entry's picture fitted above its name.
#include "app/ui/controls/ThumbNailButton.h"
#include "library/AlbumObj.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/PackedDib.h"
#include "tests/support/TestSupport.h"
#include "tests/ui_controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

using controls_test::CountColour;
using controls_test::Render;

TEST(ThumbNailButton, CaptionIsTheFileNameCutToWhatFits)
{
    const std::string kanji = cp932::FromUtf8("写真");
    struct Case {
        std::string path;
        int32_t width;
        std::string want;
    };
    for (const Case& c : {
             Case{"C:\\pictures\\abcdefghijklmnopqrstuvwxyz.bmp", 120, "abcdefghijklmnopq..."}, // 30 bytes, 20 fit
             Case{"album/flower.png", 120, "flower.png"},
             Case{"exactly-twenty-bytes", 120, "exactly-twenty-bytes"},
             Case{"abcdefgh" + kanji + "xyz", 72, "abcdefgh..."}, // 12 fit: the character is not split
             Case{"abcdef", 12, "..."},
         }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThumbnailCaption(c.path, c.width), c.want);
    }
}

TEST(ThumbNailButton, SelectedFaceAndThePictureFittedAboveTheName)
{
    CAlbumObj entry;
    DibBlock red = MakePackedDib24(10, 10);
    const std::size_t rowBytes = 32; // 30 bytes of pixels and 2 of padding
    for (std::size_t row = 0; row < 10; ++row)
        for (std::size_t x = 0; x < 10; ++x)
            red[kDibHeaderSize + row * rowBytes + 3 * x + 2] = 0xFF;
    ASSERT_TRUE(entry.AttachDib(std::move(red)));
    entry.SetPath("album\\rose.bmp");

    CNewThumbNailButton button;
    button.resize(132, 132);
    button.m_entry = &entry;
    const QImage plain = Render(button);
    const QRgb face = button.palette().color(QPalette::Light).rgb();
    EXPECT_EQ(plain.pixel(0, 0), face);
    EXPECT_EQ(plain.pixel(3, 3), face);
    // The inner area is 120 x 120 at (6, 6); the picture box 120 x 104:
    // a 10 x 10 picture is enlarged to 104 x 104, centred.
    const QRgb pure = qRgb(255, 0, 0);
    EXPECT_EQ(plain.pixel(14, 6), pure);
    EXPECT_EQ(plain.pixel(117, 109), pure);
    EXPECT_NE(plain.pixel(13, 60), pure);
    EXPECT_NE(plain.pixel(118, 60), pure);
    EXPECT_EQ(CountColour(plain, pure, plain.rect()), 104 * 104);
    // The name in dark pixels below the picture.
    int dark = 0;
    for (int y = 110; y < 126; ++y)
        for (int x = 6; x < 126; ++x)
            dark += qGray(plain.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10);
    EXPECT_TRUE(plain.save(QString::fromStdString((test_support::OutputFolder() / "thumbnail-button.png").string())));

    button.m_selected = 1;
    const QImage selected = Render(button);
    EXPECT_EQ(selected.pixel(3, 3), qRgb(0, 255, 255));
    EXPECT_EQ(selected.pixel(0, 0), face);

    // Without an entry only the frame is drawn.
    button.m_entry = nullptr;
    const QImage empty = Render(button);
    EXPECT_EQ(CountColour(empty, qRgb(0, 255, 255), empty.rect()), 128 * 128);
}

// Frames' thumbnails of one-pixel lines a few pixels in from the edge,
// shown at the standard button size (about two thirds of them): each line
// stays visible all along, wherever it falls between the pixels.
TEST(ThumbNailButton, ThinLinesOfAReducedPictureStayVisible)
{
    const int32_t width = 120, height = 120;
    for (int32_t inset = 4; inset <= 7; ++inset) {
        SCOPED_TRACE(inset);
        DibBlock frame = MakePackedDib24(width, height);
        const std::size_t rowBytes = std::size_t(width) * 3;
        for (int32_t row = 0; row < height; ++row)
            for (int32_t x = 0; x < width; ++x) {
                const bool line = row == inset || row == height - 1 - inset || x == inset || x == width - 1 - inset;
                for (std::size_t channel = 0; channel < 3; ++channel)
                    frame[kDibHeaderSize + std::size_t(row) * rowBytes + 3 * std::size_t(x) + channel] =
                        line ? 0x00 : 0xFF;
            }
        CAlbumObj entry;
        ASSERT_TRUE(entry.AttachDib(std::move(frame)));
        entry.SetPath("FRAME\\yoko\\line.bmp");

        CNewThumbNailButton button;
        button.resize(94, 110);
        button.m_entry = &entry;
        const QImage shown = Render(button);
        if (inset == 4)
            EXPECT_TRUE(
                shown.save(QString::fromStdString((test_support::OutputFolder() / "thumbnail-thin-lines.png").string())));
        // The picture box is 82 x 82 at (6, 6), filled by the picture: the
        // lines lie near 6 + inset x 82 / 120 from each edge.
        const int32_t near = 6 + inset * 82 / 120, far = 6 + 81 - inset * 82 / 120;
        const auto darkestRow = [&](int32_t around) {
            int32_t best = 0;
            for (int32_t y = around - 1; y <= around + 1; ++y) {
                int32_t dark = 0;
                for (int32_t x = near + 2; x <= far - 2; ++x)
                    dark += qGray(shown.pixel(x, y)) < 224;
                best = std::max(best, dark);
            }
            return best;
        };
        const auto darkestColumn = [&](int32_t around) {
            int32_t best = 0;
            for (int32_t x = around - 1; x <= around + 1; ++x) {
                int32_t dark = 0;
                for (int32_t y = near + 2; y <= far - 2; ++y)
                    dark += qGray(shown.pixel(x, y)) < 224;
                best = std::max(best, dark);
            }
            return best;
        };
        const int32_t along = far - near - 3;
        EXPECT_EQ(darkestRow(near), along) << "top line";
        EXPECT_EQ(darkestRow(far), along) << "bottom line";
        EXPECT_EQ(darkestColumn(near), along) << "left line";
        EXPECT_EQ(darkestColumn(far), along) << "right line";
    }
}
