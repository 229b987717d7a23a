// Reads arbitrary bytes as a BMP file and touches every pixel of the result.
#include "framework/bitmap/Dib.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// One scratch file per process, rewritten for each input.
const std::string& ScratchFile()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-bmp-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0)
            close(fd);
        return pattern;
    }();
    return path;
}

// RLE pictures are allocated whole before their stream is read: a large one
// costs a second per run here and teaches the search nothing (the size limit
// itself is covered by the unit tests).
bool LargeRlePicture(const uint8_t* data, std::size_t size)
{
    if (size < 14 + 20)
        return false;
    auto get32 = [data](std::size_t at) {
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
    };
    const uint32_t compression = get32(14 + 16);
    const int64_t pixels = std::abs(int64_t(int32_t(get32(14 + 4))) * int64_t(int32_t(get32(14 + 8))));
    return (compression == 1 || compression == 2) && pixels > (int64_t(1) << 22);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (LargeRlePicture(data, size))
        return 0;
    const std::string& path = ScratchFile();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        std::abort();
    }
    CDIB dib;
    if (dib.ReadBmpFile(path) != PictureIoResult::ok) {
        if (!dib.IsEmpty())
            std::abort(); // a failed read leaves no picture
        return 0;
    }
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            if (dib.GetPixelColor(x, y) > 0x00FFFFFFu)
                std::abort();
    return 0;
}
