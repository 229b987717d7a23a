// Resampling and filtering a 3000 x 2000 24-bit picture.
#include "framework/bitmap/Dib.h"
#include "platform/core/WinMath.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int32_t kWidth = 3000;
constexpr int32_t kHeight = 2000;

// A photo-like picture: smooth gradients with some grain.
const CDIB& Photo()
{
    // The picture is built on the first call only and shared by every benchmark in the file.
    static CDIB photo;
    if (photo.IsEmpty()) {
        DibBlock block = CreateSolidDib24(kWidth, kHeight, 0);
        const DibView view = *DibView::Of(block);
        // A fixed seed gives every run the same grain.
        CrtRandom grain(3);
        for (int32_t y = 0; y < kHeight; ++y) {
            uint8_t* p = view.Row(y);
            for (int32_t x = 0; x < kWidth; ++x, p += 3) {
                const int32_t noise = grain.Next() & 15;
                // The ramp runs from 0 to 254 across the width; at x = 1500 it is 127. Noise adds
                // 0 to 15 more, and & 0xFF wraps anything over 255.
                p[0] = uint8_t((x * 255 / kWidth + noise) & 0xFF);
                p[1] = uint8_t((y * 255 / kHeight + noise) & 0xFF);
                p[2] = uint8_t(((x + y) / 20 + noise) & 0xFF);
            }
        }
        photo.Attach(std::move(block));
    }
    return photo;
}

// Runs op on a fresh copy of the photo in every iteration; the copy is not timed.
template <class Op>
void OnPhoto(benchmark::State& state, Op op)
{
    CDIB picture;
    for (auto _ : state) {
        // Timing is paused so that copying the 6-million-pixel source is not counted.
        state.PauseTiming();
        picture.Copy(Photo());
        state.ResumeTiming();
        // A false result from op ends the benchmark with an error and no figures.
        if (!op(picture))
            state.SkipWithError("operation failed");
        benchmark::DoNotOptimize(picture.Block().data());
    }
    // Items are the source's pixels each iteration, whatever size op produces.
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

void BM_ResampleDown(benchmark::State& state)
{
    const int32_t kind = int32_t(state.range(0));
    OnPhoto(state, [kind](CDIB& p) { return p.Resample(1200, 800, kind); });
}
BENCHMARK(BM_ResampleDown)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResampleUp(benchmark::State& state)
{
    const int32_t kind = int32_t(state.range(0));
    OnPhoto(state, [kind](CDIB& p) { return p.Resample(4500, 3000, kind); });
}
// Upsampling is 1.5 times on each axis, from 3000 x 2000 to 4500 x 3000.
BENCHMARK(BM_ResampleUp)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Blur3(benchmark::State& state) { OnPhoto(state, [](CDIB& p) { return p.Blur(3); }); }
BENCHMARK(BM_Blur3)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Emboss(benchmark::State& state) { OnPhoto(state, [](CDIB& p) { return p.Emboss(); }); }
BENCHMARK(BM_Emboss)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

