// Dragging the tone page's track bar: the preview redone for each step on a
// 256-pixel page picture (aim: well under 16 ms a step), and the picture
// object's processed copy made again from a 12-megapixel picture after the
// button is released.
#include "framework/bitmap/Dib.h"
#include "pictures/ImageEffectRecord.h"
#include "pictures/adjust/AdjustRules.h"

#include <benchmark/benchmark.h>

namespace {
void Gradient(int32_t width, int32_t height, CDIB& dib)
{
    DibBlock block = CreateSolidDib24(width, height, 0);
    const DibView view = *DibView::Of(block);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = view.Row(y);
        for (int32_t x = 0; x < width; ++x, p += 3) {
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t((x + y) & 0xFF);
        }
    }
    dib.Attach(std::move(block));
}

void BM_TonePreviewStep(benchmark::State& state)
{
    CDIB page;
    Gradient(256, 171, page);
    ImageEffect record;
    record.tint = 2;
    record.tintColor = adjust::ToneRules::kSepia;
    adjust::ToneRules rules(record);
    int32_t position = 100;
    CDIB preview;
    for (auto _ : state) {
        position = position >= 200 ? 0 : position + 1;
        rules.MoveTrack(adjust::ToneRules::Brightness, position);
        adjust::ApplyTonePreview(page, record, rules.Gamma(), preview);
        benchmark::DoNotOptimize(preview.Block().data());
    }
}
BENCHMARK(BM_TonePreviewStep)->Unit(benchmark::kMillisecond);

void BM_ReprocessAfterRelease(benchmark::State& state)
{
    CDIB photo;
    Gradient(4000, 3000, photo);
    ImageEffect record;
    record.brightness = 30;
    record.contrast = 10;
    for (auto _ : state) {
        auto processed = ApplyImageEffect(photo, record);
        benchmark::DoNotOptimize(processed.get());
    }
}
BENCHMARK(BM_ReprocessAfterRelease)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
