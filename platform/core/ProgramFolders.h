#pragma once
// Where the program finds its data and keeps the user's files.
#include <filesystem>

namespace ProgramFolders {
// The folder of the data files installed beside the program ("data").
std::filesystem::path ProgramDataFolder();
// Whether folder is the data folder of the source tree the program was
// built from: the program reads it when pointed there, but keeps what it
// writes (caches) elsewhere.
bool IsSourceDataFolder(const std::filesystem::path& folder);
// The folder of the user's profile (XDG config home / kadri).
std::filesystem::path UserConfigFolder();
// The user's data folder (XDG data home / kadri), created when missing;
// when it cannot be created, the program data folder. Every reader and
// writer of the user's data asks here, so all agree after a fallback.
std::filesystem::path UserDataFolder();
// The user's cache folder (XDG cache home / kadri): files the program can
// make again at any time.
std::filesystem::path UserCacheFolder();
// The system's temporary folder.
std::filesystem::path TempFolder();
// Points the program data folder elsewhere (tests).
void SetProgramDataFolder(const std::filesystem::path& folder);
} // namespace ProgramFolders
