// Reads arbitrary bytes as the column-definition file: every definition
// line into a column map, and the map through both item orders.
#include "persons/ColumnDefinition.h"
#include "persons/TextLineFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : SplitTextLines(bytes)) {
        if (line.empty() || line.front() == ';')
            continue;
        const ColumnMap file = ParseColumnDefinition(line);
        if (ToFileOrder(ToDialogOrder(file)) != file)
            __builtin_trap();
        // What is written reads back the same.
        if (ParseColumnDefinition(FormatColumnDefinition("name", file)) != file)
            __builtin_trap();
    }
    return 0;
}
