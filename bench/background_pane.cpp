// The background pane's costs: making a 1075 x 650 picture the card's
// background (decode, fit and commit), and one step of a trimming drag
// (frame resized with the card's aspect, percentages stored, preview drawn).
#include "app/panes/background/BackGroundSheetLogic.h"
#include "app/panes/background/TrimPreview.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::filesystem::path PictureFile()
{
    // The same file name is written on every call, replacing an earlier picture.
    const std::filesystem::path file = std::filesystem::path(QDir::tempPath().toStdString()) / "bench-background.png";
    QImage image(1075, 650, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    image.save(QString::fromStdString(file.string()));
    return file;
}

void BM_CommitPictureBackground(benchmark::State& state)
{
    // The path is passed in CP932, as ApplyImageFile is given it.
    const std::string path = cp932::FromUtf8(PictureFile().string());
    std::unique_ptr<CVxBackGround> card;
    // The commit callback takes the new background into card, which frees the one from the
    // previous iteration. Only one background is alive at a time, and the callback returns 1.
    BackGroundSheetLogic logic({[&](CVxBackGround* background) {
                                    card.reset(background);
                                    return 1;
                                },
                                [] { return DRect{-455, -275, 455, 275}; }, {}});
    for (auto _ : state)
        benchmark::DoNotOptimize(logic.ApplyImageFile(path));
    state.SetLabel("1075 x 650 PNG");
}
BENCHMARK(BM_CommitPictureBackground)->Unit(benchmark::kMillisecond);

void BM_TrimDragStep(benchmark::State& state)
{
    const RECT preview{2, 2, 258, 168};
    TrimPreview trim;
    // The frame starts at the place of a 1075 x 650 picture inside the preview, for a 910 x 550
    // card.
    trim.Reset(TrimPreview::ImageRect(preview, 1075, 650), 910, 550, TrimPercent{});
    QImage picture(1075, 650, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QImage buffer(260, 170, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        // The pointer moves left from the saved right edge by 0 to 59 units, then starts again.
        // For example, step 61 gives saved.right - 1.
        const POINT to{trim.saved.right - (step++ % 60), trim.saved.bottom - 5};
        // Storing the result in frame lets Store and the drawing below see the resized frame.
        trim.frame = trim.Resize(4, to, preview);
        benchmark::DoNotOptimize(trim.Store());
        QPainter painter(&buffer);
        painter.fillRect(buffer.rect(), Qt::white);
        const RECT& p = trim.picture;
        painter.drawImage(QRect(p.left, p.top, p.right - p.left, p.bottom - p.top), picture);
        // XOR makes the white outline invert what lies under it, so it shows on any picture.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(Qt::white);
        // Qt's one-pixel outline covers width + 1 by height + 1 pixels, so the -1 keeps it inside
        // the RECT's exclusive right and bottom.
        painter.drawRect(trim.frame.left, trim.frame.top, trim.frame.right - trim.frame.left - 1,
                         trim.frame.bottom - trim.frame.top - 1);
    }
}
BENCHMARK(BM_TrimDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
