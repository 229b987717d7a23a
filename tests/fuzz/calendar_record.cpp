// Reads arbitrary bytes as a calendar object's stored form; what reads must
// store and read back to the same bytes (its 188-byte record unchanged,
// face names without terminators included), and draws on the screen and on
// a printer, whatever year, month, layout or box the bytes give.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "codes/CalendarParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnsureFuzzProgram();
    CVxCalendarParts part;
    if (!part_archive::Load(part, data, size, 9))
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxCalendarParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored ||
        again.Settings().ToBytes() != part.Settings().ToBytes())
        std::abort();
    fuzz_draw::Part(part);
    return 0;
}
