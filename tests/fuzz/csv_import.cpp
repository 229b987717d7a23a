// Reads arbitrary bytes as a file to import: the encoding, the lines with
// quoted line breaks, the preview lists of the first record, and the
// persons of every line, assigned by a column map the input's first bytes give.
#include "persons/ImportColumns.h"
#include "persons/PersonTransfer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CImportLogic logic;
    // Each of the first 49 bytes assigns an item a column (0-63) or none.
    for (std::size_t item = 0; item < logic.Map().size() && item < bytes.size(); ++item)
        logic.Map()[item] = int32_t(static_cast<uint8_t>(bytes[item]) % 80) - 16;
    logic.Source().OpenText(bytes);
    logic.DetectFileSeparator();
    logic.DataListTexts();
    logic.ItemListTexts();
    const int32_t entries = int32_t(logic.DataListTexts().size());
    if (logic.ListIndexToColumn(entries) < entries)
        __builtin_trap();
    logic.ShowRecord(logic.RecordCount() / 2);
    logic.Assign(0, 3);
    for (const auto& person : ReadImportedPersons(logic)) {
        // A field read from a file never passes the field limit.
        for (int32_t i = 0; i < PROFILE_RECORD::kStringCount; ++i)
            if (person->Text(i).size() > 254 + 16) // a label in front may add its bytes
                __builtin_trap();
    }
    return 0;
}
