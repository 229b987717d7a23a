// The two pages that browse a folder of photos, each opening a folder of 200
// photos of 3000 x 2000 pixels: the first visit decodes every photo and
// writes the folder's thumbnail cache; the second reads the cache and
// decodes nothing. FilePage is the picture browsers' file page, PhotoFilePage
// the photo pane's.
#include "app/panes/photo/PhotoFilePage.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ViewerPage.h"
#include "bench/support/PhotoFolder.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"

#include <QCoreApplication>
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

class FilePage {
public:
    FilePage() : page(CViewerPage::BrowseMode::folder, 0, host, volumes) {}
    // Opens the folder and waits for the thumbnails it makes meanwhile.
    void Open()
    {
        page.OpenLocation(cp932::FromUtf8(PhotoFolder().string()));
        while (page.Loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::size_t Entries() const { return page.Entries().size(); }

private:
    NoHost host;
    SystemVolumeSource volumes;
    CViewerPage page;
};

class PhotoFilePage {
public:
    PhotoFilePage() : page(CPhotoFilePage::Sheet{}, volumes) {}
    // Opens the folder and waits for the thumbnails it makes meanwhile.
    void Open()
    {
        page.OpenFolder(PhotoFolder());
        while (page.Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::size_t Entries() const { return page.Entries().size(); }

private:
    SystemVolumeSource volumes;
    CPhotoFilePage page;
};

// The folder's cache, wherever the pages keep it (both keep it in one place).
void RemoveCache()
{
    const SystemVolumeSource volumes;
    const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
    std::filesystem::remove(scanner.CachePathOf(PhotoFolder()));
}

template <class Page>
void FirstVisit(benchmark::State& state)
{
    PhotoFolder();
    Page page;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveCache();
        state.ResumeTiming();
        page.Open();
        benchmark::DoNotOptimize(page.Entries());
    }
    state.counters["entries"] = double(page.Entries());
}

template <class Page>
void SecondVisit(benchmark::State& state)
{
    PhotoFolder();
    Page page;
    page.Open(); // the first visit makes the cache
    for (auto _ : state) {
        page.Open();
        benchmark::DoNotOptimize(page.Entries());
    }
    state.counters["entries"] = double(page.Entries());
}

BENCHMARK(FirstVisit<FilePage>)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SecondVisit<FilePage>)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstVisit<PhotoFilePage>)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(SecondVisit<PhotoFilePage>)->Unit(benchmark::kMillisecond);

} // namespace
