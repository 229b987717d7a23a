// Reads arbitrary bytes as a Photo CD image pack at the resolution and
// colour form chosen by the first byte; a picture that reads has the size
// of its resolution.
#include "platform/outside/PhotoCd.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr int32_t kColours[] = {photo_cd::kFullColour, photo_cd::kGreyscale, photo_cd::kPalette256};
    const int32_t resolution = 1 + data[0] % 4;
    const int32_t colour = kColours[(data[0] >> 2) % 3];
    photo_cd::PhotoCdPicture picture;
    if (picture.OpenBytes(std::span<const uint8_t>(data + 1, size - 1)) != photo_cd::kOk)
        return 0;
    uint16_t resolutions = 0;
    QImage image;
    if (picture.GetInformation(resolutions) == photo_cd::kOk && (resolutions >> resolution & 1)
        && picture.SetResolution(resolution) == photo_cd::kOk && picture.SetColour(colour) == photo_cd::kOk
        && picture.Read(image) == photo_cd::kOk) {
        const photo_cd::BaseImage* base = photo_cd::BaseImageOf(resolution);
        if (image.width() * image.height() != base->width * base->height)
            std::abort();
    }
    picture.Close();
    return 0;
}
