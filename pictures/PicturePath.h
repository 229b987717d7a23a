#pragma once
// Where a picture named for insertion is read from. The picture folder is
// "Inport"/"DefaultImageFolder" ("ILLUST" unless set) under the program's
// data folder. A path beginning with "/" is this system's own and is used as
// given; a path written on Windows (a drive letter with ":", or a leading
// "\") is mapped to this system's files; any other path is relative to the
// picture folder and may not climb out of it with "..".
#include <filesystem>
#include <optional>
#include <string>

std::filesystem::path PictureFolder();

// The file to read for a stored CP932 path; nothing for an empty path or one
// that climbs out of the picture folder. A relative path whose file is not
// there is answered as written under the picture folder (the load then fails).
std::optional<std::filesystem::path> ResolvePictureFile(const std::string& storedCp932,
                                                        const std::filesystem::path& pictureFolder);
