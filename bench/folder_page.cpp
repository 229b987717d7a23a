// The file page opening a folder of 200 photos of 3000 x 2000 pixels: the
// first visit decodes every photo and writes the folder's thumbnail cache;
// the second reads the cache and decodes nothing.
#include "app/panes/PictureBrowserHost.h"
#include "app/panes/ViewerPage.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr int kPhotos = 200;

class NoHost final : public PictureBrowserHost {
public:
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj&) override {}
};

// The photos, made once per run and removed at its end: gradients with a
// shape, saved as JPEG.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

const std::filesystem::path& PhotoFolder()
{
    static const TemporaryFolder folder{[] {
        const auto made = std::filesystem::temp_directory_path() / "kadri-bench-folder-page";
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made);
        QImage photo(3000, 2000, QImage::Format_RGB32);
        for (int n = 0; n < kPhotos; ++n) {
            QPainter painter(&photo);
            QLinearGradient gradient(0, 0, 3000, 2000);
            gradient.setColorAt(0, QColor::fromHsv(n * 7 % 360, 120, 230));
            gradient.setColorAt(1, QColor::fromHsv((n * 7 + 90) % 360, 200, 90));
            painter.fillRect(photo.rect(), gradient);
            painter.setBrush(QColor::fromHsv(n * 13 % 360, 255, 255));
            painter.drawEllipse(QPoint(600 + n * 9, 1000), 500, 400);
            painter.end();
            photo.save(QString::fromStdString((made / ("IMG_" + std::to_string(1000 + n) + ".JPG")).string()), "JPG", 85);
        }
        return made;
    }()};
    return folder.path;
}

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
