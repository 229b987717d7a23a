#pragma once
// The persons file of make-persons.py (UTF-8, a header line, then ID,
// Company, Title, Name, Kana, Zip, Address, Tel, Email), made once per
// count in folder. The generator is KADRI_MAKE_PERSONS, else
// ../shared/bench/make-persons.py beside the source tree.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// The import item each column of the file goes to: ID into the SNS ID, the
// company's fields for the rest.
inline constexpr std::array<int32_t, 9> kMakePersonsImportItems = {15, 16, 18, 0, 1, 21, 22, 24, 27};

inline std::filesystem::path MakePersonsCsv(int count, const std::filesystem::path& folder,
                                            const std::filesystem::path& sourceRoot)
{
    const std::filesystem::path file = folder / ("persons-" + std::to_string(count) + ".csv");
    if (std::filesystem::exists(file))
        return file;
    const char* script = std::getenv("KADRI_MAKE_PERSONS");
    const std::filesystem::path generator =
        script ? std::filesystem::path(script) : sourceRoot / ".." / "shared" / "bench" / "make-persons.py";
    if (!std::filesystem::exists(generator))
        return {};
    std::filesystem::create_directories(folder);
    const std::string command = "cd '" + folder.string() + "' && python3 '" +
                                std::filesystem::absolute(generator).string() + "' " + std::to_string(count);
    return std::system(command.c_str()) == 0 && std::filesystem::exists(file) ? file : std::filesystem::path();
}

} // namespace test_support
