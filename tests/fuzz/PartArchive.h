#pragma once
// A part to the bytes of its stored form and back, for the fuzz targets that
// read the stored forms of parts: what reads must store and read back alike.
#include "framework/parts/Parts.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace part_archive {

// The part stored as the current document version stores it.
inline std::vector<uint8_t> Store(CVxParts& part)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "fuzz");
    part.Serialize(ar);
    return stream.TakeBytes();
}

// The part read from bytes of a document version and object schema; false
// when the archive refuses them.
inline bool Load(CVxParts& part, const uint8_t* data, std::size_t size, uint32_t schema,
                 int32_t version = Archive::kCurrentFileVersion)
{
    try {
        MemoryStream stream(data, size);
        Archive ar(stream, Archive::Mode::load, "fuzz");
        ar.SetFileVersion(version);
        ar.SetObjectSchema(schema);
        part.Serialize(ar);
        return true;
    } catch (const ArchiveException&) {
        return false;
    }
}

} // namespace part_archive
