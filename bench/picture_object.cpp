// A 12-megapixel photo: loading the JPEG into a picture object, and drawing
// it processed (tone, tint, cut-out, transparent colour) on a 91 x 55 mm card
// at 100 % on screen and into a PDF at 300 dpi.
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPdfWriter>

namespace {

// 4000 x 3000 gives the photo its 12 megapixels.
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
// The card in document units (0.1 mm).
constexpr double kCardWidth = 910;
constexpr double kCardHeight = 550;

const std::string& PhotoPath()
{
    // The JPEG is generated and saved at quality 90 on the first call only; later calls return the
    // same path.
    static const std::string path = [] {
        QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
        for (int y = 0; y < kPhotoHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kPhotoWidth; ++x)
                line[x] = qRgb((x * 255 / kPhotoWidth) ^ (y & 15), y * 255 / kPhotoHeight, ((x + y) / 16) & 255);
        }
        const QString file = QDir::temp().filePath("kadri-bench-photo.jpg");
        image.save(file, "JPEG", 90);
        return cp932::FromQString(file);
    }();
    return path;
}

// The photo processed; with small images, screen drawing uses a preview of
// at most 256 pixels a side ("UseSmallImage").
CVxImageParts& ProcessedPhoto(bool smallImage)
{
    // There is one static part per mode, so the full and the preview benchmarks each keep their
    // own loaded, processed picture across runs.
    static CVxImageParts full;
    static CVxImageParts preview;
    CVxImageParts& part = smallImage ? preview : full;
    // The small-image setting belongs to the class, not the part, so it is set on every call
    // before drawing, not only when the part is first loaded.
    CVxImageParts::SetUseSmallImage(smallImage);
    if (!part.GetDib()) {
        part.LoadPicture(PhotoPath(), nullptr);
        // 450 x 337.5 units (45 x 33.75 mm) keep the photo's 4:3 shape and lie inside the 910 x
        // 550 card.
        part.SetRectPoints({50, 50, 500, 387.5});
        ImageEffect e;
        e.brightness = 10;
        e.contrast = 15;
        e.tint = 2;
        e.tintColor = RGB(112, 66, 20);
        e.CutoutShape = 1;
        e.cutoutWidth = 90;
        e.cutoutHeight = 90;
        e.flags = kEffectTransparent;
        part.SetParam(propImageEffect, &e, 0);
        part.SetAngle(10);
    }
    return part;
}

void BM_LoadJpeg12Megapixels(benchmark::State& state)
{
    const std::string path = PhotoPath();
    for (auto _ : state) {
        CVxImageParts part;
        benchmark::DoNotOptimize(part.LoadPicture(path, nullptr));
    }
}
BENCHMARK(BM_LoadJpeg12Megapixels)->Unit(benchmark::kMillisecond);

void BM_DrawProcessedCardAt100Percent(benchmark::State& state)
{
    CVxImageParts& part = ProcessedPhoto(state.range(0) != 0);
    // 100 %: 96 pixels to the inch.
    QImage screen(int(kCardWidth * 96 / 254) + 1, int(kCardHeight * 96 / 254) + 1, QImage::Format_RGB32);
    for (auto _ : state) {
        screen.fill(Qt::white);
        GdiDC dc(screen);
        dc.SetMapMode(MM_ANISOTROPIC);
        // 254 units, one inch in 0.1 mm, map to 96 pixels, the 100 % screen scale.
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(96, 96);
        part.Draw(dc, nullptr);
    }
}
// Arg 0 draws from the full picture, Arg 1 from the small preview.
BENCHMARK(BM_DrawProcessedCardAt100Percent)->Arg(0)->Arg(1)->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_DrawProcessedCardIntoPdf(benchmark::State& state)
{
    CVxImageParts& part = ProcessedPhoto(state.range(0) != 0);
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        // The PDF page is the card itself, 91 x 55 mm, with no margins.
        writer.setPageSize(QPageSize(QSizeF(kCardWidth / 10, kCardHeight / 10), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        {
            GdiDC dc(writer);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(254, 254);
            // One inch of 254 units maps to 300 dots, matching the writer's resolution.
            dc.SetViewportExt(300, 300);
            part.Draw(dc, nullptr);
        }
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(BM_DrawProcessedCardIntoPdf)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
