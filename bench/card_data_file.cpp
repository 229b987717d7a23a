// Loading and saving the card-data file of 10,000 persons, each with a
// name, a reading, an address, contact fields and company fields.
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr int32_t kPersons = 10000;

struct Fixture {
    Fixture()
    {
        const std::string name = Sjis("山田 太郎"), reading = Sjis("ヤマダ タロウ");
        const std::string address = Sjis("東京都千代田区丸の内一丁目"), company = Sjis("株式会社サンプル商事");
        for (int32_t n = 0; n < kPersons; ++n) {
            auto record = std::make_unique<PROFILE_RECORD>();
            const std::string number = std::to_string(n);
            record->SetName(0, 0, name + number);
            // The reading and the company fields carry no index, so every record shares them.
            record->SetName(0, 1, reading);
            record->SetName(1, 0, "Taro Yamada " + number);
            record->SetField(0, 0, 0, "100-0005");
            record->SetField(0, 0, 1, address + number);
            record->SetField(0, 0, 3, "TEL:03-1234-" + number);
            record->SetField(0, 0, 4, "090-1234-" + number);
            record->SetField(0, 0, 6, "taro" + number + "@example.jp");
            record->SetField(1, 0, 0, company);
            record->SetField(1, 0, 4, Sjis("営業部長"));
            record->SetField(1, 0, 6, address);
            record->SetField(1, 0, 8, "TEL:03-9876-" + number);
            // Only the first record gets flags 3; all others get 0.
            record->flags = n == 0 ? 3 : 0;
            // The store takes ownership of each record through the moved unique_ptr.
            store.AddRecord(std::move(record));
        }
        folder = std::filesystem::temp_directory_path() / "kadri-bench-card-data";
        std::filesystem::create_directories(folder);
        path = CProfileStore::DefaultPath(folder);
    }
    // Removing the folder also removes whatever Save wrote at path.
    ~Fixture() { std::filesystem::remove_all(folder); }
    CProfileStore store;
    std::filesystem::path folder, path;
};

void BM_SaveCardData(benchmark::State& state)
{
    Fixture fixture;
    // Each round saves the whole store to the same path, overwriting the previous round's file.
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.store.Save(fixture.path));
    // The size is read after the last round's save.
    state.counters["bytes"] = double(std::filesystem::file_size(fixture.path));
}
BENCHMARK(BM_SaveCardData)->Unit(benchmark::kMillisecond);

void BM_LoadCardData(benchmark::State& state)
{
    Fixture fixture;
    // One untimed save first, so every timed round has a file to load.
    fixture.store.Save(fixture.path);
    int32_t persons = 0;
    for (auto _ : state) {
        // Each round loads into a newly made store rather than one filled by an earlier round.
        CProfileStore reader;
        benchmark::DoNotOptimize(reader.Load(fixture.path));
        persons = reader.GetCount();
    }
    // Only the count from the last round is reported.
    state.counters["persons"] = double(persons);
}
BENCHMARK(BM_LoadCardData)->Unit(benchmark::kMillisecond);

} // namespace
