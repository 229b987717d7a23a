// What a bound frame draws for its content: the caption of a missing
// picture on screen and nothing on paper, codes that accept or refuse
// their text (then drawn as text), the postal customer barcode as bars, and
// a frame drawn without a host, and a QR code turned with its frame.
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "tests/framedraw/FrameCardSupport.h"
#include "tests/pictures/PictureTestFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QStandardPaths>
#include <QTransform>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using frame_card::Frame;
using frame_card::PersonHost;

constexpr int kDpi = 150;

void MapDocument(GdiDC& dc, int dpi)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dpi, dpi);
}

// Draws the frame on a white image (60 × 30 mm unless told), as the screen
// or the printer.
QImage Draw(CVxFrameParts& frame, CVxEventDefine* host, bool printing, int dpi = kDpi, QSize units = {600, 300},
            QColor paper = Qt::white)
{
    QImage image(units.width() * dpi / 254, units.height() * dpi / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(dpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(dpi / 0.0254));
    image.fill(paper);
    if (!printing) {
        GdiDC dc(image);
        MapDocument(dc, dpi);
        frame.Draw(dc, host);
        return image;
    }
    GdiDeviceCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    caps.printing = true;
    QPainter painter(&image);
    {
        // The DC gives the painter back its state when it goes.
        GdiDC dc(painter, caps);
        MapDocument(dc, dpi);
        frame.Draw(dc, host);
    }
    painter.end();
    return image;
}

int InkCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

} // namespace

TEST(FrameContent, MissingPictureShowsItsCaptionOnScreenAndNothingOnPaper)
{
    auto frame = Frame({50, 50, 550, 250}, frameNameJapanese, 3, 1);
    frame->SetContent(contentPicture, "", 1, 0);
    PersonHost host;
    host.m_displayMode = 0;
    host.texts[1 * 100 + 3] = "/nonexistent/portrait.png";
    EXPECT_GT(InkCount(Draw(*frame, &host, false)), 50); // "イメージ２"
    EXPECT_EQ(InkCount(Draw(*frame, &host, true)), 0);
}

TEST(FrameContent, BarcodesAcceptTheirTextOrDrawItAsText)
{
    struct Case {
        int32_t symbology;
        const char* text;
        bool bars;
    };
    const Case cases[] = {
        {1, "4901234567894", true},                      // JAN-13: the first 12 digits
        {1, "49012345678", false},                       // JAN-13: 11 digits
        {2, "P000001", true},                            // CODE 39
        {2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", false}, // CODE 39: 33 characters
        {7, "12A4", false},                              // ITF: digits only
    };
    for (const Case& c : cases) {
        auto frame = Frame({20, 50, 580, 250}, framePersonalJapanese, 8, 1);
        frame->Barcode().symbology = c.symbology;
        frame->Barcode().ApplyLinearDefaults();
        frame->SetContent(contentFirstBarcode + c.symbology, "", 1, 0);
        PersonHost host;
        host.m_displayMode = 0;
        host.texts[3 * 100 + 8] = c.text;
        const QImage image = Draw(*frame, &host, true);
        EXPECT_GT(InkCount(image), 0) << c.text;
        // Refused text is drawn as the same frame would draw it as text.
        auto text = Frame({20, 50, 580, 250}, framePersonalJapanese, 8, 1);
        text->SetItemText(c.text);
        const QImage asText = Draw(*text, &host, true);
        EXPECT_EQ(image != asText, c.bars) << c.text;
        // Printing draws a copy; the screen drawing keeps the accepted text.
        EXPECT_EQ(frame->Barcode().data, "");
        if (c.symbology == 1 && c.bars) {
            Draw(*frame, &host, false);
            EXPECT_EQ(frame->Barcode().data, "490123456789");
        }
    }
}

// The bars of a postal customer barcode read back from the picture: 1 long,
// 2 upper half, 3 lower half, 4 timing bar only.
std::string CustomerBars(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty())
        return {};
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    const int middle = ink.center().y(), upper = ink.top() + ink.height() / 6,
              lower = ink.bottom() - ink.height() / 6;
    std::string bars;
    for (int x = ink.left(); x <= ink.right();) {
        if (!dark(x, middle)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x <= ink.right() && dark(x, middle))
            ++x;
        const int column = (start + x - 1) / 2;
        const bool up = dark(column, upper), down = dark(column, lower);
        bars += up && down ? '1' : up ? '2' : down ? '3' : '4';
    }
    return bars;
}

TEST(FrameContent, PostalCustomerBarcodeIsDrawnAsBars)
{
    // 154-0023 3-28-3 (start, 7 + 13 characters with CC4 padding, check 3,
    // stop), worked out by hand from the Japan Post character table.
    const std::string expected = "13114141123144144132312312414132231414312432432432432432432432312" "31";
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printer" : "screen");
        // 94 mm wide: 11.2 points (bars of 0.67 mm) fit, 11.3 (0.68 mm) not.
        auto frame = Frame({20, 20, 960, 180}, framePersonalJapanese, 0, 1);
        frame->SetContent(contentCustomerBarcode, "", 1, 0);
        PersonHost host;
        host.m_displayMode = 0;
        host.texts[3 * 100 + 0] = " 15400233-28-3 ";
        const QImage image = Draw(*frame, &host, printing, 600, {1000, 200});
        image.save(QString::fromStdString(
            (std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / (printing ? "customer-frame-print.png" : "customer-frame.png"))
                .string()));
        EXPECT_EQ(CustomerBars(image), expected);
        // On the screen grown from 10 points to the largest size that fits
        // the box; printing leaves the frame as it was.
        EXPECT_NEAR(frame->CustomerBarcode().pointSize, printing ? 10.0 : 11.2, 0.05);
        EXPECT_EQ(frame->CustomerBarcode().tooSmall, 0);
    }
}

TEST(FrameContent, PostalCustomerBarcodeRefusedOrTooSmallIsText)
{
    struct Case {
        const char* text;
        DRect box;
    };
    const Case cases[] = {
        {"154002", {20, 20, 980, 180}},        // six digits
        {"1540023#1", {20, 20, 980, 180}},     // not an address code
        {"15400233-28-3", {20, 20, 500, 180}}, // even 8 points are wider than the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto frame = Frame(c.box, framePersonalJapanese, 0, 1);
        frame->SetContent(contentCustomerBarcode, "", 1, 0);
        PersonHost host;
        host.m_displayMode = 0;
        host.texts[3 * 100 + 0] = c.text;
        const QImage image = Draw(*frame, &host, true, 300, {1000, 200});
        auto text = Frame(c.box, framePersonalJapanese, 0, 1);
        text->SetItemText(c.text);
        EXPECT_EQ(image, Draw(*text, &host, true, 300, {1000, 200}));
        EXPECT_GT(InkCount(image), 0);
    }
}

TEST(FrameContent, CustomerBarcodeFitsItsPointSize)
{
    FrameCustomerBarcode code;
    const FrameCustomerBarcode::Size natural = code.NaturalSize();
    EXPECT_EQ(natural.width, 837);
    EXPECT_EQ(natural.height, 75);
    EXPECT_EQ(code.heightText, "0.360");
    EXPECT_EQ(code.barWidthText, "0.60");
    code.FitToBox(2 * natural.width, 2 * natural.height);
    EXPECT_NEAR(code.pointSize, 11.5, 1e-9);
    EXPECT_EQ(code.tooSmall, 0);
    code.FitToBox(0, 0); // a side of 0 counts as 1
    EXPECT_NEAR(code.pointSize, 8.0, 1e-9);
    EXPECT_EQ(code.tooSmall, 1);
}

TEST(FrameContent, WithoutHostTheItemTextIsEmptied)
{
    auto frame = Frame({50, 50, 550, 250}, framePersonalJapanese, 3, 1);
    frame->SetItemText("03-1234-5678");
    Draw(*frame, nullptr, false);
    EXPECT_EQ(frame->GetItemText(), "");
}

TEST(FrameContent, AddressLinesHonourTheBlockEffect)
{
    auto frame = Frame({200, 20, 320, 290}, framePersonalJapanese, 1, 0);
    frame->Style().toFullWidth = 1;
    frame->SetBlockEffect({50, 0, 0});
    PersonHost host;
    host.m_displayMode = 0;
    host.texts[3 * 100 + 1] = Sjis("東京都千代田区丸の内1-1-1");
    const QImage image = Draw(*frame, &host, false);
    image.save(QString::fromStdString(
        (std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "frame_draw" / "address-transparent50.png").string()));
    int darkest = 255, inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            darkest = std::min(darkest, g);
            inked += g < 250;
        }
    EXPECT_GT(inked, 100);
    EXPECT_NEAR(darkest, 128, 3); // black at mask 127 over white
}

TEST(FrameContent, TurnedMetafilePlaysIntoTheRectangleThatFitsTurned)
{
    // A 2:1 metafile (left half red) in a 400 x 100 frame. Unturned it fills
    // the 200 x 100 middle of the box. Turned, the largest 2:1 rectangle in
    // the box around the frame's two turned corners is taken, and the
    // metafile plays, unturned, into the 2:1 rectangle that fits inside that
    // one when turned by the frame's angle: at 30 degrees the box is
    // 396.4 x 113.4, the rectangle 226.8 x 113.4 and the one played into
    // 121.5 x 60.8; at 90 degrees 100 x 400, 100 x 50 and 50 x 25.
    const std::filesystem::path wmf = test_support::FreshFolder("frame-metafile") / "half.wmf";
    picture_test::WriteFile(wmf, picture_test::HalfRedMetafile());
    frame_card::PersonHost host;
    host.texts[frameNameJapanese * 100 + 2] = wmf.string();
    const struct {
        double angle;
        QRect red; // in document units
    } cases[] = {{0, QRect(QPoint(200, 100), QPoint(300, 200))},
                 {30, QRect(QPoint(239, 120), QPoint(300, 180))},
                 {90, QRect(QPoint(275, 138), QPoint(300, 162))}};
    for (const auto& c : cases) {
        auto frame = frame_card::Frame({100, 100, 500, 200}, frameNameJapanese, 2, 1);
        frame->SetAngle(c.angle);
        frame->RecalcPoints();
        const QImage image = Draw(*frame, &host, true, kDpi, {600, 300});
        image.save(QString::fromStdString(
            (test_support::OutputFolder() / ("frame-metafile-" + std::to_string(int(c.angle)) + ".png")).string()));
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    ink |= QRect(x, y, 1, 1);
        const double s = kDpi / 254.0;
        const QRect expected = QRectF(QPointF(c.red.left() * s, c.red.top() * s),
                                      QPointF(c.red.right() * s, c.red.bottom() * s)).toRect();
        EXPECT_NEAR(ink.left(), expected.left(), 2) << c.angle;
        EXPECT_NEAR(ink.right(), expected.right(), 2) << c.angle;
        EXPECT_NEAR(ink.top(), expected.top(), 2) << c.angle;
        EXPECT_NEAR(ink.bottom(), expected.bottom(), 2) << c.angle;
    }
}

// A QR field turns with its frame. Quarter turns turn the modules exactly:
// the symbol is the unturned one turned, pixel for pixel; other angles turn
// it with the frame's points. Every one decodes, on screen and on paper.
TEST(FrameContent, QrCodeTurnsWithItsFrameAndDecodes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (zbar-tools: scripts/install-deps.sh)";
    const std::string data = "KADRI TURNED QR 0123456789";
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "frame_draw";
    std::filesystem::create_directories(folder);
    PersonHost host;
    host.m_displayMode = 0;
    host.texts[3 * 100 + 8] = data;
    // One document unit a pixel, so the turned symbol lands on the same pixels.
    constexpr int kQrDpi = 254;
    const auto draw = [&](double angle, bool printing) {
        auto frame = Frame({100, 100, 500, 400}, framePersonalJapanese, 8, 1);
        frame->SetContent(contentQr, "", 1, 0);
        frame->SetAngle(angle);
        const QImage image = Draw(*frame, &host, printing, kQrDpi, {600, 500});
        EXPECT_EQ(frame->GetAngle(), angle) << "drawing leaves the angle";
        return image;
    };
    const auto inkBounds = [](const QImage& image) {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    for (const bool printing : {false, true}) {
        const QImage upright = draw(0, printing);
        const QRect symbol = inkBounds(upright);
        ASSERT_FALSE(symbol.isEmpty());
        for (const double angle : {0.0, 90.0, 180.0, 270.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << angle << (printing ? " on paper" : " on screen"));
            const QImage image = draw(angle, printing);
            const QRect ink = inkBounds(image);
            if (std::fmod(angle, 90.0) == 0.0) {
                // The angle counts counter-clockwise on the page.
                const QImage turned = upright.copy(symbol).transformed(QTransform().rotate(-angle));
                EXPECT_EQ(image.copy(ink), turned.convertToFormat(image.format()));
            } else {
                EXPECT_GT(ink.width(), symbol.width() * 5 / 4) << "turned, its corners reach further out";
            }
            const QString path = QString::fromStdString(
                (folder / ("qr-turned-" + std::to_string(int(angle)) + (printing ? "-print" : "") + ".png")).string());
            ASSERT_TRUE(image.save(path));
            EXPECT_EQ(test_support::RunTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), path})
                          .trimmed()
                          .toStdString(),
                      data);
        }
    }
}

// The white ground of a QR code is the symbol's square with its quiet zone,
// turned with the symbol, wherever the frame is turned or mirrored, on screen
// and on paper; without the setting the card shows through around the
// modules. Drawn on grey, the ground is what is not grey: its area is the
// square's, its bounds the square's turned, about the frame's centre.
TEST(FrameContent, QrGroundIsTheQuietZoneSquareTurnedWithItsSymbol)
{
    PersonHost host;
    host.m_displayMode = 0;
    host.texts[3 * 100 + 8] = "KADRI QR GROUND";
    constexpr int kGroundDpi = 254; // a document unit a pixel
    const QColor grey(128, 128, 128);
    const DRect box{150, 150, 550, 550};
    // Version 6: 41 modules and 4 of quiet zone each side in 400 units, 8 units a module.
    constexpr double kGround = 49 * 8, kSymbol = 41 * 8;
    struct Case {
        double angle;
        bool leftRight, topBottom;
    };
    const Case cases[] = {{0, false, false}, {90, false, false}, {30, false, false}, {0, true, false},
                          {0, false, true},  {0, true, true},    {30, true, false},  {90, false, true}};
    for (const bool printing : {false, true})
        for (const Case& c : cases)
            for (const bool white : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.angle << "° mirrored " << c.leftRight << c.topBottom
                                                << (printing ? " on paper" : " on screen")
                                                << (white ? " white" : " no ground"));
                auto frame = Frame(box, framePersonalJapanese, 8, 1);
                frame->SetContent(contentQr, "", 1, 0);
                frame->Barcode().qr.fillWhite = white ? 1 : 0;
                frame->SetAngle(c.angle);
                if (c.leftRight)
                    frame->FlipLeftRight();
                if (c.topBottom)
                    frame->FlipTopBottom();
                const QImage image = Draw(*frame, &host, printing, kGroundDpi, {700, 700}, grey);
                int changed = 0, whites = 0;
                QRect bounds;
                QRect dark;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb p = image.pixel(x, y);
                        if (p == grey.rgb())
                            continue;
                        ++changed;
                        bounds |= QRect(x, y, 1, 1);
                        whites += qGray(p) > 250;
                        if (qGray(p) < 64)
                            dark |= QRect(x, y, 1, 1);
                    }
                ASSERT_FALSE(dark.isEmpty()) << "the symbol";
                if (!white) {
                    EXPECT_EQ(whites, 0);
                    continue;
                }
                const double turn = DegToRad(c.angle);
                const double reach = kGround * (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
                EXPECT_NEAR(changed, kGround * kGround, kGround * 4) << "the square's area";
                EXPECT_NEAR(bounds.width(), reach, 3);
                EXPECT_NEAR(bounds.height(), reach, 3);
                EXPECT_NEAR(bounds.center().x() + 0.5, 350, 2) << "about the frame's centre";
                EXPECT_NEAR(bounds.center().y() + 0.5, 350, 2);
                if (std::fmod(c.angle, 90.0) != 0.0)
                    continue;
                // The quiet zone lies all round the modules (finder patterns
                // mark three corners, so the symbol's ink reaches every side).
                const double margin = (kGround - kSymbol) / 2;
                EXPECT_NEAR(dark.left() - bounds.left(), margin, 2);
                EXPECT_NEAR(bounds.right() - dark.right(), margin, 2);
                EXPECT_NEAR(dark.top() - bounds.top(), margin, 2);
                EXPECT_NEAR(bounds.bottom() - dark.bottom(), margin, 2);
            }
}

// A merge frame's QR data longer than its version hold: with automatic
// version the code takes the version that holds them, as the QR object does;
// otherwise, or when no version holds them, the screen shows the placeholder
// and the paper nothing, never the data as text.
TEST(FrameContent, QrDataBeyondTheVersionTakeALargerVersionOrThePlaceholder)
{
    struct Case {
        const char* name;
        int32_t autoVersion;
        std::size_t bytes;
        bool code;
    };
    const Case cases[] = {
        {"fits version 6", 0, 40, true},
        {"automatic version", 1, 150, true},
        {"fixed version", 0, 150, false},
        {"beyond version 10", 1, 400, false},
    };
    const auto frameFor = [](int32_t autoVersion) {
        auto frame = Frame({100, 50, 500, 290}, framePersonalJapanese, 8, 1);
        frame->SetContent(contentQr, "", 1, 0);
        frame->Barcode().qr.autoVersion = autoVersion;
        return frame;
    };
    PersonHost empty;
    empty.m_displayMode = 0;
    auto blank = frameFor(1);
    const QImage placeholder = Draw(*blank, &empty, false);
    ASSERT_GT(InkCount(placeholder), 0) << "the placeholder caption";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonHost host;
        host.m_displayMode = 0;
        host.texts[3 * 100 + 8] = std::string(c.bytes, 'a');
        auto frame = frameFor(c.autoVersion);
        const QImage screen = Draw(*frame, &host, false);
        const QImage paper = Draw(*frame, &host, true);
        EXPECT_EQ(frame->ShowsQrCode(), c.code);
        EXPECT_EQ(frame->Barcode().qr.version, 6) << "the document keeps its settings";
        if (c.code) {
            EXPECT_GT(InkCount(paper), 2000) << "a symbol, not a line of text";
            EXPECT_EQ(InkCount(screen), InkCount(paper));
        } else {
            EXPECT_EQ(screen, placeholder);
            EXPECT_EQ(InkCount(paper), 0);
        }
    }
}

// The text of a turned frame is laid out in the unturned box and turned with
// it about its centre: where the upright text lies, turned, is where the
// turned text lies, at the same size.
TEST(FrameContent, TextTurnsWithItsFrame)
{
    struct Kind {
        const char* what;
        int32_t group, item, direction;
        DRect box;
    };
    const Kind kinds[] = {
        {"name", frameNameJapanese, 0, 1, {100, 300, 500, 360}},
        {"telephone", framePersonalJapanese, 3, 1, {100, 300, 500, 360}},
        {"free text", frameFreeText, -1, 1, {100, 300, 500, 360}},
        {"vertical name", frameNameJapanese, 0, 0, {300, 100, 360, 500}},
        {"vertical telephone", framePersonalJapanese, 3, 0, {300, 100, 360, 500}},
    };
    PersonHost host;
    host.m_displayMode = 0;
    host.texts[1 * 100 + 0] = Sjis("山田太郎");
    host.texts[3 * 100 + 3] = "03-1234-5678";
    const auto inkBounds = [](const QImage& image) {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    for (const Kind& kind : kinds)
        for (const bool printing : {false, true}) {
            // One document unit a pixel.
            const auto draw = [&](double angle) {
                auto frame = Frame(kind.box, kind.group, kind.item, kind.direction);
                if (kind.group == frameFreeText)
                    frame->SetFreeText(Sjis("山田太郎"));
                frame->SetAngle(angle);
                return inkBounds(Draw(*frame, &host, printing, 254, {800, 800}));
            };
            const QRect upright = draw(0);
            ASSERT_FALSE(upright.isEmpty()) << kind.what;
            const DPoint centre = kind.box.CenterPoint();
            for (const double angle : {90.0, 180.0, 30.0}) {
                SCOPED_TRACE(testing::Message() << kind.what << " at " << angle << (printing ? " on paper" : ""));
                const QRect ink = draw(angle);
                DPoint expected{upright.center().x() + 0.5, upright.center().y() + 0.5};
                RotatePoint(DegToRad(angle), centre.x, centre.y, expected);
                // The box of turned glyphs is centred on their turned centre
                // only roughly.
                const double near = angle == 30.0 ? 8 : 4;
                EXPECT_NEAR(ink.center().x() + 0.5, expected.x, near);
                EXPECT_NEAR(ink.center().y() + 0.5, expected.y, near);
                const bool across = angle == 90.0;
                EXPECT_NEAR(ink.width(), across ? upright.height() : upright.width(), angle == 30.0 ? 400 : 4);
                EXPECT_NEAR(ink.height(), across ? upright.width() : upright.height(), angle == 30.0 ? 400 : 4);
            }
        }
}
