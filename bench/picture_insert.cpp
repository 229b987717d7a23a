// Inserting a 12-megapixel JPEG photo (4000 x 3000) the way the picture
// pane does, through the document's picture insertion, until the card with
// the new picture is drawn. Counter: milliseconds per insertion.
#include "bench/support/BenchCleanup.h"
#include "bench/support/BenchView.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>

namespace {

struct PhotoInsertion {
    // The photo is built once: the JPEG is written to the temporary folder and the card is
    // rendered before any timing starts. A failed save throws, so no fixture exists without its
    // file.
    PhotoInsertion()
    {
        // The document inserts pictures through its editing view.
        bench.doc.SetEditView(bench.view.get());
        // A photo-like picture: gradients and circles, so the JPEG is not trivial.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, (x ^ y) & 0xFF);
        }
        QPainter painter(&photo);
        for (int i = 0; i < 40; ++i)
            painter.drawEllipse(QPoint((i * 397) % 4000, (i * 211) % 3000), 150 + i * 7, 120 + i * 5);
        painter.end();
        path = QDir::tempPath().toStdString() + "/kadri-bench-photo-12mp.jpg";
        if (!photo.save(QString::fromStdString(path), "JPEG", 90))
            throw std::runtime_error("the photo could not be written");
        bench.view->RenderBuffer();
    }
    ~PhotoInsertion() { std::remove(path.c_str()); }

    BenchView bench{100};
    std::string path;
};

PhotoInsertion& Fixture()
{
    // The fixture is created on first use and deleted from the AtBenchEnd callback, whose
    // destructor removes the JPEG; resetting the pointer lets a later call build a new fixture.
    static PhotoInsertion* fixture = nullptr;
    if (!fixture) {
        fixture = new PhotoInsertion;
        AtBenchEnd([] {
            delete fixture;
            fixture = nullptr;
        });
    }
    return *fixture;
}

void BM_InsertTwelveMegapixelJpeg(benchmark::State& state)
{
    PhotoInsertion& f = Fixture();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto part = std::make_unique<CVxImageParts>();
        part->SetPath(cp932::FromUtf8(f.path));
        if (f.bench.doc.InsertPicture(part.get()) != 1)
            state.SkipWithError("the photo was not inserted");
        // The raw pointer is kept so the part can be taken off the current card once the timed
        // work is done.
        CVxImageParts* inserted = part.release();
        benchmark::DoNotOptimize(f.bench.view->RenderBuffer().constBits());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Untimed: the part is removed and the card is invalidated and rendered again, so every
        // insertion starts from the same drawn card.
        state.PauseTiming();
        f.bench.view->GetCurrentCard()->RemovePart(inserted, 1);
        f.bench.view->InvalidateAll(true);
        f.bench.view->RenderBuffer();
        state.ResumeTiming();
    }
    // This is the average of the steady-clock spans, which cover the insertion and the render;
    // five iterations totalling 600 ms give 120.
    state.counters["ms_per_insertion"] = total / double(state.iterations());
}
BENCHMARK(BM_InsertTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
