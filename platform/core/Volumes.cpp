/*
 * Builds the volume list from Qt's mount table, adding whether each device is a local block
 * device, whether its disk's sysfs removable flag is set and whether it looks optical. VolumeOf
 * picks the deepest mount holding a path; MediumIdentity adds the file-system UUID that libblkid
 * reads from the device.
 */
#include "platform/core/Volumes.h"

#include "platform/core/DiscDrives.h"

#include <QStorageInfo>

#include <blkid/blkid.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace {

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The sysfs folder of a block device, and that of its whole disk for a
// partition (where the removable flag lives).
bool ReadRemovableFlag(const std::string& device)
{
    const std::string name = std::filesystem::path(device).filename().string();
    std::error_code error;
    // canonical follows the /sys/class/block link to the device's own folder; a partition's folder
    // lacks the removable file and its parent is the whole disk, hence two levels. Any failure
    // gives false.
    std::filesystem::path block = std::filesystem::canonical("/sys/class/block/" + name, error);
    if (error)
        return false;
    for (int level = 0; level < 2; ++level) {
        std::ifstream flag(block / "removable");
        char value = '0';
        if (flag && flag.get(value))
            return value == '1';
        block = block.parent_path(); // a partition: ask its disk
    }
    return false;
}

bool IsBlockDevice(const std::string& device)
{
    struct stat status{};
    // Only a /dev/ path that stat reports as a block device counts, so a device named "tmpfs" or a
    // network share is not one.
    return StartsWith(device, "/dev/") && ::stat(device.c_str(), &status) == 0 && S_ISBLK(status.st_mode);
}

} // namespace

bool IsNetworkOrFuseFileSystem(const std::string& fileSystem)
{
    static constexpr std::array<const char*, 12> kNetwork{"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p",
                                                          "afs", "ceph", "glusterfs", "sshfs", "davfs", "ncpfs"};
    // The prefix covers "fuse" and typed names such as "fuse.sshfs".
    if (StartsWith(fileSystem, "fuse"))
        return true;
    return std::find(kNetwork.begin(), kNetwork.end(), fileSystem) != kNetwork.end();
}

bool VolumeSource::VolumeOf(const std::filesystem::path& path, VolumeInfo& volume) const
{
    const std::string wanted = path.lexically_normal().generic_string();
    std::size_t best = 0;
    bool found = false;
    for (VolumeInfo& candidate : Volumes()) {
        std::string root = candidate.root.lexically_normal().generic_string();
        if (root.size() > 1 && root.back() == '/')
            root.pop_back();
        // The "/" boundary keeps "/media/a" from holding "/media/ab"; e.g. for "/media/usb/p.jpg"
        // with roots "/" and "/media/usb", the longer root wins, 10 characters against 1. An equal
        // length keeps the earlier volume; on false volume is left as it was.
        const bool holds = root == "/" || wanted == root || StartsWith(wanted, root + "/");
        if (holds && (!found || root.size() > best)) {
            best = root.size();
            volume = std::move(candidate);
            found = true;
        }
    }
    return found;
}

std::vector<VolumeInfo> SystemVolumeSource::Volumes() const
{
    std::vector<VolumeInfo> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid())
            continue;
        VolumeInfo volume;
        volume.root = storage.rootPath().toStdString();
        volume.fileSystem = storage.fileSystemType().toStdString();
        volume.device = storage.device().toStdString();
        volume.blockDevice = IsBlockDevice(volume.device);
        volume.removable = volume.blockDevice && ReadRemovableFlag(volume.device);
        const std::string deviceName = std::filesystem::path(volume.device).filename().string();
        volume.optical = disc_drives::IsDiscFileSystem(volume.fileSystem) || StartsWith(deviceName, "sr");
        volume.readOnly = storage.isReadOnly();
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

std::string SystemVolumeSource::MediumIdentity(const VolumeInfo& volume) const
{
    if (volume.device.empty())
        return {};
    std::string identity = volume.device;
    // A device that is not a local block device, such as a share's name, is identified by that
    // name alone.
    if (!volume.blockDevice)
        return identity;
    // The cache of libblkid is not used: a changed medium must be read anew.
    blkid_probe probe = blkid_new_probe_from_filename(volume.device.c_str());
    if (!probe)
        return identity;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_UUID | BLKID_SUBLKS_LABEL);
    const char* uuid = nullptr;
    // When probing fails or finds no UUID, the device name alone is the identity.
    if (blkid_do_safeprobe(probe) == 0 && blkid_probe_lookup_value(probe, "UUID", &uuid, nullptr) == 0 && uuid)
        identity += ":" + std::string(uuid);
    blkid_free_probe(probe);
    return identity;
}
