// Reads arbitrary bytes as a postal customer barcode object's stored form;
// what reads must store and read back to the same bytes, fit to its box and
// draw on the screen and on a printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "codes/CustomerBarParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnsureFuzzProgram();
    CVxCustomerBarParts part;
    if (!part_archive::Load(part, data, size, 9))
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxCustomerBarParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    fuzz_draw::Part(part);
    int32_t width = part.boxWidth;
    int32_t height = part.boxHeight;
    part.FitToBox(width, height);
    return 0;
}
