// Reads a name-alignment table from arbitrary bytes: every row kept must be
// one the table accepts.
#include "text/NameAlignTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-" + std::to_string(::getpid()) + "-NAMEALIGN.DAT");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  std::streamsize(size));
    NameAlignTable table;
    table.Load(file);
    for (const NAME_ALIGN_ENTRY& row : table.Rows())
        if (!IsUsableNameAlignRow(row) || table.Find(row.familyCount, row.givenCount) == nullptr)
            __builtin_trap();
    return 0;
}
