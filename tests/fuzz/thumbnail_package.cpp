// Reads arbitrary bytes as a thumbnail package of either picture kind:
// every listed entry holds a picture no larger than a thumbnail, and the
// first byte after the header chooses the kind.
#include "library/ThumbnailPackage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const PictureKind kind = (data[0] & 1) ? PictureKind::background : PictureKind::illustration;
    MemoryStream stream(data + 1, size - 1);
    PackageEntryList entries;
    ReadPackage(stream, "/album", kind, entries);
    for (const PackageEntry& listed : entries) {
        const CAlbumObj& entry = *listed.entry;
        if (!entry.HasPicture() || entry.PictureBlock().size() > kMaxThumbnailDibBytes ||
            AlbumDibNeededSize(entry.PictureBlock()) != entry.PictureBlock().size() || listed.fileName.empty())
            std::abort();
        if (kind == PictureKind::background && entry.MetafileFlag() != 0)
            std::abort();
    }
    return 0;
}
