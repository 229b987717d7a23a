#include "platform/print/PdfSubsetNames.h"

#include "platform/core/ByteStream.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {
// A subset's tag: six capital letters and a plus sign before the font's name.
constexpr std::size_t kTagSize = 7;
// The width of an offset in a cross-reference entry.
constexpr uint64_t kOffsetLimit = 10'000'000'000ull;

bool IsWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

bool IsDelimiter(char c)
{
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return true;
    default:
        return false;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTagged(std::string_view name)
{
    return name.size() > kTagSize && name[kTagSize - 1] == '+' &&
           std::all_of(name.begin(), name.begin() + kTagSize - 1, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The decimal number of the digits at text[at, at + count); false when
// one is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, uint64_t& value)
{
    if (count == 0 || count > 15 || at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i]))
            return false;
        value = value * 10 + uint64_t(text[i] - '0');
    }
    return true;
}

// The digits starting at `at` as a number, `at` moved past them.
bool ReadNumber(std::string_view text, std::size_t& at, uint64_t& value)
{
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (!ReadDigits(text, at, end - at, value))
        return false;
    at = end;
    return true;
}

// Moves at past white space; false when there was none.
bool SkipWhite(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsWhite(text[at]))
        ++at;
    return at > start;
}

enum class ScanEnd { keyword, end, broken };

// Walks the tokens of text[at, end) until the keyword "stream" or "endobj"
// (so stream data is never read), skipping strings and comments. Every
// other token goes to onToken(token, isName, start), names without their
// slash; onToken returns false to give up.
template <typename OnToken>
ScanEnd ScanTokens(std::string_view text, std::size_t at, std::size_t end, OnToken&& onToken)
{
    while (at < end) {
        const char c = text[at];
        const std::size_t start = at;
        if (IsWhite(c)) {
            ++at;
            continue;
        }
        if (c == '%') {
            while (at < end && text[at] != '\n' && text[at] != '\r')
                ++at;
            continue;
        }
        bool isName = false;
        if (c == '(') {
            int32_t depth = 1;
            for (++at; at < end && depth > 0; ++at) {
                if (text[at] == '\\')
                    ++at;
                else if (text[at] == '(')
                    ++depth;
                else if (text[at] == ')')
                    --depth;
            }
            if (depth > 0 || at > end)
                return ScanEnd::broken;
        } else if (c == '<' && at + 1 < end && text[at + 1] == '<') {
            at += 2;
        } else if (c == '<') {
            const std::size_t close = text.substr(0, end).find('>', at);
            if (close == std::string_view::npos)
                return ScanEnd::broken;
            at = close + 1;
        } else if (c == '>') {
            if (at + 1 >= end || text[at + 1] != '>')
                return ScanEnd::broken;
            at += 2;
        } else if (c == ')') {
            return ScanEnd::broken;
        } else if (IsDelimiter(c) && c != '/') {
            ++at;
        } else {
            isName = c == '/';
            if (isName)
                ++at;
            while (at < end && !IsWhite(text[at]) && !IsDelimiter(text[at]))
                ++at;
            if (!isName && (text.substr(start, at - start) == "stream" || text.substr(start, at - start) == "endobj"))
                return ScanEnd::keyword;
        }
        const std::size_t tokenStart = isName ? start + 1 : start;
        if (!onToken(text.substr(tokenStart, at - tokenStart), isName, tokenStart))
            return ScanEnd::broken;
    }
    return ScanEnd::end;
}

// An object in use, from the cross-reference table.
struct TableEntry {
    uint64_t number = 0;
    uint64_t generation = 0;
    std::size_t offset = 0;
    std::size_t field = 0; // where the entry's offset digits are in the file
};

// The file's end: the table, its trailer and where the trailer's
// startxref number is.
struct FileEnd {
    std::size_t table = 0;
    std::size_t keyword = 0; // where "startxref" is
    std::size_t numberStart = 0, numberEnd = 0;
    std::vector<TableEntry> objects; // by offset
};

// "startxref N %%EOF" at the very end of the file (white space after it
// allowed).
bool ReadStartXref(std::string_view text, FileEnd& fileEnd)
{
    std::size_t end = text.size();
    while (end > 0 && IsWhite(text[end - 1]))
        --end;
    constexpr std::string_view eof = "%%EOF", startxref = "startxref";
    if (end < eof.size() || text.substr(end - eof.size(), eof.size()) != eof)
        return false;
    std::size_t at = end - eof.size();
    while (at > 0 && IsWhite(text[at - 1]))
        --at;
    fileEnd.numberEnd = at;
    while (at > 0 && IsDigit(text[at - 1]))
        --at;
    fileEnd.numberStart = at;
    uint64_t table = 0;
    if (!ReadDigits(text, at, fileEnd.numberEnd - at, table))
        return false;
    const std::size_t keywordEnd = at;
    while (at > 0 && IsWhite(text[at - 1]))
        --at;
    if (at == keywordEnd || at < startxref.size() || text.substr(at - startxref.size(), startxref.size()) != startxref)
        return false;
    fileEnd.keyword = at - startxref.size();
    if (table >= fileEnd.keyword)
        return false;
    fileEnd.table = std::size_t(table);
    return true;
}

// The classic cross-reference table at fileEnd.table and its trailer: the
// objects in use, refusing a table that continues an earlier one (an
// incremental update) or leans on a cross-reference stream.
bool ReadTable(std::string_view text, FileEnd& fileEnd)
{
    std::size_t at = fileEnd.table;
    if (text.substr(at, 4) != "xref")
        return false;
    at += 4;
    if (!SkipWhite(text, at))
        return false;
    while (text.substr(at, 7) != "trailer") {
        uint64_t first = 0, count = 0;
        if (!ReadNumber(text, at, first) || !SkipWhite(text, at) || !ReadNumber(text, at, count) ||
            !SkipWhite(text, at))
            return false;
        // Entries are twenty bytes: "0000001234 00000 n" and a two-byte line end.
        if (count > (text.size() - at) / 20 || first >= kOffsetLimit)
            return false;
        for (uint64_t i = 0; i < count; ++i, at += 20) {
            uint64_t offset = 0, generation = 0;
            const std::string_view end = text.substr(at + 18, 2);
            if (!ReadDigits(text, at, 10, offset) || text[at + 10] != ' ' || !ReadDigits(text, at + 11, 5, generation) ||
                text[at + 16] != ' ' || (text[at + 17] != 'n' && text[at + 17] != 'f') ||
                (end != " \n" && end != " \r" && end != "\r\n"))
                return false;
            if (text[at + 17] == 'f')
                continue;
            if (first + i == 0 || offset >= fileEnd.table)
                return false;
            fileEnd.objects.push_back({first + i, generation, std::size_t(offset), at});
        }
        SkipWhite(text, at);
    }
    if (at + 7 > fileEnd.keyword)
        return false;
    at += 7;
    const ScanEnd trailer = ScanTokens(text, at, fileEnd.keyword, [](std::string_view token, bool isName, std::size_t) {
        return !isName || (token != "Prev" && token != "XRefStm");
    });
    if (trailer != ScanEnd::end)
        return false;
    std::sort(fileEnd.objects.begin(), fileEnd.objects.end(),
              [](const TableEntry& a, const TableEntry& b) { return a.offset < b.offset; });
    return std::adjacent_find(fileEnd.objects.begin(), fileEnd.objects.end(), [](const TableEntry& a, const TableEntry& b) {
               return a.offset == b.offset;
           }) == fileEnd.objects.end();
}

// The names that follow /BaseFont and /FontName keys in the objects'
// dictionaries, by where they are in the file.
struct FontNames {
    std::vector<std::pair<std::size_t, std::string_view>> baseFonts, fontNames;
};

// Reads "N G obj" at the entry's offset and the tokens after it up to the
// object's stream or end, before end; false when the object is not there
// or its end is not found.
bool ReadObjectNames(std::string_view text, const TableEntry& entry, std::size_t end, FontNames& names)
{
    std::size_t at = entry.offset;
    uint64_t number = 0, generation = 0;
    const std::string_view head = text.substr(0, end);
    if (!ReadNumber(head, at, number) || number != entry.number || !SkipWhite(head, at) ||
        !ReadNumber(head, at, generation) || generation != entry.generation || !SkipWhite(head, at) ||
        head.substr(at, 3) != "obj")
        return false;
    at += 3;
    if (at < end && !IsWhite(text[at]) && !IsDelimiter(text[at]))
        return false;
    enum class Key { none, baseFont, fontName } key = Key::none;
    const ScanEnd scan = ScanTokens(text, at, end, [&](std::string_view token, bool isName, std::size_t start) {
        if (isName && key == Key::baseFont)
            names.baseFonts.emplace_back(start, token);
        else if (isName && key == Key::fontName)
            names.fontNames.emplace_back(start, token);
        key = !isName ? Key::none : token == "BaseFont" ? Key::baseFont : token == "FontName" ? Key::fontName : Key::none;
        // A linearised file keeps offsets and lengths beyond the table.
        return !isName || token != "Linearized";
    });
    return scan == ScanEnd::keyword;
}

// The mended file: runs of the original bytes with the tags between them
// (pointing into the original, so a file is written without a copy of
// itself), then the table and trailer rewritten.
struct Mended {
    std::vector<std::span<const uint8_t>> body;
    std::vector<uint8_t> table;

    std::vector<std::span<const uint8_t>> Pieces() const
    {
        std::vector<std::span<const uint8_t>> pieces = body;
        pieces.push_back(table);
        return pieces;
    }
};

std::optional<Mended> Mend(std::span<const uint8_t> pdf)
{
    const std::string_view text(reinterpret_cast<const char*>(pdf.data()), pdf.size());
    FileEnd fileEnd;
    if (!ReadStartXref(text, fileEnd) || !ReadTable(text, fileEnd))
        return std::nullopt;

    FontNames names;
    for (std::size_t i = 0; i < fileEnd.objects.size(); ++i) {
        const std::size_t end = i + 1 < fileEnd.objects.size() ? fileEnd.objects[i + 1].offset : fileEnd.table;
        if (!ReadObjectNames(text, fileEnd.objects[i], end, names))
            return std::nullopt;
    }

    // Each subset's name and its tag; a name with two tags is not told apart.
    std::map<std::string_view, std::string_view> tags;
    for (const auto& [at, name] : names.fontNames) {
        if (!IsTagged(name))
            continue;
        const auto [known, added] = tags.emplace(name.substr(kTagSize), name.substr(0, kTagSize));
        if (!added && known->second != name.substr(0, kTagSize))
            return std::nullopt;
    }
    // Where a tag goes, in file order (the objects were read by offset).
    std::vector<std::pair<std::size_t, std::string_view>> inserts;
    for (const auto& [at, name] : names.baseFonts) {
        if (IsTagged(name))
            return std::nullopt;
        if (const auto tag = tags.find(name); tag != tags.end())
            inserts.emplace_back(at, tag->second);
    }
    if (inserts.empty())
        return std::nullopt;

    Mended mended;
    std::size_t copied = 0;
    for (const auto& [at, tag] : inserts) {
        mended.body.push_back(pdf.subspan(copied, at - copied));
        mended.body.push_back({reinterpret_cast<const uint8_t*>(tag.data()), tag.size()});
        copied = at;
    }
    mended.body.push_back(pdf.subspan(copied, fileEnd.table - copied));

    // The table's entries keep their width; only their offsets move.
    mended.table.assign(pdf.begin() + std::ptrdiff_t(fileEnd.table), pdf.begin() + std::ptrdiff_t(fileEnd.numberStart));
    for (const TableEntry& entry : fileEnd.objects) {
        const auto before = std::lower_bound(inserts.begin(), inserts.end(), entry.offset,
                                             [](const auto& insert, std::size_t offset) { return insert.first < offset; });
        const uint64_t moved = entry.offset + std::size_t(before - inserts.begin()) * kTagSize;
        if (moved >= kOffsetLimit)
            return std::nullopt;
        char digits[11];
        std::snprintf(digits, sizeof digits, "%010llu", static_cast<unsigned long long>(moved));
        std::copy(digits, digits + 10, mended.table.begin() + std::ptrdiff_t(entry.field - fileEnd.table));
    }
    const std::string table = std::to_string(fileEnd.table + inserts.size() * kTagSize);
    mended.table.insert(mended.table.end(), table.begin(), table.end());
    mended.table.insert(mended.table.end(), pdf.begin() + std::ptrdiff_t(fileEnd.numberEnd), pdf.end());
    return mended;
}
} // namespace

std::optional<std::vector<uint8_t>> TagSubsetFontNames(std::span<const uint8_t> pdf)
{
    const std::optional<Mended> mended = Mend(pdf);
    if (!mended)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(pdf.size() + mended->table.size());
    for (const std::span<const uint8_t> piece : mended->Pieces())
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

bool TagSubsetFontNamesInFile(const std::filesystem::path& pdf)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(pdf);
    } catch (const std::exception&) {
        return false;
    }
    const std::optional<Mended> mended = Mend(bytes);
    return mended && WritePiecesAtomically(pdf, mended->Pieces());
}
