// Reads arbitrary bytes as the stored form of a seal, of the object schema
// the first byte chooses; what reads must store and read back to the same
// bytes, then lays out and draws without fault on the screen and on a
// printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "shapes/StampParts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Seals whose box and natural size lie on a card-sized canvas (far-off or
// non-finite coordinates are what the editing tools never make).
bool OnCard(CVxStampParts& seal)
{
    Corners c;
    seal.GetExtentCorners(c, 0);
    for (const DPoint& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 2000 || std::fabs(p.y) > 2000)
            return false;
    return std::fabs(seal.Natural().x) <= 2000 && std::fabs(seal.Natural().y) <= 2000;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    EnsureFuzzProgram();
    CVxStampParts seal;
    if (!part_archive::Load(seal, data + 1, size - 1, data[0] % 10))
        return 0;
    const std::vector<uint8_t> stored = part_archive::Store(seal);
    CVxStampParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    if (!OnCard(seal))
        return 0;
    const auto draw = [&] {
        fuzz_draw::OnScreenAndPrinter(fuzz_draw::ExtentOf(seal), [&](GdiDC& dc) { seal.Draw(dc, &fuzz_draw::Host()); });
    };
    draw();
    seal.Relayout(nullptr, false);
    draw();
    return 0;
}
