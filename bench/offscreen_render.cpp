// Off-screen rendering of a half-transparent, soft-edged part: a full render
// (two drawings, mask, softening, blend) against a render-cache hit, and the
// mask softening alone.
#include "framework/parts/RectParts.h"
#include "framework/render/DrawImage.h"
#include "platform/gdi/GdiDC.h"

#include <benchmark/benchmark.h>

namespace {

// A part of 300 x 200 units drawn as one red ellipse; the zoom is pixels
// per unit.
struct CardPart {
    // The part spans 10 to 310 across and 10 to 210 down, the same box the ellipse is drawn in.
    CVxRectParts part{DRect{10, 10, 310, 210}};
    OffScreenDrawing drawing;
    CardPart()
    {
        BLOCK_EFFECT_PARAM effect;
        effect.transparency = 30;
        effect.edgeBlur = 20;
        effect.edgeFlags = edgeAll;
        part.SetBlockEffect(effect);
        drawing.draw = [this](GdiDC& dc) {
            dc.SelectPen(GdiPen::Null());
            dc.SelectBrush(GdiBrush::Solid(RGB(200, 30, 30)));
            dc.Ellipse(10, 10, 310, 210);
        };
    }
};

void Render(benchmark::State& state, bool cached)
{
    CardPart card;
    const int zoom = int(state.range(0));
    // The image is 330 x 230 units, leaving a margin past the part's far edges; at zoom 4 it is
    // 1320 x 920 pixels.
    QImage image(330 * zoom, 230 * zoom, QImage::Format_RGB32);
    image.fill(Qt::white);
    GdiDC dc(image);
    dc.SetMapMode(MM_ANISOTROPIC);
    // A window extent of 1 against a viewport extent of zoom maps each unit to zoom pixels.
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(zoom, zoom);
    for (auto _ : state) {
        // Clearing the render cache makes every call a full render; when cached, only the first
        // iteration renders and every later one is a cache hit.
        if (!cached)
            card.part.GetRenderCache().Clear();
        benchmark::DoNotOptimize(DrawOffScreen(dc, card.part, card.drawing));
    }
    // 310 × zoom is the part's far edge in pixels, for example 2480 x 1680 at zoom 8.
    state.SetLabel(std::to_string(310 * zoom) + " x " + std::to_string(210 * zoom) + " pixels");
}

void FullRender(benchmark::State& state) { Render(state, false); }
void CachedRender(benchmark::State& state) { Render(state, true); }
BENCHMARK(FullRender)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(CachedRender)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void SoftenMask(benchmark::State& state)
{
    const int side = int(state.range(0));
    CScreen screen;
    screen.Create(side, side, 24, 1);
    const CMemory* mask = screen.GetMask();
    // The mask bytes from offset 1064 to the end are set to 255, and the ones before it keep what
    // Create left.
    std::fill(mask->GetData() + 1064, mask->GetData() + mask->GetSize(), uint8_t(255));
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.SoftenMask(50, 20, nullptr, 15));
    state.SetLabel("50 passes, strength 20");
}
BENCHMARK(SoftenMask)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

