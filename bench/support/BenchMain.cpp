// The main of every benchmark program: an offscreen Qt application (with
// widgets, for the benchmarks of views) and
// profiles kept in a temporary folder, so a benchmark never touches the
// user's settings.
#include "bench/support/BenchCleanup.h"
#include "platform/core/HeapTuning.h"
#include "platform/core/Profile.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <vector>

namespace {

std::vector<std::function<void()>>& Cleanups()
{
    static std::vector<std::function<void()>> cleanups;
    return cleanups;
}

} // namespace

void AtBenchEnd(std::function<void()> cleanup) { Cleanups().push_back(std::move(cleanup)); }

void RunBenchEnd()
{
    for (auto& cleanup : Cleanups())
        cleanup();
    Cleanups().clear();
}

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::filesystem::path profiles =
        std::filesystem::temp_directory_path() / ("kadri-bench-profiles-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(profiles);
    Profile::SetLocations(profiles / "user.ini", profiles / "machine.ini");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RunBenchEnd();
    std::filesystem::remove_all(profiles);
    return 0;
}
