#pragma once
// Helpers of the paper tests.
#include "paper/FormData.h"
#include "platform/core/Cp932.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paper_test {

// The fixture of the paper tests with the name.
inline std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(KADRI_FIXTURES_DIR) / "paper" / name;
}

// Writes UTF-8 text as CP932 bytes.
void WriteCp932(const std::filesystem::path& file, std::string_view utf8Text);

// A fixed-grid record in millimetres: one block of the label size at the
// column and row positions.
FORMDATA FixedSheet(const std::string& product, double width, double height, std::vector<double> columns,
                    std::vector<double> rows);

// A definition file: a comment line, the version line, the records' text
// (UTF-8, records separated by blank lines) and "END".
std::string DefinitionText(std::string_view versionLine, const std::vector<std::string>& records);
// The text of a complete one-block record of group, maker and product.
std::string CardRecord(std::string_view group, std::string_view maker, std::string_view product);

// Copies of the records.
FormList CopyList(const std::vector<FORMDATA>& records);

} // namespace paper_test
