#pragma once
// Files the picture tests build: a small Windows metafile.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace picture_test {

// A placeable metafile of a 200 x 100 box whose left half is a red
// rectangle without outline; 1440 units per inch.
inline std::vector<uint8_t> HalfRedMetafile()
{
    std::vector<uint8_t> b;
    auto w16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto w32 = [&](uint32_t v) { w16(uint16_t(v)); w16(uint16_t(v >> 16)); };
    w32(0x9AC6CDD7u);
    w16(0);
    for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(200), uint16_t(100)})
        w16(v);
    w16(1440);
    w32(0);
    uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= uint16_t(b[i] | b[i + 1] << 8);
    w16(checksum);
    const std::vector<std::vector<uint16_t>> records = {
        {5, 0, 0x020B, 0, 0},             // SetWindowOrg 0, 0
        {5, 0, 0x020C, 100, 200},         // SetWindowExt 200 x 100
        {7, 0, 0x02FC, 0, 0x00FF, 0, 0},  // CreateBrushIndirect solid red
        {4, 0, 0x012D, 0},                // SelectObject 0
        {8, 0, 0x02FA, 5, 0, 0, 0, 0},    // CreatePenIndirect null
        {4, 0, 0x012D, 1},                // SelectObject 1
        {7, 0, 0x041B, 100, 100, 0, 0},   // Rectangle 0, 0, 100, 100
        {3, 0, 0},                        // end
    };
    uint32_t words = 9;
    for (const auto& r : records)
        words += r[0];
    w16(1);
    w16(9);
    w16(0x300);
    w32(words);
    w16(2);
    w32(8);
    w16(0);
    for (const auto& r : records)
        for (uint16_t v : r)
            w16(v);
    return b;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace picture_test
