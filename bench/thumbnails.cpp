// Thumbnails of the picture browsers' file page, as the program makes them:
// - ScaledDecodeOneCore: the limit, a sample of the photos decoded at
//   thumbnail size by Qt's reader on one core; limit_ms is 1.5 times that
//   for the whole folder on all cores, the goal of the first visit;
// - FirstVisitPhotos: a folder of 1,000 photos of 4000 x 3000 pixels
//   opened without its cache, timed to its first screen of thumbnails and
//   to the last, with the cores the machine gave (CPU time / wall time)
//   and the CPU time per photo, to set against the limit per photo;
// - SecondVisitPictures: a folder of 5,000 small PNG pictures opened again
//   (from its cache) by a new page and drawn, with the process's peak
//   memory.
// The folders are made once under the temporary folder and kept for later
// runs (the photos are ten pictures, each linked a hundred times).
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ViewerPage.h"
#include "bench/support/PeakMemory.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <time.h>

namespace {
namespace fs = std::filesystem;

constexpr int kPhotos = 1000, kDistinctPhotos = 10, kPictures = 5000;

class NoHost final : public PictureBrowserHost {
public:
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj&) override {}
};

// A picture with a photo's detail: gradients, shapes and a grain that JPEG
// and zlib cannot squeeze away.
QImage PhotoLike(int width, int height, int seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 120, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 70));
    painter.fillRect(picture.rect(), gradient);
    QRandomGenerator random(quint32(seed + 1));
    for (int shape = 0; shape < 40; ++shape) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 200, 230, 160));
        painter.drawEllipse(QPoint(random.bounded(width), random.bounded(height)), width / 12, height / 10);
    }
    painter.end();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(24)) - 12;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + grain, 0, 255), std::clamp(qGreen(c) + grain, 0, 255),
                          std::clamp(qBlue(c) + grain, 0, 255));
        }
    }
    return picture;
}

std::string Numbered(const char* prefix, int n, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d%s", prefix, n, extension);
    return name;
}

// The folder, made when it does not hold its count of files yet.
const fs::path& Folder(const char* name, int count, void (*make)(const fs::path&))
{
    static std::map<std::string, fs::path> made;
    fs::path& folder = made[name];
    if (!folder.empty())
        return folder;
    folder = fs::temp_directory_path() / "kadri-bench-thumbnails" / name;
    const fs::path done = folder / ".made";
    if (!fs::exists(done)) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        make(folder);
        std::ofstream(done) << count;
    }
    return folder;
}

void MakePhotos(const fs::path& folder)
{
    for (int distinct = 0; distinct < kDistinctPhotos; ++distinct) {
        const fs::path first = folder / Numbered("IMG_", distinct, ".JPG");
        PhotoLike(4000, 3000, distinct).save(QString::fromStdString(first.string()), "JPG", 90);
        for (int copy = distinct + kDistinctPhotos; copy < kPhotos; copy += kDistinctPhotos)
            fs::create_hard_link(first, folder / Numbered("IMG_", copy, ".JPG"));
    }
}

void MakePictures(const fs::path& folder)
{
    for (int n = 0; n < kPictures; ++n)
        PhotoLike(320, 240, n).save(QString::fromStdString((folder / Numbered("pic", n, ".png")).string()), "PNG");
}

const fs::path& Photos() { return Folder("photos", kPhotos, MakePhotos); }
const fs::path& Pictures() { return Folder("pictures", kPictures, MakePictures); }

// The CPU time of every thread of the process.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void RemoveCache(const fs::path& folder)
{
    const SystemVolumeSource volumes;
    const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
    fs::remove(scanner.CachePathOf(folder));
}

// The file page, shown at the size the picture pane gives it.
class FilePage {
public:
    FilePage() : page(CViewerPage::BrowseMode::folder, 0, host, volumes)
    {
        page.resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
    }

    // Opens the folder and waits until it is listed.
    void Open(const fs::path& folder)
    {
        page.OpenLocation(cp932::FromUtf8(folder.string()));
        while (page.Loading() && page.Entries().empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Runs the interface's events until the first count entries have their
    // thumbnails (all when count is larger).
    void WaitForThumbnails(std::size_t count)
    {
        const auto made = [&] {
            const AlbumObjList& entries = page.Entries();
            for (std::size_t i = 0; i < std::min(count, entries.size()); ++i)
                if (!entries[i]->HasPicture())
                    return false;
            return true;
        };
        while (!made())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    std::size_t FirstScreen() const
    {
        return std::size_t(page.GridLayout().rowsPerPage) * std::size_t(page.GridLayout().columns);
    }
    std::size_t Entries() const { return page.Entries().size(); }
    // Draws what the page shows, as the screen would.
    void Draw() { benchmark::DoNotOptimize(page.grab()); }

private:
    NoHost host;
    SystemVolumeSource volumes;
    CViewerPage page;
};

void ScaledDecodeOneCore(benchmark::State& state)
{
    const fs::path& folder = Photos();
    constexpr int kSample = 50;
    double perPhotoMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < kSample; ++n) {
            QImageReader reader(QString::fromStdString((folder / Numbered("IMG_", n, ".JPG")).string()));
            reader.setScaledSize(reader.size().scaled(120, 120, Qt::KeepAspectRatio));
            benchmark::DoNotOptimize(reader.read());
        }
        perPhotoMs = double(timer.nsecsElapsed()) / 1e6 / kSample;
    }
    const int cores = QThread::idealThreadCount();
    state.counters["per_photo_ms"] = perPhotoMs;
    state.counters["cores"] = cores;
    state.counters["limit_ms"] = 1.5 * perPhotoMs * kPhotos / cores;
}

void FirstVisitPhotos(benchmark::State& state)
{
    const fs::path& folder = Photos();
    FilePage page;
    double firstScreenMs = 0, wallMs = 0, cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveCache(folder);
        state.ResumeTiming();
        const double cpuBefore = ProcessCpuMs();
        QElapsedTimer timer;
        timer.start();
        page.Open(folder);
        page.WaitForThumbnails(page.FirstScreen());
        firstScreenMs = double(timer.nsecsElapsed()) / 1e6;
        page.WaitForThumbnails(page.Entries());
        wallMs = double(timer.nsecsElapsed()) / 1e6;
        cpuMs = ProcessCpuMs() - cpuBefore;
    }
    // The cores the machine gave, and each photo's share of all of them.
    state.counters["cores_used"] = cpuMs / wallMs;
    state.counters["cpu_per_photo_ms"] = cpuMs / double(page.Entries());
    state.counters["first_screen_ms"] = firstScreenMs;
    state.counters["first_screen"] = double(page.FirstScreen());
    state.counters["entries"] = double(page.Entries());
}

void SecondVisitPictures(benchmark::State& state)
{
    const fs::path& folder = Pictures();
    {
        FilePage first;
        first.Open(folder);
        first.WaitForThumbnails(first.Entries());
    }
    double before = 0, peak = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        before = PeakMiB();
        state.ResumeTiming();
        FilePage page;
        page.Open(folder);
        page.WaitForThumbnails(page.Entries());
        page.Draw();
        state.PauseTiming();
        peak = PeakMiB();
        entries = page.Entries();
        state.ResumeTiming();
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["peak_MiB"] = peak;
    state.counters["grown_MiB"] = peak - before;
    state.counters["entries"] = double(entries);
}

BENCHMARK(ScaledDecodeOneCore)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FirstVisitPhotos)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SecondVisitPictures)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
