// Opening an album of 40 thumbnails from its package: reading the index
// line's album, the package file, inflating the 40 records with their
// 120 x 90 pictures and adopting them as entries.
#include "library/ThumbnailPackage.h"
#include "tests/library/LibraryFixtures.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr int32_t kEntries = 40;

struct Fixture {
    Fixture()
    {
        folder = std::filesystem::temp_directory_path() / "kadri-bench-album-package";
        std::filesystem::remove_all(folder);
        library_test::PackageBody body;
        for (int32_t n = 0; n < kEntries; ++n) {
            // Smooth colour ramps, as thumbnails of drawings mostly are.
            std::vector<uint8_t> dib = MakePackedDib24(120, 90);
            for (int32_t y = 0; y < 90; ++y) {
                // Row y starts after the header at y * 360 bytes, 120 pixels of three bytes each.
                uint8_t* row = dib.data() + kDibHeaderSize + std::size_t(y) * 360;
                for (int32_t x = 0; x < 120; ++x) {
                    // uint8_t wraps the sum, so the ramp repeats. For example, with x = 119 and n
                    // = 39, 277 is stored as 21; each picture is shifted by its own n.
                    row[3 * x] = uint8_t(x * 2 + n);
                    row[3 * x + 1] = uint8_t(y * 2);
                    // The mask keeps the top four bits, so this channel changes in steps of 16 and
                    // is flat between them.
                    row[3 * x + 2] = uint8_t((x + y + 5 * n) & 0xF0);
                }
            }
            body.Add("picture" + std::to_string(n) + ".png", dib);
        }
        // The index and the package are written before the catalogue reads the index, so the album
        // it finds already has its package.
        library_test::WriteIndex(folder / "illust.idx", {"Album,,album"});
        library_test::WriteFile(folder / "album" / kIllustPackageName, body.Package());
        catalogue.ReadIndexFile(folder, "illust.idx");
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    AlbumCatalogue catalogue;
};

void BM_OpenAlbumFromPackage(benchmark::State& state)
{
    Fixture fixture;
    // The album is looked up once, outside the timed loop, so only the loading is measured.
    const CAlbumInfo& album = *fixture.catalogue.FindAlbumToOpen("Album");
    PackageEntryList entries;
    for (auto _ : state) {
        // The same list is refilled each iteration.
        LoadAlbumPackage(album, PictureKind::illustration, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    // The counters are read after the loop, from the last load's list and the package file's size.
    state.counters["entries"] = double(entries.size());
    state.counters["bytes"] = double(std::filesystem::file_size(fixture.folder / "album" / kIllustPackageName));
}
BENCHMARK(BM_OpenAlbumFromPackage)->Unit(benchmark::kMillisecond);

} // namespace
