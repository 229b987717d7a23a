// Loads a picture from arbitrary bytes in the raw or the compressed archive
// form (chosen by the first byte); what loads must store and load again to
// the same block.
#include "framework/bitmap/Dib.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool compressed = data[0] & 1;
    auto serialize = [compressed](CDIB& dib, Archive& ar) {
        compressed ? dib.SerializeCompressed(ar) : dib.Serialize(ar);
    };
    CDIB dib;
    try {
        MemoryStream stream(data + 1, size - 1);
        Archive ar(stream, Archive::Mode::load, "fuzz");
        serialize(dib, ar);
    } catch (const ArchiveException&) {
        if (!dib.IsEmpty())
            std::abort(); // a failed load leaves no picture
        return 0;
    }
    MemoryStream stored;
    {
        Archive ar(stored, Archive::Mode::store, "fuzz");
        serialize(dib, ar);
    }
    stored.Seek(0);
    CDIB again;
    Archive ar(stored, Archive::Mode::load, "fuzz");
    serialize(again, ar);
    if (again.Block() != dib.Block())
        std::abort();
    return 0;
}
