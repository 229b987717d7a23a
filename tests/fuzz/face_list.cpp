// Reads a stored face list and a face substitution table from arbitrary
// bytes: the first byte chooses which.
#include "framework/dc/FontFaceList.h"
#include "platform/core/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // An odd first byte parses the remaining bytes as the substitution table; an even one reads
    // them as an archived face list.
    if (data[0] & 1) {
        const auto table = ParseFaceSubstitutes(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        // Each parsed entry must carry a non-empty Windows name; an entry without one traps.
        for (const FaceSubstitute& entry : table)
            if (entry.windowsName.empty())
                __builtin_trap();
        return 0;
    }
    MemoryStream stream(data + 1, size - 1);
    Archive ar(stream, Archive::Mode::load, "fuzz.kd5");
    CFontFaceList list;
    try {
        list.Serialize(ar);
    } catch (const ArchiveException&) {
        return 0;
    }
    // Each loaded face name must keep its last slot zero, so the fixed-size name stays terminated
    // whatever the archive held.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i)->elfLogFont.lfFaceName[LF_FACESIZE - 1] != 0)
            __builtin_trap();
    // Sorting is reached only when the list loaded without an archive exception.
    list.Sort(1);
    return 0;
}
