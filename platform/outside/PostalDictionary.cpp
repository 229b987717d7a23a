/*
 * Reads a postal dictionary file whole into memory and answers searches by postal code or by
 * address. The file holds a 16-byte header (magic, row count, pool size), then 36-byte rows whose
 * bytes 4 to 35 are eight offsets into a text pool, then an index of row numbers, then the pool of
 * length-prefixed strings. Open checks every index entry and text offset once and then marks
 * placeholder rows, so later lookups read without bounds checks. Search takes rows either by a
 * code prefix, through a binary search over the rows, or by an address prefix, through a binary
 * search over the index. It then filters them by address and company.
 */
#include "platform/outside/PostalDictionary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <unordered_set>

namespace {

constexpr char Magic[8] = {'K', 'Z', 'I', 'P', 'D', 'I', 'C', '1'};
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t RowSize = 36;
// Files larger than this are refused before anything is read.
constexpr std::size_t MaxFileSize = 256u << 20;

enum Field { Prefecture, City, Town, AddressPart, Company, PrefectureReading, CityReading, TownReading };

// Stores the reason only when a place for it is given; always answers no dictionary.
std::optional<PostalDictionary> Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// Pads a code prefix to seven digits. "123" gives 1230000 with '0' and 1239999 with '9', the
// bounds of every code with that prefix; an empty prefix gives 0 and 9999999.
uint32_t CodeNumber(const std::string& digits, char fill)
{
    std::string code = digits;
    code.resize(7, fill);
    return static_cast<uint32_t>(std::stoul(code));
}

}  // namespace

// Accepts ASCII digits, two-byte full-width digits (0x82 then 0x4F to 0x58) and a two-byte
// full-width minus (0x81 0x7C). ASCII hyphens and spaces are skipped, and '*' is allowed only as
// the last byte; any other byte, or more than seven digits, rejects the code. An empty result is
// allowed and matches every row.
std::optional<std::string> PostalDictionary::NormalizeCode(std::string_view code)
{
    std::string digits;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(code[i]);
        if (c >= '0' && c <= '9') {
            digits += static_cast<char>(c);
        } else if (c == 0x82 && i + 1 < code.size() && static_cast<unsigned char>(code[i + 1]) >= 0x4F
                   && static_cast<unsigned char>(code[i + 1]) <= 0x58) {  // full-width ０-９
            // The second byte counts up from 0x4F, so 0x82 0x52 becomes '3'.
            digits += static_cast<char>('0' + static_cast<unsigned char>(code[i + 1]) - 0x4F);
            ++i;
        } else if (c == 0x81 && i + 1 < code.size() && static_cast<unsigned char>(code[i + 1]) == 0x7C) {  // －
            ++i;
        } else if (c == '*' && i + 1 == code.size()) {  // a trailing wildcard adds nothing to a prefix
        } else if (c != '-' && c != ' ') {
            return std::nullopt;
        }
    }
    if (digits.size() > 7)
        return std::nullopt;
    return digits;
}

std::optional<PostalDictionary> PostalDictionary::Open(const std::filesystem::path& file, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open " + file.string());
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size < HeaderSize || size > MaxFileSize)
        return Fail(error, "not a postal dictionary (size)");
    PostalDictionary dic;
    dic.m_data.resize(size);
    in.seekg(0);
    if (!in.read(dic.m_data.data(), static_cast<std::streamsize>(size)))
        return Fail(error, "cannot read " + file.string());
    if (std::memcmp(dic.m_data.data(), Magic, sizeof Magic) != 0)
        return Fail(error, "not a postal dictionary (header)");
    dic.m_count = dic.U32(8);
    dic.m_poolSize = dic.U32(12);
    dic.m_rowsAt = HeaderSize;
    // With 10 rows, the index starts at 16 + 360 = 376 and the pool at 376 + 40 = 416.
    dic.m_indexAt = dic.m_rowsAt + RowSize * dic.m_count;
    dic.m_poolAt = dic.m_indexAt + 4u * dic.m_count;
    // The count bound keeps every row and index entry inside the file. The pool must be non-empty
    // and end exactly at the end of the file.
    if (dic.m_count > size / (RowSize + 4) || dic.m_poolAt + dic.m_poolSize != size || dic.m_poolSize == 0)
        return Fail(error, "postal dictionary damaged (sizes)");
    // Every offset and index is checked once here, so searches need not.
    for (uint32_t row = 0; row < dic.m_count; ++row) {
        // Each index entry must name an existing row.
        if (dic.U32(dic.m_indexAt + 4u * row) >= dic.m_count)
            return Fail(error, "postal dictionary damaged (index)");
        for (int field = 0; field < 8; ++field) {
            const uint32_t at = dic.U32(dic.m_rowsAt + RowSize * row + 4u + 4u * field);
            // The length byte and the whole string it announces must lie inside the pool.
            if (at >= dic.m_poolSize || at + 1u + static_cast<unsigned char>(dic.m_data[dic.m_poolAt + at]) > dic.m_poolSize)
                return Fail(error, "postal dictionary damaged (text)");
        }
    }
    dic.MarkPlaceholders();
    return dic;
}

// A non-office row without a town is a placeholder when its city lists
// towns; a city known by that row alone (a village of one code) keeps it.
void PostalDictionary::MarkPlaceholders()
{
    // The newline keeps different prefecture and city pairs from joining into one key.
    const auto cityKey = [this](uint32_t row) {
        std::string key(Text(row, Prefecture));
        key += '\n';
        key += Text(row, City);
        return key;
    };
    std::unordered_set<std::string> citiesWithTowns;
    // Only rows with a town that are not a company's count as listing towns.
    for (uint32_t row = 0; row < m_count; ++row)
        if (!Text(row, Town).empty() && Text(row, Company).empty())
            citiesWithTowns.insert(cityKey(row));
    m_placeholder.assign(m_count, false);
    for (uint32_t row = 0; row < m_count; ++row)
        m_placeholder[row] = Text(row, Town).empty() && Text(row, Company).empty() && citiesWithTowns.contains(cityKey(row));
}

uint32_t PostalDictionary::U32(std::size_t offset) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_data.data() + offset);
    // The value is stored little-endian.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string_view PostalDictionary::Text(uint32_t row, int field) const
{
    const std::size_t at = m_poolAt + U32(m_rowsAt + RowSize * row + 4u + 4u * static_cast<unsigned>(field));
    // The first byte is the length, so a text holds at most 255 bytes.
    return {m_data.data() + at + 1, static_cast<unsigned char>(m_data[at])};
}

std::string PostalDictionary::AddressOf(uint32_t row) const
{
    std::string address(Text(row, Prefecture));
    address += Text(row, City);
    address += Text(row, Town);
    return address;
}

PostalEntry PostalDictionary::Entry(uint32_t row) const
{
    PostalEntry e;
    const std::string number = std::to_string(RowCode(row));
    // Pads the code with zeros to seven digits, so 600000 becomes "0600000".
    e.code = std::string(7 - std::min<std::size_t>(7, number.size()), '0') + number;
    e.prefecture = Text(row, Prefecture);
    e.city = Text(row, City);
    e.town = Text(row, Town);
    e.prefectureReading = Text(row, PrefectureReading);
    e.cityReading = Text(row, CityReading);
    e.townReading = Text(row, TownReading);
    e.company = Text(row, Company);
    e.addressPart = Text(row, AddressPart);
    e.placeholder = m_placeholder[row];
    return e;
}

std::vector<uint32_t> PostalDictionary::RowsByCode(const std::string& digits) const
{
    // Finds the first row whose code is at least low; the rows must be ordered by code. The
    // collecting loop then stops at the first code above high.
    const uint32_t low = CodeNumber(digits, '0'), high = CodeNumber(digits, '9');
    uint32_t first = 0, count = m_count;
    while (count > 0) {  // lower bound of low
        const uint32_t half = count / 2;
        if (RowCode(first + half) < low) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    std::vector<uint32_t> rows;
    for (uint32_t row = first; row < m_count && RowCode(row) <= high; ++row)
        rows.push_back(row);
    return rows;
}

// The rows whose prefecture + city + town starts with key; when some match
// it exactly, only those (丸の内 is not also 丸の内ＪＰタワー). A city's
// placeholder is no exact match: the city's key finds its towns.
std::vector<uint32_t> PostalDictionary::RowsByAddress(std::string_view key) const
{
    // The index lists rows in order of their joined address; the binary search relies on that
    // order.
    const auto indexed = [this](uint32_t i) { return U32(m_indexAt + 4u * i); };
    uint32_t first = 0, count = m_count;
    while (count > 0) {
        const uint32_t half = count / 2;
        if (AddressOf(indexed(first + half)) < key) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    std::vector<uint32_t> rows, exact;
    for (uint32_t i = first; i < m_count; ++i) {
        const std::string address = AddressOf(indexed(i));
        // The index is in address order, so the first address without the prefix ends the run.
        if (address.compare(0, key.size(), key) != 0)
            break;
        rows.push_back(indexed(i));
        if (address.size() == key.size() && !m_placeholder[indexed(i)])
            exact.push_back(indexed(i));
    }
    return exact.empty() ? rows : exact;
}

std::vector<std::string> PostalDictionary::Prefectures() const
{
    std::vector<std::string> prefectures;
    std::unordered_set<std::string_view> seen;
    for (uint32_t row = 0; row < m_count; ++row)
        if (seen.insert(Text(row, Prefecture)).second)
            prefectures.emplace_back(Text(row, Prefecture));
    return prefectures;
}

PostalAnswer PostalDictionary::Search(const PostalQuery& query) const
{
    PostalAnswer answer;
    // A query by old codes or by telephone is answered as unsupported and with no entries.
    if (query.oldCodes || !query.telephone.empty()) {
        answer.unsupported = true;
        return answer;
    }
    std::vector<uint32_t> rows;
    if (!query.postalCode.empty()) {
        const auto digits = NormalizeCode(query.postalCode);
        // A code that does not normalize gives an empty answer that is not marked unsupported.
        if (!digits)
            return answer;
        rows = RowsByCode(*digits);
    } else if (!query.address.empty()) {
        rows = RowsByAddress(query.address);
    } else {
        // With neither a code nor an address, every row is taken.
        rows = RowsByCode("");
    }
    for (const uint32_t row : rows) {
        // The address also narrows a search by code. After a search by address, every row already
        // passes this test.
        if (!query.address.empty() && AddressOf(row).compare(0, query.address.size(), query.address) != 0)
            continue;
        if (!query.company.empty() && Text(row, Company).find(query.company) == std::string_view::npos)
            continue;
        answer.entries.push_back(Entry(row));
    }
    return answer;
}
