// Decodes arbitrary bytes through the picture loaders (the reader chosen by
// the first byte: JPEG, PNG, GIF, TIFF or by content); a picture that
// decodes must be a packed DIB the picture class takes.
#include "framework/bitmap/Dib.h"
#include "FuzzProgram.h"
#include "pictures/PictureLoaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    EnsureFuzzProgram();
    const auto format = image_reader::Format(data[0] % 5);
    DibBlock block;
    if (LoadPictureBytes(std::span<const uint8_t>(data + 1, size - 1), format, block) != PictureIoResult::ok)
        return block.empty() ? 0 : (std::abort(), 0);
    CDIB dib;
    if (dib.Attach(std::move(block)) != PictureIoResult::ok)
        std::abort();
    return 0;
}
