// The photo file page opening a folder of 200 photos of 3000 x 2000 pixels:
// the first visit decodes every photo and writes the folder's thumbnail
// cache; the second reads the cache and decodes nothing.
#include "app/panes/PhotoFilePage.h"
#include "bench/support/PhotoFolder.h"
#include "platform/core/ProgramFolders.h"

#include <benchmark/benchmark.h>

namespace {

const std::filesystem::path& PhotoFolder() { return bench_photos::PhotoFolder("kadri-bench-photo-file-page"); }

class Page {
public:
    Page() : page(CPhotoFilePage::Sheet{}, volumes) {}
    void Open() { page.OpenFolder(PhotoFolder()); }
    SystemVolumeSource volumes;
    CPhotoFilePage page;
};

void RemoveCache()
{
    const SystemVolumeSource volumes;
    const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
    std::filesystem::remove(scanner.CachePathOf(PhotoFolder()));
}

void BM_PhotoFilePageFirstVisit(benchmark::State& state)
{
    PhotoFolder();
    Page page;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveCache();
        state.ResumeTiming();
        page.Open();
        benchmark::DoNotOptimize(page.page.Entries().size());
    }
    state.counters["entries"] = double(page.page.Entries().size());
}
BENCHMARK(BM_PhotoFilePageFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PhotoFilePageSecondVisit(benchmark::State& state)
{
    PhotoFolder();
    Page page;
    page.Open(); // the first visit makes the cache
    for (auto _ : state) {
        page.Open();
        benchmark::DoNotOptimize(page.page.Entries().size());
    }
    state.counters["entries"] = double(page.page.Entries().size());
}
BENCHMARK(BM_PhotoFilePageSecondVisit)->Unit(benchmark::kMillisecond);

} // namespace
