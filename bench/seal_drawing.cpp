// A two-line seal ("山田" / "太郎", round, 16.5 mm) laid out for its box and
// drawn on an image at 100 % (one pixel per 0.1 mm on the editing view's
// scale of 96 dpi ≈ 0.378 pixel per unit) and at 600 dpi, as printing does.
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/StampParts.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

std::unique_ptr<CVxStampParts> NewSeal()
{
    auto seal = std::make_unique<CVxStampParts>();
    STAMP_PARAM param = DefaultStampParam();
    param.SetText(Sjis("山田\r\n太郎"));
    seal->SetBlock(param);
    const DPoint size{165, 165};
    seal->Relayout(&size, true);
    return seal;
}

void Layout(benchmark::State& state)
{
    auto seal = NewSeal();
    const DPoint size{165, 165};
    for (auto _ : state) {
        seal->Relayout(&size, true);
        benchmark::DoNotOptimize(seal->Block().Size());
    }
}
BENCHMARK(Layout)->Unit(benchmark::kMicrosecond);

// Draws the seal at dpi, the card mapped from 0.1 mm units.
void Draw(benchmark::State& state)
{
    const int dpi = int(state.range(0));
    auto seal = NewSeal();
    const int side = RoundHalfAway(170 * dpi / 254.0);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(dpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(dpi / 0.0254));
    for (auto _ : state) {
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(dpi, dpi);
        seal->Draw(dc, nullptr);
    }
    state.counters["pixels"] = double(side) * side;
}
BENCHMARK(Draw)->Arg(96)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
