#include "framework/render/Memory.h"

#include <cstdlib>
#include <cstring>

CMemory::~CMemory() { Free(); }

uint8_t* CMemory::Allocate(int32_t size)
{
    if (size <= 0)
        return nullptr;
    // From the heap, which keeps freed blocks for the next picture: a
    // mapping of its own for each would cost a system call and a page
    // fault per page every time.
    void* block = std::calloc(std::size_t(size), 1);
    if (!block)
        return nullptr;
    Free();
    m_data = static_cast<uint8_t*>(block);
    m_size = size;
    return m_data;
}

BOOL CMemory::Free()
{
    if (!m_data)
        return 0;
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    return 1;
}

uint8_t* CMemory::CopyFrom(const CMemory& other)
{
    if (!other.m_data || !Allocate(other.m_size))
        return nullptr;
    std::memcpy(m_data, other.m_data, std::size_t(other.m_size));
    return m_data;
}
