#include "platform/core/Cp932.h"

#include "platform/core/Iconv.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace cp932 {
namespace {

std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - pos);
}

// ASCII reads the same in CP932 and UTF-8 (0x5C and 0x7E included), so a
// text of it needs no converter.
bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

IconvConverter& ToUtf8Converter()
{
    static IconvConverter converter("UTF-8", "CP932", "\xEF\xBF\xBD");
    return converter;
}

IconvConverter& FromUtf8Converter()
{
    static IconvConverter converter("CP932", "UTF-8", "?");
    return converter;
}

} // namespace

std::size_t CharLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size())
        return 2;
    return 1;
}

std::size_t PairLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()
        && IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

std::size_t SafeCutLength(std::string_view text, std::size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text.size();
    std::size_t pos = 0;
    while (pos < maxBytes) {
        const std::size_t n = CharLength(text, pos);
        if (pos + n > maxBytes)
            break;
        pos += n;
    }
    return pos;
}

std::string Cut(std::string_view text, std::size_t maxBytes)
{
    return std::string(text.substr(0, SafeCutLength(text, maxBytes)));
}

std::string ToUtf8(std::string_view cp932Text)
{
    if (IsAscii(cp932Text))
        return std::string(cp932Text);
    return ToUtf8Converter().Convert(cp932Text, &CharLength);
}

std::string FromUtf8(std::string_view utf8Text)
{
    if (IsAscii(utf8Text))
        return std::string(utf8Text);
    return FromUtf8Converter().Convert(utf8Text, &Utf8CharLength);
}

namespace {

// What the converter makes of each CP932 character, asked once for all of
// them: single bytes at their value, pairs at lead x 256 + trail (U+FFFD
// where it replaces the character); 0 where the converter is to be asked.
// Converting text one character at a time through the table gives what
// the converter gives, without its cost for every text drawn.
using DecodeTable = std::array<char16_t, 0x10000>;

// The entries of the characters of a text, one index each, as the converter
// makes them; none when it did not make one unit of each.
void FillFromConverter(DecodeTable& table, const std::string& text, const std::vector<std::size_t>& indexes)
{
    const QString units = QString::fromUtf8(ToUtf8Converter().Convert(text, &CharLength));
    if (std::size_t(units.size()) != indexes.size())
        return;
    for (std::size_t i = 0; i < indexes.size(); ++i)
        table[indexes[i]] = units[qsizetype(i)].unicode();
}

const DecodeTable& Cp932DecodeTable()
{
    static const std::unique_ptr<DecodeTable> table = [] {
        auto made = std::make_unique<DecodeTable>();
        std::string singles;
        std::vector<std::size_t> singleIndexes;
        for (std::size_t byte = 0x80; byte <= 0xFF; ++byte)
            if (!IsLeadByte(static_cast<unsigned char>(byte))) {
                singles += char(byte);
                singleIndexes.push_back(byte);
            }
        FillFromConverter(*made, singles, singleIndexes);
        for (std::size_t lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            std::string pairs;
            std::vector<std::size_t> pairIndexes;
            for (std::size_t trail = 0; trail <= 0xFF; ++trail) {
                pairs += char(lead);
                pairs += char(trail);
                pairIndexes.push_back(lead << 8 | trail);
            }
            FillFromConverter(*made, pairs, pairIndexes);
        }
        return made;
    }();
    return *table;
}

// The text through the table; false when a character is not in it (a lead
// byte without its trail at the end).
bool DecodeThroughTable(std::string_view text, QString& out)
{
    const DecodeTable& table = Cp932DecodeTable();
    out.resize(qsizetype(text.size()));
    QChar* units = out.data();
    qsizetype count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            units[count++] = QChar(byte);
            ++at;
            continue;
        }
        std::size_t index = byte;
        if (IsLeadByte(byte)) {
            if (at + 1 >= text.size())
                return false;
            index = index << 8 | static_cast<unsigned char>(text[at + 1]);
        }
        if (table[index] == 0)
            return false;
        units[count++] = QChar(table[index]);
        at += IsLeadByte(byte) ? 2 : 1;
    }
    out.truncate(count);
    return true;
}

} // namespace

QString ToQString(std::string_view cp932Text)
{
    QString decoded;
    if (DecodeThroughTable(cp932Text, decoded))
        return decoded;
    const std::string utf8 = ToUtf8(cp932Text);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string FromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return FromUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::string FromUtf16(std::u16string_view text)
{
    return FromQString(QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = CharLength(a, i);
        if (n == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        i += n;
    }
    return true;
}

} // namespace cp932
