#pragma once
// The media list: for a media code of a sheet record, the candidate values
// of the printer driver's media setting, from "MEDIADATA.DAI" in the program
// folder. Entry lines read "code = value, value, ..."; the code is the value
// of the key's first three characters.
#include "paper/DefinitionList.h"

#include <cstdint>
#include <vector>

struct MediaEntry {
    int32_t id = 0;
    std::vector<int32_t> values;

    static void Store(Archive& ar, const MediaEntry& entry);
    static MediaEntry Load(Archive& ar);
    friend bool operator==(const MediaEntry&, const MediaEntry&) = default;
};

class CMediaDataList : public CDefinitionList<MediaEntry> {
public:
    CMediaDataList();
    // The values of the first entry with the code, or null.
    const std::vector<int32_t>* FindValues(int32_t mediaCode) const;

protected:
    std::vector<MediaEntry> ParseEntries(const std::vector<std::string_view>& lines) const override;
};
