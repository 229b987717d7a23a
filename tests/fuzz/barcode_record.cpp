// Reads arbitrary bytes as a barcode object's stored form, of a file version
// above or at 0x400 as the first byte says; what reads must store and read
// back to the same bytes, measure, fit to a box and draw on the screen and on
// a printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "codes/BarcodeParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    EnsureFuzzProgram();
    const int32_t version = (data[0] & 1) ? 0x400 : Archive::kCurrentFileVersion;
    CVxBarcodeParts part;
    if (!part_archive::Load(part, data + 1, size - 1, 9, version))
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxBarcodeParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    (void)part.MeasureBars(BarcodeDevice{});
    fuzz_draw::Part(part);
    int32_t width = part.boxWidth;
    int32_t height = part.boxHeight;
    if (width > 0 && height > 0 && width < 100000 && height < 100000)
        part.FitToBox(BarcodeDevice{}, width, height);
    return 0;
}
