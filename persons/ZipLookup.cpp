/*
 * Turns an address line into a dictionary key, searches the postal dictionary by code or by that
 * key, and groups the answer into prefecture, city, town and office lists through
 * PostalLevels::From. SearchPostalByAddress shortens a key that finds nothing. ZipLookup::Lookup
 * accepts a result only when IsSingleTown holds, then writes the address and the dashed code back
 * into the caller's strings.
 */
#include "persons/ZipLookup.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "persons/AddressNumbers.h"
#include "framework/strings/MbText.h"
#include "framework/strings/WidthConversion.h"

namespace {

constexpr std::size_t AddressKeyBytes = 99;
constexpr int MaxKeyRetries = 2;

// The line break between parts keeps apart names that would otherwise join alike, so prefecture
// "AB" with city "C" never matches "A" with "BC".
std::string TownKey(const PostalEntry& e) { return e.prefecture + '\n' + e.city + '\n' + e.town; }

}  // namespace

PostalLevels PostalLevels::From(const std::vector<PostalEntry>& entries)
{
    PostalLevels levels;
    std::unordered_set<std::string> prefectures, cities;
    std::unordered_map<std::string, std::size_t> towns; // key → place in levels.towns
    for (const PostalEntry& e : entries) {
        // Prefectures and cities are kept once each, in order of first appearance; every office
        // row is listed as a company, and placeholder rows still count for prefectures and cities.
        if (prefectures.insert(e.prefecture).second)
            levels.prefectures.push_back(e);
        if (cities.insert(e.prefecture + '\n' + e.city).second)
            levels.cities.push_back(e);
        if (e.IsOffice())
            levels.companies.push_back(e);
        if (e.placeholder)
            continue;
        // A town is listed with its own (non-office) code when it has one.
        const auto [town, added] = towns.try_emplace(TownKey(e), levels.towns.size());
        if (added)
            levels.towns.push_back(e);
        else if (levels.towns[town->second].IsOffice() && !e.IsOffice())
            levels.towns[town->second] = e;
    }
    // Towns still held by an office row lose the office name and address part, so they list as
    // plain towns.
    for (PostalEntry& town : levels.towns) {
        if (town.IsOffice()) {  // a town known only through its offices
            town.company.clear();
            town.addressPart.clear();
        }
    }
    return levels;
}

std::string AddressSearchKey(std::string address)
{
    std::erase(address, '\r');
    std::erase(address, '\n');
    ToFullWidth(address);
    // The cut at the first digit runs after width conversion and normalisation, so it sees the
    // converted text.
    NormalizeAddressNumbers(address);
    if (const int32_t digit = FindFirstDigit(address); digit >= 0)
        address.resize(static_cast<std::size_t>(digit));
    TruncateBytes(address, AddressKeyBytes);
    return address;
}

PostalAnswer SearchPostalByAddress(const PostalDictionary& dictionary, const std::string& address, std::string* sentKey)
{
    PostalQuery query;
    query.address = AddressSearchKey(address);
    PostalAnswer answer = dictionary.Search(query);
    for (int retry = 0; retry < MaxKeyRetries && answer.entries.empty() && !query.address.empty(); ++retry) {
        TruncateBytes(query.address, query.address.size() - 1);
        answer = dictionary.Search(query);
    }
    // sentKey is left untouched unless exactly one town was found.
    if (sentKey && PostalLevels::From(answer.entries).IsSingleTown())
        *sentKey = query.address;
    return answer;
}

bool ZipLookup::IsSevenDigitCode(std::string text)
{
    std::erase(text, '-');
    // Bytes are counted, not digits: "123-4567" passes, "12345678" does not.
    return text.size() == 7;
}

bool ZipLookup::Lookup(std::string& postalCode, std::string& address, std::string& companyName) const
{
    if (postalCode.empty())
        return false;
    PostalAnswer answer;
    if (IsSevenDigitCode(postalCode)) {
        PostalQuery query;
        query.postalCode = postalCode;
        answer = m_dictionary.Search(query);
    } else if (!address.empty()) {
        answer = SearchPostalByAddress(m_dictionary, address);
    } else {
        return false;
    }
    const PostalLevels levels = PostalLevels::From(answer.entries);
    if (!levels.IsSingleTown())
        return false;
    const PostalEntry& town = levels.towns.front();
    std::string found = m_options.withPrefecture ? town.prefecture : std::string();
    found += town.city + town.town;
    std::string code = town.code;
    // An office's address part and code replace the town's only when the answer holds exactly one
    // office.
    if (levels.companies.size() == 1) {
        const PostalEntry& office = levels.companies.front();
        found += office.addressPart;
        code = office.code;
        if (m_options.handBackCompany)
            companyName = office.company;
    }
    address = found;
    // A code of 1000001 becomes "100-0001".
    postalCode = code.substr(0, 3) + '-' + code.substr(3);
    return true;
}
