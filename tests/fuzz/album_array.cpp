// Reads arbitrary bytes as an array of thumbnail entries; what is read must
// store, and what that stores must read back and store to the same bytes.
#include "library/AlbumObj.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
std::vector<uint8_t> Store(const AlbumObjList& entries)
{
    MemoryStream stored;
    Archive ar(stored, Archive::Mode::store, "fuzz");
    WriteAlbumArray(ar, entries);
    return stored.Bytes();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    AlbumObjList entries;
    try {
        MemoryStream stream(data, size);
        Archive ar(stream, Archive::Mode::load, "fuzz");
        ReadAlbumArray(ar, entries);
    } catch (const ArchiveException&) {
        // The entries read before the damage are kept and must store.
    }
    // A picture block is kept as stored: whole, and holding what its header
    // needs.
    for (const auto& entry : entries) {
        const auto& block = entry->PictureBlock();
        if (!block.empty() && (entry->ByteCount() != block.size() || AlbumDibNeededSize(block) == 0))
            std::abort();
    }
    const std::vector<uint8_t> once = Store(entries);
    AlbumObjList again;
    MemoryStream stream(once);
    Archive ar(stream, Archive::Mode::load, "fuzz");
    ReadAlbumArray(ar, again);
    if (Store(again) != once)
        std::abort();
    return 0;
}
