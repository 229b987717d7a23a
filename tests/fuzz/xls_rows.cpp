// Reads arbitrary bytes as the rows the workbook helper writes; what decodes
// encodes back to the same bytes.
#include "platform/outside/XlsRows.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    xls_rows::Rows rows;
    if (xls_rows::Decode(bytes, rows) && xls_rows::Encode(rows) != bytes)
        std::abort();
    if (!xls_rows::Decode(bytes, rows) && !rows.empty())
        std::abort();
    return 0;
}
