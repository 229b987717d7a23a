/*
 * Reads media definition lines into entries of a numeric code and a list of integers, writes and
 * reads entries through an Archive, and looks up an entry's values by code.
 */
#include "paper/MediaDataList.h"

#include "persons/CsvFields.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"

void MediaEntry::Store(Archive& ar, const MediaEntry& entry)
{
    ar << entry.id;
    // The count precedes the values so that Load knows how many to read back.
    ar.WriteCount(uint32_t(entry.values.size()));
    for (const int32_t v : entry.values)
        ar << v;
}

MediaEntry MediaEntry::Load(Archive& ar)
{
    MediaEntry entry;
    ar >> entry.id;
    // The count from the archive goes through ReadCheckedCount before it sizes the vector.
    entry.values.resize(ar.ReadCheckedCount(4));
    for (int32_t& v : entry.values)
        ar >> v;
    return entry;
}

CMediaDataList::CMediaDataList() : CDefinitionList("MEDIADATA.DAI", Sjis(";             Media情報定義ファイル           ;")) {}

const std::vector<int32_t>* CMediaDataList::FindValues(int32_t mediaCode) const
{
    // A linear search where the first entry with the code wins; the returned pointer points into
    // m_entries.
    for (const MediaEntry& entry : m_entries) {
        if (entry.id == mediaCode)
            return &entry.values;
    }
    return nullptr;
}

std::vector<MediaEntry> CMediaDataList::ParseEntries(const std::vector<std::string_view>& lines) const
{
    std::vector<MediaEntry> entries;
    std::vector<std::string> fields;
    for (const std::string_view line : lines) {
        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? line : line.substr(0, eq);
        const std::string values = definition_text::ValueOf(line);
        // Lines with no key or no value text are skipped.
        if (key.empty() || values.empty())
            continue;
        MediaEntry entry;
        // Only the key's first three characters give the code, so a key of "12345" is read from
        // "123".
        entry.id = c_number::ToInt(key.substr(0, 3));
        SplitFields(fields, values, ",");
        // Each comma-separated field becomes one value, in the order written.
        for (const std::string& field : fields)
            entry.values.push_back(c_number::ToInt(field));
        entries.push_back(std::move(entry));
    }
    return entries;
}
