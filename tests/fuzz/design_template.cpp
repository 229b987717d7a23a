// Reads a design template made of arbitrary bytes as the design chooser
// does: its header and preview picture. An entry always carries a picture,
// which is then drawn reduced as the chooser's grid draws it.
#include "app/files/DesignTemplates.h"
#include "framework/bitmap/Dib.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/PackedDib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MemoryStream stream(data, size);
    const std::unique_ptr<CAlbumObj> entry = design_templates::ReadTemplate(stream, "fuzz.DSF");
    if (!entry)
        return 0;
    if (entry->Path() != "fuzz.DSF")
        __builtin_trap();
    // A template without a readable preview is listed with an empty thumbnail.
    const CDIB* picture = entry->PictureObject();
    if (!picture)
        return 0;
    if (picture->IsEmpty())
        __builtin_trap();
    if (picture->Width() <= 512 && picture->Height() <= 512) {
        std::unique_ptr<CDIB> reduced = picture->Clone();
        if (reduced && reduced->ConvertTo24Bit())
            reduced->Resample(32, 20, 1);
    }
    PackedDibToImage(picture->Block());
    return 0;
}
