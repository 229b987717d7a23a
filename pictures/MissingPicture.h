#pragma once
// Finding a picture file again when a document names a file that is not
// there and holds no picture data of its own: clip art ("ILLUST\<album>\")
// and backgrounds ("BKG\") are looked for under the program folder and then
// on the mounted optical discs; what cannot be found is replaced by the
// program's default picture. The user is told which.
#include "platform/core/StoredPath.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where stored picture paths that are not absolute are looked for: the
// folder of documentFile when given, then the program's picture folder
// ("Inport"/"DefaultImageFolder" under the program folder, "ILLUST" unless
// set).
StoredPathBases PictureSearchBases(const std::filesystem::path& documentFile = {});

// A stored CP932 path as a file of this system (see ResolveStoredPath); the
// path converted as it stands when no file is found.
std::filesystem::path StoredPathToFile(const std::string& storedCp932, const StoredPathBases& bases);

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
// The folders and file below a picture root where a stored path's picture
// is looked for: "BKG" and every folder below the stored path's last "BKG"
// folder, or "ILLUST", the album and the file name; empty when the path
// names neither or a part would leave the root ("..", "/", a drive).
std::vector<std::string> PictureFolderPath(const std::string& storedCp932);

// The texts of a clip-art picture.
MissingPictureTexts IllustrationTexts();

// The file to load for a stored path whose file is missing, looked for
// under bases first.
std::filesystem::path FindMissingPicture(const std::string& storedCp932,
                                         const MissingPictureTexts& texts = IllustrationTexts(),
                                         const StoredPathBases& bases = PictureSearchBases());

// While one lives, a picture not found where its stored path points is not
// looked for further and not told: the program's default picture stands in.
// A read that only checks a file (a save reading back what it wrote) asks
// nothing this way.
class QuietPictureSearch {
public:
    QuietPictureSearch();
    ~QuietPictureSearch();
    QuietPictureSearch(const QuietPictureSearch&) = delete;
    QuietPictureSearch& operator=(const QuietPictureSearch&) = delete;

private:
    bool m_outer = false;
};

// While one lives, pictures that are not found anywhere are not told one by
// one: they are gathered, and Show tells them in one message (how many, and
// the first few), once the stand-in pictures are in place. After the user
// declined to insert the disc, the search does not ask again. Reports do not
// nest: an inner one leaves the outer one gathering.
class MissingPictureReport {
public:
    MissingPictureReport();
    ~MissingPictureReport();
    MissingPictureReport(const MissingPictureReport&) = delete;
    MissingPictureReport& operator=(const MissingPictureReport&) = delete;

    // The stored paths gathered, in the order they were met.
    const std::vector<std::string>& Missing() const { return m_missing; }
    // Tells the gathered pictures, if any, and forgets them.
    void Show();

    static constexpr std::size_t kListed = 5;

private:
    friend std::filesystem::path FindMissingPicture(const std::string&, const MissingPictureTexts&,
                                                    const StoredPathBases&);
    bool m_active = false;
    bool m_discDeclined = false;
    std::vector<std::string> m_missing;
};
