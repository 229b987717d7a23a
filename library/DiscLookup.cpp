/*
 * Looks for a picture collection's index, or one of its pictures, across a list of roots and asks
 * the user to insert the product disc between rounds. LookWithDisc rebuilds the roots each round
 * and stops at the first root the caller's test accepts. LoadIndexWithDisc's test reads an index
 * file; FindProductPictureWithDisc's test looks for the same relative file below the collection's
 * folder. Folder and file names are matched without regard to case.
 */
#include "library/DiscLookup.h"

#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace {
// String-table id of the insert-disc question, put after the kind's own prompt string.
constexpr uint32_t kInsertDiscPrompt = 42154;

// Reads kind's index below root when it is there.
bool ReadIndexBelow(AlbumCatalogue& catalogue, const CollectionKind& kind, const std::filesystem::path& root)
{
    // An empty root gives no folder to search below.
    if (root.empty())
        return false;
    const std::optional<std::filesystem::path> folder = FindEntryNoCase(root, kind.folder, EntryKind::folder);
    if (!folder)
        return false;
    const std::optional<std::filesystem::path> index = FindEntryNoCase(*folder, kind.indexName, EntryKind::regularFile);
    // The index is passed under its on-disk name as matched without case; only ReadIndexFile's
    // result 1 counts as found, and any other result lets the search go on to the next root.
    return index && catalogue.ReadIndexFile(*folder, index->filename().string()) == 1;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // Bytes are compared after std::tolower on each unsigned char, so only single-byte letters
    // fold; different lengths never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}


// Looks below each root (the data folder when asked, the configured disc
// folder, the mounted discs) until found answers true, asking for the disc
// between rounds; false when the user answers No.
bool LookWithDisc(bool dataFolderToo, const CollectionKind& kind, const MountSource& mounts,
                  const std::function<bool(const std::filesystem::path&)>& found)
{
    // The roots are rebuilt each round, so a disc inserted before the user answers Yes is seen
    // through a fresh call to mounts().
    for (;;) {
        std::vector<std::filesystem::path> roots;
        if (dataFolderToo)
            roots.push_back(ProgramFolders::ProgramDataFolder());
        roots.push_back(disc_drives::ConfiguredDiscRoot());
        for (const std::filesystem::path& disc : disc_drives::DiscRoots(mounts()))
            roots.push_back(disc);
        // Roots are tried in the order pushed, and the first one found accepts ends the search.
        for (const std::filesystem::path& root : roots)
            if (!root.empty() && found(root))
                return true;
        // With promptName 0 the question is the insert-disc text alone; otherwise the kind's
        // string is put in front of it.
        const std::string prompt =
            (kind.promptName ? string_table::Load(kind.promptName) : std::string()) + string_table::Load(kInsertDiscPrompt);
        // Any answer other than Yes ends the search with false; Yes starts another round.
        if (message_box::Show(prompt, message_box::yesNo) != message_box::idYes)
            return false;
    }
}
} // namespace

// 1 once an index has been read, 0 when the user declined; the data folder is the first root
// tried.
int32_t LoadIndexWithDisc(AlbumCatalogue& catalogue, const CollectionKind& kind, const MountSource& mounts)
{
    return LookWithDisc(true, kind, mounts, [&](const std::filesystem::path& root) {
        return ReadIndexBelow(catalogue, kind, root);
    }) ? 1 : 0;
}

ProductPicture FindProductPictureWithDisc(const std::filesystem::path& missing, const CollectionKind& kind,
                                          const MountSource& mounts)
{
    // The path is made relative to the data folder, e.g. /data/ILLUST/a/b.png with data folder
    // /data gives ILLUST/a/b.png; a path outside it begins with .. and fails the folder comparison
    // below.
    const std::filesystem::path relative = missing.lexically_normal().lexically_relative(ProgramFolders::ProgramDataFolder());
    auto part = relative.begin();
    // The first component must be the kind's folder, case ignored; otherwise the result stays
    // notProduct.
    if (relative.empty() || part == relative.end() || !EqualNoCase(part->string(), kind.folder))
        return {};
    std::filesystem::path rest;
    // The components after the collection folder form the rest, e.g. a/b.png; any .. component
    // gives notProduct, so the looked-up path stays below the collection folder.
    for (++part; part != relative.end(); ++part) {
        if (*part == "..")
            return {};
        rest /= *part;
    }
    // A path naming the collection folder itself names no picture.
    if (rest.empty())
        return {};
    ProductPicture result;
    // When the user answers No this stays refused; a find overwrites it.
    result.outcome = ProductPicture::Outcome::refused;
    // The data folder is left out of the roots, since the picture is the one missing from it.
    LookWithDisc(false, kind, mounts, [&](const std::filesystem::path& root) {
        // Each component of the collection folder and the rest is matched without case below the
        // root; only a regular file counts.
        const std::optional<std::filesystem::path> file = ResolveNoCase(root, std::filesystem::path(kind.folder) / rest);
        if (!file || !std::filesystem::is_regular_file(*file))
            return false;
        result = {ProductPicture::Outcome::found, *file};
        return true;
    });
    return result;
}
