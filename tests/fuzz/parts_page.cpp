// Loads a page of drawing objects from arbitrary bytes: the first two bytes
// choose the file version, the rest is the page record. A loaded page is
// selected, hit, copied and drawn on the screen and on a printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    EnsureFuzzProgram();
    static constexpr int32_t kVersions[] = {0x300, 0x400, 0x500, 0x1000, 0x2000, 0x3000, 0x5000, 0x6000, 0x7000, 0x7500};
    const int32_t version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
    MemoryStream stream(data + 2, size - 2);
    Archive ar(stream, Archive::Mode::load, "fuzz.kd5");
    ar.SetFileVersion(version);
    CVxPartsPage page;
    try {
        page.Serialize(ar);
        DRect bounds;
        for (CVxParts* part : page.GetPartList()) {
            page.Select(part, 0);
            part->HitTest(0, 0, nullptr);
            part->Clone(1);
        }
        page.GetSelectionBounds(bounds);
        for (CVxParts* part : page.GetPartList())
            fuzz_draw::Part(*part);
    } catch (const ArchiveException&) {
    }
    return 0;
}
