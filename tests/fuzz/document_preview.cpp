// Reads the preview pictures from the head of a document file made of
// arbitrary bytes, as the open dialog does; whatever it gives is converted
// for drawing and fitted into a preview area.
#include "app/files/DocumentPreview.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/PackedDib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    MemoryStream stream(data, size);
    const DocumentPreview preview = DocumentPreview::Read(stream);
    // A back picture never comes without a front one.
    if (preview.back && !preview.front)
        __builtin_trap();
    for (const CDIB* picture : {preview.front.get(), preview.back.get()}) {
        if (!picture)
            continue;
        const FittedSize fitted = FitPictureToArea(150, 150, picture->Width(), picture->Height());
        if (fitted.width > 150 || fitted.height > 150)
            __builtin_trap();
        PackedDibToImage(picture->Block());
    }
    return 0;
}
