// Drawing a 1500 x 1000 picture turned by 30 degrees, with and without its
// drawing-cache slot, and cut out as a heart with transparent colours.
#include "framework/bitmap/Dib.h"
#include "platform/gdi/GdiDC.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {
// The picture is 1500 x 1000 pixels, a 3:2 shape that DrawInto's 900 x 600 destination keeps
// exactly at a scale of 0.6.
constexpr int32_t kWidth = 1500;
constexpr int32_t kHeight = 1000;

// The picture is built on the first call and kept in a static, so all three benchmarks draw the
// same picture and only the first call pays for filling it.
CDIB& Photo()
{
    static CDIB photo;
    if (photo.IsEmpty()) {
        DibBlock block = CreateSolidDib24(kWidth, kHeight, 0);
        const DibView view = *DibView::Of(block);
        for (int32_t y = 0; y < kHeight; ++y) {
            uint8_t* p = view.Row(y);
            for (int32_t x = 0; x < kWidth; ++x, p += 3) {
                p[0] = uint8_t(x * 255 / kWidth);
                p[1] = uint8_t(y * 255 / kHeight);
                // (x + y) / 10 is at most 249 (1499 + 999 = 2498), so this byte never wraps; the
                // two ramps above run from 0 to 254.
                p[2] = uint8_t((x + y) / 10);
            }
        }
        photo.Attach(std::move(block));
    }
    return photo;
}

void DrawInto(benchmark::State& state, const ImageEffect* effect, int32_t angle, int32_t slot)
{
    QImage target(1200, 1000, QImage::Format_RGB32);
    target.fill(Qt::white);
    GdiDC dc(target);
    CDIB& photo = Photo();
    for (auto _ : state)
        photo.DrawPicture(dc, RECT{150, 200, 1050, 800}, effect, 0, angle, 0, slot, nullptr, 0, 0);
    // The picture is shared across benchmarks, so its drawing cache is freed once the timed loop
    // ends rather than carried into the next benchmark.
    photo.FreeDrawCache(-1);
}

void BM_TurnedWithoutCache(benchmark::State& state) { DrawInto(state, nullptr, 30, -1); }
BENCHMARK(BM_TurnedWithoutCache)->Unit(benchmark::kMillisecond);

void BM_TurnedFromCacheSlot(benchmark::State& state) { DrawInto(state, nullptr, 30, 0); }
BENCHMARK(BM_TurnedFromCacheSlot)->Unit(benchmark::kMillisecond);

void BM_HeartWithTransparentColour(benchmark::State& state)
{
    ImageEffect effect;
    effect.flags = kEffectTransparent;
    effect.transparentColors[0] = RGB(0, 0, 0);
    effect.tolerance = 20;
    effect.CutoutShape = 8;
    DrawInto(state, &effect, 0, -1);
}
BENCHMARK(BM_HeartWithTransparentColour)->Unit(benchmark::kMillisecond);
} // namespace

