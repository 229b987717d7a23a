// The drawing DC's costly paths: gradient tiles, gradient and hatch fills
// and thick dashed outlines on a 300 dpi card image.
#include "framework/dc/VxFDC.h"

#include <benchmark/benchmark.h>

namespace {

void GradientTile(benchmark::State& state)
{
    QImage image(8, 8, QImage::Format_RGB32);
    GdiDC dc(image);
    CFDC fdc(dc);
    fdc.fillMode = fillGradient;
    fdc.gradientKind = int32_t(state.range(0));
    fdc.tileSide = 512;
    fdc.gradientCenterX = fdc.gradientCenterY = 50;
    fdc.detailWord1 = 100u << 16;
    fdc.detailWord2 = 30;
    for (auto _ : state)
        benchmark::DoNotOptimize(fdc.MakeGradientDib(0, 0, 100, 100, 0, 0, 100, 100, 15, 50, 50));
    state.SetLabel("512 x 512 tile");
}
BENCHMARK(GradientTile)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

// A 91 x 55 mm card at 300 dpi with a turned gradient ellipse, a hatched
// rectangle and a thick dash-dot outline.
void CardShapes(benchmark::State& state)
{
    QImage image(1075, 650, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
        CVxFDC fdc(dc);
        LINE_PARAM line;
        line.style = lineDashDot;
        line.width = 5;
        FILL_PARAM fill;
        fill.mode = fillGradient;
        fill.gradientKind = 1;
        fill.tileSide = 256;
        fdc.SetDrawParams(&line, nullptr, &fill, nullptr);
        fdc.DrawEllipse(50, 50, 500, 400, 30, 275, 225);
        fill.mode = fillHatch;
        fdc.SetDrawParams(&line, nullptr, &fill, nullptr);
        fdc.DrawRect(520, 60, 880, 500, 10, 700, 280);
    }
}
BENCHMARK(CardShapes)->Unit(benchmark::kMillisecond);

} // namespace

