// Opening the postal-code dictionary built from the whole Japan Post table,
// and 10,000 lookups of codes drawn at random from it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "persons/ZipLookup.h"
#include "platform/outside/PostalDictionary.h"

namespace {

const std::filesystem::path DictionaryFile = std::filesystem::path(KADRI_DATA_DIR) / PostalDictionary::FileName;

void BM_OpenPostalDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        auto dic = PostalDictionary::Open(DictionaryFile);
        if (!dic) {
            state.SkipWithError("POSTAL.DIC is not built");
            return;
        }
        benchmark::DoNotOptimize(dic->Size());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(DictionaryFile));
}
BENCHMARK(BM_OpenPostalDictionary)->Unit(benchmark::kMillisecond);

void BM_TenThousandLookups(benchmark::State& state)
{
    const auto dic = PostalDictionary::Open(DictionaryFile);
    if (!dic) {
        state.SkipWithError("POSTAL.DIC is not built");
        return;
    }
    // Codes drawn from the table itself, so that each lookup finds something.
    const std::vector<PostalEntry> all = dic->Search({}).entries;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> anyRow(0, all.size() - 1);
    std::vector<std::string> codes;
    for (int i = 0; i < 10000; ++i)
        codes.push_back(all[anyRow(random)].code);
    const ZipLookup lookup(*dic, {});
    for (auto _ : state) {
        int found = 0;
        for (const std::string& c : codes) {
            std::string code = c, address, company;
            found += lookup.Lookup(code, address, company) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TenThousandLookups)->Unit(benchmark::kMillisecond);

}  // namespace
