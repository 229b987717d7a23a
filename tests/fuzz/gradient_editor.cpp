// Reads arbitrary bytes as a stored fill block, of the document version the
// first byte chooses, and hands what reads to the gradient editor as a
// document's block reaches it: the detail rows, the stop bar (colours at
// every position, spreading, a drag, copying the stops back) and the
// preview fill, drawn.
#include "framework/dc/VxFDC.h"
#include "framework/params/GradientFill.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/GdiDC.h"
#include "app/ui/GradientRules.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

using namespace gradient_rules;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    FILL_PARAM fill;
    try {
        MemoryStream stream(data + 1, size - 1);
        Archive ar(stream, Archive::Mode::load, "fuzz");
        ar.SetFileVersion(data[0] & 1 ? 0x400 : 0x7500);
        LoadFillBlockForVersion(ar, fill);
    } catch (const ArchiveException&) {
        return 0;
    }
    if (!IsValidStopCount(fill.stopCount))
        __builtin_trap(); // the reader lets no other count through

    GRADIENT_PARAM gradient = GetGradient(fill);
    for (const RowKind row : RowsOfKind(gradient.kind)) {
        const RowRange range = RangeOf(row, gradient.kind);
        WriteRow(gradient, row, ReadRow(gradient, row) % (range.maximum + 1));
    }
    StopBar bar;
    bar.Load(gradient);
    for (int32_t p = 0; p <= 100; ++p)
        bar.ColorAtPosition(p);
    BarGeometry geometry;
    geometry.strip = RECT{3, 0, 3 + int32_t(fill.stopPositions[0] & 0xFF), 10};
    geometry.all = RECT{3, 0, geometry.strip.right, 30};
    if (bar.BeginNewStop(geometry.PositionFromX(fill.stopPositions[1] & 0xFF)))
        bar.EndDrag();
    bar.HitEnd(geometry, POINT{int32_t(fill.faceColor & 0xFF), 5});
    bar.Equalise();
    bar.CopyStopsTo(gradient);

    const FILL_PARAM preview = MakeGradientFill(gradient, 16 + (gradient.tileSide & 31));
    QImage image(24, 24, QImage::Format_RGB32);
    GdiDC dc(image);
    CVxFDC fdc(dc);
    LINE_PARAM none;
    none.style = lineNone;
    fdc.SetDrawParams(&none, nullptr, &preview, nullptr);
    fdc.DrawRect(1, 1, 23, 23, 0, 12, 12);
    return 0;
}
