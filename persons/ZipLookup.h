#pragma once
// Postal-code and address lookups of the person data over the postal
// dictionary: an address line turned into a dictionary key, the answer
// split into the prefecture, city, town and company lists of the address
// search dialog, and the one-step lookup of the person form.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/outside/PostalDictionary.h"

// The answer of a search as the dialog lists it: distinct prefectures,
// cities and towns (in the answer's order) and the business offices. A
// city's placeholder row names its city but is no town, so an answer of
// placeholders only settles no town.
struct PostalLevels {
    std::vector<PostalEntry> prefectures, cities, towns, companies;
    static PostalLevels From(const std::vector<PostalEntry>& entries);
    bool IsSingleTown() const { return prefectures.size() == 1 && cities.size() == 1 && towns.size() == 1; }
};

// An address line as a dictionary key: line breaks removed, full width,
// house numbers normalised and cut off before the first digit, at most 99
// bytes cut on a character boundary. 東京都千代田区千代田一丁目1番 → 東京都千代田区千代田.
std::string AddressSearchKey(std::string address);

// Searches by an address line; when nothing is found the key loses its last
// character and is searched again, twice at most. With exactly one town
// found, sentKey (when given) receives the key that found it.
PostalAnswer SearchPostalByAddress(const PostalDictionary& dictionary, const std::string& address,
                                   std::string* sentKey = nullptr);

class ZipLookup {
public:
    struct Options {
        bool withPrefecture = true;  // "Config" / "ZipDicCheck"
        bool handBackCompany = true; // "Config" / "AddrHojinCheck"
    };
    ZipLookup(const PostalDictionary& dictionary, Options options) : m_dictionary(dictionary), m_options(options) {}

    // 1 when the text without its "-" is exactly seven bytes long.
    static bool IsSevenDigitCode(std::string text);

    // Settles one address from a postal code (or, when the code is no
    // seven-digit code, from the address). True with postalCode and address
    // replaced (and the company name when the code is an office's); false
    // and nothing changed when none or several were found.
    bool Lookup(std::string& postalCode, std::string& address, std::string& companyName) const;

private:
    const PostalDictionary& m_dictionary;
    Options m_options;
};
