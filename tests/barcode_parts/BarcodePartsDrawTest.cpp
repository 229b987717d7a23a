// Drawing of the barcode object: the crossed box of a code too small for its
// box on the screen only, and QR codes printed with automatic version drawn
// from an adjusted copy that leaves the object as it was.
#include "codes/BarcodeParts.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "tests/parts/PartsFixtures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int32_t kDpi = 300;

// A white image of 60 x 60 mm and a DC mapping document units onto it, on
// the screen or as a printer's page.
struct Surface {
    explicit Surface(bool printing) : image(709, 709, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        GdiDeviceCaps caps;
        caps.dpiX = caps.dpiY = kDpi;
        caps.width = caps.physicalWidth = image.width();
        caps.height = caps.physicalHeight = image.height();
        caps.printing = printing;
        caps.rasterOps = true;
        dc = std::make_unique<GdiDC>(image, caps);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(254, 254);
        dc->SetViewportExt(kDpi, kDpi);
    }
    int Dark() const
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }
    QImage image;
    std::unique_ptr<GdiDC> dc;
};

std::vector<uint8_t> Record(CVxBarcodeParts& part)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "record.kd5");
    ar.WriteObject(&part);
    return stream.TakeBytes();
}

TEST(BarcodePartsDraw, TooSmallShowsACrossedBoxOnTheScreenOnly)
{
    CVxBarcodeParts code;
    code.symbology = barcodeCode39;
    code.data = "ABC";
    code.heightText = "1.27";
    code.barWidthText = "0.20";
    code.ratioText = "2.5";
    code.SetRectPoints(DRect{50, 50, 150, 100});
    int32_t width = 100;
    int32_t height = 50;
    code.FitToBox(BarcodeDevice{}, width, height);
    ASSERT_EQ(code.tooSmall, 1);

    Surface screen(false);
    code.Draw(*screen.dc, nullptr);
    const int crossed = screen.Dark();
    EXPECT_GT(crossed, 0);
    // The outline and both diagonals only: far fewer dark pixels than the box.
    EXPECT_LT(crossed, 118 * 59 / 4);
    EXPECT_LT(qGray(screen.image.pixel(100 * kDpi / 254, 75 * kDpi / 254)), 128) << "the diagonals cross in the middle";

    Surface printer(true);
    code.Draw(*printer.dc, nullptr);
    EXPECT_EQ(printer.Dark(), 0) << "nothing is printed for a code too small";
}

TEST(BarcodePartsDraw, QrPrintedWithAutomaticVersionLeavesTheObject)
{
    CVxBarcodeParts qr;
    qr.symbology = kBarcodeSymbologyQr;
    std::string kanji;
    for (int i = 0; i < 100; ++i)
        kanji += Sjis("漢");
    qr.data = kanji; // more than version 6 holds
    qr.SetRectPoints(DRect{10, 10, 590, 590});
    const std::vector<uint8_t> before = Record(qr);

    Surface printer(true);
    qr.Draw(*printer.dc, nullptr);
    EXPECT_GT(printer.Dark(), 0) << "the print uses the adjusted version";
    EXPECT_EQ(qr.qr.version, 6);
    EXPECT_EQ(Record(qr), before) << "printing writes nothing into the object";

    QR_SETTINGS adjusted = qr.qr;
    EXPECT_EQ(CVxBarcodeParts::CheckQrFit(adjusted, kDpi, kanji, false), 1);
    EXPECT_GT(adjusted.version, 6);
    EXPECT_LE(adjusted.version, 10);

    // On the screen the data are cut to what version 6 holds.
    Surface screen(false);
    qr.Draw(*screen.dc, nullptr);
    EXPECT_GT(screen.Dark(), 0);
    EXPECT_EQ(qr.data, kanji);
}

TEST(BarcodePartsDraw, QrWhiteSquareStaysInsideItsBox)
{
    // On a dark page, a code with its white square whitens its own box and
    // nothing else, even with a stored quiet zone far below zero (a square
    // inside out, wider than the device can count).
    for (const int32_t quietZone : {4, -(1 << 30)}) {
        CVxBarcodeParts qr;
        qr.symbology = kBarcodeSymbologyQr;
        qr.data = "KADRI";
        qr.qr.fillWhite = 1;
        qr.qr.autoVersion = 0;
        qr.qr.quietZone = quietZone;
        qr.SetRectPoints(DRect{100, 100, 400, 400});
        Surface printer(true);
        printer.image.fill(Qt::black);
        qr.Draw(*printer.dc, nullptr);
        int whiteOutside = 0;
        int whiteInside = 0;
        for (int y = 0; y < printer.image.height(); ++y) {
            for (int x = 0; x < printer.image.width(); ++x) {
                const bool inside = x >= 118 && x < 473 && y >= 118 && y < 473; // 100-400 units at 300 dpi
                const bool white = qGray(printer.image.pixel(x, y)) >= 128;
                (inside ? whiteInside : whiteOutside) += white ? 1 : 0;
            }
        }
        EXPECT_EQ(whiteOutside, 0) << quietZone;
        if (quietZone > 0) {
            EXPECT_GT(whiteInside, 0);
        }
    }
}

TEST(BarcodePartsDraw, FeedbackShowsWhereAMirroredCodeGoes)
{
    // Each mirror state: the handle drag's outline is the box the drag makes,
    // and a turn's outline turns the way the code will show.
    for (const int32_t mirror : {0, 1, 2, 3}) {
        TestHost host;
        CVxBarcodeParts code;
        code.SetRectPoints(DRect{0, 0, 300, 100});
        code.RecalcPoints();
        if (mirror & 1)
            code.FlipLeftRight();
        if (mirror & 2)
            code.FlipTopBottom();
        for (int32_t handle = 0; handle < 8; ++handle) {
            code.DrawMoveHandleFeedback(&host, handle, 40, 25);
            std::unique_ptr<CVxParts> moved = code.Clone(0);
            double sx = 1;
            double sy = 1;
            static_cast<CVxBarcodeParts*>(moved.get())->DragHandle(handle, 40, 25, sx, sy);
            DRect expected = moved->GetRectPoints();
            expected.NormalizeRect();
            const DRect shown = code.GetFeedbackBox();
            EXPECT_NEAR(shown.left, expected.left, 1e-6) << mirror << " " << handle;
            EXPECT_NEAR(shown.right, expected.right, 1e-6) << mirror << " " << handle;
            EXPECT_NEAR(shown.top, expected.top, 1e-6) << mirror << " " << handle;
            EXPECT_NEAR(shown.bottom, expected.bottom, 1e-6) << mirror << " " << handle;
        }
        code.DrawRotateFeedback(&host, 30);
        std::unique_ptr<CVxParts> turned = code.Clone(0);
        turned->Rotate(30, nullptr);
        Corners corners;
        turned->GetBoundCorners(corners, 0);
        const DRect expected = BoundingBox(corners.data(), 4);
        EXPECT_NEAR(code.GetFeedbackBox().left, expected.left, 1e-6) << mirror;
        EXPECT_NEAR(code.GetFeedbackBox().top, expected.top, 1e-6) << mirror;
    }
}

} // namespace
