// The editing view's repaint of the default paper's card holding 300
// objects at 100 %: the whole client area, and the repaint while one object
// is dragged (its area before and after the move, as an edit invalidates it).
// Counter: milliseconds per repaint.
#include "app/document/Kadri7Doc.h"
#include "bench/support/BenchCleanup.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "view/Kadri7View.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>

namespace {

struct CardView {
    CardView()
    {
        int32_t orientation = 0;
        FORMDATA paper;
        if (!ChooseDefaultPaper(paper, orientation))
            throw std::runtime_error("the default paper is not in the catalogue");
        doc.Paper() = paper;
        doc.ResetCards(0);
        Profile::User().WriteInt("Config", "GridUse", 1);
        view = std::make_unique<CKadri7View>(doc, nullptr, Profile::User());
        view->resize(1000, 700);
        view->show();
        QApplication::processEvents();
        view->ResetToFirstCard(1);
        view->SetZoomPreset(32928); // 100 %
        CVxPartsPage* card = view->GetCurrentCard();
        // 300 objects over the 90 x 55 mm card: boxes and three-point lines.
        for (int32_t i = 0; i < 300; ++i) {
            const double x = -440 + (i * 37) % 800, y = -265 + (i * 53) % 450;
            if (i % 2) {
                card->AddPart(new CVxRectParts(DRect{x, y, x + 80, y + 50}));
            } else {
                auto* line = new CVxParts;
                line->AddPoint(x, y);
                line->AddPoint(x + 60, y + 40);
                line->AddPoint(x + 90, y);
                card->AddPart(line);
            }
        }
        dragged = card->GetPartAt(0);
        view->RenderBuffer();
    }

    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;
    CVxParts* dragged = nullptr;
};

// Made on first use and destroyed while the application still lives.
CardView& Fixture()
{
    static CardView* fixture = nullptr;
    if (!fixture) {
        fixture = new CardView;
        AtBenchEnd([] {
            delete fixture;
            fixture = nullptr;
        });
    }
    return *fixture;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FullRepaint(benchmark::State& state)
{
    CardView& f = Fixture();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.view->InvalidateAll(true);
        benchmark::DoNotOptimize(f.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ms_per_repaint"] = total / double(state.iterations());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_DragRepaint(benchmark::State& state)
{
    CardView& f = Fixture();
    double total = 0;
    int32_t step = 0;
    for (auto _ : state) {
        const double dx = (step++ % 20) < 10 ? 5.0 : -5.0;
        const auto start = std::chrono::steady_clock::now();
        f.dragged->Invalidate(&f.view->Host(), 1);
        f.dragged->Offset(dx, 0);
        f.dragged->Invalidate(&f.view->Host(), 1);
        benchmark::DoNotOptimize(f.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ms_per_repaint"] = total / double(state.iterations());
    f.dragged->Invalidate(&f.view->Host(), 1);
    const QRect pending = f.view->PendingRegion().boundingRect();
    state.counters["area_share_of_client"] =
        double(pending.width() * pending.height()) / double(f.view->viewport()->width() * f.view->viewport()->height());
    f.view->RenderBuffer();
}
BENCHMARK(BM_DragRepaint)->Unit(benchmark::kMillisecond);

} // namespace
