/*
 * Helpers for the code tests that make and inspect images. A Card is a white image sized from
 * document units of 0.1 mm at a given dpi, with a DC whose mapping lets callers draw in those
 * units. Save writes an image to the test output folder for people to look at. Decode runs zbarimg
 * on a saved file. DarkPixels, DarkRunsInRow and InkBounds measure what was drawn, using a grey
 * threshold of 128.
 */
#include "tests/codes/CodeImages.h"

#include "tests/support/TestSupport.h"

#include <cmath>
#include <filesystem>

namespace code_images {

// Pixels = units × dpi / 254, rounded; for example, 900 by 120 units at 600 dpi gives 2126 by 283
// pixels.
Card::Card(int32_t widthUnits, int32_t heightUnits, int32_t dpi)
    : image(int(std::lround(widthUnits * dpi / 254.0)), int(std::lround(heightUnits * dpi / 254.0)),
            QImage::Format_RGB32)
{
    image.fill(Qt::white);
    // 600 dpi / 0.0254 gives 23622 dots per metre.
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The image member is built before the DC, so the DC wraps an existing, already white image.
    dc = std::make_unique<GdiDC>(image);
    dc->SetMapMode(MM_ANISOTROPIC);
    // A window of 254 units against a viewport of dpi pixels maps 25.4 mm to one inch of pixels.
    dc->SetWindowExt(254, 254);
    dc->SetViewportExt(dpi, dpi);
}

BARCODE_PARAM Param(int32_t type, const std::string& data, double narrowMm, double heightCm)
{
    BARCODE_PARAM param;
    param.type = type;
    param.data = data;
    param.narrowMm = narrowMm;
    param.heightCm = heightCm;
    return param;
}

std::string Save(const QImage& image, const std::string& name)
{
    const std::filesystem::path folder = test_support::OutputFolder() / "codes";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    image.save(QString::fromStdString(path));
    return path;
}

std::string Decode(const std::string& path, const std::vector<std::string>& options)
{
    // --raw prints only the symbol data and -q suppresses the summary; the extra options go before
    // the file path.
    QStringList arguments{"--raw", "-q"};
    for (const std::string& option : options)
        arguments << QString::fromStdString(option);
    arguments << QString::fromStdString(path);
    std::string out = test_support::ToolOutput("zbarimg", arguments);
    // Only one trailing newline is removed, so the lines between several symbols remain.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

int32_t DarkPixels(const QImage& image, const QRect& rect)
{
    int32_t count = 0;
    // Clipping to the image means parts of the rectangle outside it count nothing.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

std::vector<int> DarkRunsInRow(const QImage& image, int y)
{
    std::vector<int> runs;
    int run = 0;
    // The loop runs one step past the last column so that a run touching the right edge is still
    // pushed.
    for (int x = 0; x <= image.width(); ++x) {
        if (x < image.width() && qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

QRect InkBounds(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace code_images
