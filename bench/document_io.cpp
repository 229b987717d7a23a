// Opening and saving a document of 10 cards of 30 objects each (rectangles,
// turned rectangles and groups of two), and opening one of 3,000 objects
// without and with 250 embedded JPEG photos, and one of 3,000 objects of
// every kind, 250 photos among them. Without an editing view the
// file carries no preview pictures.
#include "app/document/Kadri7Doc.h"
#include "bench/support/EveryKindCard.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "pictures/ImageParts.h"
#include "tests/document/DocumentTestSupport.h"

#include <benchmark/benchmark.h>
#include <QImage>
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

void Fill(CVxPartsPage& card, int32_t seed, int32_t count = 30)
{
    for (int32_t i = 0; i < count; ++i) {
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

// Saves the fixture's document and times opening it; the counters give the
// objects on the cards counted and the file's size.
void TimeOpening(benchmark::State& state, Fixture& fixture)
{
    fixture.doc.DoSave(fixture.path);
    CKadri7Doc reader;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.OnOpenDocument(fixture.path));
    int64_t parts = 0;
    for (int32_t i = 0; i < reader.GetCardCount(); ++i)
        parts += reader.FrontCards()[i]->GetPartCount();
    state.counters["parts"] = double(parts);
    state.counters["bytes"] = double(std::filesystem::file_size(fixture.path));
}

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

// 3,000 objects on 10 cards; of them, the given number are 320 x 240 JPEG
// photos embedded in the file.
void BM_OpenThousands(benchmark::State& state)
{
    const int32_t pictures = int32_t(state.range(0));
    Fixture fixture;
    const std::filesystem::path photo = fixture.folder / "photo.jpg";
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 320, y * 255 / 240, (x * y) % 256));
    image.save(QString::fromStdString(photo.string()), "JPG", 85);
    for (int32_t i = 0; i < fixture.doc.GetCardCount(); ++i) {
        CVxPartsPage& card = *fixture.doc.FrontCards()[i];
        const int32_t onCard = pictures / 10;
        for (int32_t k = 0; k < onCard; ++k) {
            auto* part = new CVxImageParts();
            part->LoadPicture(photo.string(), photo, nullptr);
            part->SetRectPoints({-400.0 + k * 20, -250.0 + k * 10, -300.0 + k * 20, -175.0 + k * 10});
            card.AddPart(part);
        }
        Fill(card, i, 300 - 30 - onCard);
    }
    TimeOpening(state, fixture);
}
BENCHMARK(BM_OpenThousands)->Arg(0)->Arg(250)->Unit(benchmark::kMillisecond);

// 3,000 objects of every kind on 10 cards, 25 embedded 320 x 240 JPEG
// photos on each.
void BM_OpenMixedThousands(benchmark::State& state)
{
    Fixture fixture;
    const std::filesystem::path photo = fixture.folder / "photo.jpg";
    every_kind::WritePhoto(photo, 320, 240);
    for (int32_t i = 0; i < fixture.doc.GetCardCount(); ++i) {
        CVxPartsPage& card = *fixture.doc.FrontCards()[i];
        card.RemoveAll();
        every_kind::Fill(card, 300, 25, photo);
    }
    TimeOpening(state, fixture);
}
BENCHMARK(BM_OpenMixedThousands)->Unit(benchmark::kMillisecond);

} // namespace

