#pragma once
// Paths that documents and person files store: CP932 text, often written on
// Windows with a drive letter and "\" separators. They are mapped to this
// system's files here, where they are opened; the stored text itself is
// never changed.
#include <filesystem>
#include <optional>
#include <string_view>

// The existing file the stored path names: "\" becomes a separator, the text
// UTF-8; when that file does not exist, a drive letter is dropped and the file
// name is matched without regard to case among the names of its folder.
// Nothing when no file is found.
std::optional<std::filesystem::path> ResolveStoredPath(std::string_view storedCp932);

enum class EntryKind { any, regularFile, folder };
// The entry of the folder named name (UTF-8) but for case, of that kind.
std::optional<std::filesystem::path> FindEntryNoCase(const std::filesystem::path& folder, std::string_view name,
                                                     EntryKind kind);
// root / relative with each part of relative matched without regard to
// case when it does not exist as written; nothing when a part is missing.
std::optional<std::filesystem::path> ResolveNoCase(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative);
