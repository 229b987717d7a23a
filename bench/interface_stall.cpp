// How long the window stops answering while a page opens a folder of 5,000
// small pictures: the picture browsers' file page and the photo pane's
// file page, each shown, open the folder from inside the event loop, and a
// zero-interval timer ticks on the interface thread until the grid is
// filled and the folder's cache written. longest_stall_ms is the longest
// gap between two ticks (the longest time no input could have been
// answered). On a busy machine a gap also holds the time the interface
// thread was ready but waited for a core that other threads had (the
// kernel's run-queue wait, /proc/thread-self/schedstat): longest_own_ms is
// the longest gap without that wait, the time the program itself kept the
// thread from the next event (working, or waiting on a lock or a file);
// total_ms is the time until the page was done.
// - FirstVisit: the folder without its cache (every thumbnail made, the
//   cache built and written);
// - SecondVisit: the folder with its cache, which is read and kept;
// - OneChanged: one picture changed since the cache was written, so the
//   cache is written again from the cached thumbnails and the new one.
// Run with --benchmark_repetitions=N for medians on a busy machine.
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ViewerPage.h"
#include "app/panes/photo/PhotoFilePage.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/core/ProgramFolders.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {
namespace fs = std::filesystem;

constexpr int kPictures = 5000;

class NoHost final : public PictureBrowserHost {
public:
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj&) override {}
};

// The folder of 5,000 pictures of 160 x 120 pixels, made once under the
// temporary folder and kept for later runs.
const fs::path& Pictures()
{
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / "kadri-bench-stall" / "pictures";
        if (fs::exists(made / ".made"))
            return made;
        fs::remove_all(made);
        fs::create_directories(made);
        QImage picture(160, 120, QImage::Format_RGB32);
        for (int n = 0; n < kPictures; ++n) {
            QPainter painter(&picture);
            QLinearGradient gradient(0, 0, 160, 120);
            gradient.setColorAt(0, QColor::fromHsv(n * 7 % 360, 120, 230));
            gradient.setColorAt(1, QColor::fromHsv((n * 7 + 90) % 360, 200, 90));
            painter.fillRect(picture.rect(), gradient);
            painter.setBrush(QColor::fromHsv(n * 13 % 360, 255, 255));
            painter.drawEllipse(QPoint(20 + n % 120, 60), 30, 24);
            painter.end();
            char name[32];
            std::snprintf(name, sizeof name, "pic%05d.png", n);
            picture.save(path_text::ForQt(made / name), "PNG");
        }
        std::ofstream(made / ".made") << kPictures;
        return made;
    }();
    return folder;
}

fs::path CacheOf(const fs::path& folder)
{
    const SystemVolumeSource volumes;
    const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
    return scanner.CachePathOf(folder);
}

struct Stall {
    double longestMs = 0;
    double ownMs = 0;
    double totalMs = 0;
};

// The time the calling thread has waited on a run queue for a core, in
// nanoseconds (0 when the kernel does not tell).
qint64 RunQueueWaitNs()
{
    std::ifstream stat("/proc/thread-self/schedstat");
    long long running = 0, waiting = 0;
    stat >> running >> waiting;
    return qint64(waiting);
}

// Runs the event loop with a zero-interval timer ticking; start is called
// from the loop, and the loop ends at the first tick after it when done holds.
Stall Measure(const std::function<void()>& start, const std::function<bool()>& done)
{
    QEventLoop loop;
    QElapsedTimer clock;
    bool started = false;
    qint64 last = 0, longest = 0, startedAt = 0, endedAt = 0;
    qint64 lastWait = RunQueueWaitNs(), own = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed(), wait = RunQueueWaitNs();
        longest = std::max(longest, now - last);
        own = std::max(own, now - last - (wait - lastWait));
        last = now;
        lastWait = wait;
        if (started && done()) {
            endedAt = now;
            loop.quit();
        }
    });
    QTimer::singleShot(0, &loop, [&] {
        startedAt = clock.nsecsElapsed();
        started = true;
        start();
    });
    clock.start();
    tick.start();
    loop.exec();
    return {double(longest) / 1e6, double(own) / 1e6, double(endedAt - startedAt) / 1e6};
}

class FilePage {
public:
    FilePage() : page(CViewerPage::BrowseMode::folder, 0, host, volumes)
    {
        page.resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
        page.show();
    }
    void Open() { page.OpenLocation(cp932::FromUtf8(Pictures().string())); }
    bool Done() const { return !page.Loading(); }
    std::size_t Entries() const { return page.Entries().size(); }

private:
    NoHost host;
    SystemVolumeSource volumes;
    CViewerPage page;
};

class PhotoPage {
public:
    PhotoPage() : page(CPhotoFilePage::Sheet{}, volumes) { page.show(); }
    void Open() { page.OpenFolder(Pictures()); }
    bool Done() const { return !page.Busy(); }
    std::size_t Entries() const { return page.Entries().size(); }

private:
    SystemVolumeSource volumes;
    CPhotoFilePage page;
};

enum class Visit { first, second, oneChanged };

template <class Page>
void Open(benchmark::State& state, Visit visit)
{
    const fs::path& folder = Pictures();
    Page page;
    Measure([] {}, [&] { return page.Done(); }); // the page's own start
    Stall stall;
    for (auto _ : state) {
        state.PauseTiming();
        if (visit == Visit::first) {
            fs::remove(CacheOf(folder));
        } else {
            if (!fs::exists(CacheOf(folder)))
                Measure([&] { page.Open(); }, [&] { return page.Done(); });
            if (visit == Visit::oneChanged) {
                const fs::path changed = folder / "pic02500.png";
                fs::last_write_time(changed, fs::last_write_time(changed) + std::chrono::seconds(2));
            }
        }
        state.ResumeTiming();
        stall = Measure([&] { page.Open(); }, [&] { return page.Done(); });
    }
    state.counters["longest_stall_ms"] = stall.longestMs;
    state.counters["longest_own_ms"] = stall.ownMs;
    state.counters["total_ms"] = stall.totalMs;
    state.counters["entries"] = double(page.Entries());
}

void FilePageOpens(benchmark::State& state, Visit visit) { Open<FilePage>(state, visit); }
void PhotoPageOpens(benchmark::State& state, Visit visit) { Open<PhotoPage>(state, visit); }

BENCHMARK_CAPTURE(FilePageOpens, FirstVisit, Visit::first)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PhotoPageOpens, FirstVisit, Visit::first)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FilePageOpens, SecondVisit, Visit::second)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PhotoPageOpens, SecondVisit, Visit::second)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FilePageOpens, OneChanged, Visit::oneChanged)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PhotoPageOpens, OneChanged, Visit::oneChanged)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
