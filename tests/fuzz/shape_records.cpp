// Reads arbitrary bytes as the stored form of a line, figure, free curve,
// polyline or card background, chosen by the first byte, of the document
// version and object schema the next two bytes choose; what reads must
// store and read back to the same bytes, and draws without fault on the
// screen and on a printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "PartArchive.h"
#include "framework/parts/BackGround.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int32_t kVersions[] = {0x300, 0x400, 0x500, 0x1000, 0x2000, 0x6000, 0x7000, 0x7500};

std::unique_ptr<CVxParts> NewKind(uint8_t selector)
{
    switch (selector % 5) {
    case 0: return std::make_unique<CVxLineParts>();
    case 1: return std::make_unique<CVxFigParts>();
    case 2: return std::make_unique<CVxBezierParts>();
    case 3: return std::make_unique<CVxPolyParts>();
    default: return std::make_unique<CVxBackGround>();
    }
}

// Draws a part whose box lies on a card-sized canvas (far-off or
// non-finite coordinates are what the editing tools never make).
void DrawIfOnCard(CVxParts& part)
{
    Corners c;
    part.GetExtentCorners(c, 0);
    for (const DPoint& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 2000 || std::fabs(p.y) > 2000)
            return;
    fuzz_draw::OnScreenAndPrinter(fuzz_draw::ExtentOf(part), [&](GdiDC& dc) {
        if (auto* background = dynamic_cast<CVxBackGround*>(&part))
            background->Render(dc, &fuzz_draw::Host(), 0);
        else
            part.Draw(dc, &fuzz_draw::Host());
    });
    part.CopyPoints(0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    EnsureFuzzProgram();
    const int32_t version = kVersions[data[1] % std::size(kVersions)];
    const uint32_t schema = data[2] % 10;
    std::unique_ptr<CVxParts> part = NewKind(data[0]);
    if (!part_archive::Load(*part, data + 3, size - 3, schema, version))
        return 0;
    DrawIfOnCard(*part);
    const std::vector<uint8_t> stored = part_archive::Store(*part);
    std::unique_ptr<CVxParts> again = NewKind(data[0]);
    if (!part_archive::Load(*again, stored.data(), stored.size(), 9) || part_archive::Store(*again) != stored)
        std::abort();
    return 0;
}
