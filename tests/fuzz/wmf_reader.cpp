// Reads arbitrary bytes as a Windows metafile file, plays and stores it.
#include "tests/fuzz/MetafileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    metafile_fuzz::ReadAndPlay(data, size, ".wmf");
    return 0;
}
