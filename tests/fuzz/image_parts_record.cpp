// Reads arbitrary bytes as a picture object's stored form of the schema
// given by the first byte (0-9); what reads must store and read back to the
// same bytes, and draws on the screen and on a printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "pictures/ImageParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    EnsureFuzzProgram();
    const uint32_t schema = data[0] % 10;
    CVxImageParts part;
    if (!part_archive::Load(part, data + 1, size - 1, schema) || !part.GetItem())
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxImageParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    fuzz_draw::Part(part);
    return 0;
}
