/*
 * Finds, checks and writes the binary caches of text files. Candidates gives the two places a
 * cache may be: beside the text, then a user cache folder keyed by a hash of the text's absolute
 * folder. Load tries them in that order and keeps a cache only when its trailing SourceStamp
 * matches the text now and ReadStream accepts its header strings. Save builds the archive, appends
 * the stamp and stores the bytes at the first place that takes them.
 */
#include "paper/CacheFile.h"

#include "paper/DefinitionText.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/WholeFile.h"

#include <algorithm>
#include <chrono>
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

constexpr uint32_t kStampTag = 0x31435253; // "SRC1"

void AppendLe64(std::vector<uint8_t>& out, uint64_t v)
{
    AppendLe32(out, uint32_t(v));
    AppendLe32(out, uint32_t(v >> 32));
}

// A cache made from the text as it is now; without the text the cache is
// all there is.
bool IsCurrent(const std::vector<uint8_t>& cache, const fs::path& textFile)
{
    const std::vector<uint8_t> stamp = SourceStamp(textFile);
    std::error_code ec;
    // An empty stamp means the text is not a regular file or its size or time could not be read;
    // only when the text is absent is the cache taken as it is.
    if (stamp.empty())
        return !fs::exists(textFile, ec);
    // The stamp is compared with the cache's last bytes, where Save put it; a cache shorter than
    // the stamp is never current.
    return cache.size() >= stamp.size() && std::equal(stamp.begin(), stamp.end(), cache.end() - stamp.size());
}
} // namespace

std::vector<uint8_t> SourceStamp(const fs::path& textFile)
{
    std::error_code ec;
    if (!fs::is_regular_file(textFile, ec))
        return {};
    const uint64_t size = fs::file_size(textFile, ec);
    if (ec)
        return {};
    const auto modified = fs::last_write_time(textFile, ec);
    if (ec)
        return {};
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch());
    std::vector<uint8_t> stamp;
    AppendLe32(stamp, kStampTag);
    AppendLe64(stamp, size);
    // The time is counted from the file clock's own epoch; with the tag and size the stamp is 4 +
    // 8 + 8 = 20 bytes.
    AppendLe64(stamp, uint64_t(nanoseconds.count()));
    return stamp;
}

bool HasExtension(const fs::path& file, std::string_view ext)
{
    const std::string name = file.filename().string();
    // ext is compared as given, so callers pass it in upper case, as in "DAI".
    return name.size() >= ext.size()
        && definition_text::UpperCopy(std::string_view(name).substr(name.size() - ext.size())) == ext;
}

std::array<fs::path, 2> Candidates(const fs::path& textFile, std::string_view ext)
{
    std::string name = textFile.filename().string();
    // For "X.DAI" and "DAT" the name becomes "X.DAT"; a name shorter than ext is replaced whole.
    name.replace(name.size() - std::min(name.size(), ext.size()), ext.size(), ext);
    std::error_code ec;
    fs::path absolute = fs::absolute(textFile, ec);
    if (ec)
        absolute = textFile;
    // Keying the second place by the absolute folder keeps apart texts of the same name in
    // different folders.
    return {textFile.parent_path() / name,
            ProgramFolders::UserCacheFolder() / "paper" / FolderKey(absolute.parent_path()) / name};
}

bool ReadStream(ByteStream& stream, const CacheHeader& header,
                const std::function<void(Archive&, uint32_t count)>& body, const std::string& name)
{
    try {
        Archive ar(stream, Archive::Mode::load, name);
        for (const std::string& line : header) {
            // The strings must match in order; the first difference rejects the cache.
            if (ar.ReadString() != line)
                return false;
        }
        uint16_t version = 0, count = 0;
        // The version is read but not checked here; the 16-bit count reaches body widened to 32
        // bits.
        ar >> version >> count;
        // body reads only count entries, so the stamp after them stays unread.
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
        if (!fs::is_regular_file(cache, ec))
            continue;
        try {
            MemoryStream stream(ReadWholeFile(cache, file_bound::kPaperCache));
            // IsCurrent runs first, so a stale cache is never parsed.
            if (IsCurrent(stream.Bytes(), textFile) && ReadStream(stream, header, body, cache.string()))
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
    const std::vector<uint8_t> stamp = SourceStamp(textFile);
    // A missing text gives an empty stamp, so such a cache ends with its entries.
    stream.Write(stamp.data(), stamp.size());
    const auto candidates = Candidates(textFile, ext);
    // Beside the text, unless that is the source tree: then in the user's cache.
    const bool besideAllowed = !ProgramFolders::IsSourceDataFolder(candidates[0].parent_path());
    for (const fs::path& cache : candidates) {
        if (cache == candidates[0] && !besideAllowed)
            continue;
        std::error_code ec;
        // Errors here are not checked; a folder that cannot be made shows up as a failed write,
        // and the loop moves on to the next place.
        fs::create_directories(cache.parent_path(), ec);
        if (WriteFileAtomically(cache, stream.Bytes()))
            return true;
    }
    return false;
}

} // namespace paper_cache
