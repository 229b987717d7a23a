/*
 * Keeps the user's favourite-picture lists: a fixed table gives each list kind its file name, size
 * setting, entry class and cell extra, and FavoriteList adds, removes and clears entries and reads
 * and writes its file as an album object array. m_asRead links Load and Save: only a successful
 * read sets it and every change clears it, and while it is set Save writes nothing, so an
 * unchanged list leaves its file untouched.
 */
#include "library/Favorites.h"

#include "platform/core/ByteStream.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/WholeFile.h"

// The table is indexed by the enum's value, so its order must follow FavoriteListKind.
const FavoriteListInfo& InfoOf(FavoriteListKind kind)
{
    static const FavoriteListInfo kInfo[] = {
        {"FavorIllust.al1", "illust_ThumbSizeV", false, 28}, {"FavorBackgd.al1", "bg_ThumbSizeV", false, 28},
        {"FavorPhoto.al2", "photo_ThumbSizeV", true, 28},    {"FavorDecoFrm.al2", "photo_ThumbSizeV", true, 28},
        {"FavorDecoFrm.al2", "Fframe_ThumbSizeV", true, 28}, {"FavorDesign.al3", "Dframe_ThumbSizeV", false, 16}};
    return kInfo[int(kind)];
}

FavoriteList::AddResult FavoriteList::Add(const CAlbumObj& entry)
{
    // The full check comes first, so a full list reports full even for a path it already holds.
    if (Count() >= kMaxEntries)
        return AddResult::full;
    for (const auto& listed : m_entries)
        if (listed->Path() == entry.Path())
            return AddResult::duplicate;
    // The copy's class follows the list kind, not the entry's class.
    std::unique_ptr<CAlbumObj> copy =
        InfoOf(m_kind).newEntries ? std::make_unique<CNewAlbumObj>() : std::make_unique<CAlbumObj>();
    // A failed copy leaves the list unchanged.
    if (!copy->CopyFrom(entry))
        return AddResult::failed;
    m_entries.push_back(std::move(copy));
    // Clearing m_asRead makes the next Save write the file.
    m_asRead = false;
    return AddResult::added;
}

void FavoriteList::Remove(int32_t index)
{
    // Indexes out of range are ignored.
    if (index < 0 || index >= Count())
        return;
    m_entries.erase(m_entries.begin() + index);
    m_asRead = false;
}

void FavoriteList::Clear()
{
    m_entries.clear();
    m_asRead = false;
}

std::filesystem::path FavoriteList::FileIn(const std::filesystem::path& userDataFolder) const
{
    return userDataFolder / InfoOf(m_kind).fileName;
}

FavoriteList::LoadOutcome FavoriteList::Load(const std::filesystem::path& userDataFolder)
{
    // The list is emptied first, so every failing path below leaves it empty.
    m_entries.clear();
    m_asRead = false;
    const std::filesystem::path file = FileIn(userDataFolder);
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, is an empty list not marked as
    // read, so the next Save creates the file.
    if (!std::filesystem::exists(file, error))
        return {};
    try {
        // The file is read whole, within the favourites size bound, and parsed from memory.
        MemoryStream stream(ReadWholeFile(file, file_bound::kFavourites));
        // An empty file is an empty list that still counts as read.
        if (stream.Size() != 0) {
            Archive ar(stream, Archive::Mode::load, file.string());
            ReadAlbumArray(ar, m_entries);
        }
    } catch (const FileOpenError&) {
        m_entries.clear();
        return {};
    } catch (const std::exception&) {
        m_entries.clear();
        return {true, CopyAside(file)};
    }
    // A longer list is cut to its first 64 entries yet still counts as read, so Save leaves the
    // longer file as it was.
    if (Count() > kMaxEntries)
        m_entries.resize(kMaxEntries);
    m_asRead = true;
    return {};
}

bool FavoriteList::Save(const std::filesystem::path& userDataFolder) const
{
    if (m_asRead)
        return true;
    try {
        MemoryStream stream;
        // The array is built in memory first, so a failure while writing it leaves the file on
        // disk untouched; WriteFileAtomically then replaces the file whole.
        Archive ar(stream, Archive::Mode::store, FileIn(userDataFolder).string());
        WriteAlbumArray(ar, m_entries);
        return WriteFileAtomically(FileIn(userDataFolder), stream.Bytes());
    } catch (const std::exception&) {
        return false;
    }
}
