#pragma once
// Files and folders as the tests look at them.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace test_support {
// The whole of a file a test wrote or was given, whatever its size.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file);
// The names of the entries of a folder.
std::set<std::string> NamesIn(const std::filesystem::path& folder);
// The id of a process that has ended: one no process has now.
int EndedProcessId();
} // namespace test_support
