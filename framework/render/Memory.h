#pragma once
// CMemory: a zero-filled block from the heap, the store of every off-screen
// picture.
#include "platform/core/WinTypes.h"

#include <cstdint>

class CMemory {
public:
    CMemory() = default;
    explicit CMemory(int32_t size) { Allocate(size); }
    virtual ~CMemory();
    CMemory(const CMemory&) = delete;
    CMemory& operator=(const CMemory&) = delete;

    // Commits a block; the pointer, or null (size unchanged) on failure.
    uint8_t* Allocate(int32_t size);
    // Releases the block: non-zero on success (pointer null, size 0), 0 when
    // the release fails.
    BOOL Free();
    uint8_t* GetData() const { return m_data; }
    int32_t GetSize() const { return m_size; }
    // A block of the other's size holding its bytes; null on failure.
    uint8_t* CopyFrom(const CMemory& other);

private:
    int32_t m_size = 0;
    uint8_t* m_data = nullptr;
};
