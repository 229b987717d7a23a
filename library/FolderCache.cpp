#include "library/FolderCache.h"

#include "library/AlbumCatalogue.h"
#include "library/ThumbGrid.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/core/PathText.h"

#include <QCryptographicHash>
#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace folder_cache {

namespace {
std::string UpperTail(const std::string& name, std::size_t count)
{
    std::string tail = name.size() >= count ? name.substr(name.size() - count) : name;
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return tail;
}

} // namespace

bool IsPictureName(const std::string& name)
{
    static constexpr std::array<const char*, 8> kExtensions{".BMP", ".JPG", ".PCD", ".PNG",
                                                            ".TIF", ".GIF", ".EMF", ".WMF"};
    const std::string tail = UpperTail(name, 4);
    return std::find(kExtensions.begin(), kExtensions.end(), tail) != kExtensions.end();
}

int32_t MetafileFlagOf(const std::string& name)
{
    const std::string tail = UpperTail(name, 4);
    return tail == ".EMF" || tail == ".WMF" ? 1 : 0;
}

bool IsValidFor(const CNewAlbumObj& entry, const std::string& name, int64_t size, int64_t time)
{
    // Names compare as CP932: a character's second byte may be "\\".
    return cp932::EqualsNoCase(FileNamePart(entry.Path()), name) && int64_t(int32_t(entry.FileSize())) == size &&
           entry.FileTime() == time;
}

bool CacheBelongsInFolder(const VolumeInfo& volume, bool folderWritable)
{
    return volume.blockDevice && !volume.removable && !volume.optical && !volume.readOnly &&
           !IsNetworkOrFuseFileSystem(volume.fileSystem) && folderWritable;
}

} // namespace folder_cache

namespace {

struct FileStatus {
    int64_t size = 0;
    int64_t time = 0; // seconds since 1970
};

bool StatusOf(const std::filesystem::path& file, FileStatus& status)
{
    struct stat info{};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    status.size = int64_t(info.st_size);
    status.time = int64_t(info.st_mtime);
    return true;
}

bool ReadCacheFile(const std::filesystem::path& file, AlbumObjList& entries)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    try {
        MemoryStream stream(ReadWholeFile(file));
        if (stream.Size() != 0) {
            Archive ar(stream, Archive::Mode::load, file.string());
            ReadAlbumArray(ar, entries);
        }
        return true;
    } catch (const std::exception&) {
        entries.clear();
        return false;
    }
}

} // namespace

std::unique_ptr<CNewAlbumObj> FolderScanner::DecodeThumbnail(const std::filesystem::path& file)
{
    auto entry = std::make_unique<CNewAlbumObj>();
    if (entry->LoadFromFile(file, folder_cache::kThumbnailSide) != CNewAlbumObj::adopted)
        return nullptr;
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
    const std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
    VolumeInfo volume;
    const bool writable = ::access(absolute.c_str(), W_OK) == 0;
    if (m_volumes.VolumeOf(absolute, volume) && folder_cache::CacheBelongsInFolder(volume, writable))
        return absolute / folder_cache::kCacheFileName;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()), QCryptographicHash::Sha1).toHex();
    return m_cacheHome / "albums" / (hash.toStdString() + ".alb");
}

bool FolderScanner::ReadFolderCache(const std::filesystem::path& folder, AlbumObjList& entries) const
{
    return ReadCache(folder, entries) != CacheRead::none;
}

FolderScanner::CacheRead FolderScanner::ReadCache(const std::filesystem::path& folder, AlbumObjList& entries) const
{
    entries.clear();
    const std::filesystem::path kept = CachePathOf(folder);
    if (ReadCacheFile(kept, entries))
        return CacheRead::kept;
    const std::filesystem::path inFolder = folder / folder_cache::kCacheFileName;
    return inFolder != kept && ReadCacheFile(inFolder, entries) ? CacheRead::carried : CacheRead::none;
}

bool FolderScanner::WriteFolderCache(const std::filesystem::path& folder, const AlbumObjList& entries) const
{
    if (!m_saveCaches)
        return false;
    const std::filesystem::path file = CachePathOf(folder);
    try {
        MemoryStream stream;
        Archive ar(stream, Archive::Mode::store, file.string());
        WriteAlbumArray(ar, entries);
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        return WriteFileAtomically(file, stream.Bytes());
    } catch (const std::exception&) {
        return false;
    }
}

void FolderScanner::ScanFolder(const std::filesystem::path& folder, AlbumObjList& entries,
                               std::vector<FolderListRow>& rows)
{
    entries.clear();
    rows.clear();
    AlbumObjList old;
    // A cache that would be written as it was read is not written again.
    bool changed = ReadCache(folder, old) != CacheRead::kept;

    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (folder_cache::IsPictureName(name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::filesystem::path file = folder / name;
        FileStatus status;
        if (!StatusOf(file, status))
            continue; // a folder named like a picture, or gone meanwhile
        const std::string storedName = path_text::ToCp932(name);
        const std::string storedPath = path_text::ToCp932(file);
        std::unique_ptr<CNewAlbumObj> entry;
        for (auto it = old.begin(); it != old.end(); ++it) {
            auto* cached = dynamic_cast<CNewAlbumObj*>(it->get());
            if (cached && folder_cache::IsValidFor(*cached, storedName, status.size, status.time)) {
                changed = changed || it != old.begin() || cached->Path() != storedPath || !cached->Name().empty();
                entry.reset(static_cast<CNewAlbumObj*>(it->release()));
                old.erase(it);
                break;
            }
        }
        if (!entry) {
            // A file that could not be decoded is not tried again while it
            // stays as it was, and leaves the cache as it is.
            const auto undecodable = m_undecodable.find(file);
            if (undecodable != m_undecodable.end() && undecodable->second.size == status.size &&
                undecodable->second.time == status.time)
                continue;
            entry = m_decoder(file);
            if (!entry) {
                m_undecodable[file] = {status.size, status.time};
                continue;
            }
            changed = true;
            entry->SetFileSize(uint32_t(status.size));
            entry->SetFileTime(status.time);
        }
        entry->SetPath(storedPath);
        entry->SetName({});
        entry->SetMetafileFlag(folder_cache::MetafileFlagOf(name));
        entries.push_back(std::move(entry));
        rows.push_back({storedName, thumb_grid::FormatSizeKB(int32_t(status.size)),
                        thumb_grid::FormatFileTime(status.time)});
    }
    if (!entries.empty() && (changed || !old.empty()))
        WriteFolderCache(folder, entries);
}
