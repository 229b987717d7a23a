// The main of every benchmark program: an offscreen Qt application (with
// widgets, for the benchmarks of views) and
// profiles kept in a temporary folder, so a benchmark never touches the
// user's settings.
#include "platform/core/HeapTuning.h"
#include "platform/core/Profile.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>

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
    std::filesystem::remove_all(profiles);
    return 0;
}
