#pragma once
// The thumbnails of a picture folder and their cache file "VezazeZ.alb": a
// scan lists the folder's picture files, reusing each cached thumbnail whose
// file kept its name (but for case), size and time, and making the others.
//
// The cache lies in the picture folder when the folder is on a local disk
// that can be written (a block device neither removable nor a disc, no
// network or user-space file system, mounted read-write, the folder
// writable); any other folder's cache lies in the user's cache folder under
// "albums", named by a hash of the folder's path. A cache a disc already
// carries is still read. The cache is written whole or not at all.
#include "library/AlbumObj.h"
#include "platform/core/Volumes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace folder_cache {

inline constexpr const char* kCacheFileName = "VezazeZ.alb";
// Thumbnails are made at most this large.
constexpr int32_t kThumbnailSide = 120;

// Whether a (UTF-8 or CP932) file name ends in one of the picture
// extensions, compared by its last four characters without regard to case.
bool IsPictureName(const std::string& name);
// 1 for ".EMF" and ".WMF" names, else 0.
int32_t MetafileFlagOf(const std::string& name);

// A cached entry is valid for a file named name (CP932) of that size and
// time when its stored path's name matches without regard to case (its
// folder is not compared) and size and time are the same.
bool IsValidFor(const CNewAlbumObj& entry, const std::string& name, int64_t size, int64_t time);

// Whether a folder on the volume gets its cache inside it.
bool CacheBelongsInFolder(const VolumeInfo& volume, bool folderWritable);

} // namespace folder_cache

// One row of the browser's list: name, size and time texts (CP932).
struct FolderListRow {
    std::string name;
    std::string size;
    std::string time;
};

// A thumbnail a scan left to make: its entry's index in the listing, the
// file and the size and time the file had when it was listed.
struct ThumbnailToMake {
    std::size_t index = 0;
    std::filesystem::path file;
    int64_t size = 0;
    int64_t time = 0;
};

// What a folder scan leaves to do once the folder is listed: the
// thumbnails to make, in list order, which entries are stand-ins without a
// thumbnail, and whether the cache is to be written.
struct FolderListing {
    std::vector<ThumbnailToMake> toMake;
    // One flag per entry: a file whose thumbnail is not made (yet).
    std::vector<bool> standIn;
    bool cacheStale = false;
};

class FolderScanner {
public:
    // Makes a thumbnail entry from a picture file; null when the file is no
    // picture this program reads.
    using Decoder = std::function<std::unique_ptr<CNewAlbumObj>(const std::filesystem::path&)>;
    // The decoder of this program: the picture read at the size it is shown
    // and smoothly reduced to fit 120 x 120. It may run on any thread.
    static std::unique_ptr<CNewAlbumObj> DecodeThumbnail(const std::filesystem::path& file);

    // cacheHome: the folder of caches that are not kept in their picture
    // folder; saveCaches: "Config"/"SaveAlbum".
    FolderScanner(const VolumeSource& volumes, std::filesystem::path cacheHome, bool saveCaches,
                  Decoder decoder = DecodeThumbnail);

    // The folder's entries and list rows, by name order; the cache is
    // written when at least one picture is listed and it would not be
    // written as it was read. A file the decoder refuses is left out, and
    // not tried again while its size and time stay the same.
    void ScanFolder(const std::filesystem::path& folder, AlbumObjList& entries, std::vector<FolderListRow>& rows);

    // ScanFolder in three steps, for a caller that makes the thumbnails
    // elsewhere and shows the folder meanwhile. ListFolder lists the
    // folder with its cached thumbnails and decodes nothing: every other
    // file is a stand-in entry without a picture, and those the decoder
    // refused before, unchanged since, are not to be made again. It may run
    // on a worker thread while no TakeThumbnail runs; a stop asked for ends
    // it early with part of the folder.
    FolderListing ListFolder(const std::filesystem::path& folder, AlbumObjList& entries,
                             std::vector<FolderListRow>& rows, std::stop_token stop = {});
    // Puts a thumbnail made by the decoder into its entry; a refused file
    // (null) keeps its stand-in and is remembered. False when refused.
    bool TakeThumbnail(const ThumbnailToMake& job, std::unique_ptr<CNewAlbumObj> made, AlbumObjList& entries,
                       FolderListing& listing);
    // Writes the cache of the entries that are no stand-ins, when there are
    // any and it would not be written as it was read. It may run on a worker
    // thread while the entries stay in their places and the interface
    // thread draws them; a stop asked for before the cache is built leaves
    // it unwritten.
    void FinishScan(const std::filesystem::path& folder, const AlbumObjList& entries, const FolderListing& listing,
                    std::stop_token stop = {}) const;
    const Decoder& ThumbnailDecoder() const { return m_decoder; }

    // Reads the folder's cache (where it is kept, else the one in the folder);
    // false when there is none or it is damaged (entries then stay empty).
    // The thumbnails stay in the file, kept open, until they are asked for.
    bool ReadFolderCache(const std::filesystem::path& folder, AlbumObjList& entries) const;
    // Writes the cache where the folder's cache is kept; false when caches
    // are off, a stop was asked for while it was built, or it could not be
    // written (the old file is then unchanged).
    bool WriteFolderCache(const std::filesystem::path& folder, std::span<const CAlbumObj* const> entries,
                          std::stop_token stop = {}) const;

    // Where the folder's cache is written and read first.
    std::filesystem::path CachePathOf(const std::filesystem::path& folder) const;

private:
    enum class CacheRead { none, kept, carried };
    // Reads the cache where it is kept, else the one the folder carries.
    CacheRead ReadCache(const std::filesystem::path& folder, AlbumObjList& entries) const;

    const VolumeSource& m_volumes;
    std::filesystem::path m_cacheHome;
    bool m_saveCaches;
    Decoder m_decoder;
    // Picture-named files the decoder refused, with the size and time they
    // had then.
    struct Stamp {
        int64_t size = 0;
        int64_t time = 0;
    };
    std::map<std::filesystem::path, Stamp> m_undecodable;
};
