/*
 * Drives the postal-code finder's linked lists of prefectures, cities, towns and offices over
 * answers of the postal dictionary. Each search hands its answer to Fill, which resets every list
 * and starts a cascade. ChoosePrefecture narrows the rows to one prefecture and picks its first
 * city. ChooseCity narrows them to that city and picks the town when it is the only one, and
 * ChooseTown lists the offices. Each level's index is -1 until something is chosen, and Accept
 * turns the chosen rows into a ZipChoice.
 */
#include "persons/ZipFindLogic.h"

#include "persons/AddressNumbers.h"
#include "framework/strings/WidthConversion.h"
#include "persons/ZipLookup.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {
// The town without a "（…）" part.
std::string WithoutBrackets(std::string town)
{
    // Only the first bracketed part is removed, from the open bracket through the first close
    // bracket after it. Without a close bracket the town is returned unchanged.
    const std::string open = Sjis("（"), close = Sjis("）");
    const std::size_t from = town.find(open);
    if (from == std::string::npos)
        return town;
    const std::size_t to = town.find(close, from + open.size());
    if (to == std::string::npos)
        return town;
    return town.erase(from, to + close.size() - from);
}

// Digits and the two wildcards * and ? count as code characters.
bool IsCodeCharacter(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '?'; }
} // namespace

std::vector<PostalEntry> ZipFindLogic::Rows(const std::string& address) const
{
    PostalQuery query;
    query.address = address;
    return m_dictionary.Search(query).entries;
}

bool ZipFindLogic::Fill(const PostalAnswer& answer, bool companySearch)
{
    // Every list and index is reset before the answer is examined, so an empty answer leaves
    // nothing chosen and CanAccept false.
    m_answer = answer.entries;
    m_browsingAll = false;
    m_companySearch = companySearch;
    m_prefectureRows.clear();
    m_cityRows.clear();
    m_prefectures.clear();
    m_cities.clear();
    m_towns.clear();
    m_companies.clear();
    m_prefecture = m_city = m_town = m_company = -1;
    if (m_answer.empty())
        return false;
    for (const PostalEntry& e : PostalLevels::From(m_answer).prefectures)
        m_prefectures.push_back(e.prefecture);
    ChoosePrefecture(0);
    return true;
}

bool ZipFindLogic::ShowAll()
{
    // Fill({}) clears the lists and turns company-search mode off. Browsing then lists every
    // prefecture of the dictionary, and ChoosePrefecture fetches each chosen prefecture's rows
    // with a new search instead of reading a stored answer. No prefecture is chosen here.
    Fill({});
    m_browsingAll = true;
    m_prefectures = m_dictionary.Prefectures();
    return !m_prefectures.empty();
}

bool ZipFindLogic::SearchByCode(const std::string& first, const std::string& second)
{
    PostalQuery query;
    // The two halves are joined and cut to 15 before normalizing. A code that NormalizeCode
    // rejects clears the lists and gives false.
    query.postalCode = cp932::Cut(first + second, 15);
    if (!PostalDictionary::NormalizeCode(query.postalCode))
        return Fill({});
    return Fill(m_dictionary.Search(query));
}

bool ZipFindLogic::SearchByAddress(const std::string& address)
{
    return Fill(SearchPostalByAddress(m_dictionary, address));
}

bool ZipFindLogic::SearchByTelephone(const std::string& telephone)
{
    PostalQuery query;
    query.telephone = telephone;
    return Fill(m_dictionary.Search(query));
}

bool ZipFindLogic::SearchByCompany(const std::string& name, const std::string& startAddress)
{
    if (name.empty())
        return Fill({});
    PostalQuery query;
    query.company = cp932::Cut(name, 98);
    // The person form passes the whole address: its house number goes.
    query.address = AddressSearchKey(startAddress);
    PostalAnswer answer = m_dictionary.Search(query);
    // Only office rows are kept. With companySearch true, ChooseCity and ChooseTown list every
    // office of the city.
    std::erase_if(answer.entries, [](const PostalEntry& e) { return !e.IsOffice(); });
    return Fill(answer, true);
}

namespace {
// The index of the longest name that begins text, or -1.
template <typename Names, typename NameOf>
int32_t LongestHead(const Names& names, std::string_view text, NameOf nameOf)
{
    // On a tie the earlier name is kept, because only a longer name replaces the best. Example:
    // names "A" and "AB" against "ABC" give the index of "AB".
    int32_t best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = nameOf(names[i]);
        if (!name.empty() && name.size() > bestLength && text.starts_with(name)) {
            best = int32_t(i);
            bestLength = name.size();
        }
    }
    return best;
}
} // namespace

void ZipFindLogic::ChooseByAddress(const std::string& address)
{
    std::string_view rest = address;
    const int32_t prefecture = LongestHead(m_prefectures, rest, [](const std::string& name) -> const std::string& { return name; });
    if (prefecture >= 0) {
        // The prefecture is chosen again only when it differs, so a city and town already chosen
        // stay when the prefecture is the same.
        if (prefecture != m_prefecture)
            ChoosePrefecture(prefecture);
        rest.remove_prefix(m_prefectures[std::size_t(prefecture)].size());
    }
    // Without a prefecture match, the whole address is tried against the current prefecture's
    // cities.
    const int32_t city = LongestHead(m_cities, rest, [](const PostalEntry& e) -> const std::string& { return e.city; });
    if (city >= 0 && city != m_city)
        ChooseCity(city);
}

void ZipFindLogic::ChoosePrefecture(int32_t index)
{
    // An index outside the list is ignored, and every level stays as it was.
    if (index < 0 || index >= int32_t(m_prefectures.size()))
        return;
    m_prefecture = index;
    const std::string& prefecture = m_prefectures[std::size_t(index)];
    // In both modes the rows are then cut to those with exactly this prefecture name.
    m_prefectureRows = m_browsingAll ? Rows(prefecture) : m_answer;
    std::erase_if(m_prefectureRows, [&](const PostalEntry& e) { return e.prefecture != prefecture; });
    m_cities = PostalLevels::From(m_prefectureRows).cities;
    m_cityRows.clear();
    m_towns.clear();
    m_companies.clear();
    m_city = m_town = m_company = -1;
    if (!m_cities.empty())
        ChooseCity(0);
}

void ZipFindLogic::ChooseCity(int32_t index)
{
    if (index < 0 || index >= int32_t(m_cities.size()))
        return;
    m_city = index;
    const PostalEntry& city = m_cities[std::size_t(index)];
    // A row belongs to the city only when both its prefecture and its city names match.
    const auto otherCity = [&](const PostalEntry& e) { return e.prefecture != city.prefecture || e.city != city.city; };
    m_cityRows = m_prefectureRows;
    std::erase_if(m_cityRows, otherCity);
    PostalLevels levels = PostalLevels::From(m_cityRows);
    // An answer that names the city only (its placeholder) lists the city's towns.
    if (levels.towns.empty()) {
        m_cityRows = Rows(city.prefecture + city.city);
        std::erase_if(m_cityRows, otherCity);
        levels = PostalLevels::From(m_cityRows);
    }
    m_towns = std::move(levels.towns);
    m_companies.clear();
    m_town = m_company = -1;
    // The offices of the city after a company search; else those of its one town.
    if (m_companySearch) {
        m_companies = std::move(levels.companies);
        m_company = m_companies.size() == 1 ? 0 : -1;
    }
    // With several towns none is chosen, so CanAccept stays false until one is picked.
    if (m_towns.size() == 1)
        ChooseTown(0);
}

void ZipFindLogic::ChooseTown(int32_t index)
{
    if (index < 0 || index >= int32_t(m_towns.size()))
        return;
    m_town = index;
    const PostalEntry& town = m_towns[std::size_t(index)];
    m_companies.clear();
    // After a company search every office of the city is listed, whatever its town; otherwise only
    // offices in the chosen town are listed.
    for (const PostalEntry& e : m_cityRows)
        if (e.IsOffice() && (e.town == town.town || m_companySearch))
            m_companies.push_back(e);
    // A single office is chosen at once; with several offices or none the index stays -1.
    m_company = m_companies.size() == 1 ? 0 : -1;
}

std::vector<std::string> ZipFindLogic::PrefectureLines() const { return m_prefectures; }

std::vector<std::string> ZipFindLogic::CityLines() const
{
    std::vector<std::string> lines;
    for (const PostalEntry& e : m_cities)
        lines.push_back(e.city);
    return lines;
}

std::vector<std::string> ZipFindLogic::TownLines() const
{
    std::vector<std::string> lines;
    for (const PostalEntry& e : m_towns) {
        char code[16];
        // The code is right-aligned in 8 characters: "1234567" becomes "123-4567", and a shorter
        // code is padded on the left.
        std::snprintf(code, sizeof code, "%8s", FormatPostalCode(e.code).c_str());
        lines.push_back(std::string(code) + ' ' + e.town);
    }
    return lines;
}

std::vector<std::string> ZipFindLogic::CompanyLines() const
{
    std::vector<std::string> lines;
    for (const PostalEntry& e : m_companies)
        lines.push_back(e.company);
    return lines;
}

bool ZipFindLogic::CanAccept() const
{
    // Prefecture, city and town must all be chosen and lie within their lists; an office is
    // optional.
    return m_prefecture >= 0 && m_city >= 0 && m_town >= 0 && m_city < int32_t(m_cities.size()) &&
           m_town < int32_t(m_towns.size());
}

std::optional<ZipChoice> ZipFindLogic::Accept(bool companyInAddress) const
{
    if (!CanAccept())
        return std::nullopt;
    const PostalEntry& town = m_towns[std::size_t(m_town)];
    ZipChoice choice;
    choice.prefecture = m_prefectures[std::size_t(m_prefecture)];
    choice.city = m_cities[std::size_t(m_city)].city;
    choice.town = WithoutBrackets(town.town);
    choice.postalCode = FormatPostalCode(town.code);
    // The office is the chosen one, or else the only one listed. With several offices and none
    // chosen, no office goes into the address.
    const int32_t office = m_company >= 0 ? m_company : m_companies.size() == 1 ? 0 : -1;
    if (companyInAddress && office >= 0 && office < int32_t(m_companies.size())) {
        // The office's own town: after a company search the list holds the city's offices.
        const PostalEntry& company = m_companies[std::size_t(office)];
        choice.company = company.company;
        choice.town = WithoutBrackets(company.town) + company.addressPart;
        choice.postalCode = FormatPostalCode(company.code);
    }
    return choice;
}

std::string FormatPostalCode(const std::string& digits)
{
    // Only a 7-character code gets a hyphen, after its third character; a code of any other length
    // is returned unchanged.
    return digits.size() == 7 ? digits.substr(0, 3) + '-' + digits.substr(3) : digits;
}

void SplitPostalCode(const std::string& code, std::string& first, std::string& second)
{
    first.clear();
    second.clear();
    std::size_t i = 0;
    // Example: "123-4567" gives "123" and "4567". "1234567" also gives "123" and "4567", because
    // the fourth character is a digit and is not skipped. "12-34" gives "12" and "34".
    while (i < code.size() && first.size() < 3 && IsCodeCharacter(code[i]))
        first += code[i++];
    // One separating character that is not a code character is skipped.
    if (i < code.size() && !IsCodeCharacter(code[i]))
        ++i;
    for (; i < code.size(); ++i) {
        // Hyphens in the second part are dropped; any other character that is not a code character
        // ends it.
        if (code[i] == '-')
            continue;
        if (!IsCodeCharacter(code[i]))
            break;
        second += code[i];
    }
}

std::string RebuildAddress(const std::string& oldAddress, const ZipChoice& choice, bool withPrefecture)
{
    std::string old = oldAddress;
    std::erase(old, '\r');
    std::erase(old, '\n');
    ToFullWidth(old);
    NormalizeAddressNumbers(old);
    std::string before, number, rest;
    // The part of the old address before its number is dropped; only the number, without line
    // breaks, and the rest follow the chosen parts.
    SplitAddressAtNumber(old, before, number, rest);
    StripAddressLineBreaks(number);
    std::string address;
    // The prefecture is put in front only when asked for and when the city text does not already
    // contain it.
    if (withPrefecture && choice.city.find(choice.prefecture) == std::string::npos)
        address = choice.prefecture;
    address += choice.city + choice.town + choice.company + number + rest;
    // Line breaks are removed again because the chosen parts are joined as they are.
    std::erase(address, '\r');
    std::erase(address, '\n');
    return address;
}
