// Editing the default paper's card as a user does: 300 objects of every
// kind over a soft-edged 4000 x 3000 photo background, at 100 % and 400 %.
// An edit changes one object as its pane does (a colour, a month, a text)
// and repaints what the view repaints: the object's area before and after.
// A move shifts the solid (3-D) decorated text by 0.5 mm and back, as a
// drag ends. A full repaint redraws the whole client area.
// Counters: milliseconds per edit, move or repaint.
#include "bench/support/BenchCleanup.h"
#include "bench/support/BenchView.h"
#include "bench/support/EveryKindCard.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

using every_kind::Kind;

// The pictures of the card, made once per run.
struct Pictures {
    Pictures()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("kadri-bench-card-editing-" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::create_directories(folder);
        background = folder / "background.jpg";
        photo = folder / "photo.jpg";
        every_kind::WritePhoto(background, 4000, 3000);
        every_kind::WritePhoto(photo, 320, 240);
    }
    ~Pictures() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder, background, photo;
};

const Pictures& SharedPictures()
{
    static Pictures pictures;
    return pictures;
}

struct EditedCard : BenchView {
    explicit EditedCard(int64_t zoom) : BenchView(zoom)
    {
        CVxPartsPage* card = &Card();
        const Pictures& pictures = SharedPictures();
        edited = every_kind::Fill(*card, 300, 10, pictures.photo);

        std::unique_ptr<CVxBackGround> background = every_kind::SoftEdgedBackground(pictures.background);
        if (!background)
            throw std::runtime_error("the background picture did not load");
        card->SetBackGround(background.release());
        view->RenderBuffer();
    }

    CVxParts& Part(Kind kind) { return *edited.at(kind); }

    // The last object placed of each kind.
    std::map<Kind, CVxParts*> edited;
};

// Made on first use and destroyed while the application still lives.
EditedCard& Fixture(int64_t zoom)
{
    static std::map<int64_t, EditedCard*>* fixtures = nullptr;
    if (!fixtures) {
        fixtures = new std::map<int64_t, EditedCard*>;
        AtBenchEnd([] {
            for (auto& [key, fixture] : *fixtures)
                delete fixture;
            delete fixtures;
            fixtures = nullptr;
        });
    }
    EditedCard*& fixture = (*fixtures)[zoom];
    if (!fixture)
        fixture = new EditedCard(zoom);
    return *fixture;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// state.range(0): zoom in percent; range(1): the kind's index.
void BM_EditObject(benchmark::State& state)
{
    EditedCard& card = Fixture(state.range(0));
    const Kind kind = every_kind::kKinds[std::size_t(state.range(1))];
    CVxParts& part = card.Part(kind);
    double total = 0;
    bool second = false;
    for (auto _ : state) {
        second = !second;
        const auto start = std::chrono::steady_clock::now();
        card.doc.InvalidatePart(&part);
        every_kind::Edit(kind, part, second);
        card.doc.UpdatePartAfterEdit(&part, 0);
        benchmark::DoNotOptimize(card.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ms_per_edit"] = total / double(state.iterations());
    state.SetLabel(std::to_string(state.range(0)) + " %, " + every_kind::NameOf(kind));
}
BENCHMARK(BM_EditObject)
    ->ArgsProduct({{100, 400}, benchmark::CreateDenseRange(0, int64_t(every_kind::kKinds.size()) - 1, 1)})
    ->Unit(benchmark::kMillisecond);

// state.range(0): zoom in percent.
void BM_MoveSolidText(benchmark::State& state)
{
    EditedCard& card = Fixture(state.range(0));
    CVxParts& part = card.Part(Kind::solidDecoratedText);
    double total = 0;
    double step = 5;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        card.doc.InvalidatePart(&part);
        part.Offset(step, 0);
        card.doc.InvalidatePart(&part);
        benchmark::DoNotOptimize(card.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
        step = -step;
    }
    state.counters["ms_per_move"] = total / double(state.iterations());
    state.SetLabel(std::to_string(state.range(0)) + " %, solid (3-D) decorated text by 0.5 mm");
}
BENCHMARK(BM_MoveSolidText)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// state.range(0): zoom in percent.
void BM_FullCardRepaint(benchmark::State& state)
{
    EditedCard& card = Fixture(state.range(0));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        card.view->InvalidateAll(true);
        benchmark::DoNotOptimize(card.view->RenderBuffer().constBits());
        total += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    state.counters["ms_per_repaint"] = total / double(state.iterations());
    state.SetLabel(std::to_string(state.range(0)) + " %, whole client area");
}
BENCHMARK(BM_FullCardRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
