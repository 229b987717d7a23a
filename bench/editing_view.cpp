// The editing view's repaint of the default paper's card: 300 objects at
// 100 % and 400 %, bare, over a 1075 x 650 picture background, or half
// transparent over it; the whole client area and the repaint while one
// object is dragged (its area before and after the move, as an edit
// invalidates it); and one solid (3-D) decorated text of 32 characters,
// repainted whole while it is unchanged.
// Counter: milliseconds per repaint.
#include "app/panes/background/BackGroundSheetLogic.h"
#include "arttext/ArtShared.h"
#include "arttext/ArtTextParts.h"
#include "bench/support/BenchCleanup.h"
#include "bench/support/BenchView.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "platform/core/Cp932.h"

#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>

namespace {

// Writes the picture afresh on each call and returns its path converted from UTF-8 to CP932; each
// channel wraps every 256 pixels, e.g. pixel (300, 10) is (44, 10, 54).
std::string BackgroundPicture()
{
    const QString file = QDir::temp().filePath("bench-editing-view-background.png");
    QImage image(1075, 650, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    image.save(file);
    return cp932::FromUtf8(file.toStdString());
}

// A solid decorated text of 32 characters in IPA Gothic.
CVxArtTextParts* SolidText()
{
    auto* art = new CVxArtTextParts;
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    const char face[] = "IPAGothic";
    // The whole name buffer is zeroed first, so copying the 9 characters without their terminator
    // still leaves a terminated name.
    std::memset(attr.style.faceName, 0, sizeof attr.style.faceName);
    std::memcpy(attr.style.faceName, face, sizeof face - 1);
    attr.engine = artEngineEnvelope;
    attr.shape = 9;
    attr.threeD = 1;
    attr.depth = 40;
    attr.angleX = 20;
    attr.angleY = -30;
    attr.style.outline = 1;
    art->SetAttr(attr);
    // With 254 units per inch a unit is 0.1 mm, so the rectangle from -400 to 400 is 80 mm wide.
    art->SetUnitsPerInch(254.0);
    const std::string text = Sjis("株式会社カドリ名刺印刷営業本部長株式会社カドリ名刺印刷営業本部長");
    art->SetText(&text);
    // Called after the attributes and the text are set.
    art->ApplyAttrToEngine(0);
    art->SetRectPoints(DRect{-400, -200, 400, 0});
    return art;
}

// Picks what a CardView holds; with the zoom it keys the shared fixtures.
enum class Content { objects, objectsOverPicture, halfTransparentOverPicture, solidText };

struct CardView : BenchView {
    CardView(int64_t zoom, Content content) : BenchView(zoom)
    {
        CVxPartsPage* card = &Card();
        if (content == Content::solidText) {
            card->AddPart(SolidText());
        } else {
            // 300 objects over the 90 x 55 mm card: boxes and three-point lines.
            for (int32_t i = 0; i < 300; ++i) {
                // Positions wrap inside the card, e.g. i = 25 gives (25 × 37) % 800 = 125, so x =
                // -315, and (25 × 53) % 450 = 425, so y = 160.
                const double x = -440 + (i * 37) % 800, y = -265 + (i * 53) % 450;
                CVxParts* part = nullptr;
                // Odd indexes make boxes, even ones three-point lines, 150 of each.
                if (i % 2) {
                    part = new CVxRectParts(DRect{x, y, x + 80, y + 50});
                } else {
                    part = new CVxParts;
                    part->AddPoint(x, y);
                    part->AddPoint(x + 60, y + 40);
                    part->AddPoint(x + 90, y);
                }
                if (content == Content::halfTransparentOverPicture)
                    part->SetBlockEffect(BLOCK_EFFECT_PARAM{50, 0, edgeAll});
                card->AddPart(part);
            }
        }
        if (content == Content::objectsOverPicture || content == Content::halfTransparentOverPicture) {
            // The first callback hands the made background to the card and reports success with 1;
            // the second gives the area to fill, 910 × 550 units centred on the origin.
            BackGroundSheetLogic logic({[card](CVxBackGround* background) {
                                            card->SetBackGround(background);
                                            return 1;
                                        },
                                        [] { return DRect{-455, -275, 455, 275}; }, {}});
            // A failed load throws, so no fixture is ever kept without its background.
            if (!logic.ApplyImageFile(BackgroundPicture()))
                throw std::runtime_error("the background picture did not load");
        }
        // The first object added: the solid text, or else the three-point line at (-440, -265).
        dragged = card->GetPartAt(0);
        // One untimed render, so the first paint is not counted in the timed rounds.
        view->RenderBuffer();
    }

    CVxParts* dragged = nullptr;
};

// Made on first use and destroyed while the application still lives.
CardView& Fixture(int64_t zoom, Content content)
{
    // Each zoom and content pair builds its view once and later benchmarks reuse it, so state one
    // leaves behind, such as the dragged object's position, carries into the next.
    static std::map<std::pair<int64_t, Content>, CardView*>* fixtures = nullptr;
    if (!fixtures) {
        fixtures = new std::map<std::pair<int64_t, Content>, CardView*>;
        AtBenchEnd([] {
            for (auto& [key, fixture] : *fixtures)
                delete fixture;
            delete fixtures;
            fixtures = nullptr;
        });
    }
    // A new pair inserts a null entry that the next line fills.
    CardView*& fixture = (*fixtures)[{zoom, content}];
    if (!fixture)
        fixture = new CardView(zoom, content);
    return *fixture;
}

void Label(benchmark::State& state, Content content)
{
    state.SetLabel(std::to_string(state.range(0)) + " %" +
                   (content == Content::objectsOverPicture           ? ", over a 1075 x 650 picture"
                    : content == Content::halfTransparentOverPicture ? ", half transparent, over a 1075 x 650 picture"
                    : content == Content::solidText                  ? ", solid text of 32 characters"
                                                                     : ""));
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Whole repaints of the client area.
void MeasureFullRepaints(benchmark::State& state, CardView& f)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Marks the whole client area, so the render repaints all of it.
        f.view->InvalidateAll(true);
        benchmark::DoNotOptimize(f.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ms_per_repaint"] = total / double(state.iterations());
}

// The objects of range(1): 0 bare, 1 over a picture background, 2 half
// transparent over it.
Content Objects(int64_t kind)
{
    // Any value other than 1 or 2 means bare objects.
    return kind == 2 ? Content::halfTransparentOverPicture : kind == 1 ? Content::objectsOverPicture : Content::objects;
}

// state.range(0): zoom in percent; range(1): the objects.
void BM_FullRepaint(benchmark::State& state)
{
    const Content content = Objects(state.range(1));
    MeasureFullRepaints(state, Fixture(state.range(0), content));
    Label(state, content);
}
// Six runs: two zooms times three kinds of objects.
BENCHMARK(BM_FullRepaint)->ArgsProduct({{100, 400}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_DragRepaint(benchmark::State& state)
{
    const Content content = Objects(state.range(1));
    CardView& f = Fixture(state.range(0), content);
    double total = 0;
    int32_t step = 0;
    for (auto _ : state) {
        // Rounds 0 to 9 move by +5 and rounds 10 to 19 by -5, so the object moves at most 50 units
        // away and is back at its start after every 20 rounds.
        const double dx = (step++ % 20) < 10 ? 5.0 : -5.0;
        const auto start = std::chrono::steady_clock::now();
        // Invalidated before and after the move, so both the old and the new area are repainted.
        f.dragged->Invalidate(&f.view->Host(), 1);
        f.dragged->Offset(dx, 0);
        f.dragged->Invalidate(&f.view->Host(), 1);
        benchmark::DoNotOptimize(f.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ms_per_repaint"] = total / double(state.iterations());
    // One more invalidation after timing, only to measure the area a single mark covers; its
    // bounding box over the viewport's area gives the share, e.g. 100 × 50 on 1000 × 500 is 0.01.
    f.dragged->Invalidate(&f.view->Host(), 1);
    const QRect pending = f.view->PendingRegion().boundingRect();
    state.counters["area_share_of_client"] =
        double(pending.width() * pending.height()) / double(f.view->viewport()->width() * f.view->viewport()->height());
    // Renders the pending area so the next benchmark using this fixture starts with nothing left
    // to repaint.
    f.view->RenderBuffer();
    Label(state, content);
}
BENCHMARK(BM_DragRepaint)->ArgsProduct({{100, 400}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// state.range(0): zoom in percent.
void BM_SolidTextRepaint(benchmark::State& state)
{
    MeasureFullRepaints(state, Fixture(state.range(0), Content::solidText));
    Label(state, Content::solidText);
}
BENCHMARK(BM_SolidTextRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
