// The postal customer barcode object: its size from the point size, fitting
// within 8.0-11.5 points, its stored form, and its drawn bars against the
// engines' pattern.
#include "codes/CustomerBarParts.h"
#include "platform/core/Archive.h"
#include "platform/gdi/GdiDC.h"
#include "platform/outside/ZintSymbols.h"
#include "tests/parts/PartsFixtures.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The code drawn on white paper of width x height document units.
QImage Drawn(CVxCustomerBarParts& code, int dpi, int width, int height)
{
    // Document units are tenths of a millimetre, 254 to the inch, so the image is width x dpi /
    // 254 pixels wide, matching the mapping set below.
    QImage image(width * dpi / 254, height * dpi / 254, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(dpi, dpi);
        code.Draw(dc, nullptr);
    }
    return image;
}

// A new code holds a 0.360 height and a 0.60 bar width and measures 837 x 75 at point size 10.
// Fitting keeps the point size within 8.0 to 11.5 whatever the box: twice the natural box stops at
// 11.5, and small or zero boxes stop at 8.0 with tooSmall set. boxWidth takes the box width,
// raised to at least 1.
TEST(CustomerBarParts, SizesAndFits)
{
    CVxCustomerBarParts code;
    EXPECT_EQ(code.code.heightText, "0.360");
    EXPECT_EQ(code.code.barWidthText, "0.60");
    EXPECT_EQ(code.GetNaturalSize(), (CodeSize{837, 75}));

    struct Case {
        const char* name;
        int32_t width, height;
        double pointSize;
        int32_t tooSmall, widthFits;
    };
    const Case cases[] = {
        {"twice the size grows only to 11.5", 1674, 150, 11.5, 0, 1},
        {"a tiny box shrinks to 8.0", 100, 20, 8.0, 1, 0},
        {"a zero box counts as 1", 0, 0, 8.0, 1, 0},
        {"the natural box keeps 10", 837, 75, 10.0, 0, 1},
    };
    for (const Case& c : cases) {
        CVxCustomerBarParts fitted;
        int32_t width = c.width;
        int32_t height = c.height;
        const int64_t result = fitted.FitToBox(width, height);
        EXPECT_NEAR(fitted.code.pointSize, c.pointSize, 1e-9) << c.name;
        EXPECT_EQ(fitted.code.tooSmall, c.tooSmall) << c.name;
        // The low half is 1 in every case here; the high half says whether the width fits.
        EXPECT_EQ(result, 1 | (int64_t(c.widthFits) << 32)) << c.name;
        EXPECT_EQ(fitted.boxWidth, std::max(c.width, 1)) << c.name;
    }
}

// Point size 9.5 scales the point-size-10 texts by 0.95, so 0.360 becomes 0.342 and 0.60 becomes
// 0.57. The read copy holds these derived texts, stores back to the same bytes and reports that it
// cannot flip, and every fifth prefix of the record throws.
TEST(CustomerBarParts, StoredFormDerivesTheTexts)
{
    CVxCustomerBarParts code;
    code.SetRectPoints(DRect{0, 0, 837, 75});
    code.code.data = "15400233-28-3";
    code.code.pointSize = 9.5;
    code.boxWidth = 837;
    code.boxHeight = 75;
    const std::vector<uint8_t> bytes = Store([&](Archive& ar) { ar.WriteObject(&code); });
    // The record ends with the box, the data, the point size and tooSmall.
    ASSERT_GE(bytes.size(), 8u + 14 + 8 + 4);
    std::unique_ptr<CVxParts> read;
    Load(bytes, [&](Archive& ar) { read.reset(ar.ReadObjectOf<CVxParts>()); });
    auto* back = dynamic_cast<CVxCustomerBarParts*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->code.data, code.code.data);
    EXPECT_EQ(back->code.heightText, "0.342");
    EXPECT_EQ(back->code.barWidthText, "0.57");
    EXPECT_EQ(Store([&](Archive& ar) { ar.WriteObject(back); }), bytes);
    EXPECT_EQ(back->CanFlip(), 0);
    for (std::size_t cut = 1; cut < bytes.size(); cut += 5) {
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_THROW(Load(part, [&](Archive& ar) { read.reset(ar.ReadObjectOf<CVxParts>()); }), ArchiveException);
    }
}

// Draws at 600 dpi and compares each bar with the encoder's module pattern. Even columns are bars
// and odd columns spaces; pattern rows 0 and 2 are the upper and lower parts, and the middle row
// is the band every bar crosses.
TEST(CustomerBarParts, DrawnBarsFollowTheEnginesPattern)
{
    constexpr int kDpi = 600;
    CVxCustomerBarParts code;
    code.code.data = "15400233-28-3";
    code.SetRectPoints(DRect{20, 20, 20 + 837, 20 + 75});
    const QImage image = Drawn(code, kDpi, 900, 120);

    zint_symbols::ModulePattern pattern;
    ASSERT_TRUE(zint_symbols::EncodeJapanPost(code.code.data, pattern));
    const auto dark = [&](double xUnits, double yUnits) {
        // Maps document units to pixels the same way Drawn sizes the image; a grey level below 128
        // counts as ink.
        return qGray(image.pixel(int(xUnits * kDpi / 254), int(yUnits * kDpi / 254))) < 128;
    };
    // Bars start 2 mm into the box, one module 0.6 mm; the long bar is 3.6 mm
    // high, the upper and lower thirds probed a millimetre from its ends.
    for (int32_t column = 0; column < pattern.width; column += 2) {
        // Box left at 20, 20 units to the first bar, 6 units a module, plus 3 to probe the middle
        // of the module.
        const double x = 20 + 20 + column * 6 + 3;
        EXPECT_EQ(dark(x, 20 + 20 + 5), pattern.Dark(0, column)) << "upper, bar " << column / 2;
        EXPECT_EQ(dark(x, 20 + 20 + 31), pattern.Dark(2, column)) << "lower, bar " << column / 2;
        EXPECT_TRUE(dark(x, 20 + 20 + 18)) << "timing band, bar " << column / 2;
        EXPECT_FALSE(dark(x + 6, 20 + 20 + 18)) << "space after bar " << column / 2;
    }
}

// A turned code draws its bars inside its turned box at every angle.
TEST(CustomerBarParts, TurnedBarsStayInsideTheTurnedBox)
{
    // At five angles, the dark pixels of the drawing must fall inside the pixel box around the
    // code's turned corners and cover more than a third of it. Each drawing is saved, with that
    // box in red, under the test output folder.
    constexpr int kDpi = 150;
    const std::filesystem::path shots = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "customer_barcode";
    std::filesystem::create_directories(shots);
    for (const double angle : {0.0, 90.0, 180.0, 270.0, 30.0}) {
        SCOPED_TRACE(angle);
        CVxCustomerBarParts code;
        code.code.data = "15400233-28-3";
        code.SetRectPoints(DRect{300, 600, 300 + 837, 600 + 75});
        code.SetAngle(angle);
        QImage image = Drawn(code, kDpi, 1500, 1500);
        // Grows to the smallest rectangle that holds every pixel with a grey level below 128.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        Corners corners;
        code.GetBoundCorners(corners, 0);
        const DRect bound = BoundingBox(corners.data(), int32_t(corners.size()));
        // The pixel box is widened by one pixel to the left and above, and by three in each size,
        // to allow for rounding in the conversion.
        const QRect box(int(bound.left * kDpi / 254) - 1, int(bound.top * kDpi / 254) - 1,
                        int(bound.Width() * kDpi / 254) + 3, int(bound.Height() * kDpi / 254) + 3);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(box.contains(ink)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                       << box.height() << "; bars " << ink.x() << "," << ink.y() << " "
                                       << ink.width() << "x" << ink.height();
        EXPECT_GT(ink.width() * ink.height(), box.width() * box.height() / 3) << "the bars fill the box";
        // The outline is drawn only after the checks, so it never counts as ink.
        QPainter outline(&image);
        outline.setPen(Qt::red);
        outline.drawRect(box);
        outline.end();
        image.save(QString::fromStdString((shots / ("turned-" + std::to_string(int(angle)) + ".png")).string()));
    }
}

} // namespace
