#pragma once
// The postal-code dictionary: a file made by tools/make_postal_dict.py from
// the Japan Post table, opened once and searched in memory. Texts are CP932.
//
// A query carries all its keys: a postal code (any "-" or "－" removed; fewer
// than seven digits search by prefix), an address (the start of prefecture +
// city + town) and a company name. Old postal codes and telephone numbers
// have no public table: such queries answer nothing and say so.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PostalEntry {
    std::string code;  // seven ASCII digits
    std::string prefecture, city, town;
    std::string prefectureReading, cityReading, townReading;  // half-width kana
    std::string company;      // business office with a code of its own, else empty
    std::string addressPart;  // the office's street address below the town
    // The row that stands for the addresses of a city its towns do not list
    // (town empty, mostly a code ending in 0000): never a town of its own.
    bool placeholder = false;
    bool IsOffice() const { return !company.empty(); }
};

struct PostalQuery {
    std::string postalCode;
    std::string address;
    std::string company;
    std::string telephone;
    bool oldCodes = false;
};

struct PostalAnswer {
    std::vector<PostalEntry> entries;  // in code order, or address order for address keys
    bool unsupported = false;           // old codes or telephone: no data
};

class PostalDictionary {
public:
    static constexpr const char* FileName = "POSTAL.DIC";

    // Reads the file; nullopt with a reason when it is missing or damaged.
    static std::optional<PostalDictionary> Open(const std::filesystem::path& file, std::string* error = nullptr);

    PostalAnswer Search(const PostalQuery& query) const;
    // Every prefecture once, in code order.
    std::vector<std::string> Prefectures() const;
    std::size_t Size() const { return m_count; }

    // The code's digits when it is a current code or a prefix of one ("100-0005",
    // "１００", "100*"), else nullopt.
    static std::optional<std::string> NormalizeCode(std::string_view code);

private:
    PostalDictionary() = default;
    uint32_t U32(std::size_t offset) const;
    uint32_t RowCode(uint32_t row) const { return U32(m_rowsAt + 36u * row); }
    std::string_view Text(uint32_t row, int field) const;
    std::string AddressOf(uint32_t row) const;
    PostalEntry Entry(uint32_t row) const;
    std::vector<uint32_t> RowsByCode(const std::string& digits) const;
    std::vector<uint32_t> RowsByAddress(std::string_view key) const;
    void MarkPlaceholders();

    std::vector<char> m_data;
    std::vector<bool> m_placeholder;  // by row
    uint32_t m_count = 0;
    std::size_t m_rowsAt = 0, m_indexAt = 0, m_poolAt = 0, m_poolSize = 0;
};
