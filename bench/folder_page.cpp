// The file page opening a folder of 200 photos of 3000 x 2000 pixels: the
// first visit decodes every photo and writes the folder's thumbnail cache;
// the second reads the cache and decodes nothing.
#include "app/panes/PictureBrowserHost.h"
#include "bench/support/PhotoFolder.h"
#include "app/panes/ViewerPage.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path& PhotoFolder() { return bench_photos::PhotoFolder("kadri-bench-folder-page"); }

class NoHost final : public PictureBrowserHost {
public:
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj&) override {}
};

class Page {
public:
    Page() : page(CViewerPage::BrowseMode::folder, 0, host, volumes) {}
    void Open() { page.OpenLocation(cp932::FromUtf8(PhotoFolder().string())); }
    NoHost host;
    SystemVolumeSource volumes;
    CViewerPage page;
};

// The folder's cache, wherever the page keeps it.
void RemoveCache()
{
    const SystemVolumeSource volumes;
    const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
    std::filesystem::remove(scanner.CachePathOf(PhotoFolder()));
}

void BM_FilePageFirstVisit(benchmark::State& state)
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
BENCHMARK(BM_FilePageFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FilePageSecondVisit(benchmark::State& state)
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
BENCHMARK(BM_FilePageSecondVisit)->Unit(benchmark::kMillisecond);

} // namespace
