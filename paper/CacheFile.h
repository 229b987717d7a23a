#pragma once
// Binary caches of the definition and list text files ("X.LLI" -> "X.LLB",
// "X.DAI" -> "X.DAT"). A cache begins with four fixed comment strings, a
// 16-bit version and a 16-bit entry count, then the entries in archive form.
//
// A cache lives beside its text file; when that folder cannot be written (an
// installed program) it goes to the user's cache folder instead.
//
// After the entries a cache made from an existing text file ends with a
// stamp of that text: "SRC1", its size (64 bits) and its modification time
// (64-bit nanoseconds of the file clock). Readers of the entries stop before
// it. A cache whose stamp does not match the text as it is now (an edited or
// upgraded text, older or newer than the cache), with other comment strings,
// or damaged, is not used: the caller parses the text again and rewrites the
// cache. Without its text a cache is used as it is.
#include "platform/core/Archive.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using CacheHeader = std::array<std::string, 4>;

namespace paper_cache {

// True when the last three characters of the name are ext, in any case.
bool HasExtension(const std::filesystem::path& file, std::string_view ext);
// The places a cache of the text file may be, in the order they are tried:
// beside it (the real name with its last three characters replaced by ext),
// then in the user's cache folder.
std::array<std::filesystem::path, 2> Candidates(const std::filesystem::path& textFile, std::string_view ext);

// The stamp of the text file as a cache records it; empty when the file
// does not exist.
std::vector<uint8_t> SourceStamp(const std::filesystem::path& textFile);

// Reads a cache from a stream: the header strings must match; body reads
// count entries. False on a header mismatch or damaged data (body must then
// leave its target untouched; exceptions from it are caught here).
bool ReadStream(ByteStream& stream, const CacheHeader& header,
                const std::function<void(Archive&, uint32_t count)>& body, const std::string& name = {});

// Reads the first usable cache of the text file; false when there is none.
bool Load(const std::filesystem::path& textFile, std::string_view ext, const CacheHeader& header,
          const std::function<void(Archive&, uint32_t count)>& body);

// Writes the cache of the text file (beside it, else in the user's cache
// folder); the old cache is replaced only by a complete new one.
bool Save(const std::filesystem::path& textFile, std::string_view ext, const CacheHeader& header, uint16_t version,
          uint16_t count, const std::function<void(Archive&)>& body);

} // namespace paper_cache
