#pragma once
// The column-definition file "KPRNCSVD.DEF" of the user data folder: named
// assignments of CSV columns to the 49 import items, one per line as the
// name followed by 49 times "," and a column (-1 none). Empty lines and
// lines beginning with ";" are comments, dropped when the file is rewritten.
// The file keeps the items in its own order: items 0-4, 7-48, then 5 and 6.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr int32_t kImportItemCount = 49;
// One column (0-based, -1 none) per import item.
using ColumnMap = std::array<int32_t, kImportItemCount>;
ColumnMap EmptyColumnMap();

// Between the dialog's item order and the file's.
ColumnMap ToFileOrder(const ColumnMap& dialogOrder);
ColumnMap ToDialogOrder(const ColumnMap& fileOrder);

constexpr const char* kColumnDefinitionFileName = "KPRNCSVD.DEF";
std::filesystem::path ColumnDefinitionPath(const std::filesystem::path& userDataFolder);

// The definition lines of the file, in order; false when it cannot be read.
bool ReadColumnDefinitions(const std::filesystem::path& file, std::vector<std::string>& definitions);
// The columns of a definition line in file order: the values after the
// name as atoi reads them, at most 49; missing ones -1.
ColumnMap ParseColumnDefinition(const std::string& line);
std::string FormatColumnDefinition(const std::string& name, const ColumnMap& fileOrder);
// Replaces the definition of the same name (bytes compared) or appends the
// line, and writes the file anew (the old file stays when that fails; an
// unreadable file counts as empty). False when it could not be written.
bool StoreColumnDefinition(const std::filesystem::path& file, const std::string& line);
