// Merge printing as users get it: the business card of BusinessCard.h on
// both sides of the default 10-up A4 sheet, one person a label, to PDF.
//
// DocumentPrint: the document's print path in this process (an editing
// view that is never shown, the print job, the PDF destination), as the
// command line's /pt takes it. WholeProcess: `kadri /pt card.kd5 PDF x
// out.pdf` started as a process with a private home holding the persons,
// as a script or a file manager starts it, twice: first_seconds is the
// first print of the fresh profile, the other counters the second's.
// Counters: seconds, peak memory (MiB; of the child for WholeProcess) and
// the PDF's size (MiB). Run each size on its own
// (--benchmark_filter='/1000/'), as peak memory is the process's.
//
// The second argument adds a picture: 1 a 1075 x 650 JPEG as the card's
// background, 2 a 4000 x 3000 JPEG photo; picture_MiB is its file's size.
#include "app/document/Kadri7Doc.h"
#include "app/print/PrintJob.h"
#include "app/print/PrinterBackEnd.h"
#include "bench/support/PeakMemory.h"
#include "persons/ProfileStore.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/PrinterInfo.h"
#include "tests/support/BusinessCard.h"
#include "tests/support/MakePersons.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double MiB(std::uintmax_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The count persons of make-persons.py (made once, kept between runs).
bool ImportPersons(int count, CProfileStore& store)
{
    const std::filesystem::path csv = test_support::MakePersonsCsv(
        count, std::filesystem::temp_directory_path() / "kadri-bench-persons", KADRI_SOURCE_DIR);
    return !csv.empty() && business_card::ImportPersons(csv, store);
}

enum Picture { kNoPicture, kBackground, kPhoto };

// A JPEG of width x height like a photo (gradients, shapes and grain), made
// once under the temporary folder.
std::filesystem::path MakePhotoFile(int width, int height)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kadri-bench-photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (std::filesystem::exists(file))
        return file;
    QImage image(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(230, 200, 120));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(200, 60, 40));
    painter.drawEllipse(QRect(width / 5, height / 4, width / 3, height / 2));
    painter.end();
    QRandomGenerator grain(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int d = int(grain.bounded(24)) - 12;
            row[x] = qRgb(std::clamp(qRed(row[x]) + d, 0, 255), std::clamp(qGreen(row[x]) + d, 0, 255),
                          std::clamp(qBlue(row[x]) + d, 0, 255));
        }
    }
    image.save(QString::fromStdString(file.string()), "JPEG", 85);
    return file;
}

// The card with the picture of the benchmark's second argument; the
// picture file's size goes to the counters.
bool MakeCard(benchmark::State& state, CKadri7Doc& doc)
{
    if (!business_card::MakeDocument(doc))
        return false;
    std::filesystem::path picture;
    bool added = true;
    switch (state.range(1)) {
    case kBackground: added = business_card::AddBackground(doc, picture = MakePhotoFile(1075, 650)); break;
    case kPhoto: added = business_card::AddPhoto(doc, picture = MakePhotoFile(4000, 3000)); break;
    default: break;
    }
    if (!picture.empty())
        state.counters["picture_MiB"] = MiB(std::filesystem::file_size(picture));
    return added;
}

void DocumentPrint(benchmark::State& state)
{
    const int count = int(state.range(0));
    CProfileStore store;
    CKadri7Doc doc;
    if (!ImportPersons(count, store) || !MakeCard(state, doc)) {
        state.SkipWithError("the persons or the card could not be made");
        return;
    }
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("kadri-card-print-" + std::to_string(count) + "-" + std::to_string(state.range(1)) + ".pdf");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CKadri7View view(doc, nullptr, Profile::User());
        ProfileStoreFields fields(store);
        view.SetPersonFields(&fields);
        view.ResetToFirstCard(0);
        PrintOutput output;
        PrinterEntry destination;
        destination.pdf = true;
        if (!OpenPrintOutput(doc, SelectionForDocument(doc, destination), pdf, output) ||
            view.PrintDocument(output, 1, {}) != view.CountPrintPages() || !output.End()) {
            state.SkipWithError("the job failed");
            return;
        }
        state.counters["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["sheets"] = view.CountPrintPages();
    }
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["pdf_MiB"] = MiB(std::filesystem::file_size(pdf));
}

// The program beside the benchmark's folder (build/bench/../kadri), or the
// one KADRI_BENCH_PROGRAM names (to measure another build on the same card).
std::filesystem::path Program()
{
    if (const char* program = std::getenv("KADRI_BENCH_PROGRAM"))
        return program;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "kadri";
}

void WholeProcess(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("kadri-bench-home-" + std::to_string(getpid()));
    const std::filesystem::path dataFolder = home / ".local" / "share" / "kadri";
    std::filesystem::create_directories(dataFolder);
    CProfileStore store;
    CKadri7Doc doc;
    if (!ImportPersons(count, store) || !MakeCard(state, doc) || !store.Save(dataFolder / "KADRI.PFD")) {
        state.SkipWithError("the persons or the card could not be made");
        return;
    }
    const std::filesystem::path card = home / "card.kd5";
    if (!doc.DoSave(card)) {
        state.SkipWithError("the card could not be saved");
        return;
    }
    const std::filesystem::path pdf = home / "out.pdf";

    const std::vector<std::string> arguments = {Program().string(), "/pt", card.string(), "PDF", "x", pdf.string()};
    std::vector<std::string> environment = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                            "XDG_DATA_HOME=" + (home / ".local" / "share").string(),
                                            "XDG_CACHE_HOME=" + (home / ".cache").string(),
                                            "QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8", "PATH=/usr/bin:/bin"};
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        environment.push_back(std::string("XDG_RUNTIME_DIR=") + runtime);
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    // One run of the program: wall and CPU seconds and peak memory; false
    // when it printed no PDF.
    struct Run {
        double seconds = 0, cpuSeconds = 0, peakMiB = 0;
    };
    const auto runOnce = [&](Run& run) {
        std::filesystem::remove(pdf);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            return false;
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.peakMiB = double(usage.ru_maxrss) / 1024.0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(pdf);
    };
    for (auto _ : state) {
        // The first print of a fresh profile makes what later ones find in
        // the user's cache folder; the counters are a later print's, as a
        // person printing again gets it.
        Run first, again;
        if (!runOnce(first) || !runOnce(again)) {
            state.SkipWithError("the program printed no PDF");
            break;
        }
        state.counters["first_seconds"] = first.seconds;
        state.counters["seconds"] = again.seconds;
        state.counters["cpu_seconds"] = again.cpuSeconds;
        state.counters["peak_MiB"] = again.peakMiB;
        state.counters["pdf_MiB"] = MiB(std::filesystem::file_size(pdf));
    }
    std::filesystem::remove_all(home);
}

} // namespace

BENCHMARK(DocumentPrint)->ArgsProduct({{1000, 10000}, {kNoPicture}})->Args({1000, kBackground})->Args({30, kPhoto})
    ->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WholeProcess)->ArgsProduct({{1000, 10000}, {kNoPicture}})->Args({1000, kBackground})->Args({30, kPhoto})
    ->Iterations(1)->Unit(benchmark::kSecond);
