#include "framework/render/Memory.h"

#include <cstring>
#include <sys/mman.h>

CMemory::~CMemory()
{
    if (m_data && m_size)
        Free();
}

uint8_t* CMemory::Allocate(int32_t size)
{
    if (size <= 0)
        return nullptr;
    void* block = mmap(nullptr, std::size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    if (m_data)
        Free();
    m_data = static_cast<uint8_t*>(block);
    m_size = size;
    return m_data;
}

BOOL CMemory::Free()
{
    if (!m_data || munmap(m_data, std::size_t(m_size)) != 0)
        return 0;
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
