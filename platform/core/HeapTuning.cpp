#include "platform/core/HeapTuning.h"

#include <malloc.h>

void KeepFreedMemoryForReuse()
{
    // Blocks up to 16 MiB come from the heap, and up to 64 MiB of free heap
    // is kept before it is returned.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
