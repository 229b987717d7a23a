#pragma once
// The rules of the address search dialog, apart from its widgets: the four
// lists (prefectures, cities, towns, companies) over the postal dictionary,
// the searches by postal code, address, telephone and company, browsing
// from a prefecture down to a town, the chosen address, and the person's
// address rebuilt from it. Texts are CP932.
#include "platform/outside/PostalDictionary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the user chose: the postal code ("ddd-dddd"), the prefecture, the
// city, the town (brackets removed, an office's address part appended) and
// the company when it goes into the address.
struct ZipChoice {
    std::string postalCode, prefecture, city, town, company;
};

class ZipFindLogic {
public:
    explicit ZipFindLogic(const PostalDictionary& dictionary) : m_dictionary(dictionary) {}

    // Each search answers false (lists emptied) when it finds no prefecture.
    // Every prefecture of the dictionary.
    bool ShowAll();
    // The code in two parts; fewer than seven digits search by prefix.
    bool SearchByCode(const std::string& first, const std::string& second);
    bool SearchByAddress(const std::string& address);
    // The dictionary has no telephone areas: always false.
    bool SearchByTelephone(const std::string& telephone);
    // Offices whose name holds the text, under the start address when given.
    bool SearchByCompany(const std::string& name, const std::string& startAddress);

    // Browsing: the lists below the chosen line are filled again.
    // After a search: the prefecture and city the address begins with are
    // chosen in place of the first ones, when the lists hold them.
    void ChooseByAddress(const std::string& address);
    void ChoosePrefecture(int32_t index);
    void ChooseCity(int32_t index);
    void ChooseTown(int32_t index);
    void ChooseCompany(int32_t index) { m_company = index; }

    // The lines of the lists as the dialog shows them.
    std::vector<std::string> PrefectureLines() const;
    std::vector<std::string> CityLines() const;
    std::vector<std::string> TownLines() const; // "%8s %s": code and town
    std::vector<std::string> CompanyLines() const;
    int32_t Prefecture() const { return m_prefecture; }
    int32_t City() const { return m_city; }
    int32_t Town() const { return m_town; }
    int32_t Company() const { return m_company; }

    // A prefecture, a city and a town chosen.
    bool CanAccept() const;
    // The choice; with companyInAddress the one listed (or chosen) office
    // lends its name, address part and code.
    std::optional<ZipChoice> Accept(bool companyInAddress) const;

private:
    // companySearch: the company lists hold every office of the chosen city.
    bool Fill(const PostalAnswer& answer, bool companySearch = false);
    std::vector<PostalEntry> Rows(const std::string& address) const;

    const PostalDictionary& m_dictionary;
    // The rows the lists come from: the last search's answer (after "show
    // all" none: each prefecture is read when chosen), then the rows of the
    // chosen prefecture and of the chosen city.
    std::vector<PostalEntry> m_answer, m_prefectureRows, m_cityRows;
    bool m_browsingAll = false;
    bool m_companySearch = false; // the company list holds every office found
    std::vector<std::string> m_prefectures;
    std::vector<PostalEntry> m_cities, m_towns, m_companies;
    int32_t m_prefecture = -1, m_city = -1, m_town = -1, m_company = -1;
};

// "ddd-dddd" of seven digits; other texts as they are.
std::string FormatPostalCode(const std::string& digits);
// A postal code in the dialog's two parts: up to three leading digits, "*"
// or "?", then (skipping "-") the digits, "*" and "?" that follow.
void SplitPostalCode(const std::string& code, std::string& first, std::string& second);
// The person's address after a choice: the prefecture (with the flag, unless
// the city holds it) and the city, the town and company, then the house
// number and whatever followed it in the old address; no line breaks.
std::string RebuildAddress(const std::string& oldAddress, const ZipChoice& choice, bool withPrefecture);
