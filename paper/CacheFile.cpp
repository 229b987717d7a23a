#include "paper/CacheFile.h"

#include "paper/DefinitionText.h"
#include "platform/core/ProgramFolders.h"

#include <cstdio>
#include <exception>

namespace paper_cache {
namespace {
namespace fs = std::filesystem;

// FNV-1a of the folder name: one cache folder per text folder.
std::string FolderKey(const fs::path& folder)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : folder.string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool IsFresh(const fs::path& cache, const fs::path& textFile)
{
    std::error_code ec;
    const auto cacheTime = fs::last_write_time(cache, ec);
    if (ec)
        return false;
    const auto textTime = fs::last_write_time(textFile, ec);
    return ec || cacheTime >= textTime; // without the text the cache is all there is
}
} // namespace

bool HasExtension(const fs::path& file, std::string_view ext)
{
    const std::string name = file.filename().string();
    return name.size() >= ext.size()
        && definition_text::UpperCopy(std::string_view(name).substr(name.size() - ext.size())) == ext;
}

std::array<fs::path, 2> Candidates(const fs::path& textFile, std::string_view ext)
{
    std::string name = textFile.filename().string();
    name.replace(name.size() - std::min(name.size(), ext.size()), ext.size(), ext);
    std::error_code ec;
    fs::path absolute = fs::absolute(textFile, ec);
    if (ec)
        absolute = textFile;
    return {textFile.parent_path() / name,
            ProgramFolders::UserCacheFolder() / "paper" / FolderKey(absolute.parent_path()) / name};
}

bool ReadStream(ByteStream& stream, const CacheHeader& header,
                const std::function<void(Archive&, uint32_t count)>& body, const std::string& name)
{
    try {
        Archive ar(stream, Archive::Mode::load, name);
        for (const std::string& line : header) {
            if (ar.ReadString() != line)
                return false;
        }
        uint16_t version = 0, count = 0;
        ar >> version >> count;
        body(ar, count);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Load(const fs::path& textFile, std::string_view ext, const CacheHeader& header,
          const std::function<void(Archive&, uint32_t count)>& body)
{
    for (const fs::path& cache : Candidates(textFile, ext)) {
        std::error_code ec;
        if (!fs::is_regular_file(cache, ec) || !IsFresh(cache, textFile))
            continue;
        try {
            FileStream stream(cache, FileStream::Mode::read);
            if (ReadStream(stream, header, body, cache.string()))
                return true;
        } catch (const std::exception&) {
            // Unreadable: try the next place.
        }
    }
    return false;
}

bool Save(const fs::path& textFile, std::string_view ext, const CacheHeader& header, uint16_t version,
          uint16_t count, const std::function<void(Archive&)>& body)
{
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        for (const std::string& line : header)
            ar.WriteString(line);
        ar << version << count;
        body(ar);
    }
    for (const fs::path& cache : Candidates(textFile, ext)) {
        std::error_code ec;
        fs::create_directories(cache.parent_path(), ec);
        if (WriteFileAtomically(cache, stream.Bytes()))
            return true;
    }
    return false;
}

} // namespace paper_cache
