#pragma once
// Persons for merge frames without a person store: fields by group,
// language and index, and whether each person is chosen for printing.
#include "platform/core/Cp932.h"
#include "view/PersonFieldSource.h"

#include <map>
#include <tuple>
#include <vector>

class FakePersons : public PersonFieldSource {
public:
    struct Person {
        bool chosen = true;
        std::map<std::tuple<int32_t, int32_t, int32_t>, std::string> fields; // CP932
        std::string phoneBook;
    };

    // Adds a person; texts in UTF-8.
    Person& Add(bool chosen)
    {
        m_persons.push_back(Person{chosen, {}, {}});
        return m_persons.back();
    }
    static void Set(Person& person, int32_t group, int32_t language, int32_t index, const char* utf8)
    {
        person.fields[{group, language, index}] = cp932::FromUtf8(utf8);
    }

    int32_t GetCount() const override { return int32_t(m_persons.size()); }
    std::string GetField(int32_t person, int32_t group, int32_t language, int32_t index, int32_t) const override
    {
        const auto& fields = m_persons.at(person).fields;
        const auto it = fields.find({group, language, index});
        return it == fields.end() ? std::string() : it->second;
    }
    bool IsChosen(int32_t person) const override { return m_persons.at(person).chosen; }
    std::string GetPhoneBookSample(int32_t person, int32_t, int32_t) const override
    {
        return m_persons.at(person).phoneBook;
    }

private:
    std::vector<Person> m_persons;
};
