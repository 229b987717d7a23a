#pragma once
// The rules of the photo file page without widgets: the history of five
// folders, newest first, and the folder the page starts in.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace photo_file {

constexpr int32_t kHistorySize = 5;
// The folder at the top of the history; an equal one (without regard to
// case) leaves its old place; items beyond the fifth go.
void AddToHistory(std::vector<std::string>& history, const std::string& folder);
// The folder a page starts in: the newest of the history, else the user's
// pictures folder (else the home folder).
std::filesystem::path StartFolder(const std::vector<std::string>& history);

} // namespace photo_file
