#include "library/DiscLookup.h"

#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <vector>

namespace {
constexpr uint32_t kInsertDiscPrompt = 42154;

// Reads kind's index below root when it is there.
bool ReadIndexBelow(AlbumCatalogue& catalogue, const CollectionKind& kind, const std::filesystem::path& root)
{
    if (root.empty())
        return false;
    const std::optional<std::filesystem::path> folder = FindEntryNoCase(root, kind.folder, EntryKind::folder);
    if (!folder)
        return false;
    const std::optional<std::filesystem::path> index = FindEntryNoCase(*folder, kind.indexName, EntryKind::regularFile);
    return index && catalogue.ReadIndexFile(*folder, index->filename().string()) == 1;
}
} // namespace

int32_t LoadIndexWithDisc(AlbumCatalogue& catalogue, const CollectionKind& kind, const MountSource& mounts)
{
    for (;;) {
        std::vector<std::filesystem::path> roots{ProgramFolders::ProgramDataFolder(),
                                                 disc_drives::ConfiguredDiscRoot()};
        for (const std::filesystem::path& disc : disc_drives::DiscRoots(mounts()))
            roots.push_back(disc);
        for (const std::filesystem::path& root : roots)
            if (ReadIndexBelow(catalogue, kind, root))
                return 1;
        if (message_box::Show(string_table::Load(kInsertDiscPrompt), message_box::yesNo) != message_box::idYes)
            return 0;
    }
}
