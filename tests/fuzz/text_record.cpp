// Reads arbitrary bytes as the stored form of a free text object, of the
// document version and object schema the first two bytes choose; what reads
// must store and read back to the same bytes, draw without fault on the
// screen and on a printer, and take a style change with its relayout.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "text/TextParts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int32_t kVersions[] = {0x300, 0x400, 0x500, 0x1000, 0x7000, 0x7500};

// Only a box on a card-sized canvas is drawn and laid out again (the
// editing tools never make far-off or undefined coordinates).
bool OnCard(CVxTextParts& part)
{
    Corners c;
    part.GetBoundCorners(c, 0);
    for (const DPoint& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 2000 || std::fabs(p.y) > 2000)
            return false;
    return std::isfinite(part.GetUnitsPerInch()) && part.GetUnitsPerInch() > 0 && part.GetUnitsPerInch() < 10000;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    EnsureFuzzProgram();
    const int32_t version = kVersions[data[0] % std::size(kVersions)];
    const uint32_t schema = data[1] % 10;
    CVxTextParts part;
    if (!part_archive::Load(part, data + 2, size - 2, schema, version))
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxTextParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    if (!OnCard(part))
        return 0;
    fuzz_draw::Part(part);
    const uint16_t size12 = 120;
    int32_t status = 0;
    part.ChangeStyle(2, &size12, nullptr, &status);
    fuzz_draw::Part(part);
    return 0;
}
