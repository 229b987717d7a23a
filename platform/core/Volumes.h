#pragma once
// The mounted volumes of this system with what the picture browsers need to
// know of them: where they are mounted, their file system, whether they are
// a block device that can be taken out (a USB stick, a card) or a disc, and
// the identity of the medium in them. Callers take volumes through
// VolumeSource, so that tests can give made-up ones.
#include <filesystem>
#include <string>
#include <vector>

struct VolumeInfo {
    std::filesystem::path root;  // where it is mounted
    std::string fileSystem;      // "ext4", "vfat", "iso9660", "nfs", "fuse.sshfs" …
    std::string device;          // "/dev/sdb1"; what the mount names for others
    bool blockDevice = false;    // the device is a block device of this machine
    bool removable = false;      // its disk says it can be taken out
    bool optical = false;        // a disc drive or a disc's file system
    bool readOnly = false;       // mounted read-only
};

// Whether a file system is a network or user-space one (never a local disk,
// whatever its device says).
bool IsNetworkOrFuseFileSystem(const std::string& fileSystem);

class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    // The mounted volumes, in mount order.
    virtual std::vector<VolumeInfo> Volumes() const = 0;
    // What tells one medium from another in the same place: the device and
    // its file system's UUID; empty when nothing is mounted there.
    virtual std::string MediumIdentity(const VolumeInfo& volume) const = 0;

    // The volume whose root is the longest one holding path; false when none.
    bool VolumeOf(const std::filesystem::path& path, VolumeInfo& volume) const;
};

// The volumes of this machine: the mount table, the disks' removable flags
// and the file-system UUIDs that libblkid reads.
class SystemVolumeSource final : public VolumeSource {
public:
    std::vector<VolumeInfo> Volumes() const override;
    std::string MediumIdentity(const VolumeInfo& volume) const override;
};
