#pragma once
// Finding a picture file again when a document names a file that is not
// there and holds no picture data of its own: clip art ("ILLUST\<album>\")
// and backgrounds ("BKG\") are looked for under the program folder and then
// on the mounted optical discs; what cannot be found is replaced by the
// program's default picture. The user is told which.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A stored CP932 path as a file of this system (see ResolveStoredPath); the
// path converted as it stands when no file is found.
std::filesystem::path StoredPathToFile(const std::string& storedCp932);

// The roots of the mounted optical discs, in mount order. Tests replace it.
using OpticalRootsProvider = std::function<std::vector<std::filesystem::path>()>;
OpticalRootsProvider SetOpticalRootsProvider(OpticalRootsProvider provider);
std::vector<std::filesystem::path> MountedOpticalRoots();

// The file to load for a stored path whose file is missing.
std::filesystem::path FindMissingPicture(const std::string& storedCp932);
