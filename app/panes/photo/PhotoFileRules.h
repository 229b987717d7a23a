#pragma once
// The rules of the photo file page without widgets: the history of five
// folders, newest first, the folder the page starts in, and which of a
// folder's files it shows.
#include "library/AlbumObj.h"

#include <cstddef>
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
// The entries of a folder's listing that the page shows, by their index in
// it: the photos (no metafiles) that have their thumbnail or may still get
// it. standIn: an entry without its thumbnail; pending: one whose
// thumbnail is still being made (both by index, shorter lists meaning false).
std::vector<std::size_t> ShownPhotos(const AlbumObjList& listed, const std::vector<bool>& standIn,
                                     const std::vector<bool>& pending);

} // namespace photo_file
