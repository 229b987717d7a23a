/*
 * Chooses the run's three folders and builds a nested data folder under a base directory.
 * MakeDataFolder returns the fallback as soon as the base or any level cannot be made. Choose
 * takes the program and user data folders as ProgramFolders reports them, and builds the documents
 * folder as two levels under the platform's writable documents location. Those levels are a fixed
 * folder name and then the application title.
 */
#include "app/startup/AppFolders.h"

#include "platform/core/ProgramFolders.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QStandardPaths>
#include <system_error>

namespace {
bool EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The directory test comes first, so an existing folder passes without a create call. The
    // error_code overloads do not throw: a failing test or creation shows up only as false.
    return std::filesystem::is_directory(folder, error) || std::filesystem::create_directories(folder, error);
}
} // namespace

std::filesystem::path MakeDataFolder(const std::filesystem::path& base, const std::vector<std::string>& levels,
                                     const std::filesystem::path& fallback)
{
    std::filesystem::path folder = base;
    if (folder.empty() || !EnsureFolder(folder))
        return fallback;
    for (const std::string& level : levels) {
        folder /= level;
        if (!EnsureFolder(folder))
            return fallback;
    }
    return folder;
}

AppFolders AppFolders::Choose()
{
    AppFolders folders;
    folders.program = ProgramFolders::ProgramDataFolder();
    folders.userData = ProgramFolders::UserDataFolder();
    const std::filesystem::path documents =
        path_text::FromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    folders.documents = MakeDataFolder(documents, {"TORVEX", string_table::LoadUtf8(string_id::kApplicationTitle)},
                                       folders.program);
    return folders;
}
