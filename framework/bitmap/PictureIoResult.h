#pragma once
// Result codes of the picture and metafile readers and of attaching a
// packed bitmap to a picture.
#include <cstdint>

enum class PictureIoResult : int32_t {
    ok = 0,
    noMemory = 1,   // memory was not available
    badHeader = 2,  // not a BMP file, or an unsupported header
    badBlock = 3,   // compressed or too small block (attach refused), or an invalid metafile
    readFailed = 4, // did not open, ended early, or an unsupported pixel format
};
