/*
 * Reads and writes integers and doubles in little-endian order by shifting single bytes, so the
 * result does not depend on the host's byte order: the bytes 01 02 03 04 read as 0x04030201.
 */
#pragma once
// Little-endian numbers in byte blocks: the layout of every stored format.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

inline uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void WriteLe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void WriteLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

inline double ReadLeDouble(const uint8_t* p)
{
    // The double is built from two 32-bit halves, low half first, and reinterpreted bit for bit.
    return std::bit_cast<double>(uint64_t(ReadLe32(p)) | uint64_t(ReadLe32(p + 4)) << 32);
}
inline void WriteLeDouble(uint8_t* p, double v)
{
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    WriteLe32(p, uint32_t(bits));
    WriteLe32(p + 4, uint32_t(bits >> 32));
}

inline void AppendLe16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void AppendLe32(std::vector<uint8_t>& out, uint32_t v)
{
    AppendLe16(out, uint16_t(v));
    AppendLe16(out, uint16_t(v >> 16));
}
