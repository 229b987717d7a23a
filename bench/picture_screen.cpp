// Repainting a business card on screen that holds a 4000 x 3000 photo: as a
// picture object with tone, tint, an oval cut-out and a transparent colour,
// and as the card's background with the same effects, at 100 % and 400 %.
// "Repaint" draws the card again with nothing changed; "first paint" draws a
// card whose pictures were just set up. A step of a contrast drag on a merge
// frame's photo: the whole picture processed, or the small display picture.
#include "framework/bitmap/Dib.h"
#include "framework/params/DrawParams.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "pictures/ImageItem.h"
#include "pictures/ImageParts.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "text/FrameParts.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>

namespace {

// A card that merges no person: frames show their own content.
struct CardHost : CVxEventDefine {
    // Document units are 0.1 mm, 254 to the inch.
    double GetUnitsPerInch() override { return 254.0; }
};
constexpr int32_t kPhotoWidth = 4000;
constexpr int32_t kPhotoHeight = 3000;
// The card in 0.1 mm: 91 x 55 mm.
constexpr int32_t kCardWidth = 910;
constexpr int32_t kCardHeight = 550;

DibBlock PhotoBlock()
{
    // The photo is filled once on the first call and kept in a static; each call returns it by
    // value.
    static DibBlock photo;
    if (photo.empty()) {
        photo = CreateSolidDib24(kPhotoWidth, kPhotoHeight, 0);
        const DibView view = *DibView::Of(photo);
        for (int32_t y = 0; y < kPhotoHeight; ++y) {
            uint8_t* p = view.Row(y);
            for (int32_t x = 0; x < kPhotoWidth; ++x, p += 3) {
                p[0] = uint8_t(x * 255 / kPhotoWidth);
                p[1] = uint8_t(y * 255 / kPhotoHeight);
                // Blue is a checkerboard of 40-pixel squares: at x = 45, y = 10, 45 / 40 + 10 / 40
                // = 1 is odd, so the byte is 255.
                p[2] = uint8_t((x / 40 + y / 40) % 2 ? 255 : 0);
            }
        }
    }
    return photo;
}

ImageEffect Effects()
{
    // One set of effects serves the part, the background and the merge frame, so all of them are
    // processed alike; only the background drops the cut-out.
    ImageEffect effect;
    effect.brightness = 20;
    effect.contrast = 10;
    effect.tint = 2;
    effect.tintColor = RGB(160, 120, 60);
    effect.CutoutShape = 2;
    effect.cutoutWidth = 90;
    effect.cutoutHeight = 90;
    effect.flags = kEffectTransparent;
    effect.transparentColors[0] = RGB(255, 255, 255);
    effect.tolerance = 10;
    return effect;
}

// A screen DC over the card at the zoom in percent (96 dots an inch at 100 %).
struct Screen {
    QImage image;
    // At 100 % the card is 910 * 96 * 100 / 25400 = 343.9, giving 344 x 208 pixels; at 400 % it is
    // 1376 x 832.
    explicit Screen(int32_t zoom)
        : image(kCardWidth * 96 * zoom / 25400 + 1, kCardHeight * 96 * zoom / 25400 + 1, QImage::Format_RGB32)
    {
    }
    void Map(GdiDC& dc, int32_t zoom) const
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        // 2540 units, ten inches, map to 96 * zoom / 10 pixels: 960 at 100 % (96 per inch) and
        // 3840 at 400 %.
        dc.SetWindowExt(2540, 2540);
        dc.SetViewportExt(96 * zoom / 10, 96 * zoom / 10);
    }
};

std::unique_ptr<CVxImageParts> PhotoPart()
{
    auto part = std::make_unique<CVxImageParts>();
    part->SetPictureDib(PhotoBlock());
    // The rectangle is 450 x 337 units, placed 10 mm in from the card's corner.
    part->SetRectPoints({100, 100, 550, 437});
    const ImageEffect effect = Effects();
    part->SetParam(propImageEffect, &effect, 0);
    return part;
}

std::unique_ptr<CVxBackGround> PhotoBackground()
{
    auto background = std::make_unique<CVxBackGround>();
    auto item = std::make_unique<CVxImageItem>();
    item->AttachPackedDib(PhotoBlock());
    background->SetImageItem(std::move(item));
    background->SetRect({0, 0, double(kCardWidth), double(kCardHeight)});
    ImageEffect effect = Effects();
    // The background covers the whole card without a cut-out; the rest of the effects are packed
    // and copied into the background's own block.
    effect.CutoutShape = kCutoutNone;
    const ImageEffect::Block block = effect.Pack();
    CVxBackGround::PictureBlock stored;
    std::copy(block.begin(), block.end(), stored.begin());
    background->SetPictureBlock(stored);
    return background;
}

void BM_RepaintPhotoPart(benchmark::State& state)
{
    const int32_t zoom = int32_t(state.range(0));
    auto part = PhotoPart();
    Screen screen(zoom);
    const auto paint = [&] {
        screen.image.fill(Qt::white);
        GdiDC dc(screen.image);
        screen.Map(dc, zoom);
        part->Draw(dc, nullptr);
    };
    // One paint runs before the loop, so the timed paints redraw a part that has already been
    // drawn, with nothing changed.
    paint();
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_RepaintPhotoPart)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_FirstPaintPhotoPart(benchmark::State& state)
{
    const int32_t zoom = int32_t(state.range(0));
    Screen screen(zoom);
    for (auto _ : state) {
        // A new part and a cleared image are made each iteration outside the timing, so only the
        // DC setup and the first draw are measured.
        state.PauseTiming();
        auto part = PhotoPart();
        screen.image.fill(Qt::white);
        state.ResumeTiming();
        GdiDC dc(screen.image);
        screen.Map(dc, zoom);
        part->Draw(dc, nullptr);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_FirstPaintPhotoPart)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RepaintBackground(benchmark::State& state)
{
    const int32_t zoom = int32_t(state.range(0));
    auto background = PhotoBackground();
    Screen screen(zoom);
    // Unlike the photo part's paint, no white fill comes before the render.
    const auto paint = [&] {
        GdiDC dc(screen.image);
        screen.Map(dc, zoom);
        background->Render(dc, nullptr, 0);
    };
    // A first render runs before the loop, so the timing covers only repaints of an unchanged
    // background.
    paint();
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_RepaintBackground)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_FirstPaintBackground(benchmark::State& state)
{
    const int32_t zoom = int32_t(state.range(0));
    Screen screen(zoom);
    for (auto _ : state) {
        // The background is rebuilt untimed each iteration; the image is not cleared, so later
        // iterations draw over the previous one.
        state.PauseTiming();
        auto background = PhotoBackground();
        state.ResumeTiming();
        GdiDC dc(screen.image);
        screen.Map(dc, zoom);
        background->Render(dc, nullptr, 0);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
}
BENCHMARK(BM_FirstPaintBackground)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrameDragStep(benchmark::State& state)
{
    const bool quick = state.range(0) != 0;
    const std::filesystem::path photo = std::filesystem::temp_directory_path() / "kadri-bench-frame-photo.png";
    // The photo goes through a PNG file because the frame is given its picture as a path through
    // SetContent.
    PackedDibToImage(PhotoBlock()).save(QString::fromStdString(photo.string()), "PNG", 100);
    CVxFrameParts frame;
    frame.SetRectPoints({100, 100, 550, 437});
    frame.RecalcPoints();
    frame.SetItemGroup(frameNameJapanese);
    frame.SetItemIndex(3); // the person's first picture
    frame.SetContent(contentPicture, photo.string(), 0, 0);
    // Arg 0 processes the whole picture on each step, while Arg 1 turns quick processing on.
    frame.SetQuickProcessing(quick);
    Screen screen(100);
    // The host is passed to Draw; its only override gives 254 units per inch.
    CardHost host;
    ImageEffect record = Effects();
    int32_t contrast = 0;
    for (auto _ : state) {
        // Contrast climbs by one each step and wraps from 100 to -100, so every iteration sets a
        // value unlike the last; the ten iterations use 1 to 10.
        contrast = contrast >= 100 ? -100 : contrast + 1;
        record.contrast = contrast;
        // A new effect record is set on each step, as during a drag, before the frame is drawn
        // again.
        frame.SetParam(propImageEffect, &record, 0);
        screen.image.fill(Qt::white);
        GdiDC dc(screen.image);
        screen.Map(dc, 100);
        frame.Draw(dc, &host);
        benchmark::DoNotOptimize(screen.image.constBits());
    }
    state.SetLabel(quick ? "from the small display picture" : "whole picture");
    // The temporary PNG is removed once the benchmark has finished.
    std::filesystem::remove(photo);
}
BENCHMARK(BM_FrameDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
