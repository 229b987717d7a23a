#pragma once
// An album of a picture collection's catalogue with its sub-albums, built
// from the collection's index file; never written to a file.
#include "platform/core/RuntimeClass.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CAlbumInfo : public Serializable {
    KADRI_DECLARE_CLASS(CAlbumInfo)

public:
    CAlbumInfo() = default;
    explicit CAlbumInfo(std::string albumName) : name(std::move(albumName)) {}
    CAlbumInfo(const CAlbumInfo&) = delete;
    CAlbumInfo& operator=(const CAlbumInfo&) = delete;

    // Stores and reads nothing.
    void Serialize(Archive&) override {}

    // Appends a sub-album at the end and takes it over.
    void AddChild(std::unique_ptr<CAlbumInfo> child);
    // The first sub-album named exactly name (CP932 bytes, case-sensitive), or null.
    CAlbumInfo* FindChild(const std::string& name) const;
    const std::vector<std::unique_ptr<CAlbumInfo>>& Children() const { return m_children; }
    int32_t ChildCount() const { return m_childCount; }

    // CP932 name as the index file gives it.
    std::string name;
    // The album's folder of the frame catalogue (its index field 3).
    std::string folder;
    // Number of the product disc that holds the album; 0 from the index readers.
    int32_t discNumber = 0;
    // The folder the index file was found in.
    std::filesystem::path indexFolder;
    // CP932 folder of the album relative to the index folder, checked to stay below it.
    std::string albumFolder;

private:
    std::vector<std::unique_ptr<CAlbumInfo>> m_children;
    int32_t m_childCount = 0;
};
