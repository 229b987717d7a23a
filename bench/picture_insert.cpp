// Inserting a 12-megapixel JPEG photo (4000 x 3000) the way the picture
// pane does, through the document's picture insertion, until the card with
// the new picture is drawn. Counter: milliseconds per insertion.
#include "app/document/Kadri7Doc.h"
#include "bench/support/BenchCleanup.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "view/Kadri7View.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>

namespace {

struct PhotoInsertion {
    PhotoInsertion()
    {
        int32_t orientation = 0;
        FORMDATA paper;
        if (!ChooseDefaultPaper(paper, orientation))
            throw std::runtime_error("the default paper is not in the catalogue");
        doc.Paper() = paper;
        doc.ResetCards(0);
        view = std::make_unique<CKadri7View>(doc, nullptr, Profile::User());
        doc.SetEditView(view.get());
        view->resize(1000, 700);
        view->show();
        QApplication::processEvents();
        view->ResetToFirstCard(1);
        view->SetZoomPreset(32928); // 100 %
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
        view->RenderBuffer();
    }
    ~PhotoInsertion() { std::remove(path.c_str()); }

    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;
    std::string path;
};

PhotoInsertion& Fixture()
{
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
        if (f.doc.InsertPicture(part.get()) != 1)
            state.SkipWithError("the photo was not inserted");
        CVxImageParts* inserted = part.release();
        benchmark::DoNotOptimize(f.view->RenderBuffer().constBits());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        f.view->GetCurrentCard()->RemovePart(inserted, 1);
        f.view->InvalidateAll(true);
        f.view->RenderBuffer();
        state.ResumeTiming();
    }
    state.counters["ms_per_insertion"] = total / double(state.iterations());
}
BENCHMARK(BM_InsertTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
