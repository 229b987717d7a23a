// What a bound frame draws for its content: the caption of a missing
// picture on screen and nothing on paper, codes that accept or refuse
// their text (then drawn as text), and a frame drawn without a host.
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "tests/framedraw/FrameCardSupport.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using frame_card::Frame;
using frame_card::PersonHost;

constexpr int kDpi = 150;

void MapDocument(GdiDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(kDpi, kDpi);
}

// Draws the frame on a white 60 × 30 mm image, as the screen or the printer.
QImage Draw(CVxFrameParts& frame, CVxEventDefine* host, bool printing)
{
    QImage image(600 * kDpi / 254, 300 * kDpi / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(kDpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(kDpi / 0.0254));
    image.fill(Qt::white);
    if (!printing) {
        GdiDC dc(image);
        MapDocument(dc);
        frame.Draw(dc, host);
        return image;
    }
    GdiDeviceCaps caps;
    caps.dpiX = caps.dpiY = kDpi;
    caps.printing = true;
    QPainter painter(&image);
    GdiDC dc(painter, caps);
    MapDocument(dc);
    frame.Draw(dc, host);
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
        if (c.symbology == 1 && c.bars) {
            EXPECT_EQ(frame->Barcode().data, "490123456789");
        }
    }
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
