// Memory of the persons: what a person costs beside its text, and what
// importing 100,000 persons from CSV and loading them from the card-data
// file take. Memory is the heap in use (glibc mallinfo2) before and after,
// so the Qt application around the benchmark does not count.
//
// Goals: bytes per person at most twice the text plus a small constant;
// importing and loading 100,000 persons under 100 MB each.
//
// Measured here (RelWithDebInfo, shared machine): a person of two short
// fields (13.8 bytes of text) 88.9 bytes, 2 x text + 61; 100,000 persons of
// make-persons.py (138.5 bytes of text each) 51 MB to import (the source's
// lines included) and 22 MB loaded from the card-data file, the whole
// process peaking at 123 MiB with its Qt application. The person editor
// over 100,000 short persons: 15 MB (182 MB while its list held an item
// per cell).
//
// Run from the source folder, or with KADRI_MAKE_PERSONS naming the generator.
#include "app/dialogs/ProfileDataDialog.h"
#include "persons/ImportColumns.h"
#include "persons/PersonTransfer.h"
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "tests/support/MakePersons.h"
#include "bench/support/PeakMemory.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>

namespace {

double HeapBytes() { return double(mallinfo2().uordblks); }

std::size_t TextBytes(const CProfileStore& store)
{
    std::size_t bytes = 0;
    for (int32_t n = 0; n < store.GetCount(); ++n)
        for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
            bytes += store.GetRecord(n)->Text(i).size();
    return bytes;
}

// Persons of a few short fields, as a CSV of short lines gives them.
void MemoryPerShortPerson(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    double perPerson = 0, textPerPerson = 0;
    for (auto _ : state) {
        const double before = HeapBytes();
        CProfileStore store;
        for (int32_t n = 0; n < count; ++n) {
            auto person = std::make_unique<PROFILE_RECORD>();
            person->SetName(0, 0, "p" + std::to_string(n));
            person->SetField(0, 0, 3, "03-" + std::to_string(n));
            store.AddRecord(std::move(person));
        }
        perPerson = (HeapBytes() - before) / count;
        textPerPerson = double(TextBytes(store)) / count;
        benchmark::DoNotOptimize(store.GetRecord(count - 1));
    }
    state.counters["bytes/person"] = perPerson;
    state.counters["text/person"] = textPerPerson;
    state.counters["over 2x text"] = perPerson - 2 * textPerPerson;
}

// 100,000 persons of make-persons.py: imported, saved and loaded back.
void ImportAndLoad(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::filesystem::path file = test_support::MakePersonsCsv(
        count, std::filesystem::temp_directory_path() / "kadri-bench-persons", std::filesystem::current_path());
    if (file.empty()) {
        state.SkipWithError("make-persons.py did not give the persons");
        return;
    }
    const std::filesystem::path cardData = file.parent_path() / "KADRI.PFD";
    double imported = 0, loaded = 0, textPerPerson = 0;
    for (auto _ : state) {
        {
            const double before = HeapBytes();
            CImportLogic logic;
            if (!logic.Source().Open(file)) {
                state.SkipWithError("the file could not be read");
                return;
            }
            logic.DetectFileSeparator();
            for (int32_t column = 0; column < 9; ++column)
                logic.Map()[std::size_t(test_support::kMakePersonsImportItems[std::size_t(column)])] = column;
            CProfileStore store;
            if (ImportPersons(logic, store) != count + 1) {
                state.SkipWithError("not every person was imported");
                return;
            }
            imported = HeapBytes() - before; // the source's lines and the persons
            textPerPerson = double(TextBytes(store)) / store.GetCount();
            const std::vector<uint8_t> bytes = store.ToBytes();
            std::ofstream(cardData, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            std::streamsize(bytes.size()));
        }
        const double before = HeapBytes();
        CProfileStore store;
        if (store.Load(cardData) != CProfileStore::LoadResult::loaded) {
            state.SkipWithError("the card-data file did not load");
            return;
        }
        loaded = HeapBytes() - before;
        benchmark::DoNotOptimize(store.GetRecord(count));
    }
    state.counters["import MB"] = imported / 1e6;
    state.counters["load MB"] = loaded / 1e6;
    state.counters["text/person"] = textPerPerson;
    state.counters["peak MiB"] = PeakMiB();
}

// The person editor over 100,000 persons of a few fields: its working copy
// of the store and its list.
void PersonEditor(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    double editor = 0;
    for (auto _ : state) {
        const double before = HeapBytes();
        CProfileDataDialog dialog({});
        for (int32_t n = 0; n < count; ++n) {
            auto person = std::make_unique<PROFILE_RECORD>();
            person->SetName(0, 0, Sjis("山田 太郎") + std::to_string(n));
            person->SetField(0, 0, 0, "100-0005");
            person->SetField(0, 0, 1, Sjis("東京都千代田区丸の内1-1-") + std::to_string(n));
            dialog.Store().AddRecord(std::move(person));
        }
        dialog.Populate();
        editor = HeapBytes() - before;
    }
    state.counters["editor MB"] = editor / 1e6;
}

} // namespace

BENCHMARK(PersonEditor)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MemoryPerShortPerson)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportAndLoad)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
