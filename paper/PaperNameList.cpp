/*
 * Builds lists of maker and product pairs from definition text and answers whether a sheet
 * record's maker and model appear in the list, comparing without regard to case. ParseEntries
 * pairs CompanyName and ProductName lines, Contains scans the pairs, and Store and Load carry a
 * pair through an Archive. The photo-paper and roll-paper lists differ only in their file name and
 * header line.
 */
#include "paper/PaperNameList.h"

#include "platform/core/Cp932.h"

void PaperNameEntry::Store(Archive& ar, const PaperNameEntry& entry)
{
    ar << entry.company << entry.product;
}

PaperNameEntry PaperNameEntry::Load(Archive& ar)
{
    PaperNameEntry entry;
    ar >> entry.company >> entry.product;
    return entry;
}

BOOL CPaperNameList::Rebuild()
{
    // Clearing first keeps entries of an earlier load from surviving the reparse.
    Clear();
    return ParseText(ProgramFolders::ProgramDataFolder() / FileName());
}

BOOL CPaperNameList::Contains(const FORMDATA& record) const
{
    using definition_text::UpperCopy;
    // The record's names are upper-cased once; each entry is upper-cased as it is compared.
    const std::string company = UpperCopy(record.CompanyName);
    const std::string product = UpperCopy(record.ProductName);
    for (const PaperNameEntry& entry : m_entries) {
        if (UpperCopy(entry.company) == company && UpperCopy(entry.product) == product)
            return 1;
    }
    return 0;
}

std::vector<PaperNameEntry> CPaperNameList::ParseEntries(const std::vector<std::string_view>& lines) const
{
    std::vector<PaperNameEntry> entries;
    PaperNameEntry current;
    bool haveCompany = false, haveProduct = false;
    for (const std::string_view line : lines) {
        const std::string upper = definition_text::UpperCopy(line);
        // Keywords are matched on an upper-cased copy, so "companyname" also counts, while the
        // value is taken from the original line and keeps its case.
        if (definition_text::StartsWith(upper, "COMPANYNAME")) {
            current.company = definition_text::ValueOf(line);
            haveCompany = true;
        } else if (definition_text::StartsWith(upper, "PRODUCTNAME")) {
            current.product = definition_text::ValueOf(line);
            haveProduct = true;
        } else {
            continue;
        }
        // The pair is emitted and both flags reset, but the fields keep their text. After
        // CompanyName A, ProductName X and ProductName Y, only (A, X) is emitted, and Y waits for
        // another CompanyName.
        if (haveCompany && haveProduct) {
            entries.push_back(current);
            haveCompany = haveProduct = false;
        }
    }
    return entries;
}

CPhotoPaperList::CPhotoPaperList() : CPaperNameList("PHOTOPAP.DAI", Sjis(";      カドリ 写真用紙定義ファイル      ;")) {}

CRollPaperList::CRollPaperList() : CPaperNameList("ROLLPAP.DAI", Sjis(";      カドリ ロール紙定義ファイル      ;")) {}
