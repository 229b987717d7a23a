// Tags the subset fonts' names of arbitrary bytes read as a printed PDF; a
// mended file's names are all tagged, so a second mend leaves it.
#include "platform/print/PdfSubsetNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::optional<std::vector<uint8_t>> mended = MendSubsetFonts({data, size});
    if (mended && MendSubsetFonts(*mended))
        std::abort();
    return 0;
}
