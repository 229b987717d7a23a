#pragma once
// The list files of the program folder (".DAI"): CP932 text with a version
// line "ID = 1.0", entry lines up to "END", and a binary cache (".DAT") that
// is read in place of the text while it is current.
#include "paper/CacheFile.h"
#include "paper/DefinitionText.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/WinTypes.h"
#include "persons/TextLineFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr uint16_t kListVersion = 256; // "1.0"

// Entry must provide static Store(Archive&, const Entry&) and
// static Entry Load(Archive&).
template <class Entry>
class CDefinitionList {
public:
    virtual ~CDefinitionList() = default;

    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

    // Clear, then LoadCached of the list file in folder.
    void Load(const std::filesystem::path& folder)
    {
        Clear();
        LoadCached(folder / m_fileName);
    }

    // Only a name ending in "DAI" is loaded: from its cache while that is
    // usable, else from the text (which rewrites the cache).
    BOOL LoadCached(const std::filesystem::path& file)
    {
        if (!paper_cache::HasExtension(file, "DAI"))
            return 0;
        std::vector<Entry> entries;
        if (paper_cache::Load(file, "DAT", m_header, [&](Archive& ar, uint32_t count) { entries = ReadEntries(ar, count); })) {
            Append(std::move(entries));
            return 1;
        }
        return ParseText(file);
    }

    // Parses the text into the list and writes the cache; 1 only when the
    // cache was written. A version other than 1.0 loads nothing; a text
    // without a version line has no entries and gets no cache.
    BOOL ParseText(const std::filesystem::path& file)
    {
        std::vector<std::string> lines;
        if (!ReadTextLines(file, lines))
            return 0;
        std::optional<std::vector<Entry>> parsed = ParseLines(lines);
        if (!parsed)
            return 0;
        std::vector<Entry>& entries = *parsed;
        const bool written = entries.size() <= 0xFFFF && paper_cache::HasExtension(file, "DAI")
            && paper_cache::Save(file, "DAT", m_header, kListVersion, uint16_t(entries.size()), [&](Archive& ar) {
                   for (const Entry& entry : entries)
                       Entry::Store(ar, entry);
               });
        Append(std::move(entries));
        return written ? 1 : 0;
    }

    // The entries of the lines of a list file; none when it has no version
    // line or another version than 1.0.
    std::optional<std::vector<Entry>> ParseLines(const std::vector<std::string>& lines) const
    {
        std::size_t pos = 0;
        const auto version = definition_text::FindVersionLine(lines, pos);
        if (!version || *version != kListVersion)
            return std::nullopt;
        std::vector<std::string_view> entryLines;
        for (; pos < lines.size(); ++pos) {
            const std::string_view line = definition_text::StripLeading(lines[pos]);
            if (definition_text::IsBlankOrComment(line))
                continue;
            if (definition_text::StartsWith(definition_text::UpperCopy(line), "END"))
                break;
            entryLines.push_back(line);
        }
        return ParseEntries(entryLines);
    }

    // Adds the entries of a cache held in a stream; 0 (nothing added)
    // when it is foreign or damaged.
    BOOL ReadCache(ByteStream& stream)
    {
        std::vector<Entry> entries;
        if (!paper_cache::ReadStream(stream, m_header, [&](Archive& ar, uint32_t count) { entries = ReadEntries(ar, count); }))
            return 0;
        Append(std::move(entries));
        return 1;
    }

    // The cache's four comment strings (CP932).
    const CacheHeader& Header() const { return m_header; }
    const std::string& FileName() const { return m_fileName; }

protected:
    CDefinitionList(std::string fileName, const std::string& headerLine2)
        : m_fileName(std::move(fileName)),
          m_header{";=============================================;", headerLine2,
                   ";              VERDA SYSTEMS Inc.             ;", ";=============================================;"}
    {
    }

    // The entries of the lines between the version line and "END" (blank and
    // comment lines left out, leading white space removed).
    virtual std::vector<Entry> ParseEntries(const std::vector<std::string_view>& lines) const = 0;

    std::vector<Entry> m_entries;

private:
    static std::vector<Entry> ReadEntries(Archive& ar, uint32_t count)
    {
        std::vector<Entry> entries;
        for (uint32_t i = 0; i < count; ++i)
            entries.push_back(Entry::Load(ar));
        return entries;
    }

    void Append(std::vector<Entry>&& entries)
    {
        m_entries.insert(m_entries.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    }

    std::string m_fileName;
    CacheHeader m_header;
};
