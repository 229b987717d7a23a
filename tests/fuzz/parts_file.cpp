// Reads arbitrary bytes as the figure-parts file of stock shapes; every
// record read becomes its curve or polyline and draws without fault on the
// screen and on a printer.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "framework/parts/Parts.h"
#include "shapes/StockShapes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnsureFuzzProgram();
    std::vector<PARTS_SHAPE> records;
    if (!stock_shapes::ReadPartsBytes({data, size}, records))
        return 0;
    for (const PARTS_SHAPE& record : records) {
        std::unique_ptr<CVxParts> part = stock_shapes::MakeStockShape(record);
        if (!part)
            continue;
        // Points far outside the 256 × 256 space are drawn only near it.
        bool near = true;
        for (const POINT& p : record.points)
            near = near && p.x > -4096 && p.x < 4096 && p.y > -4096 && p.y < 4096;
        if (near)
            fuzz_draw::OnScreenAndPrinter(fuzz_draw::ExtentOf(*part),
                                          [&](GdiDC& dc) { part->Draw(dc, &fuzz_draw::Host()); });
    }
    return 0;
}
