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

// What the search tells the user, by the kind of picture searched for: the
// word that heads the request for the disc, and the message when the file
// was found (given the folder path where it was and the file name).
struct MissingPictureTexts {
    std::string discHead;
    std::function<std::string(const std::string& where, const std::string& fileName)> found;
};
// The texts of a clip-art picture.
MissingPictureTexts IllustrationTexts();

// The file to load for a stored path whose file is missing.
std::filesystem::path FindMissingPicture(const std::string& storedCp932,
                                         const MissingPictureTexts& texts = IllustrationTexts());
