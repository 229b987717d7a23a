/*
 * Builds, on first use, the field list that columns, search and export index into, using the
 * store's field counts. It then filters that list by what the store marks as listed. Both lists
 * are static locals filled once, so later changes to the store's counts do not reach them.
 */
#include "persons/PersonFields.h"

const std::vector<PersonField>& PersonFieldsInUse()
{
    static const std::vector<PersonField> fields = [] {
        std::vector<PersonField> all;
        // Within each group, all indexes of language 0 come before language 1. Images have a
        // single language.
        for (int32_t group : {kGroupNames, kGroupImages, kGroupPersonal, kGroupCompany}) {
            const int32_t languages = group == kGroupImages ? 1 : 2;
            for (int32_t language = 0; language < languages; ++language)
                for (int32_t index = 0; index < CProfileStore::GetFieldCount(group); ++index)
                    all.push_back({group, language, index});
        }
        return all;
    }();
    return fields;
}

const std::vector<PersonField>& ListablePersonFields()
{
    // Keeps the PersonFieldsInUse order. A column id is an index into this filtered list, not into
    // the full one.
    static const std::vector<PersonField> fields = [] {
        std::vector<PersonField> listed;
        for (const PersonField& field : PersonFieldsInUse())
            if (CProfileStore::IsFieldListed(field.group, field.language, field.index))
                listed.push_back(field);
        return listed;
    }();
    return fields;
}

std::string PersonFieldName(const PersonField& field)
{
    // The names are fetched on each call. An index outside them gives an empty name.
    const auto names = CProfileStore::GetFieldNames(field.group, field.language);
    return field.index >= 0 && std::size_t(field.index) < names.size() ? names[std::size_t(field.index)]
                                                                        : std::string();
}

std::vector<std::string> PersonFieldNames(const std::vector<PersonField>& fields)
{
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const PersonField& field : fields)
        names.push_back(PersonFieldName(field));
    return names;
}
