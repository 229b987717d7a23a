// The picture collections the build draws: how long the generator takes to
// draw all of them with their thumbnail packages, and opening the largest
// generated album from its package.
#include "library/DiscLookup.h"
#include "library/ThumbnailPackage.h"
#include "platform/core/Cp932.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_MakeCollections(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kadri-bench-collections";
    // Both paths are quoted so spaces survive the shell; the generator's error output is
    // discarded.
    const std::string command = std::string("\"") + KADRI_MAKE_COLLECTIONS + "\" \"" + folder.string() + "\" 2>/dev/null";
    for (auto _ : state) {
        // A nonzero exit marks the benchmark as failed, but the remaining rounds still run.
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the generator failed");
    }
    std::uintmax_t bytes = 0;
    // The bytes are counted from the last run's output, before the folder is removed.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder))
        if (file.is_regular_file())
            bytes += file.file_size();
    state.counters["bytes"] = double(bytes);
    std::filesystem::remove_all(folder);
}
// Real time, because the work happens in a child process whose CPU time this process does not see;
// three rounds only.
BENCHMARK(BM_MakeCollections)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenGeneratedBackgroundAlbum(benchmark::State& state)
{
    AlbumCatalogue catalogue;
    catalogue.ReadIndexFile(std::filesystem::path(KADRI_DATA_DIR) / kBackgroundCollection.folder,
                            kBackgroundCollection.indexName);
    const CAlbumInfo* album = catalogue.FindAlbumToOpen(cp932::FromUtf8("全面,横長"));
    // No album found means the generated collections are absent, so the benchmark is skipped.
    if (!album) {
        state.SkipWithError("the collections have not been drawn");
        return;
    }
    PackageEntryList entries;
    for (auto _ : state) {
        LoadAlbumPackage(*album, PictureKind::background, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    // The count comes from the last round's load into the reused list.
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_OpenGeneratedBackgroundAlbum)->Unit(benchmark::kMillisecond);

} // namespace
