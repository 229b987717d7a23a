// Dragging the tone page's track bar: the preview redone for each step on a
// 256-pixel page picture (aim: well under 16 ms a step), the card's picture
// object brought up to date and drawn for each step of the drag on a
// 12-megapixel photo (processed whole, and from its small picture while the
// drag lasts), and the processed copy made again from the whole picture
// after the button is released.
#include "framework/bitmap/Dib.h"
#include "pictures/ImageEffectRecord.h"
#include "pictures/ImageParts.h"
#include "pictures/adjust/AdjustRules.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>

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
// One step of a contrast drag on the card: the record set on the picture
// object, which processes its picture, and the card's area drawn.
void BM_CardDragStep(benchmark::State& state)
{
    const bool quick = state.range(0) != 0;
    CDIB photo;
    Gradient(4000, 3000, photo);
    CVxImageParts part;
    DibBlock block = photo.Block();
    part.SetPictureDib(std::move(block));
    part.SetRectPoints({0, 0, 600, 450});
    part.SetQuickProcessing(quick);
    QImage card(600, 450, QImage::Format_RGB32);
    ImageEffect record = part.GetEffect();
    record.tint = 2;
    record.tintColor = adjust::ToneRules::kSepia;
    int32_t contrast = 0;
    for (auto _ : state) {
        contrast = contrast >= 100 ? -100 : contrast + 1;
        record.contrast = contrast;
        part.SetParam(propImageEffect, &record, 0);
        card.fill(Qt::white);
        GdiDC dc(card);
        part.Draw(dc, nullptr);
        benchmark::DoNotOptimize(card.constBits());
    }
    state.SetLabel(quick ? "from the small picture" : "whole picture");
}
BENCHMARK(BM_CardDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK(BM_ReprocessAfterRelease)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
