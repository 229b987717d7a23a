#pragma once
// Paths that documents and person files store: CP932 text, often written on
// Windows with a drive letter and "\" separators. They are mapped to this
// system's files here, where they are opened; the stored text itself is
// never changed.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Where a stored path that is not absolute is looked for, in order: the
// folder of the document that stores it, then the picture folders. A path
// that climbs with ".." is looked for in the picture folders only. Never the
// process's working folder.
struct StoredPathBases {
    std::filesystem::path documentFolder;
    std::vector<std::filesystem::path> pictureFolders;
};

// The existing file the stored path names: "\" becomes a separator, the text
// UTF-8. An absolute path whose file does not exist loses its drive letter,
// and the file name is matched without regard to case among the names of its
// folder; a relative path is looked for under the bases, each part matched
// without regard to case. Nothing when no file is found.
std::optional<std::filesystem::path> ResolveStoredPath(std::string_view storedCp932,
                                                       const StoredPathBases& bases = {});

enum class EntryKind { any, regularFile, folder };
// The entry of the folder named name (UTF-8) but for case, of that kind.
std::optional<std::filesystem::path> FindEntryNoCase(const std::filesystem::path& folder, std::string_view name,
                                                     EntryKind kind);
// root / relative with each part of relative matched without regard to
// case when it does not exist as written; nothing when a part is missing.
std::optional<std::filesystem::path> ResolveNoCase(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative);
