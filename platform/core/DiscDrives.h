#pragma once
// The optical discs of this system: mounted volumes whose file system is a
// disc's (ISO 9660 or UDF), in mount order. The mount list is an argument so
// that callers can be tested with a made-up one.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct MountEntry {
    std::filesystem::path root;
    std::string fileSystem; // as the system names it: "iso9660", "udf", "ext4" …
};
using MountSource = std::function<std::vector<MountEntry>()>;

namespace disc_drives {
// The mounted, ready volumes of the system.
std::vector<MountEntry> SystemMounts();
bool IsDiscFileSystem(const std::string& fileSystem);
// The roots of the mounted discs, in the list's order.
std::vector<std::filesystem::path> DiscRoots(const std::vector<MountEntry>& mounts);
// The folder the profile names for the product disc ("File"/"Image"); empty
// when it is not set.
std::filesystem::path ConfiguredDiscRoot();
} // namespace disc_drives
