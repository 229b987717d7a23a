#pragma once
// The fields of a person in the one order the editor's lists, the sort keys,
// the export and the search use: names (Japanese, then English), images,
// personal fields (Japanese slots, then English) and company fields, each
// group as many slots as it has fields in use.
#include "persons/ProfileStore.h"

#include <cstdint>
#include <string>
#include <vector>

struct PersonField {
    int32_t group = 0;
    int32_t language = 0;
    int32_t index = 0;
};

// The 51 fields in use, the English postal-code copies included.
const std::vector<PersonField>& PersonFieldsInUse();
// The 49 fields a list can show (without the English postal-code copies);
// a column id is an index into it.
const std::vector<PersonField>& ListablePersonFields();
// The display name of a field (CP932).
std::string PersonFieldName(const PersonField& field);
// The display names of a field list, in order.
std::vector<std::string> PersonFieldNames(const std::vector<PersonField>& fields);
