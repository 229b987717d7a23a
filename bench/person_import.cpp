// Importing persons from CSV into the person store: 10,000 persons of
// make-persons.py (UTF-8, converted to CP932 on reading), nine columns
// assigned, every line read, split, trimmed, labelled and appended.
// Counters: persons per second and the process's peak memory (MiB).
//
// Measured here (RelWithDebInfo, shared machine at load 45; five runs):
// 10,000 persons in 63 ms wall, 53 ms CPU (about 190,000 persons a
// second), peak 51 MiB for the whole process with its Qt application.
// Run from the source folder, or with KADRI_MAKE_PERSONS naming the generator.
#include "persons/ImportColumns.h"
#include "persons/PersonTransfer.h"
#include "bench/support/PeakMemory.h"
#include "tests/support/MakePersons.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void ImportCsv(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::filesystem::path file = test_support::MakePersonsCsv(
        count, std::filesystem::temp_directory_path() / "kadri-bench-persons", std::filesystem::current_path());
    if (file.empty()) {
        state.SkipWithError("make-persons.py did not give the persons");
        return;
    }
    for (auto _ : state) {
        CImportLogic logic;
        if (!logic.Source().Open(file)) {
            state.SkipWithError("the file could not be read");
            return;
        }
        logic.DetectFileSeparator();
        for (int32_t column = 0; column < 9; ++column)
            logic.Map()[std::size_t(test_support::kMakePersonsImportItems[std::size_t(column)])] = column;
        CProfileStore store;
        const int32_t added = ImportPersons(logic, store);
        if (added != count + 1) { // the header line is a person too
            state.SkipWithError("not every person was imported");
            return;
        }
        benchmark::DoNotOptimize(store.GetRecord(added - 1));
    }
    state.counters["persons/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak MiB"] = PeakMiB();
}

} // namespace

BENCHMARK(ImportCsv)->Arg(10000)->Unit(benchmark::kMillisecond);
