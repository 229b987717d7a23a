// Reads arbitrary bytes as a card-data file and writes back what it kept.
#include "persons/ProfileStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProfileStore store;
    store.FromBytes(std::vector<uint8_t>(data, data + size), "fuzz");
    const std::vector<uint8_t> written = store.ToBytes();
    // What was kept reads back whole.
    CProfileStore again;
    if (again.FromBytes(written) != CProfileStore::LoadResult::loaded || again.GetCount() != store.GetCount())
        __builtin_trap();
    return 0;
}
