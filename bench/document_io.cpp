// Opening and saving a document of 10 cards of 30 objects each (rectangles,
// turned rectangles and groups of two). Without an editing view the file
// carries no preview pictures.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "tests/document/DocumentTestSupport.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

FORMDATA TenCards()
{
    FORMDATA paper;
    paper.LayoutKind = kFormLayoutFixed;
    FORMDATA_FIXED block;
    block.columns = {150, 1050};
    block.rows = {70, 620, 1170, 1720, 2270};
    block.width = 900;
    block.height = 550;
    paper.Front.blocks = {block};
    paper.Back.blocks = {block};
    return paper;
}

void Fill(CVxPartsPage& card, int32_t seed)
{
    for (int32_t i = 0; i < 30; ++i) {
        const double x = -400 + (i * 37 + seed) % 700, y = -250 + (i * 53 + seed) % 400;
        if (i % 10 == 9) {
            doc_test::AddGroup(card, {new CVxRectParts(DRect{x, y, x + 40, y + 30}),
                                      new CVxRectParts(DRect{x + 50, y, x + 90, y + 30})});
            continue;
        }
        auto* part = new CVxRectParts(DRect{x, y, x + 120, y + 60});
        if (i % 3 == 0)
            part->SetAngle(15.0 * i);
        card.AddPart(part);
    }
}

// A document as a user would save it.
struct Fixture {
    Fixture()
    {
        doc.Paper() = TenCards();
        doc.SetOneCardPerBlock(0);
        doc.ResetCards(0);
        for (int32_t i = 0; i < doc.GetCardCount(); ++i)
            Fill(*doc.FrontCards()[i], i);
        folder = std::filesystem::temp_directory_path() / "kadri-bench-document";
        std::filesystem::create_directories(folder);
        path = folder / "ten-cards.kd5";
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    CKadri7Doc doc;
    std::filesystem::path folder, path;
};

void BM_SaveDocument(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.doc.DoSave(fixture.path));
    state.counters["bytes"] = double(std::filesystem::file_size(fixture.path));
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state)
{
    Fixture fixture;
    fixture.doc.DoSave(fixture.path);
    CKadri7Doc reader;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.OnOpenDocument(fixture.path));
    state.counters["parts"] = double(reader.FrontCards()[9]->GetPartCount());
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

} // namespace

