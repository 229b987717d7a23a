// Redrawing a decorated text in 3-D with a block effect as a drag does: the
// object moved by one unit each time (the render cache holds, only the
// blend runs), and after a change of its settings (the cache misses: the
// engine draws twice off screen). The view draws at 100 % on a card-sized
// image.
#include "arttext/ArtTextParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

struct DraggedText {
    CVxArtTextParts art;
    QImage image{400, 240, QImage::Format_RGB32};
    DraggedText()
    {
        ARTTEXT_ATTR attr = DefaultArtTextAttr();
        attr.engine = artEngineEnvelope;
        attr.shape = 12;
        attr.threeD = 1;
        attr.angleX = 20;
        attr.angleY = 30;
        art.SetAttr(attr);
        art.SetUnitsPerInch(254.0);
        const std::string text = cp932::FromUtf8("カドリ名刺");
        art.SetText(&text);
        art.ApplyAttrToEngine(0);
        art.SetRectPoints(DRect{50, 50, 51, 51});
        art.FitNaturalSize(nullptr, nullptr);
        art.SetBlockEffect(BLOCK_EFFECT_PARAM{30, 0, edgeAll});
    }
    void Draw()
    {
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(96, 96);
        art.Draw(dc, nullptr);
    }
};

void DragRedrawCacheHit(benchmark::State& state)
{
    DraggedText text;
    text.Draw();
    double step = 1;
    for (auto _ : state) {
        text.art.Offset(step, 0);
        text.art.RecalcPoints();
        step = -step;
        text.Draw();
    }
    state.SetLabel("moved by one unit, picture reused");
}
BENCHMARK(DragRedrawCacheHit)->Unit(benchmark::kMillisecond);

void RedrawAfterChangeCacheMiss(benchmark::State& state)
{
    DraggedText text;
    COLORREF side = 0xFF0000;
    for (auto _ : state) {
        ARTTEXT_ATTR attr = text.art.Attr();
        side ^= 0x000080;
        attr.sideColor = side;
        text.art.SetAttr(attr);
        text.art.GetRenderCache().Clear();
        text.Draw();
    }
    state.SetLabel("side colour changed, drawn afresh");
}
BENCHMARK(RedrawAfterChangeCacheMiss)->Unit(benchmark::kMillisecond);

} // namespace
