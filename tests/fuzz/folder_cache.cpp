// Reads arbitrary bytes as a picture folder's thumbnail cache through a
// folder scan: the cached entries are matched with the folder's files, the
// others made anew, and the cache written again must read back whole.
#include "library/FolderCache.h"
#include "tests/fuzz/FuzzProgram.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {
class OneDisk final : public VolumeSource {
public:
    std::vector<VolumeInfo> Volumes() const override
    {
        VolumeInfo volume;
        volume.root = "/";
        volume.fileSystem = "ext4";
        volume.blockDevice = true;
        return {volume};
    }
    std::string MediumIdentity(const VolumeInfo&) const override { return "fixed"; }
};

std::unique_ptr<CNewAlbumObj> SmallEntry(const std::filesystem::path&)
{
    auto entry = std::make_unique<CNewAlbumObj>();
    entry->AttachDib(MakePackedDib24(3, 2));
    return entry;
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/fuzz-folder-cache-XXXXXX";
        const std::filesystem::path made = mkdtemp(pattern);
        for (const char* name : {"a.png", "B.JPG", "c.wmf"})
            std::ofstream(made / name) << name;
        return made;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnsureFuzzProgram();
    const std::filesystem::path& folder = Folder();
    std::ofstream(folder / folder_cache::kCacheFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    static const OneDisk disk;
    FolderScanner scanner(disk, folder / "cache", true, SmallEntry);
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    scanner.ScanFolder(folder, entries, rows);
    if (entries.size() != 3 || rows.size() != 3)
        std::abort();
    AlbumObjList again;
    if (!scanner.ReadFolderCache(folder, again) || again.size() != 3)
        std::abort();
    return 0;
}
