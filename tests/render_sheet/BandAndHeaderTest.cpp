// Band arithmetic of off-screen printing, and the header and footer.
#include "app/render/BandLayout.h"
#include "app/render/HeaderFooter.h"
#include "framework/render/Screen.h"
#include "framework/dc/FontFaceList.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace render_test;

namespace {

// Checks that the bands tile the image and the device without gaps or overlaps: each band must
// start exactly where the previous one ended, in both image rows and device rows, and the totals
// must equal the two heights.
void ExpectBandsCover(const std::vector<ImageBand>& bands, int32_t height, int32_t deviceHeight)
{
    int32_t row = 0, deviceRow = 0;
    for (const ImageBand& band : bands) {
        EXPECT_EQ(band.top, row);
        EXPECT_GT(band.rows, 0);
        // A band may map to no device rows at all, but never to a negative number of them.
        EXPECT_GE(band.deviceRows, 0);
        EXPECT_EQ(band.deviceTop, deviceRow);
        row += band.rows;
        deviceRow += band.deviceRows;
    }
    EXPECT_EQ(row, height);
    EXPECT_EQ(deviceRow, deviceHeight);
}

TEST(BandLayout, RowsAreUsedUpWithoutEmptyOrNegativeBands)
{
    struct Case {
        int32_t w, h, bpp, deviceHeight;
        std::size_t bands;
        int32_t firstRows, lastRows;
    };
    // In the 2000 x 3000 case, 600 rows of 2000 pixels at 4 bytes make 4,800,000 bytes per band.
    // Five such bands share 1000 device rows.
    const Case cases[] = {
        // A plain A4 sheet at 1440 dpi, 4 bytes per pixel: 153 bands of 111
        // rows would leave -34 rows for the last; the rows end at band 152.
        {11906, 16838, 4, 16838, 152, 111, 77},
        // Small: one band.
        {970, 610, 4, 1441, 1, 610, 610},
        // Exactly the limit: the count is the quotient plus one.
        {1024, 1280, 4, 1280, 2, 640, 640},
        // Fewer device rows than image rows (enlarged down), and more.
        {2000, 3000, 4, 1000, 5, 600, 600},
        {1000, 7, 4, 5000, 1, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const std::vector<ImageBand> bands = ComputeImageBands(c.w, c.h, c.bpp, c.deviceHeight);
        ASSERT_EQ(bands.size(), c.bands);
        EXPECT_EQ(bands.front().rows, c.firstRows);
        EXPECT_EQ(bands.back().rows, c.lastRows);
        // A band may go past kBandBytes by at most one image row. In the A4 case, 111 rows of
        // 47,624 bytes pass this check.
        for (const ImageBand& band : bands)
            EXPECT_LE(int64_t(band.rows) * c.w * c.bpp, kBandBytes + int64_t(c.w) * c.bpp);
        ExpectBandsCover(bands, c.h, c.deviceHeight);
    }
    // A zero width or a zero height gives no bands. The cover check is therefore not run on an
    // empty list.
    EXPECT_TRUE(ComputeImageBands(0, 100, 4, 100).empty());
    EXPECT_TRUE(ComputeImageBands(100, 0, 4, 100).empty());
}

TEST(BandLayout, ResolutionIsHalvedWhileAboveTheLimit)
{
    // A 600 dpi printer: 300 dpi under the limit 400, 600 under 2400.
    const BandResolution low = ReduceBandResolution(2292, 1441, 600, 600, 400);
    EXPECT_EQ(low.dpiX, 300);
    EXPECT_EQ(low.width, 1146);
    EXPECT_EQ(low.height, 720);
    EXPECT_EQ(ReduceBandResolution(2292, 1441, 600, 600, 2400).dpiX, 600);
    // Either axis above the limit halves both.
    const BandResolution uneven = ReduceBandResolution(1000, 1000, 360, 720, 400);
    EXPECT_EQ(uneven.dpiX, 180);
    EXPECT_EQ(uneven.dpiY, 360);

    // The PrintResolution profile entry chooses the limit: 1 gives 2400 and 0 gives 400. The last
    // write leaves the entry at 0.
    Profile::User().WriteInt("Config", "PrintResolution", 1);
    EXPECT_EQ(GetPrintResolutionLimit(), 2400);
    Profile::User().WriteInt("Config", "PrintResolution", 0);
    EXPECT_EQ(GetPrintResolutionLimit(), 400);
}

TEST(HeaderFooter, ExpandsPageNumberAndCount)
{
    struct Case {
        const char* text;
        int32_t page, count;
        const char* expected;
    };
    // %n stands for the zero-based page plus one, %a for the count, and %% for a literal percent
    // sign. An unknown code, or a percent sign at the end, is copied unchanged. For example,
    // "%a%n" with page 4 and count 9 gives "9" then "5".
    const Case cases[] = {
        {"Page %n/%a", 1, 3, "Page 2/3"},
        {"%%n", 0, 1, "%1"},
        {"100%", 0, 1, "100%"},
        {"%x and %", 0, 1, "%x and %"},
        {"%a%n", 4, 9, "95"},
        {"", 0, 1, ""},
        {"%", 0, 1, "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHeaderFooter::ExpandText(c.text, c.page, c.count), c.expected) << c.text;
    // The trail byte of a double-byte character is never taken for "%":
    // 0x81 0x25 is not a character break.
    const std::string kanji = Sjis("頁") + "%n";
    EXPECT_EQ(CHeaderFooter::ExpandText(kanji, 2, 5), Sjis("頁") + "3");
    // A lead byte 0x81 followed by 0x25 and then 'n' comes back unchanged, so the scan never reads
    // the 0x25 as a percent sign.
    const std::string trail = std::string("\x81\x25", 2) + "n";
    EXPECT_EQ(CHeaderFooter::ExpandText(trail, 2, 5), trail);
}

class HeaderFooterDrawing : public testing::Test {
protected:
    // The installed faces are enumerated before hf points at them. Both live in the fixture, so
    // the list stays valid for every Draw.
    void SetUp() override
    {
        faces.Enumerate();
        hf.faces = &faces;
        hf.face = "";
        hf.size = 120;
        hf.headerMargin = 100;
        hf.footerMargin = 100;
    }

    // The sheet A4 centred on the origin; the printable area as given.
    SheetImage Draw(const RECT& printable, int32_t page, int32_t count, int32_t side, int32_t* drawn = nullptr)
    {
        // The sheet rectangle is centred on the origin, while Ink reads the image from its
        // top-left corner in the same tenths of a millimetre. At 100 dpi, the 2100 units of the
        // sheet's width make about 826 pixels.
        return DrawToImage(DPoint{2100, 2970}, 100, [&](GdiDC& dc) {
            const int32_t result = hf.Draw(dc, RECT{-1050, -1485, 1050, 1485}, printable, page, count, side);
            if (drawn)
                *drawn = result;
        });
    }

    // Dark pixels in a rectangle of sheet coordinates.
    static int32_t Ink(const SheetImage& image, const DRect& area)
    {
        int32_t count = 0;
        // Sheet units are converted to pixels by dpi / 254. Pixels outside the image are skipped,
        // and any pixel with a grey level below 128 counts as ink.
        for (int y = int(area.top * image.dpi / 254); y < int(area.bottom * image.dpi / 254); ++y)
            for (int x = int(area.left * image.dpi / 254); x < int(area.right * image.dpi / 254); ++x)
                count += image.image.valid(x, y) && qGray(image.image.pixel(x, y)) < 128;
        return count;
    }

    CFontFaceList faces;
    CHeaderFooter hf;
    const RECT wholeSheet{-1050, -1485, 1050, 1485};
};

TEST_F(HeaderFooterDrawing, FontHeightFollowsThePointSize)
{
    // The size 120 is converted by MulDiv(254, 120, 720), which gives 30480 / 720, about 42.3,
    // rounded to 42. The font carries this as its pixel size. A face missing from the list gives
    // no font.
    const std::unique_ptr<QFont> font = hf.CreateTextFont(MulDiv(254, 120, 720));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pixelSize(), 42);
    hf.face = "NoSuchFace";
    EXPECT_FALSE(hf.CreateTextFont(42));
}

TEST_F(HeaderFooterDrawing, HeaderAtTheTopMarginFooterAtTheBottom)
{
    hf.headerAlign = 1;
    hf.headerFront = "Page %n/%a";
    hf.footerAlign = 3;
    hf.footerFront = "%%n 100%";
    int32_t drawn = 0;
    // With page 1 and count 3, the header reads "Page 2/3". The line's box runs from the 100-unit
    // margin down by the 42-unit font height, which is why the ink is looked for between 100 and
    // 142.
    const SheetImage image = Draw(wholeSheet, 1, 3, 0, &drawn);
    image.image.save(QString::fromStdString((test_support::OutputFolder() / "header_footer.png").string()));
    EXPECT_EQ(drawn, 1);
    // The header's line: from the top margin 42 units down, at the left.
    EXPECT_GT(Ink(image, DRect{0, 100, 600, 142}), 50);
    EXPECT_EQ(Ink(image, DRect{0, 0, 2100, 95}), 0);
    EXPECT_EQ(Ink(image, DRect{0, 150, 2100, 2800}), 0);
    EXPECT_EQ(Ink(image, DRect{1000, 90, 2100, 150}), 0);
    // The footer ends at the bottom margin, at the right.
    EXPECT_GT(Ink(image, DRect{1500, 2828, 2100, 2870}), 50);
    EXPECT_EQ(Ink(image, DRect{0, 2800, 1000, 2970}), 0);
    EXPECT_EQ(Ink(image, DRect{0, 2875, 2100, 2970}), 0);
}

TEST_F(HeaderFooterDrawing, CentredTextAndBackSheets)
{
    hf.headerAlign = 2;
    hf.headerFront = "FRONT";
    hf.headerBack = "BACK BACK BACK BACK BACK BACK BACK";
    // With side 2, page 0 uses the front text and page 1 the back text. With side 1, even page 0
    // uses the back text, which is why back and backOnly give the same ink.
    const SheetImage front = Draw(wholeSheet, 0, 2, 2);
    const SheetImage back = Draw(wholeSheet, 1, 2, 2);
    const SheetImage backOnly = Draw(wholeSheet, 0, 2, 1);
    const DRect line{0, 100, 2100, 142};
    // Centred: ink on both sides of the middle, none near the edges.
    EXPECT_GT(Ink(front, DRect{950, 100, 1050, 142}), 0);
    EXPECT_GT(Ink(front, DRect{1050, 100, 1150, 142}), 0);
    EXPECT_EQ(Ink(front, DRect{0, 100, 700, 142}), 0);
    // The back text is wider.
    EXPECT_GT(Ink(back, DRect{0, 100, 800, 142}), 0);
    EXPECT_EQ(Ink(back, line), Ink(backOnly, line));
    EXPECT_NE(Ink(front, line), Ink(back, line));
}

TEST_F(HeaderFooterDrawing, NothingWithoutAlignmentTextOrFace)
{
    // With no alignment set, nothing is drawn and Draw returns 0. An unknown face also returns 0,
    // and an empty text leaves no ink.
    int32_t drawn = -1;
    hf.headerFront = "X";
    EXPECT_EQ(Ink(Draw(wholeSheet, 0, 1, 0, &drawn), DRect{0, 0, 2100, 2970}), 0);
    EXPECT_EQ(drawn, 0);
    hf.headerAlign = 1;
    hf.face = "NoSuchFace";
    EXPECT_EQ(Ink(Draw(wholeSheet, 0, 1, 0, &drawn), DRect{0, 0, 2100, 2970}), 0);
    EXPECT_EQ(drawn, 0);
    hf.face = "";
    hf.headerFront = "";
    EXPECT_EQ(Ink(Draw(wholeSheet, 0, 1, 0, &drawn), DRect{0, 0, 2100, 2970}), 0);
}

TEST_F(HeaderFooterDrawing, DocumentPlacesTheBoxOnThePrintableArea)
{
    CKadri7Doc doc;
    // The renderer draws from the document's own header and footer settings, not from a
    // CHeaderFooter set up by the test.
    UsePaper(doc, GridPaper({150, 1050}, {70}, 900, 550));
    FakeView view(doc);
    DocumentRenderer renderer(doc, &view);
    renderer.SetInstalledFaces(&faces);
    HeaderFooterSettings& settings = doc.HeaderFooter();
    settings.face = Sjis("ＭＳ ゴシック");
    settings.headerAlign = 1;
    settings.headerMargin = 100;
    settings.headerTexts[0] = "Page %n/%a";
    settings.footerAlign = 3;
    settings.footerMargin = 100;
    settings.footerTexts[0] = "END";
    // Scans columns from left to right and returns the first column with ink, in sheet units, or
    // -1 when the image has no ink.
    const auto leftmostInk = [](const SheetImage& image) {
        for (int x = 0; x < image.image.width(); ++x)
            for (int y = 0; y < image.image.height(); ++y)
                if (qGray(image.image.pixel(x, y)) < 128)
                    return x * 254.0 / image.dpi;
        return -1.0;
    };
    const auto rightmostInk = [](const SheetImage& image) {
        for (int x = image.image.width() - 1; x >= 0; --x)
            for (int y = 0; y < image.image.height(); ++y)
                if (qGray(image.image.pixel(x, y)) < 128)
                    return x * 254.0 / image.dpi;
        return -1.0;
    };
    // Without printer metrics the box spans the sheet.
    const SheetImage plain = DrawToImage(DPoint{2100, 2970}, 100, [&](GdiDC& dc) { renderer.DrawHeaderFooter(dc, 0, 0); });
    EXPECT_LT(leftmostInk(plain), 10);
    EXPECT_GT(rightmostInk(plain), 2060);
    // With metrics the box is the printable area (5 mm in, 200 mm wide).
    renderer.SetPrinterMetrics(PrinterMetrics{.offsetX = 50, .offsetY = 50, .width = 2000, .height = 2870});
    const SheetImage inset = DrawToImage(DPoint{2100, 2970}, 100, [&](GdiDC& dc) { renderer.DrawHeaderFooter(dc, 0, 0); });
    EXPECT_GE(leftmostInk(inset), 50);
    EXPECT_LT(leftmostInk(inset), 65);
    EXPECT_LE(rightmostInk(inset), 2050);
    EXPECT_GT(rightmostInk(inset), 2030);
}

} // namespace
