// Reads the curve engine of a decorated text, with its settings block, from
// arbitrary bytes: the first byte chooses between the older short block and
// the current one, the rest is the engine's stored form. What reads is laid
// out, drawn with the box glyphs, resized, rebuilt from its block and stored
// again.
#include "FuzzProgram.h"
#include "arttext/ArtGlyphSource.h"
#include "arttext/TypeAlign.h"
#include "platform/core/Archive.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    EnsureFuzzProgram();
    MemoryStream stream(data + 1, size - 1);
    Archive ar(stream, Archive::Mode::load, "fuzz.kd5");
    ar.SetFileVersion((data[0] & 1) ? 0x400 : Archive::kCurrentFileVersion);
    CTypeAlign engine;
    try {
        engine.Serialize(ar);
    } catch (const ArchiveException&) {
        return 0;
    }
    engine.Layout();
    QImage image(64, 64, QImage::Format_RGB32);
    {
        GdiDC dc(image);
        engine.Draw(dc, BoxGlyphSource(100), 0, 0, engine.Rotation(), engine.MirrorBits(), {32, 32});
    }
    engine.ScaleBy(1.5, 0.5, 300.0, 200.0, false, false);
    engine.UpdateAttr(engine.Attr());
    engine.SetAttr(engine.Attr(), engine.DrawScale());
    MemoryStream out;
    Archive store(out, Archive::Mode::store, "fuzz.kd5");
    engine.Serialize(store);
    return 0;
}
