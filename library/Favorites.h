#pragma once
// The user's favourite pictures: up to 64 thumbnail entries per list, each
// list kept in its file in the user data folder. A path is listed once
// (compared exactly). A damaged file is set aside as "NAME.bad" and the list
// starts empty, so that the next save loses nothing.
#include "library/AlbumObj.h"

#include <cstdint>
#include <filesystem>

enum class FavoriteListKind { illustrations, backgrounds, photos, photoFrames, designFrames, designs };

struct FavoriteListInfo {
    const char* fileName;     // in the user data folder
    const char* sizeKey;      // "FavorDialog" thumbnail-size setting
    bool newEntries;          // entries are cached entries (CNewAlbumObj)
    int32_t cellHeightExtra;  // 28, or 16 for designs drawn without caption
};
const FavoriteListInfo& InfoOf(FavoriteListKind kind);

class FavoriteList {
public:
    static constexpr int32_t kMaxEntries = 64;
    enum class AddResult { added, full, duplicate, failed };

    explicit FavoriteList(FavoriteListKind kind) : m_kind(kind) {}

    FavoriteListKind Kind() const { return m_kind; }
    const AlbumObjList& Entries() const { return m_entries; }
    int32_t Count() const { return int32_t(m_entries.size()); }

    // Appends a copy of the entry unless the list is full or holds its path.
    AddResult Add(const CAlbumObj& entry);
    void Remove(int32_t index);
    void Clear();

    struct LoadOutcome {
        bool damaged = false;
        std::filesystem::path setAside; // the damaged file's copy; empty when none could be made
    };
    // Reads the list's file (a missing or empty file is an empty list; a
    // longer list keeps its first 64 entries).
    LoadOutcome Load(const std::filesystem::path& userDataFolder);
    // Writes the list's file whole or not at all; false when it failed. A
    // list unchanged since it was read leaves its file as it is, byte for
    // byte (entries whose form is not written back as read included).
    bool Save(const std::filesystem::path& userDataFolder) const;
    std::filesystem::path FileIn(const std::filesystem::path& userDataFolder) const;

private:
    FavoriteListKind m_kind;
    AlbumObjList m_entries;
    // The list is what its file holds: read and not changed since.
    bool m_asRead = false;
};
