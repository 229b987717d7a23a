// A bold name goes to paper as text emboldened like the screen's outlines:
// the same glyph places and stroke widths on screen and in a raster of the
// PDF, the ink of bold heavier than the plain name's, and the PDF's text
// the name once.
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "tests/framedraw/FrameCardSupport.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using frame_card::PersonHost;

// A pixel here is a third of one at 100 dpi.
constexpr int kDpi = 300;
constexpr int kCardWidth = 910, kCardHeight = 250; // 0.1 mm
const char* const kName = "佐藤 太郎";

std::unique_ptr<CVxFrameParts> NameFrame(bool bold)
{
    auto frame = frame_card::Frame({40, 40, 870, 210}, frameNameJapanese, 0, 1);
    frame->Style().sizeMode = 2;
    frame->Style().size = 360;
    frame->Style().alignment = 1; // centred, clear of the frame's outline on screen
    if (bold)
        frame->Style().fontJapanese.style |= 1;
    return frame;
}

void Draw(GdiDC& dc, bool bold)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    PersonHost host;
    host.texts[1 * 100 + 0] = Sjis(kName);
    NameFrame(bold)->Draw(dc, &host);
}

QImage Screen(bool bold)
{
    QImage image(kCardWidth * kDpi / 254, kCardHeight * kDpi / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(kDpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(kDpi / 0.0254));
    image.fill(Qt::white);
    GdiDC dc(image);
    Draw(dc, bold);
    return image;
}

// The PDF of the name at 600 dpi, and its raster at the screen's resolution.
QImage Paper(bool bold, const std::filesystem::path& folder, std::string& text)
{
    const std::filesystem::path pdf = folder / (bold ? "bold.pdf" : "plain.pdf");
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QSizeF(kCardWidth / 10.0, kCardHeight / 10.0), QPageSize::Millimeter));
        writer.setPageMargins({0, 0, 0, 0});
        QPainter painter(&writer);
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.dpiX = caps.dpiY = 600;
        GdiDC dc(painter, caps);
        Draw(dc, bold);
    }
    text = test_support::ToolOutput("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    return test_support::RasterisePdfPage(pdf, kDpi).convertToFormat(QImage::Format_RGB32);
}

// Darkness per column, and in all.
std::vector<int> ColumnInk(const QImage& image)
{
    std::vector<int> ink(std::size_t(image.width()), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink[std::size_t(x)] += 255 - qGray(image.pixel(x, y));
    return ink;
}

long TotalInk(const QImage& image)
{
    long total = 0;
    for (const int column : ColumnInk(image))
        total += column;
    return total;
}

// The columns where ink starts and ends, run by run, left to right.
std::vector<std::pair<int, int>> InkRuns(const QImage& image)
{
    std::vector<std::pair<int, int>> runs;
    const std::vector<int> ink = ColumnInk(image);
    constexpr int kThreshold = 255; // a pixel's worth of ink
    for (int x = 0; x < int(ink.size()); ++x) {
        if (ink[std::size_t(x)] < kThreshold)
            continue;
        int end = x;
        while (end + 1 < int(ink.size()) && ink[std::size_t(end + 1)] >= kThreshold)
            ++end;
        runs.emplace_back(x, end);
        x = end;
    }
    return runs;
}

} // namespace

TEST(BoldText, PaperMatchesScreenAndStaysText)
{
    for (const char* tool : {"pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (poppler-utils: scripts/install-deps.sh)";
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "bold_text";
    std::filesystem::create_directories(folder);

    std::string boldText, plainText;
    // Inside the frame's outline, which only the screen draws.
    const QRect card(60, 60, 900, 180);
    const QImage boldScreen = Screen(true).copy(card), plainScreen = Screen(false).copy(card);
    const QImage boldPaper = Paper(true, folder, boldText).copy(card), plainPaper = Paper(false, folder, plainText).copy(card);
    boldScreen.save(QString::fromStdString((folder / "bold-screen.png").string()));
    boldPaper.save(QString::fromStdString((folder / "bold-paper.png").string()));

    // Written as text, once.
    EXPECT_NE(boldText.find(kName), std::string::npos) << boldText;
    EXPECT_EQ(boldText.find("佐佐"), std::string::npos) << boldText;

    // The glyphs stand where the screen puts them, each as wide.
    const auto screenRuns = InkRuns(boldScreen), paperRuns = InkRuns(boldPaper);
    ASSERT_EQ(paperRuns.size(), screenRuns.size());
    ASSERT_GE(screenRuns.size(), 4u);
    for (std::size_t i = 0; i < screenRuns.size(); ++i) {
        EXPECT_NEAR(paperRuns[i].first, screenRuns[i].first, 3) << "glyph run " << i;
        EXPECT_NEAR(paperRuns[i].second, screenRuns[i].second, 3) << "glyph run " << i;
    }

    // Bold is heavier than plain on paper as on screen, by about as much.
    const double screenGain = double(TotalInk(boldScreen)) / double(TotalInk(plainScreen));
    const double paperGain = double(TotalInk(boldPaper)) / double(TotalInk(plainPaper));
    EXPECT_GT(paperGain, 1.15);
    EXPECT_NEAR(paperGain, screenGain, 0.1);
}
