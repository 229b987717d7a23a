#pragma once
// Made-up volumes for the browser tests: mount points, file systems and
// the medium each holds, changed by the test as a person would swap discs.
#include "platform/core/Volumes.h"

#include <map>
#include <string>
#include <vector>

class FakeVolumes final : public VolumeSource {
public:
    std::vector<VolumeInfo> volumes;
    std::map<std::string, std::string> media; // root → identity; missing: no medium

    std::vector<VolumeInfo> Volumes() const override { return volumes; }
    std::string MediumIdentity(const VolumeInfo& volume) const override
    {
        const auto found = media.find(volume.root.string());
        return found == media.end() ? std::string() : found->second;
    }

    static VolumeInfo Fixed(const std::filesystem::path& root)
    {
        VolumeInfo volume;
        volume.root = root;
        volume.fileSystem = "ext4";
        volume.device = "/dev/sda1";
        volume.blockDevice = true;
        return volume;
    }
    static VolumeInfo Disc(const std::filesystem::path& root)
    {
        VolumeInfo volume = Fixed(root);
        volume.fileSystem = "iso9660";
        volume.device = "/dev/sr0";
        volume.optical = true;
        volume.readOnly = true;
        return volume;
    }
};
