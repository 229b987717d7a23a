#pragma once
// The albums of a picture collection as its index file lists them: a CP932
// text whose first four lines are a fixed banner and whose further lines
// each name an album, a sub-album (may be empty) and the album's folder,
// split at the first and the last comma. Album folders are relative to the
// index file's folder and must stay below it.
#include "library/AlbumInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Index file names of the collections and where they lie below a
// collection's root.
inline constexpr const char* kIllustIndexName = "illust.idx";
inline constexpr const char* kBackgroundIndexName = "bkg.idx";
inline constexpr const char* kFrameIndexName = "FRAME.idx";

class AlbumCatalogue {
public:
    // Reads folder/name and adds its albums (an album already listed keeps
    // its place; reading the same index twice changes nothing). 1 when the
    // list holds at least one album afterwards; 0 when the file does not
    // open, is larger than kMaxIndexBytes or lacks the banner (then nothing
    // is added).
    static constexpr uint64_t kMaxIndexBytes = 4u << 20;
    int32_t ReadIndexFile(const std::filesystem::path& folder, const std::string& name);
    // The same for the text of an index file found in folder.
    int32_t ReadIndexText(const std::filesystem::path& folder, std::string_view text);
    // The first top album named exactly name, or null.
    CAlbumInfo* FindAlbum(const std::string& name) const;
    // Opening an album by its tree text "album" or "album,sub-album": a leaf
    // album by its name, a sub-album by both names; null otherwise.
    CAlbumInfo* FindAlbumToOpen(const std::string& text) const;

    const std::vector<std::unique_ptr<CAlbumInfo>>& Albums() const { return m_albums; }
    int32_t AlbumCount() const { return int32_t(m_albums.size()); }

private:
    void AddAlbumLine(const std::filesystem::path& folder, const std::string& album, const std::string& sub,
                      const std::string& albumFolder);

    std::vector<std::unique_ptr<CAlbumInfo>> m_albums;
};

// The banner lines, CP932.
const std::vector<std::string>& IndexBannerLines();

// Whether a CP932 album folder text climbs out of its collection: a ".."
// part (two-byte characters are never split). Such an index line is refused.
bool AlbumFolderClimbsOut(std::string_view cp932Folder);
// The folder below the collection's root (its index folder) that a CP932
// album folder text names: its parts between "\" and "/", a leading
// separator standing for that root. Nothing for a folder on a drive (a drive
// letter: its album is empty) or one that climbs out.
std::optional<std::filesystem::path> AlbumRelativeFolder(std::string_view cp932Folder);
// The part of a CP932 file name after its last "\" or "/".
std::string_view FileNamePart(std::string_view cp932Name);
// The same part as a UTF-8 name of a file in a folder; nothing when it is
// empty, "." or "..".
std::optional<std::string> Utf8FileName(std::string_view cp932Name);
// The album's folder on disc: below its index folder, each part matched
// without regard to case; nothing when it is missing or lies elsewhere
// (through a link).
std::optional<std::filesystem::path> ResolveAlbumFolder(const CAlbumInfo& album);
