// Opening design templates as the design chooser does (each file's header
// and preview only): one genre folder of 12 templates, and 全て of a
// category's landscape row (four folders of 12). The folders are filled with
// copies of the templates the build writes.
#include "app/files/DesignTemplates.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;
namespace dt = design_templates;

fs::path U8(const char* text) { return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text))); }

// A template tree whose personal landscape genre folders hold 12 templates each.
fs::path MakeTree()
{
    const fs::path source = fs::path(KADRI_DATA_DIR) / "Template" / U8("名刺/個人/横長");
    const fs::path root = fs::temp_directory_path() / "kadri-bench-designs" / "Template";
    fs::remove_all(root.parent_path());
    std::vector<fs::path> templates;
    for (const auto& file : fs::recursive_directory_iterator(source))
        if (file.is_regular_file())
            templates.push_back(file.path());
    if (templates.empty())
        return {};
    for (const dt::Genre& genre : dt::GenresOf(dt::personal, dt::landscape)) {
        if (!genre.folder)
            continue;
        const fs::path folder = root / U8("名刺/個人/横長") / U8(genre.folder);
        fs::create_directories(folder);
        for (int i = 0; i < 12; ++i)
            fs::copy_file(templates[std::size_t(i) % templates.size()], folder / ("t" + std::to_string(i) + ".DSF"));
    }
    return root;
}

void OpenFolder(benchmark::State& state, int32_t genre)
{
    const fs::path root = MakeTree();
    if (root.empty()) {
        state.SkipWithError("the design templates have not been written");
        return;
    }
    const dt::TemplateFolder folder = dt::BuildFolder(root, "/nowhere", dt::personal, dt::landscape, genre);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto entries = dt::ListTemplates(folder);
        count = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["templates"] = double(count);
    fs::remove_all(root.parent_path());
}

void BM_OpenGenreFolderOf12(benchmark::State& state) { OpenFolder(state, 0); }
void BM_OpenAllGenresOf48(benchmark::State& state) { OpenFolder(state, 4); }
BENCHMARK(BM_OpenGenreFolderOf12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAllGenresOf48)->Unit(benchmark::kMillisecond);

} // namespace
