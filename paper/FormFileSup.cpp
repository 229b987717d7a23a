/*
 * Reads and writes the binary cache kept beside a paper definition text file, and adds cached
 * records to a caller's list. LoadCache and ReadCache first collect every record into a local
 * list. They add to the caller's list only after the paper_cache call reports success, so a failed
 * read leaves that list untouched. AddForm then appends each record or, with merge, puts it in the
 * slot that FindSameForm returns. HasCache gates both LoadCache and SaveCache, and Header supplies
 * the fixed comment block that reader and writer both pass to paper_cache.
 */
#include "paper/FormFileSup.h"

#include "paper/DefinitionText.h"
#include "paper/PaperStrings.h"
#include "platform/core/Cp932.h"

namespace {
constexpr std::string_view kCacheExt = "LLB";

// Reads count records into list.
void ReadRecords(Archive& ar, uint32_t count, FormList& records)
{
    // Each record gets a fresh FORMDATA that reads itself from the archive; count comes from the
    // stored cache, so the loop performs exactly as many reads as the cache announces.
    for (uint32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<FORMDATA>();
        record->Serialize(ar);
        records.push_back(std::move(record));
    }
}
} // namespace

const CacheHeader& CFormFileSup::Header()
{
    // A function-local static built once on first call, so every load and save compares and writes
    // the same four strings.
    static const CacheHeader header{
        ";=============================================;",
        Sjis(";      カドリ 用紙定義ファイル          ;"),
        ";                   VERDA SYSTEMS Inc.        ;",
        ";=============================================;",
    };
    return header;
}

bool CFormFileSup::HasCache(const std::filesystem::path& textFile)
{
    // Only the file name is compared, upper-cased on both sides, so the two excluded names match
    // in any letter case and in any folder.
    const std::string name = definition_text::UpperCopy(textFile.filename().string());
    if (name == definition_text::UpperCopy(paper_string::Load(paper_string::kUserFile))
        || name == definition_text::UpperCopy(paper_string::Load(paper_string::kDefaultFile)))
        return false;
    return paper_cache::HasExtension(textFile, "LLI");
}

BOOL CFormFileSup::ReadCache(ByteStream& stream, FormList& list, BOOL merge)
{
    FormList records;
    // The callback runs inside ReadStream; records land in a local list, so a failure part-way
    // through adds nothing to list.
    if (!paper_cache::ReadStream(stream, Header(), [&](Archive& ar, uint32_t count) { ReadRecords(ar, count, records); }))
        return 0;
    for (auto& record : records)
        AddForm(std::move(record), list, merge);
    return 1;
}

BOOL CFormFileSup::LoadCache(const std::filesystem::path& textFile, FormList& list, BOOL merge)
{
    if (!HasCache(textFile))
        return 0;
    FormList records;
    const bool loaded = paper_cache::Load(textFile, kCacheExt, Header(), [&](Archive& ar, uint32_t count) {
        // Clearing first means records holds only what this callback run read, even if Load
        // invokes it more than once.
        records.clear();
        ReadRecords(ar, count, records);
    });
    if (!loaded)
        return 0;
    for (auto& record : records)
        AddForm(std::move(record), list, merge);
    return 1;
}

BOOL CFormFileSup::SaveCache(const std::filesystem::path& textFile, const FormList& list, uint16_t version)
{
    // The count is stored in 16 bits; a longer list gets no cache.
    if (!HasCache(textFile) || list.size() > 0xFFFF)
        return 0;
    // The count is the list size narrowed to 16 bits, which the check above keeps exact; each
    // record then serializes itself in list order.
    return paper_cache::Save(textFile, kCacheExt, Header(), version, uint16_t(list.size()), [&](Archive& ar) {
        for (const auto& record : list)
            record->Serialize(ar);
    }) ? 1 : 0;
}

FormList::iterator CFormFileSup::FindSameForm(const FORMDATA& record, FormList& list)
{
    // In either spelling of this group the maker is ignored, so a match needs only the same group
    // and model.
    const bool standardSize = record.GroupName == Sjis("定型") || record.GroupName == Sjis("定形");
    for (auto it = list.begin(); it != list.end(); ++it) {
        const FORMDATA& other = **it;
        if (other.GroupName == record.GroupName && (standardSize || other.CompanyName == record.CompanyName)
            && other.ProductName == record.ProductName)
            return it;
    }
    return list.end();
}

void CFormFileSup::AddForm(std::unique_ptr<FORMDATA> record, FormList& list, BOOL merge)
{
    if (merge) {
        if (auto same = FindSameForm(*record, list); same != list.end()) {
            *same = std::move(record);
            return;
        }
    }
    list.push_back(std::move(record));
}
