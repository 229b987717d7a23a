#include "platform/print/PdfSubsetNames.h"

#include "platform/core/ByteStream.h"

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

// The names that follow /BaseFont and /FontName keys in the objects'
// dictionaries, by where they are in the file.
struct FontNames {
    std::vector<std::pair<std::size_t, std::string>> baseFonts, fontNames;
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
    enum class Key { none, baseFont, fontName } key = Key::none;
    std::size_t keywordEnd = 0;
    const auto onToken = [&](std::string_view token, bool isName, std::size_t start) {
        if (isName && key == Key::baseFont)
            found.baseFonts.emplace_back(entry.offset + start, token);
        else if (isName && key == Key::fontName)
            found.fontNames.emplace_back(entry.offset + start, token);
        key = !isName ? Key::none : token == "BaseFont" ? Key::baseFont : token == "FontName" ? Key::fontName : Key::none;
        // A linearised file keeps offsets and lengths beyond the table.
        return !isName || token != "Linearized";
    };
    // A keyword at the end of a first part may go on past it.
    if (ScanTokens(text, at, text.size(), onToken, &keywordEnd) != ScanEnd::keyword ||
        (!whole && keywordEnd == text.size()))
        return notHere;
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

std::optional<Mended> Mend(PdfSource& source)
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
        mended.body.emplace_back(Mended::Run{copied, at - copied});
        mended.body.emplace_back(std::string(tag));
        copied = at;
    }
    mended.body.emplace_back(Mended::Run{copied, fileEnd.table - copied});

    // The table's entries keep their width; only their offsets move.
    const std::string_view section = fileEnd.section;
    mended.table = section.substr(0, fileEnd.numberStart - fileEnd.table);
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
    mended.table += std::to_string(fileEnd.table + inserts.size() * kTagSize);
    mended.table += section.substr(fileEnd.numberEnd - fileEnd.table);
    return mended;
}
} // namespace

std::optional<std::vector<uint8_t>> TagSubsetFontNames(std::span<const uint8_t> pdf)
{
    MemorySource source(pdf);
    const std::optional<Mended> mended = Mend(source);
    if (!mended)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(pdf.size() + mended->body.size() * kTagSize);
    mended->WriteFrom(source, [&bytes](std::span<const uint8_t> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    return bytes;
}

bool WriteSubsetFontNamesTagged(const std::filesystem::path& pdf, const FileSink& write)
{
    try {
        FileSource source(pdf);
        const std::optional<Mended> mended = Mend(source);
        return mended && mended->WriteFrom(source, write);
    } catch (const std::exception&) {
        return false;
    }
}

bool TagSubsetFontNamesInFile(const std::filesystem::path& pdf)
{
    return WriteFileAtomicallyFrom(pdf, [&pdf](const FileSink& write) { return WriteSubsetFontNamesTagged(pdf, write); });
}
