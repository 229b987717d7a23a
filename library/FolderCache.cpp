/*
 * Lists a folder's pictures as cached thumbnail entries, reusing entries from a cache file and
 * decoding only new or changed files. ListFolder reads the old cache, matches each picture file to
 * a cached entry by name, size and time, and queues a job for each file without one; TakeThumbnail
 * puts in each job's decoded result, and FinishScan writes the cache back only when the listing
 * marks it stale. ScanFolder runs these steps in one go and drops the files no thumbnail was made
 * of. Files that failed to decode are remembered by size and time and not tried again until either
 * changes.
 */
#include "library/FolderCache.h"

#include "framework/bitmap/DibQImage.h"
#include "library/AlbumCatalogue.h"
#include "library/ThumbGrid.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/gdi/PackedDib.h"

#include <QCryptographicHash>
#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

namespace folder_cache {

namespace {
// The last count characters in upper case, or the whole name when it is shorter, e.g. a.jpg with 4
// gives .JPG.
std::string UpperTail(const std::string& name, std::size_t count)
{
    std::string tail = name.size() >= count ? name.substr(name.size() - count) : name;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return tail;
}

} // namespace

bool IsPictureName(const std::string& name)
{
    // Only the last four characters are compared, so a name ending in .jpeg or .tiff is not a
    // picture name here.
    static constexpr std::array<const char*, 8> kExtensions{".BMP", ".JPG", ".PCD", ".PNG",
                                                            ".TIF", ".GIF", ".EMF", ".WMF"};
    const std::string tail = UpperTail(name, 4);
    return std::find(kExtensions.begin(), kExtensions.end(), tail) != kExtensions.end();
}

int32_t MetafileFlagOf(const std::string& name)
{
    const std::string tail = UpperTail(name, 4);
    // 1 for the two metafile extensions, 0 for every other name.
    return tail == ".EMF" || tail == ".WMF" ? 1 : 0;
}

// An entry matches a file only when its stored name, size and time all agree with the file's.
bool IsValidFor(const CNewAlbumObj& entry, const std::string& name, int64_t size, int64_t time)
{
    // Names compare as CP932: a character's second byte may be "\\".
    return cp932::EqualsNoCase(FileNamePart(entry.Path()), name) && int64_t(int32_t(entry.FileSize())) == size &&
           entry.FileTime() == time;
}

bool CacheBelongsInFolder(const VolumeInfo& volume, bool folderWritable)
{
    // The cache stays beside the pictures only on a fixed, non-optical, writable block device
    // whose file system is neither networked nor FUSE, and only when the folder itself is
    // writable; in every other case it goes under the cache home.
    return volume.blockDevice && !volume.removable && !volume.optical && !volume.readOnly &&
           !IsNetworkOrFuseFileSystem(volume.fileSystem) && folderWritable;
}

} // namespace folder_cache

namespace {

struct FileStatus {
    int64_t size = 0;
    int64_t time = 0; // seconds since 1970
};

// Only regular files give a status; the modification time is taken in whole seconds.
bool StatusOf(const std::filesystem::path& file, FileStatus& status)
{
    struct stat info{};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    status.size = int64_t(info.st_size);
    status.time = int64_t(info.st_mtime);
    return true;
}

// Reduces a picture larger than side x side to fit it, proportions kept as
// ShrinkToFit keeps them, averaging the pixels each one covers; false when
// it could not (the picture is then as it was).
bool ReduceSmoothly(CNewAlbumObj& entry, int32_t side)
{
    // A picture already within side x side is kept as it is and counts as done.
    if (entry.Width() <= side && entry.Height() <= side)
        return true;
    const QImage picture = PackedDibToImage(entry.PictureBlock());
    if (picture.isNull())
        return false;
    // The smaller ratio keeps both sides within side, e.g. 400 x 200 with side 100 gives factor
    // 0.25 and 100 x 50; each side is rounded and kept at least 1.
    const double factor = std::min(double(side) / entry.Height(), double(side) / entry.Width());
    const QSize size(std::max(1, int32_t(entry.Width() * factor + 0.5)),
                     std::max(1, int32_t(entry.Height() * factor + 0.5)));
    // An empty conversion leaves the picture unchanged; on either failure DecodeThumbnail falls
    // back to ShrinkToFit.
    DibBlock reduced = DibFromQImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return !reduced.empty() && entry.AttachDib(std::move(reduced)) == CNewAlbumObj::adopted;
}

// The name as a key that names differing only in ASCII case share.
std::string CaseFreeKey(std::string_view name)
{
    // Only the bytes A-Z are lowered and all other bytes are kept; the key only groups candidates,
    // and IsValidFor then decides each match by its own comparison.
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return key;
}

// The cache's bytes while they are built: once a stop is asked for, the
// next write throws, so a page that leaves the folder does not wait for
// the rest of the building.
class StoppableStream final : public ByteStream {
public:
    struct Stopped : std::runtime_error {
        Stopped() : std::runtime_error("stopped") {}
    };
    StoppableStream(ByteStream& bytes, std::stop_token stop) : m_bytes(bytes), m_stop(std::move(stop)) {}
    std::size_t Read(void* buffer, std::size_t count) override { return m_bytes.Read(buffer, count); }
    void Write(const void* buffer, std::size_t count) override
    {
        // The stop is checked before each write, so a stop that comes after the last write does
        // not throw here; WriteFolderCache checks it again afterwards.
        if (m_stop.stop_requested())
            throw Stopped();
        m_bytes.Write(buffer, count);
    }
    uint64_t Position() const override { return m_bytes.Position(); }
    void Seek(uint64_t position) override { m_bytes.Seek(position); }
    uint64_t Size() const override { return m_bytes.Size(); }

private:
    ByteStream& m_bytes;
    std::stop_token m_stop;
};

// True for a cache that was read, an empty file included; false when the file is missing or
// damaged, with the entries cleared.
bool ReadCacheFile(const std::filesystem::path& file, AlbumObjList& entries)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    try {
        // The thumbnails stay in the file until they are shown.
        auto stream = std::make_shared<FileStream>(file, FileStream::Mode::read);
        if (stream->Size() != 0) {
            // The guard lives for the whole read, so the entries read keep their frames in this
            // open stream instead of inflating them now.
            const PicturesLeftInFile leftInFile(stream);
            Archive ar(*stream, Archive::Mode::load, file.string());
            ReadAlbumArray(ar, entries);
        }
        return true;
    } catch (const std::exception&) {
        entries.clear();
        return false;
    }
}

} // namespace

// Any load result other than adopted gives null; a decoded picture is reduced smoothly, or by the
// nearest pixel when that fails.
std::unique_ptr<CNewAlbumObj> FolderScanner::DecodeThumbnail(const std::filesystem::path& file)
{
    auto entry = std::make_unique<CNewAlbumObj>();
    if (entry->LoadFromFile(file, folder_cache::kThumbnailSide) != CNewAlbumObj::adopted)
        return nullptr;
    if (!ReduceSmoothly(*entry, folder_cache::kThumbnailSide))
        entry->ShrinkToFit(folder_cache::kThumbnailSide, folder_cache::kThumbnailSide);
    return entry;
}

FolderScanner::FolderScanner(const VolumeSource& volumes, std::filesystem::path cacheHome, bool saveCaches,
                             Decoder decoder)
    : m_volumes(volumes), m_cacheHome(std::move(cacheHome)), m_saveCaches(saveCaches), m_decoder(std::move(decoder))
{
}

std::filesystem::path FolderScanner::CachePathOf(const std::filesystem::path& folder) const
{
    // The absolute, lexically normal path is both checked and hashed, so relative forms and . or
    // .. components of one folder lead to the same cache.
    const std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
    VolumeInfo volume;
    // The folder must be writable by this process for the cache to stay inside it.
    const bool writable = ::access(absolute.c_str(), W_OK) == 0;
    if (m_volumes.VolumeOf(absolute, volume) && folder_cache::CacheBelongsInFolder(volume, writable))
        return absolute / folder_cache::kCacheFileName;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()), QCryptographicHash::Sha1).toHex();
    // Elsewhere the cache is named by the SHA-1 hex of the path (40 characters) plus .alb, under
    // albums in the cache home.
    return m_cacheHome / "albums" / (hash.toStdString() + ".alb");
}

bool FolderScanner::ReadFolderCache(const std::filesystem::path& folder, AlbumObjList& entries) const
{
    return ReadCache(folder, entries) != CacheRead::none;
}

// The cache at CachePathOf is tried first (kept); when that fails, a cache file inside the folder
// is read instead (carried), so a cache lying beside the pictures is still used when new caches go
// elsewhere.
FolderScanner::CacheRead FolderScanner::ReadCache(const std::filesystem::path& folder, AlbumObjList& entries) const
{
    entries.clear();
    const std::filesystem::path kept = CachePathOf(folder);
    if (ReadCacheFile(kept, entries))
        return CacheRead::kept;
    const std::filesystem::path inFolder = folder / folder_cache::kCacheFileName;
    return inFolder != kept && ReadCacheFile(inFolder, entries) ? CacheRead::carried : CacheRead::none;
}

bool FolderScanner::WriteFolderCache(const std::filesystem::path& folder,
                                     std::span<const CAlbumObj* const> entries, std::stop_token stop) const
{
    // With saving off nothing is written and false is returned.
    if (!m_saveCaches)
        return false;
    const std::filesystem::path file = CachePathOf(folder);
    try {
        MemoryStream stream;
        {
            StoppableStream building(stream, stop);
            Archive ar(building, Archive::Mode::store, file.string());
            WriteAlbumArray(ar, entries);
        }
        // A stop asked for after the last write still discards the built cache.
        if (stop.stop_requested())
            return false;
        std::error_code error;
        // The cache's folder is created when missing; an error here shows up as a failed write.
        std::filesystem::create_directories(file.parent_path(), error);
        return WriteFileAtomically(file, stream.Bytes());
    } catch (const std::exception&) {
        return false;
    }
}

void FolderScanner::ScanFolder(const std::filesystem::path& folder, AlbumObjList& entries,
                               std::vector<FolderListRow>& rows)
{
    // The whole scan runs on the calling thread: listing, one decode per queued file in order,
    // then the cache write when the cache changed.
    FolderListing listing = ListFolder(folder, entries, rows);
    for (const ThumbnailToMake& job : listing.toMake)
        TakeThumbnail(job, m_decoder(job.file), entries, listing);
    FinishScan(folder, entries, listing);
    // A file no thumbnail is made of is not listed.
    AlbumObjList made;
    std::vector<FolderListRow> madeRows;
    // Entries still standing in are dropped together with their rows, so entries and rows stay
    // aligned by index.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (listing.standIn[i])
            continue;
        made.push_back(std::move(entries[i]));
        madeRows.push_back(std::move(rows[i]));
    }
    entries = std::move(made);
    rows = std::move(madeRows);
}

FolderListing FolderScanner::ListFolder(const std::filesystem::path& folder, AlbumObjList& entries,
                                        std::vector<FolderListRow>& rows, std::stop_token stop)
{
    entries.clear();
    rows.clear();
    FolderListing listing;
    AlbumObjList old;
    // A cache that would be written as it was read is not written again.
    listing.cacheStale = ReadCache(folder, old) != CacheRead::kept;
    // The cached entries by name; each name's entries in file order.
    std::unordered_map<std::string, std::vector<std::size_t>> cachedByName;
    // Entries of other classes are not indexed, so they are never reused and they leave the cache.
    for (std::size_t i = 0; i < old.size(); ++i)
        if (const auto* cached = dynamic_cast<const CNewAlbumObj*>(old[i].get()))
            cachedByName[CaseFreeKey(FileNamePart(cached->Path()))].push_back(i);
    // A cache can stay as it is only when its entries are taken from the front, one after another
    // in file order.
    std::size_t firstLeft = 0; // the first cached entry not taken

    std::vector<std::string> names;
    std::error_code error;
    // The loop ends on the first iteration error or stop request, and the names found so far are
    // still listed.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end && !stop.stop_requested();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (folder_cache::IsPictureName(name))
            names.push_back(name);
    }
    // The sorted names fix the listing order, which is also the entry order of a rewritten cache.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        if (stop.stop_requested())
            break;
        const std::filesystem::path file = folder / name;
        FileStatus status;
        if (!StatusOf(file, status))
            continue; // a folder named like a picture, or gone meanwhile
        // Names and paths are stored in CP932, the form the cache holds and compares.
        const std::string storedName = path_text::ToCp932(name);
        const std::string storedPath = path_text::ToCp932(file);
        std::unique_ptr<CNewAlbumObj> entry;
        const auto sameName = cachedByName.find(CaseFreeKey(storedName));
        static const std::vector<std::size_t> kNone;
        // Among the cached entries with the same case-free name, the first one valid for this file
        // is taken.
        for (std::size_t i : sameName != cachedByName.end() ? sameName->second : kNone) {
            auto* cached = static_cast<CNewAlbumObj*>(old[i].get());
            // A null slot is an entry already taken by an earlier name that differs only in case.
            if (!cached || !folder_cache::IsValidFor(*cached, storedName, status.size, status.time))
                continue;
            // Reuse keeps the cache unchanged only when the entry is the next one in file order,
            // its stored path is the same and its name is empty; e.g. taking entry 2 while entry 0
            // is still untaken marks the cache stale.
            listing.cacheStale = listing.cacheStale || i != firstLeft || cached->Path() != storedPath ||
                                 !cached->Name().empty();
            // Ownership moves out of old and leaves a null slot; firstLeft then skips over every
            // taken slot.
            entry.reset(static_cast<CNewAlbumObj*>(old[i].release()));
            while (firstLeft < old.size() && !old[firstLeft])
                ++firstLeft;
            break;
        }
        const bool standIn = !entry;
        if (standIn) {
            entry = std::make_unique<CNewAlbumObj>();
            // A file that could not be decoded is not tried again while it
            // stays as it was.
            const auto undecodable = m_undecodable.find(file);
            // The file is queued unless it is remembered as undecodable with the same size and
            // time; the job keeps its entry's index for TakeThumbnail.
            if (undecodable == m_undecodable.end() || undecodable->second.size != status.size ||
                undecodable->second.time != status.time)
                listing.toMake.push_back({entries.size(), file, status.size, status.time});
        }
        // Reused and new entries alike get the current path, an empty name and the metafile flag
        // from the extension.
        entry->SetPath(storedPath);
        entry->SetName({});
        entry->SetMetafileFlag(folder_cache::MetafileFlagOf(name));
        entries.push_back(std::move(entry));
        listing.standIn.push_back(standIn);
        // Each row is pushed with its entry, so rows[i] describes entries[i].
        rows.push_back({storedName, thumb_grid::FormatSizeKB(int32_t(status.size)),
                        thumb_grid::FormatFileTime(status.time)});
    }
    // Entries of files removed, renamed or changed leave the cache.
    listing.cacheStale = listing.cacheStale || firstLeft < old.size();
    return listing;
}

bool FolderScanner::TakeThumbnail(const ThumbnailToMake& job, std::unique_ptr<CNewAlbumObj> made,
                                  AlbumObjList& entries, FolderListing& listing)
{
    if (!made) {
        // It leaves the cache as it is.
        m_undecodable[job.file] = {job.size, job.time};
        return false;
    }
    const CAlbumObj& standIn = *entries.at(job.index);
    made->SetFileSize(uint32_t(job.size));
    made->SetFileTime(job.time);
    made->SetPath(standIn.Path());
    made->SetName({});
    made->SetMetafileFlag(standIn.MetafileFlag());
    entries[job.index] = std::move(made);
    listing.standIn[job.index] = false;
    listing.cacheStale = true;
    return true;
}

void FolderScanner::FinishScan(const std::filesystem::path& folder, const AlbumObjList& entries,
                               const FolderListing& listing, std::stop_token stop) const
{
    // Nothing is written while the cache read still matches the listing exactly.
    if (!listing.cacheStale)
        return;
    std::vector<const CAlbumObj*> made;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!listing.standIn[i])
            made.push_back(entries[i].get());
    // Only decoded or reused thumbnails are written; with none, nothing is written and any old
    // cache file stays as it is.
    if (!made.empty())
        WriteFolderCache(folder, made, std::move(stop));
}
