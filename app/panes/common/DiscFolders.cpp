// The picture folders the property sheets browse: the program's own data
// folder and the product disc, found among the mounted discs or in the
// folder the profile names for it.
#include "app/panes/common/PropertySheet.h"

#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

namespace {
// String table ids of the two folder names, loaded by FolderIn.
constexpr uint32_t kIllustFolder = 42199, kBackgroundFolder = 42200;

// root / name, spelled as the folder is spelled in root when it exists.
std::filesystem::path FolderIn(const std::filesystem::path& root, uint32_t nameId)
{
    // With no root (no disc found), the folder is empty too, not a relative path made of the bare
    // name.
    if (root.empty())
        return {};
    const std::string name = string_table::Load(nameId);
    // When no entry matches the name ignoring case, root / name is returned anyway, whether or not
    // it exists.
    return FindEntryNoCase(root, name, EntryKind::folder).value_or(root / name);
}

void GetFolders(uint32_t nameId, std::filesystem::path& programFolder, std::filesystem::path& discFolder,
                const MountSource& mounts)
{
    std::filesystem::path programRoot, discRoot;
    CVxPropertySheet::GetImageRoots(programRoot, discRoot, mounts);
    programFolder = FolderIn(programRoot, nameId);
    discFolder = FolderIn(discRoot, nameId);
}
} // namespace

// Returns 1 and sets root to the first mounted disc root; returns 0 and leaves root untouched when
// no disc is mounted.
int32_t CVxPropertySheet::FindFirstCdDrive(std::filesystem::path& root, const MountSource& mounts)
{
    const std::vector<std::filesystem::path> discs = disc_drives::DiscRoots(mounts());
    if (discs.empty())
        return 0;
    root = discs.front();
    return 1;
}

std::filesystem::path CVxPropertySheet::FindCdWithIndex(const std::string& folder, const std::string& name,
                                                        const std::string& prompt, const MountSource& mounts)
{
    // The index file is folder/name.idx, looked for under each root ignoring case.
    const std::filesystem::path index = std::filesystem::path(folder) / (name + ".idx");
    // Mounts are re-read on every round, so a disc inserted after the prompt is found; the loop
    // ends on a root holding the index, on no root at all, or when the user answers anything but
    // yes.
    for (;;) {
        std::vector<std::filesystem::path> roots = disc_drives::DiscRoots(mounts());
        // The configured root is tried after the mounted discs.
        if (const std::filesystem::path configured = disc_drives::ConfiguredDiscRoot(); !configured.empty())
            roots.push_back(configured);
        if (roots.empty())
            return {};
        for (const std::filesystem::path& root : roots)
            if (ResolveNoCase(root, index))
                return root;
        if (message_box::Show(prompt, message_box::yesNo | message_box::iconQuestion) != message_box::idYes)
            return {};
    }
}

void CVxPropertySheet::GetImageRoots(std::filesystem::path& programRoot, std::filesystem::path& discRoot,
                                     const MountSource& mounts)
{
    programRoot = ProgramFolders::ProgramDataFolder();
    // Here the configured root comes first and a mounted disc is looked for only when none is
    // configured.
    discRoot = disc_drives::ConfiguredDiscRoot();
    if (discRoot.empty())
        FindFirstCdDrive(discRoot, mounts);
}

void CVxPropertySheet::GetBackgroundFolders(std::filesystem::path& programFolder, std::filesystem::path& discFolder,
                                            const MountSource& mounts)
{
    GetFolders(kBackgroundFolder, programFolder, discFolder, mounts);
}

void CVxPropertySheet::GetIllustFolders(std::filesystem::path& programFolder, std::filesystem::path& discFolder,
                                        const MountSource& mounts)
{
    GetFolders(kIllustFolder, programFolder, discFolder, mounts);
}
