/*
 * Maps stored CP932 path text onto existing files. Backslashes become slashes; an absolute path is
 * tried as its raw bytes, as UTF-8 and without its drive letter before its file name is matched
 * ignoring case. A relative path is tried under each base folder, first as written and then part
 * by part ignoring case through ResolveNoCase and FindEntryNoCase.
 */
#include "platform/core/StoredPath.h"

#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"

#include <QString>
#include <system_error>

namespace {

bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A file of the folder whose name equals name but for case.
std::optional<std::filesystem::path> MatchNameInFolder(const std::filesystem::path& path)
{
    return FindEntryNoCase(path.parent_path(), path.filename().string(), EntryKind::regularFile);
}

} // namespace

std::optional<std::filesystem::path> FindEntryNoCase(const std::filesystem::path& folder, std::string_view name,
                                                     EntryKind kind)
{
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path wanted(name);
    const auto fits = [kind](const std::filesystem::path& entry) {
        std::error_code error;
        switch (kind) {
        case EntryKind::regularFile: return std::filesystem::is_regular_file(entry, error);
        case EntryKind::folder: return std::filesystem::is_directory(entry, error);
        default: return std::filesystem::exists(entry, error);
        }
    };
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A folder that cannot be listed, or an error while listing, ends the search with nothing;
    // when several entries differ only in case, the first one the listing yields wins.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (path_text::SameNoCase(it->path().filename(), wanted) && fits(it->path()))
            return it->path();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ResolveNoCase(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative)
{
    std::filesystem::path path = root;
    for (const std::filesystem::path& part : relative) {
        // Skipping the root part joins an absolute relative path under root instead of letting it
        // replace root.
        if (part.empty() || part == "/")
            continue;
        std::error_code error;
        // A part that exists as written, ".." included, is taken as it is; the result may be a
        // folder, so callers check for a regular file.
        if (std::filesystem::exists(path / part, error)) {
            path /= part;
            continue;
        }
        const std::optional<std::filesystem::path> found = FindEntryNoCase(path, part.string(), EntryKind::any);
        if (!found)
            return std::nullopt;
        path = *found;
    }
    return path;
}

std::optional<std::filesystem::path> ResolveStoredPath(std::string_view storedCp932, const StoredPathBases& bases)
{
    if (storedCp932.empty())
        return std::nullopt;
    std::string text = cp932::ToUtf8(storedCp932);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    // E.g. "C:\Pics\a.jpg" becomes "C:/Pics/a.jpg" with drive true; it is tried as its raw bytes,
    // then as "/Pics/a.jpg", then by matching "a.jpg" ignoring case inside "/Pics", whose folders
    // must exist as written.
    const bool drive = text.size() >= 2 && text[1] == ':'
                       && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (drive || text.front() == '/') {
        // Each part as UTF-8, or as its own bytes where a file keeps such a name.
        if (const std::filesystem::path exact = path_text::FromCp932(storedCp932); IsRegularFile(exact))
            return exact;
        std::filesystem::path path(text);
        // "C:/folder/name" names "/folder/name" here.
        if (drive) {
            path = std::filesystem::path(text.substr(2));
            if (IsRegularFile(path))
                return path;
        }
        return MatchNameInFolder(path);
    }
    const std::filesystem::path relative(text);
    // Any ".." part rules out the document folder, leaving only the picture folders.
    bool climbs = false;
    for (const std::filesystem::path& part : relative)
        climbs = climbs || part == "..";
    std::vector<std::filesystem::path> folders;
    if (!climbs && !bases.documentFolder.empty())
        folders.push_back(bases.documentFolder);
    folders.insert(folders.end(), bases.pictureFolders.begin(), bases.pictureFolders.end());
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty())
            continue;
        // Each folder is tried as written, then with case ignored, before the next folder.
        if (IsRegularFile(folder / relative))
            return folder / relative;
        if (const auto found = ResolveNoCase(folder, relative); found && IsRegularFile(*found))
            return found;
    }
    return std::nullopt;
}
