#include "platform/core/HeapTuning.h"

#include <malloc.h>

void KeepFreedMemoryForReuse()
{
    // Blocks up to 32 MiB, the most the allocator takes, come from the heap:
    // the PDF writer asks for two buffers of just over 16 MiB for every page
    // it compresses. Up to 64 MiB of free heap is kept before it is returned.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
