#pragma once
// The user data (persons, palette, user sheets, designs) belongs to one
// running instance of the program: the one that holds the lock of the user
// data folder, taken at start. An instance that finds the lock held by
// another reads the user data but never writes it, so that nothing the
// owner saves is lost to a later save of an older copy. A process that
// never asks for the lock (a tool, a test) writes as it always did.
#include <filesystem>

namespace user_data_lock {
// The lock file inside the user data folder.
std::filesystem::path LockFileOf(const std::filesystem::path& folder);
// Takes the lock of the folder for the rest of the run. False when another
// running instance holds it: from then on MayWrite answers false. A folder
// where no lock file can be made leaves the user data writable.
bool Take(const std::filesystem::path& folder);
// Whether this instance may write the user data.
bool MayWrite();
// Gives the lock up and forgets the refusal (the end of the run, tests).
void Release();
} // namespace user_data_lock
