// Plays arbitrary records: the first byte chooses WMF or EMF, the rest are
// the metafile bits as a holder keeps them (no file checks in front).
#include "tests/fuzz/MetafileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    EnsureFuzzProgram();
    const MetafileFormat format = data[0] & 1 ? MetafileFormat::emf : MetafileFormat::wmf;
    const std::span<const uint8_t> bits(data + 1, size - 1);
    metafile_fuzz::PlayInto(
        [&](GdiDC& dc) { return PlayMetafile(dc, bits, format, RECT{0, 0, 1000, 1000}, RECT{0, 0, 254, 254}); });
    return 0;
}
