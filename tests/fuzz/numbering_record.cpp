// Reads arbitrary bytes as a serial number's stored form of the schema
// given by the first byte (0 or 9) in a document of the version given by
// the second (old or new); what reads must store and read back to the same
// bytes, and draws as text or as a code on the screen and on a printer,
// whatever picture, step, start and font the bytes give.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "codes/NumberingParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    EnsureFuzzProgram();
    const uint32_t schema = (data[0] & 1) ? 9 : 0;
    const int32_t version = (data[1] & 1) ? Archive::kCurrentFileVersion : 0x400;
    CVxNumberingParts part;
    if (!part_archive::Load(part, data + 2, size - 2, schema, version))
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxNumberingParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    fuzz_draw::Part(part);
    return 0;
}
