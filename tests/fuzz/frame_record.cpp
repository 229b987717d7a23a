// Reads one merge frame record (with its class header) from arbitrary bytes:
// the first byte chooses the document version, the rest is the record. What
// reads is drawn on the screen and on a printer, copied and stored again.
#include "FuzzDraw.h"
#include "FuzzProgram.h"
#include "platform/core/Archive.h"
#include "text/FrameParts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    EnsureFuzzProgram();
    static constexpr int32_t kVersions[] = {0x300, 0x400, 0x1000, 0x3000, 0x5000, 0x7000, 0x7500};
    const int32_t version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
    MemoryStream stream(data + 1, size - 1);
    Archive ar(stream, Archive::Mode::load, "fuzz.kd5");
    ar.SetFileVersion(version);
    try {
        std::unique_ptr<CVxFrameParts> frame(ar.ReadOwnedObjectOf<CVxFrameParts>());
        if (!frame)
            return 0;
        fuzz_draw::Part(*frame);
        std::unique_ptr<CVxParts> copy = frame->Clone(1);
        MemoryStream out;
        Archive store(out, Archive::Mode::store, "fuzz.kd5");
        store.WriteObject(copy.get());
    } catch (const ArchiveException&) {
    }
    return 0;
}
