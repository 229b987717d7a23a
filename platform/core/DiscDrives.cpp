/*
 * Finds optical discs by listing Qt's mounted volumes and keeping those whose file system name is
 * a disc's. It also reads the disc folder set in the user profile.
 */
#include "platform/core/DiscDrives.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"

#include <QStorageInfo>
#include <algorithm>
#include <array>
#include <cctype>

namespace disc_drives {

std::vector<MountEntry> SystemMounts()
{
    std::vector<MountEntry> mounts;
    // A volume that is invalid or not ready, such as an empty drive, is left out.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            mounts.push_back({volume.rootPath().toStdString(), volume.fileSystemType().toStdString()});
    return mounts;
}

bool IsDiscFileSystem(const std::string& fileSystem)
{
    std::string lower = fileSystem;
    // Lowercased first, so "UDF" and "ISO9660" also match.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static constexpr std::array<const char*, 2> kDiscSystems{"iso9660", "udf"};
    return std::find(kDiscSystems.begin(), kDiscSystems.end(), lower) != kDiscSystems.end();
}

std::vector<std::filesystem::path> DiscRoots(const std::vector<MountEntry>& mounts)
{
    std::vector<std::filesystem::path> roots;
    for (const MountEntry& mount : mounts)
        if (IsDiscFileSystem(mount.fileSystem))
            roots.push_back(mount.root);
    return roots;
}

std::filesystem::path ConfiguredDiscRoot()
{
    const std::string value = Profile::User().GetString("File", "Image", {});
    // The profile holds CP932 text, so the value is converted to UTF-8 before it becomes a path.
    return value.empty() ? std::filesystem::path() : std::filesystem::path(cp932::ToUtf8(value));
}

} // namespace disc_drives
