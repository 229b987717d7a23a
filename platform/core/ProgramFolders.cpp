/*
 * Works out the program's folders: the data folder from a test override, the KADRI_DATA_DIR
 * environment variable, a "data" folder beside the executable or a build-time default, in that
 * order; and the user's config, data and cache folders as a "kadri" subfolder of Qt's generic
 * writable locations.
 */
#include "platform/core/ProgramFolders.h"
#include "platform/core/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace ProgramFolders {
namespace {
std::filesystem::path& DataOverride()
{
    static std::filesystem::path folder;
    return folder;
}

} // namespace

std::filesystem::path ProgramDataFolder()
{
    if (!DataOverride().empty())
        return DataOverride();
    // An empty variable counts as unset.
    if (const char* env = std::getenv("KADRI_DATA_DIR"); env && *env)
        return env;
    // Installed beside the program, else the source tree's data folder.
    if (QCoreApplication::instance()) {
        const auto beside = path_text::FromQt(QCoreApplication::applicationDirPath()) / "data";
        if (std::filesystem::is_directory(beside))
            return beside;
    }
#ifdef KADRI_DATA_DIR
    // Reached when no Qt application exists or no "data" folder is beside the executable.
    return KADRI_DATA_DIR;
#else
    return "data";
#endif
}

bool IsSourceDataFolder(const std::filesystem::path& folder)
{
#ifdef KADRI_SOURCE_DATA_DIR
    std::error_code ec;
    // With the error code, a folder that does not exist gives false rather than an exception.
    return std::filesystem::equivalent(folder, KADRI_SOURCE_DATA_DIR, ec);
#else
    (void)folder;
    return false;
#endif
}

std::filesystem::path UserConfigFolder()
{
    return path_text::FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) / "kadri";
}

std::filesystem::path UserDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.isEmpty()) {
        const std::filesystem::path folder = path_text::FromQt(base) / "kadri";
        std::error_code error;
        // Creation is tried only when the folder is not already there; on any failure the program
        // data folder is used instead.
        if (std::filesystem::is_directory(folder, error) || std::filesystem::create_directories(folder, error))
            return folder;
    }
    return ProgramDataFolder();
}

std::filesystem::path UserCacheFolder()
{
    return path_text::FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) / "kadri";
}

std::filesystem::path TempFolder() { return path_text::FromQt(QDir::tempPath()); }

void SetProgramDataFolder(const std::filesystem::path& folder) { DataOverride() = folder; }
} // namespace ProgramFolders
