#include "platform/print/PdfSubsetNames.h"

#include "platform/core/ByteStream.h"
#include "platform/gdi/DrawnGlyphTexts.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
// slash; onToken returns false to give up. keywordEnd, when given, gets
// where the keyword ends.
template <typename OnToken>
ScanEnd ScanTokens(std::string_view text, std::size_t at, std::size_t end, OnToken&& onToken,
                   std::size_t* keywordEnd = nullptr)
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
            if (!isName && (text.substr(start, at - start) == "stream" || text.substr(start, at - start) == "endobj")) {
                if (keywordEnd)
                    *keywordEnd = at;
                return ScanEnd::keyword;
            }
        }
        const std::size_t tokenStart = isName ? start + 1 : start;
        if (!onToken(text.substr(tokenStart, at - tokenStart), isName, tokenStart))
            return ScanEnd::broken;
    }
    return ScanEnd::end;
}

// The bytes of a PDF, read a window at a time, so that a file is never
// read whole.
class PdfSource {
public:
    virtual ~PdfSource() = default;
    virtual std::size_t Size() const = 0;
    // The bytes [offset, offset + count), cut at the end; valid until the
    // next call. Nothing when they cannot be read.
    virtual std::optional<std::string_view> Window(std::size_t offset, std::size_t count) = 0;
};

class MemorySource final : public PdfSource {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : m_text(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}
    std::size_t Size() const override { return m_text.size(); }
    std::optional<std::string_view> Window(std::size_t offset, std::size_t count) override
    {
        return offset <= m_text.size() ? m_text.substr(offset, count) : std::string_view();
    }

private:
    std::string_view m_text;
};

class FileSource final : public PdfSource {
public:
    explicit FileSource(const std::filesystem::path& path) : m_file(path, FileStream::Mode::read) {}
    std::size_t Size() const override { return std::size_t(m_file.Size()); }
    std::optional<std::string_view> Window(std::size_t offset, std::size_t count) override
    {
        const std::size_t size = Size();
        count = offset < size ? std::min(count, size - offset) : 0;
        m_buffer.resize(count);
        try {
            m_file.Seek(offset);
            if (m_file.Read(m_buffer.data(), count) != count)
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        return std::string_view(m_buffer);
    }

private:
    FileStream m_file;
    std::string m_buffer;
};

// The first window read of a part of the file; a part that needs more is
// read again in windows twice as large, up to its whole.
constexpr std::size_t kFirstWindow = 4096;

// An object in use, from the cross-reference table.
struct TableEntry {
    uint64_t number = 0;
    uint64_t generation = 0;
    std::size_t offset = 0;
    std::size_t field = 0; // where the entry's offset digits are in the file
};

// The file's end: the table, its trailer and where the trailer's
// startxref number is; section holds the bytes from the table to the end.
struct FileEnd {
    std::size_t table = 0;
    std::size_t keyword = 0; // where "startxref" is
    std::size_t numberStart = 0, numberEnd = 0;
    std::vector<TableEntry> objects; // by offset
    std::string section;
};

enum class Found { yes, no, cut };

// "startxref N %%EOF" at the very end of the file (white space after it
// allowed), in the file's last bytes starting at base; cut when they do not
// reach far enough back to tell.
Found ReadStartXref(std::string_view text, std::size_t base, FileEnd& fileEnd)
{
    const Found notHere = base == 0 ? Found::no : Found::cut;
    std::size_t end = text.size();
    while (end > 0 && IsWhite(text[end - 1]))
        --end;
    constexpr std::string_view eof = "%%EOF", startxref = "startxref";
    if (end < eof.size())
        return notHere;
    if (text.substr(end - eof.size(), eof.size()) != eof)
        return Found::no;
    std::size_t at = end - eof.size();
    while (at > 0 && IsWhite(text[at - 1]))
        --at;
    const std::size_t numberEnd = at;
    while (at > 0 && IsDigit(text[at - 1]))
        --at;
    if (at == 0)
        return notHere;
    const std::size_t numberStart = at;
    uint64_t table = 0;
    if (!ReadDigits(text, at, numberEnd - at, table))
        return Found::no;
    const std::size_t keywordEnd = at;
    while (at > 0 && IsWhite(text[at - 1]))
        --at;
    if (at == keywordEnd)
        return Found::no;
    if (at < startxref.size())
        return notHere;
    if (text.substr(at - startxref.size(), startxref.size()) != startxref)
        return Found::no;
    fileEnd.keyword = base + at - startxref.size();
    fileEnd.numberStart = base + numberStart;
    fileEnd.numberEnd = base + numberEnd;
    if (table >= fileEnd.keyword)
        return Found::no;
    fileEnd.table = std::size_t(table);
    return Found::yes;
}

bool ReadStartXref(PdfSource& source, FileEnd& fileEnd)
{
    const std::size_t size = source.Size();
    for (std::size_t window = kFirstWindow;; window *= 2) {
        const std::size_t base = size - std::min(window, size);
        const std::optional<std::string_view> tail = source.Window(base, size - base);
        if (!tail)
            return false;
        const Found found = ReadStartXref(*tail, base, fileEnd);
        if (found != Found::cut)
            return found == Found::yes;
    }
}

// The classic cross-reference table at fileEnd.table and its trailer: the
// objects in use, refusing a table that continues an earlier one (an
// incremental update) or leans on a cross-reference stream. Reads the
// bytes from the table to the end, which the table's size bounds.
bool ReadTable(PdfSource& source, FileEnd& fileEnd)
{
    const std::optional<std::string_view> window = source.Window(fileEnd.table, source.Size() - fileEnd.table);
    if (!window || window->substr(0, 4) != "xref")
        return false;
    fileEnd.section = *window;
    // Positions in section count from the table.
    const std::string_view text = fileEnd.section;
    const std::size_t keyword = fileEnd.keyword - fileEnd.table;
    std::size_t at = 4;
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
            fileEnd.objects.push_back({first + i, generation, std::size_t(offset), fileEnd.table + at});
        }
        SkipWhite(text, at);
    }
    if (at + 7 > keyword)
        return false;
    at += 7;
    const ScanEnd trailer = ScanTokens(text, at, keyword, [](std::string_view token, bool isName, std::size_t) {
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

// A font dictionary's ToUnicode map: the object that holds it and the
// font's name.
struct ToUnicodeUse {
    uint64_t object = 0;
    std::string font;
};

// The names that follow /BaseFont and /FontName keys in the objects'
// dictionaries, by where they are in the file, and the fonts' ToUnicode maps.
struct FontNames {
    std::vector<std::pair<std::size_t, std::string>> baseFonts, fontNames;
    std::vector<ToUnicodeUse> toUnicode;
};

// Reads "N G obj" at the start of text (the object's bytes from its offset
// in the file, whole or its first part) and the tokens after it up to the
// object's stream or end. No when the object is not there or its end is
// not found; cut when text is a first part that does not reach far enough.
Found ReadObjectNames(std::string_view text, bool whole, const TableEntry& entry, FontNames& names)
{
    const Found notHere = whole ? Found::no : Found::cut;
    std::size_t at = 0;
    uint64_t number = 0, generation = 0;
    if (!ReadNumber(text, at, number) || number != entry.number || !SkipWhite(text, at) ||
        !ReadNumber(text, at, generation) || generation != entry.generation || !SkipWhite(text, at) ||
        text.substr(at, 3) != "obj")
        return notHere;
    at += 3;
    if (at < text.size() && !IsWhite(text[at]) && !IsDelimiter(text[at]))
        return Found::no;
    FontNames found;
    enum class Key { none, baseFont, fontName, toUnicode, toUnicodeNumber, toUnicodeGeneration } key = Key::none;
    std::size_t keywordEnd = 0;
    uint64_t toUnicode = 0;
    std::optional<uint64_t> toUnicodeObject;
    const auto onToken = [&](std::string_view token, bool isName, std::size_t start) {
        if (isName && key == Key::baseFont)
            found.baseFonts.emplace_back(entry.offset + start, token);
        else if (isName && key == Key::fontName)
            found.fontNames.emplace_back(entry.offset + start, token);
        // "/ToUnicode N G R"
        std::size_t at = 0;
        uint64_t number = 0;
        const bool isNumber = !isName && ReadNumber(token, at, number) && at == token.size();
        if (key == Key::toUnicode && isNumber) {
            toUnicode = number;
            key = Key::toUnicodeNumber;
            return true;
        }
        if (key == Key::toUnicodeNumber && isNumber) {
            key = Key::toUnicodeGeneration;
            return true;
        }
        if (key == Key::toUnicodeGeneration && !isName && token == "R")
            toUnicodeObject = toUnicode;
        key = !isName                  ? Key::none
              : token == "BaseFont"    ? Key::baseFont
              : token == "FontName"    ? Key::fontName
              : token == "ToUnicode"   ? Key::toUnicode
                                       : Key::none;
        // A linearised file keeps offsets and lengths beyond the table.
        return !isName || token != "Linearized";
    };
    // A keyword at the end of a first part may go on past it.
    if (ScanTokens(text, at, text.size(), onToken, &keywordEnd) != ScanEnd::keyword ||
        (!whole && keywordEnd == text.size()))
        return notHere;
    if (toUnicodeObject && !found.baseFonts.empty())
        names.toUnicode.push_back({*toUnicodeObject, found.baseFonts.front().second});
    for (auto& name : found.baseFonts)
        names.baseFonts.push_back(std::move(name));
    for (auto& name : found.fontNames)
        names.fontNames.push_back(std::move(name));
    return Found::yes;
}

bool ReadObjectNames(PdfSource& source, const TableEntry& entry, std::size_t end, FontNames& names)
{
    const std::size_t length = end - entry.offset;
    for (std::size_t window = kFirstWindow;; window *= 2) {
        const std::optional<std::string_view> text = source.Window(entry.offset, std::min(window, length));
        if (!text)
            return false;
        const Found found = ReadObjectNames(*text, window >= length, entry, names);
        if (found != Found::cut)
            return found == Found::yes;
    }
}

// The mended file: runs of the original bytes with the tags between them,
// then the table and trailer rewritten.
struct Mended {
    struct Run {
        std::size_t offset = 0, length = 0;
    };
    std::vector<std::variant<Run, std::string>> body;
    std::string table;

    // Hands the mended bytes to write in order, reading the runs from the
    // source a window at a time; false when a read or a write fails.
    template <typename Write>
    bool WriteFrom(PdfSource& source, Write&& write) const
    {
        constexpr std::size_t kChunk = std::size_t(1) << 20;
        const auto bytes = [](std::string_view text) {
            return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        };
        for (const auto& piece : body) {
            if (const std::string* own = std::get_if<std::string>(&piece)) {
                if (!write(bytes(*own)))
                    return false;
                continue;
            }
            const Run run = std::get<Run>(piece);
            for (std::size_t done = 0; done < run.length;) {
                const std::optional<std::string_view> chunk =
                    source.Window(run.offset + done, std::min(kChunk, run.length - done));
                if (!chunk || chunk->empty() || !write(bytes(*chunk)))
                    return false;
                done += chunk->size();
            }
        }
        return write(bytes(table));
    }
};

// A CMap's mappings from two-byte codes to UTF-16 text (bfchar and bfrange
// sections); nothing when a section is not read.
std::optional<std::map<uint32_t, std::u16string>> ReadCMapMappings(std::string_view cmap, std::size_t& first,
                                                                   std::size_t& last)
{
    std::vector<std::string_view> tokens;
    std::vector<std::size_t> starts;
    const ScanEnd scanned = ScanTokens(cmap, 0, cmap.size(), [&](std::string_view token, bool isName, std::size_t start) {
        tokens.push_back(isName ? std::string_view() : token);
        starts.push_back(start);
        return true;
    });
    if (scanned != ScanEnd::end)
        return std::nullopt;
    const auto hex = [](std::string_view token) -> std::optional<std::u16string> {
        if (token.size() < 2 || token.front() != '<' || token.back() != '>' || (token.size() - 2) % 4 != 0)
            return std::nullopt;
        std::u16string units;
        for (std::size_t i = 1; i + 1 < token.size(); i += 4) {
            char16_t unit = 0;
            for (std::size_t k = i; k < i + 4; ++k) {
                const char c = token[k];
                const int digit = IsDigit(c) ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (digit < 0)
                    return std::nullopt;
                unit = char16_t(unit * 16 + digit);
            }
            units += unit;
        }
        return units;
    };
    const auto code = [&hex](std::string_view token) -> std::optional<uint32_t> {
        const std::optional<std::u16string> units = hex(token);
        return units && units->size() == 1 ? std::optional<uint32_t>(units->front()) : std::nullopt;
    };
    std::map<uint32_t, std::u16string> mappings;
    first = std::string_view::npos;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool chars = tokens[i] == "beginbfchar";
        if (!chars && tokens[i] != "beginbfrange")
            continue;
        if (first == std::string_view::npos)
            first = i > 0 ? starts[i - 1] : starts[i];
        const std::string_view end = chars ? "endbfchar" : "endbfrange";
        for (++i; i < tokens.size() && tokens[i] != end;) {
            if (chars) {
                const std::optional<uint32_t> from = code(tokens[i]);
                const std::optional<std::u16string> to = i + 1 < tokens.size() ? hex(tokens[i + 1]) : std::nullopt;
                if (!from || !to)
                    return std::nullopt;
                mappings[*from] = *to;
                i += 2;
                continue;
            }
            const std::optional<uint32_t> low = code(tokens[i]);
            const std::optional<uint32_t> high = i + 1 < tokens.size() ? code(tokens[i + 1]) : std::nullopt;
            if (!low || !high || *high < *low || i + 2 >= tokens.size())
                return std::nullopt;
            i += 2;
            if (tokens[i] == "[") {
                uint32_t at = *low;
                for (++i; i < tokens.size() && tokens[i] != "]"; ++i, ++at) {
                    const std::optional<std::u16string> to = hex(tokens[i]);
                    if (!to || at > *high)
                        return std::nullopt;
                    mappings[at] = *to;
                }
                if (i >= tokens.size())
                    return std::nullopt;
                ++i;
                continue;
            }
            std::optional<std::u16string> to = hex(tokens[i]);
            if (!to || to->empty())
                return std::nullopt;
            for (uint32_t at = *low; at <= *high; ++at, ++to->back())
                mappings[at] = *to;
            ++i;
        }
        if (i >= tokens.size())
            return std::nullopt;
        last = starts[i] + end.size();
    }
    if (first == std::string_view::npos)
        return std::nullopt;
    return mappings;
}

// The CMap with each code mapped to the character its glyph was written
// for, where the face's record says another than the CMap; the mappings
// then go out as bfchar sections between the CMap's own start and end.
// Nothing when no mapping changes.
std::optional<std::string> RetypedCMap(std::string_view cmap, const DrawnGlyphTexts::Face& face)
{
    std::size_t first = 0, last = 0;
    std::optional<std::map<uint32_t, std::u16string>> mappings = ReadCMapMappings(cmap, first, last);
    if (!mappings)
        return std::nullopt;
    bool changed = false;
    for (auto& [from, to] : *mappings) {
        if (to.size() != 1)
            continue;
        const QList<quint32> glyph = face.font.glyphIndexesForString(QString(QChar(to.front())));
        if (glyph.size() != 1)
            continue;
        const auto typed = face.characters.find(glyph.front());
        if (typed != face.characters.end() && typed->second != to.front()) {
            to = std::u16string(1, typed->second);
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    constexpr std::size_t kSection = 100; // the most entries a section may hold
    std::string text(cmap.substr(0, first));
    char entry[32];
    for (auto at = mappings->begin(); at != mappings->end();) {
        const std::size_t count = std::min<std::size_t>(kSection, std::size_t(std::distance(at, mappings->end())));
        text += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = 0; i < count; ++i, ++at) {
            std::snprintf(entry, sizeof entry, "<%04X> <", unsigned(at->first));
            text += entry;
            for (const char16_t unit : at->second) {
                std::snprintf(entry, sizeof entry, "%04X", unsigned(unit));
                text += entry;
            }
            text += ">\n";
        }
        text += "endbfchar\n";
    }
    text += cmap.substr(last);
    return text;
}

// A change of the file: removed bytes at `at` replaced by text.
struct Edit {
    std::size_t at = 0, removed = 0;
    std::string text;
};

// The edit that gives the ToUnicode stream object at entry (up to end) the
// typed characters of face: its dictionary and data, where the object is
// "<< /Length N >> stream" as Qt writes it; nothing otherwise.
std::optional<Edit> RetypeToUnicode(PdfSource& source, const TableEntry& entry, std::size_t end,
                                    const DrawnGlyphTexts::Face& face)
{
    const std::optional<std::string_view> window = source.Window(entry.offset, end - entry.offset);
    if (!window)
        return std::nullopt;
    const std::string_view text = *window;
    std::size_t at = 0;
    uint64_t number = 0, generation = 0, length = 0;
    if (!ReadNumber(text, at, number) || number != entry.number || !SkipWhite(text, at) ||
        !ReadNumber(text, at, generation) || generation != entry.generation || !SkipWhite(text, at) ||
        text.substr(at, 3) != "obj")
        return std::nullopt;
    at += 3;
    SkipWhite(text, at);
    const std::size_t dictionary = at;
    if (text.substr(at, 2) != "<<")
        return std::nullopt;
    at += 2;
    SkipWhite(text, at);
    if (text.substr(at, 7) != "/Length")
        return std::nullopt;
    at += 7;
    if (!SkipWhite(text, at) || !ReadNumber(text, at, length))
        return std::nullopt;
    SkipWhite(text, at);
    if (text.substr(at, 2) != ">>")
        return std::nullopt;
    at += 2;
    SkipWhite(text, at);
    if (text.substr(at, 6) != "stream")
        return std::nullopt;
    at += 6;
    if (text.substr(at, 2) == "\r\n")
        at += 2;
    else if (text.substr(at, 1) == "\n")
        at += 1;
    else
        return std::nullopt;
    if (length > text.size() - at)
        return std::nullopt;
    std::size_t after = at + std::size_t(length);
    SkipWhite(text, after);
    if (text.substr(after, 9) != "endstream")
        return std::nullopt;
    const std::optional<std::string> cmap = RetypedCMap(text.substr(at, std::size_t(length)), face);
    if (!cmap)
        return std::nullopt;
    return Edit{entry.offset + dictionary, at + std::size_t(length) - dictionary,
                "<< /Length " + std::to_string(cmap->size()) + " >>\nstream\n" + *cmap};
}

std::optional<Mended> Mend(PdfSource& source, const DrawnGlyphTexts* texts)
{
    FileEnd fileEnd;
    if (!ReadStartXref(source, fileEnd) || !ReadTable(source, fileEnd))
        return std::nullopt;

    FontNames names;
    for (std::size_t i = 0; i < fileEnd.objects.size(); ++i) {
        const std::size_t end = i + 1 < fileEnd.objects.size() ? fileEnd.objects[i + 1].offset : fileEnd.table;
        if (!ReadObjectNames(source, fileEnd.objects[i], end, names))
            return std::nullopt;
    }

    // Each subset's name and its tag; a name with two tags is not told apart.
    std::map<std::string_view, std::string_view> tags;
    for (const auto& [at, name] : names.fontNames) {
        if (!IsTagged(name))
            continue;
        const std::string_view tagged = name;
        const auto [known, added] = tags.emplace(tagged.substr(kTagSize), tagged.substr(0, kTagSize));
        if (!added && known->second != tagged.substr(0, kTagSize))
            return std::nullopt;
    }
    // A file whose writer tags its BaseFont names keeps them.
    std::vector<Edit> edits;
    const bool tagged = std::any_of(names.baseFonts.begin(), names.baseFonts.end(),
                                    [](const auto& name) { return IsTagged(name.second); });
    for (const auto& [at, name] : names.baseFonts) {
        if (const auto tag = tags.find(name); !tagged && tag != tags.end())
            edits.push_back({at, 0, std::string(tag->second)});
    }
    if (texts) {
        for (const ToUnicodeUse& use : names.toUnicode) {
            const std::string_view font = IsTagged(use.font) ? std::string_view(use.font).substr(kTagSize) : use.font;
            const auto face = texts->Faces().find(QByteArray(font.data(), qsizetype(font.size())));
            const auto entry = std::find_if(fileEnd.objects.begin(), fileEnd.objects.end(),
                                            [&use](const TableEntry& e) { return e.number == use.object; });
            if (face == texts->Faces().end() || entry == fileEnd.objects.end())
                continue;
            const std::size_t end = entry + 1 != fileEnd.objects.end() ? (entry + 1)->offset : fileEnd.table;
            if (std::optional<Edit> edit = RetypeToUnicode(source, *entry, end, face->second))
                edits.push_back(std::move(*edit));
        }
    }
    if (edits.empty())
        return std::nullopt;
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });

    Mended mended;
    std::size_t copied = 0;
    for (Edit& edit : edits) {
        if (edit.at < copied)
            return std::nullopt;
        mended.body.emplace_back(Mended::Run{copied, edit.at - copied});
        mended.body.emplace_back(edit.text);
        copied = edit.at + edit.removed;
    }
    mended.body.emplace_back(Mended::Run{copied, fileEnd.table - copied});

    // How far the bytes at offset move: the edits before it.
    const auto moved = [&edits](std::size_t offset) {
        int64_t shift = 0;
        for (const Edit& edit : edits) {
            if (edit.at >= offset)
                break;
            shift += int64_t(edit.text.size()) - int64_t(edit.removed);
        }
        return uint64_t(int64_t(offset) + shift);
    };
    // The table's entries keep their width; only their offsets move.
    const std::string_view section = fileEnd.section;
    mended.table = section.substr(0, fileEnd.numberStart - fileEnd.table);
    for (const TableEntry& entry : fileEnd.objects) {
        const uint64_t offset = moved(entry.offset);
        if (offset >= kOffsetLimit)
            return std::nullopt;
        char digits[11];
        std::snprintf(digits, sizeof digits, "%010llu", static_cast<unsigned long long>(offset));
        std::copy(digits, digits + 10, mended.table.begin() + std::ptrdiff_t(entry.field - fileEnd.table));
    }
    mended.table += std::to_string(moved(fileEnd.table));
    mended.table += section.substr(fileEnd.numberEnd - fileEnd.table);
    return mended;
}
} // namespace

std::optional<std::vector<uint8_t>> MendSubsetFonts(std::span<const uint8_t> pdf, const DrawnGlyphTexts* texts)
{
    MemorySource source(pdf);
    const std::optional<Mended> mended = Mend(source, texts);
    if (!mended)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(pdf.size() + mended->table.size());
    mended->WriteFrom(source, [&bytes](std::span<const uint8_t> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    return bytes;
}

bool WriteSubsetFontsMended(const std::filesystem::path& pdf, const DrawnGlyphTexts* texts, const FileSink& write)
{
    try {
        FileSource source(pdf);
        const std::optional<Mended> mended = Mend(source, texts);
        return mended && mended->WriteFrom(source, write);
    } catch (const std::exception&) {
        return false;
    }
}

bool MendSubsetFontsInFile(const std::filesystem::path& pdf, const DrawnGlyphTexts* texts)
{
    return WriteFileAtomicallyFrom(pdf,
                                   [&](const FileSink& write) { return WriteSubsetFontsMended(pdf, texts, write); });
}
