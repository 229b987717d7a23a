#pragma once
// Small pictures, index files and packages for the picture library tests.
#include "library/AlbumCatalogue.h"
#include "library/ThumbnailPackage.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/PackedDib.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace library_test {

// A 24-bit picture whose pixel bytes count up from seed.
inline std::vector<uint8_t> Dib24(int32_t width, int32_t height, uint8_t seed = 1)
{
    std::vector<uint8_t> block = MakePackedDib24(width, height);
    for (std::size_t i = kDibHeaderSize; i < block.size(); ++i)
        block[i] = uint8_t(seed + i);
    return block;
}

inline std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data)
{
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

inline void PutLe32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

// The inflated body of a package: records and their data.
struct PackageBody {
    std::vector<uint8_t> bytes;
    uint16_t count = 0;

    // A record; data follow it when hasData is not 0 (n given or the data's size).
    PackageBody& Add(const std::string& cp932Name, const std::vector<uint8_t>& data, uint32_t hasData = 1,
                     int64_t n = -1)
    {
        std::vector<uint8_t> record(kPackageRecordBytes, 0);
        std::memcpy(record.data(), cp932Name.data(), std::min(cp932Name.size(), kRecordNameBytes - 1));
        PutLe32(record, kRecordFileSizeOffset, 1234);
        PutLe32(record, kRecordFileTimeOffset, 0x89ABCDEFu);
        PutLe32(record, kRecordFileTimeOffset + 4, 0x01D00000u);
        PutLe32(record, kRecordDataSizeOffset, n < 0 ? uint32_t(data.size()) : uint32_t(n));
        PutLe32(record, kRecordHasDataOffset, hasData);
        bytes.insert(bytes.end(), record.begin(), record.end());
        if (hasData)
            bytes.insert(bytes.end(), data.begin(), data.end());
        ++count;
        return *this;
    }

    // Header with the count (or the one given) and the deflated body.
    std::vector<uint8_t> Package(int32_t headerCount = -1, const char* signature = "FPB Ver.2") const
    {
        std::vector<uint8_t> file(kPackageHeaderBytes, 0);
        std::memcpy(file.data(), signature, std::strlen(signature) + 1);
        const uint16_t stored = headerCount < 0 ? count : uint16_t(headerCount);
        file[kPackageCountOffset] = uint8_t(stored);
        file[kPackageCountOffset + 1] = uint8_t(stored >> 8);
        const std::vector<uint8_t> packed = Deflate(bytes);
        file.insert(file.end(), packed.begin(), packed.end());
        return file;
    }
};

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// An index file: the banner (or the lines given in its place) and the lines, ended by CR LF.
inline void WriteIndex(const std::filesystem::path& path, const std::vector<std::string>& utf8Lines,
                       std::vector<std::string> banner = IndexBannerLines())
{
    std::string text;
    for (const std::string& line : banner)
        text += line + "\r\n";
    for (const std::string& line : utf8Lines)
        text += cp932::FromUtf8(line) + "\r\n";
    WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace library_test
