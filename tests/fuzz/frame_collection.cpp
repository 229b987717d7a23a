// Reads arbitrary bytes as the frame page reads the product's frames: an
// index text (its length in the first two bytes, little-endian) and the
// package of the album shown. The album shown is the first album or its
// first sub-album; every frame listed has a picture no larger than a
// thumbnail, and no metafile entry is listed.
#include "library/FrameCollection.h"
#include "library/ThumbnailPackage.h"
#include "platform/core/Cp932.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t indexBytes = std::min<std::size_t>(size - 2, std::size_t(data[0]) | std::size_t(data[1]) << 8);
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, indexBytes);
    FrameCollection frames;
    if (frames.ReadIndexText("/frames", text) == 1) {
        const CAlbumInfo* shown = frames.ShownAlbum();
        const CAlbumInfo& first = *frames.Catalogue().Albums().front();
        if (!shown || shown != (first.Children().empty() ? &first : first.Children().front().get()))
            std::abort();
    } else if (frames.ShownAlbum() || frames.Catalogue().AlbumCount() != 0) {
        std::abort();
    }
    MemoryStream bundle(data + 2 + indexBytes, size - 2 - indexBytes);
    PackageEntryList entries;
    ReadPackage(bundle, "/frames/yoko", PictureKind::frame, entries);
    for (const PackageEntry& listed : entries) {
        const CAlbumObj& entry = *listed.entry;
        if (!entry.HasPicture() || entry.PictureBlock().size() > kMaxThumbnailDibBytes ||
            AlbumDibNeededSize(entry.PictureBlock()) != entry.PictureBlock().size() || entry.MetafileFlag() != 0)
            std::abort();
    }
    return 0;
}
