// Reads arbitrary bytes as the stored record of a decorated text, of the
// document version and object schema the first two bytes choose: the
// rectangle form, the engine selector, the scale, the reserved value and
// the active engine's form. What reads is laid out again, resized, drawn on
// the screen and on a printer (plain and through the block-effect road),
// and must store and read back to the same bytes.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "arttext/ArtTextParts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int32_t kVersions[] = {0x300, 0x400, 0x500, 0x7000, 0x7500};

void DrawIfOnCard(CVxArtTextParts& part)
{
    Corners c;
    part.GetExtentCorners(c, 0);
    for (const DPoint& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 2000 || std::fabs(p.y) > 2000)
            return;
    fuzz_draw::OnScreenAndPrinter(fuzz_draw::ExtentOf(part), [&](GdiDC& dc) { part.Draw(dc, &fuzz_draw::Host()); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    EnsureFuzzProgram();
    const int32_t version = kVersions[data[0] % std::size(kVersions)];
    const uint32_t schema = data[1] % 10;
    CVxArtTextParts part;
    if (!part_archive::Load(part, data + 2, size - 2, schema, version))
        return 0;
    DrawIfOnCard(part);
    const std::vector<uint8_t> stored = part_archive::Store(part);
    CVxArtTextParts again;
    if (!part_archive::Load(again, stored.data(), stored.size(), 9) || part_archive::Store(again) != stored)
        std::abort();
    // Laid out afresh and resized like an edit does.
    part.ApplyAttrToEngine(0);
    part.FitBoxToText(1);
    part.Scale(nullptr, 1.5, 0.5, 0, 0);
    DrawIfOnCard(part);
    return 0;
}
