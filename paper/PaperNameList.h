#pragma once
// Lists of (maker, product) pairs that mark a sheet as photo paper
// ("PHOTOPAP.DAI") or roll paper ("ROLLPAP.DAI"). Entry lines
// "CompanyName = ..." and "ProductName = ..." form a pair each time both have
// been read since the last pair, in either order.
#include "paper/DefinitionList.h"
#include "paper/FormData.h"

#include <string>

struct PaperNameEntry {
    std::string company;
    std::string product;

    static void Store(Archive& ar, const PaperNameEntry& entry);
    static PaperNameEntry Load(Archive& ar);
    friend bool operator==(const PaperNameEntry&, const PaperNameEntry&) = default;
};

class CPaperNameList : public CDefinitionList<PaperNameEntry> {
public:
    // Clear, then parse the text in the program folder (rewriting the cache).
    BOOL Rebuild();
    // Whether some pair equals the record's maker and model, without regard
    // to letter case.
    BOOL Contains(const FORMDATA& record) const;

protected:
    using CDefinitionList::CDefinitionList;
    std::vector<PaperNameEntry> ParseEntries(const std::vector<std::string_view>& lines) const override;
};

class CPhotoPaperList : public CPaperNameList {
public:
    CPhotoPaperList();
};

class CRollPaperList : public CPaperNameList {
public:
    CRollPaperList();
};
