/*
 * Reads and writes INI text while keeping the order of sections and keys. Parse splits the text
 * into lines, unescapes names with UnescapedKey and values with UnescapedValue, and merges
 * repeated section headers. Format writes the sections back with the matching Escaped functions,
 * so parsed text formats to equivalent text. Set, Value and Remove work on the in-memory sections,
 * found by exact name.
 */
#include "platform/core/IniText.h"

#include <algorithm>

namespace {
const char kHexDigits[] = "0123456789ABCDEF";
// The section Qt's settings write for keys outside any section.
const QString kGeneral = QStringLiteral("General");

// Value of one hex digit of either case, or -1 so that callers can test for a digit.
int HexValue(char16_t ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// Writes the lowest digits×4 bits as uppercase hex, most significant first: 0xE9 with 2 digits
// gives "E9", 0x65E5 with 4 gives "65E5".
void AppendHex(QByteArray& out, uint32_t value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 15];
}

QByteArray EscapedKey(const QString& key)
{
    QByteArray out;
    // Each UTF-16 unit is escaped on its own: a space becomes %20, "é" %E9, "日" %U65E5, and a
    // character outside the BMP two %UXXXX units.
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        // The slash becomes a backslash rather than a % escape; UnescapedKey reads every backslash
        // back as a slash.
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            AppendHex(out, ch, 2);
        } else {
            out += "%U";
            AppendHex(out, ch, 4);
        }
    }
    return out;
}

QString UnescapedKey(const QByteArray& text)
{
    const QString decoded = QString::fromUtf8(text);
    QString key;
    for (qsizetype i = 0; i < decoded.size();) {
        const char16_t ch = decoded.at(i).unicode();
        if (ch == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        // Four hex digits are read after "%U", two after "%"; when they are missing or not hex,
        // the "%" stays as a literal character and scanning goes on.
        const qsizetype first = i + 1 < decoded.size() && decoded.at(i + 1) == QLatin1Char('U') ? i + 2 : i + 1;
        const qsizetype digits = first == i + 2 ? 4 : 2;
        bool ok = false;
        const ushort code =
            ch == '%' && first + digits <= decoded.size() ? decoded.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += QChar(ch);
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

QByteArray EscapedValue(const QString& value)
{
    // The leading "@" is doubled, and UnescapedValue strips one from a leading "@@", so "@x" is
    // written "@@x" and read back as "@x".
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // A hex digit after a hex escape would be read as part of it.
        if (escapeNextIfHex && HexValue(ch) >= 0) {
            // The flag is not cleared here, so a whole run of hex digits is escaped: control 0x01
            // followed by "AB" becomes \x1\x41\x42.
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        // The flag is set after \0 as well, because the reader takes any octal digits that follow
        // as part of the same escape.
        case '\0': out += "\\0"; escapeNextIfHex = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (ch <= 0x1F) {
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeNextIfHex = true;
            } else {
                out += QString(qch).toUtf8();
            }
            break;
        }
    }
    // Quotes are added for ",", ";" or "=", and for a leading or trailing space, which
    // UnescapedValue would otherwise drop.
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        return '"' + out + '"';
    return out;
}

// The value of a "key=value" line: C escapes, quoted parts kept as they
// are, spaces around unquoted text dropped; UTF-8.
QString UnescapedValue(const QByteArray& text)
{
    QByteArray bytes;
    qsizetype keepUpTo = 0; // unquoted trailing spaces after this are dropped
    bool quoted = false;
    qsizetype i = 0;
    while (i < text.size() && !quoted && (text.at(i) == ' ' || text.at(i) == '\t'))
        ++i;
    while (i < text.size()) {
        const char ch = text.at(i++);
        // A quote is not stored; it toggles quoting and protects everything so far from the
        // trailing-space cut: "a b" followed by two spaces gives the bytes "a b  ", cut back to "a
        // b".
        if (ch == '"') {
            quoted = !quoted;
            keepUpTo = bytes.size();
            continue;
        }
        if (ch != '\\') {
            bytes += ch;
            if (quoted || (ch != ' ' && ch != '\t'))
                keepUpTo = bytes.size();
            continue;
        }
        // A backslash at the very end is dropped.
        if (i >= text.size())
            break;
        const char code = text.at(i++);
        static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                           {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [code](const char (&pair)[2]) { return pair[0] == code; });
        uint32_t value = 0;
        if (escape != std::end(kEscapes)) {
            value = uint8_t(escape[0][1]);
        } else if (code == 'x') {
            // Hex and octal escapes take every following digit of their base, so both "\x41" and
            // "\101" give "A".
            while (i < text.size() && HexValue(text.at(i)) >= 0)
                value = value * 16 + uint32_t(HexValue(text.at(i++)));
        } else if (code >= '0' && code <= '7') {
            value = uint32_t(code - '0');
            while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '7')
                value = value * 8 + uint32_t(text.at(i++) - '0');
        } else {
            continue; // an unknown escape is dropped
        }
        // The number becomes one UTF-16 unit written as UTF-8, and keepUpTo moves past it, so an
        // escaped trailing space such as "\x20" survives.
        bytes += QString(QChar(char16_t(value))).toUtf8();
        keepUpTo = bytes.size();
    }
    bytes.truncate(keepUpTo);
    QString value = QString::fromUtf8(bytes);
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    return value;
}
} // namespace

IniText IniText::Parse(const QByteArray& text)
{
    IniText ini;
    Section* section = nullptr;
    // Splitting on LF and trimming each line also removes the CR of CR LF line ends; lines that
    // start with ";" are comments.
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            // The name runs from after "[" to the first "]", or to the end of the line when there
            // is none.
            const QByteArray name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            // "[General]" holds keys outside any section, "[%General]" the section of that name.
            const QString plain = QString::fromLatin1(name);
            // "[general]" in any case maps to the unnamed section, "[%General]" to a section named
            // "General", and any other name is unescaped.
            const QString decoded = plain.compare(kGeneral, Qt::CaseInsensitive) == 0 ? QString()
                                    : plain.mid(1).compare(kGeneral, Qt::CaseInsensitive) == 0 && plain.startsWith('%')
                                        ? plain.mid(1)
                                        : UnescapedKey(name);
            // A repeated header reopens the earlier section instead of adding a second one with
            // the same name.
            section = ini.Find(decoded);
            if (!section)
                section = &ini.m_sections.emplace_back(Section{decoded, {}});
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // A line with no "=", or with "=" first (an empty key), is skipped; only the first "="
        // splits, so a value may contain more.
        if (equals <= 0)
            continue;
        // Keys before any header go into the unnamed section, which is created on demand.
        if (!section)
            section = &ini.m_sections.emplace_back(Section{QString(), {}});
        // A repeated key is kept as a second pair; Value and Set only see the first.
        section->values.emplace_back(UnescapedKey(line.left(equals).trimmed()), UnescapedValue(line.mid(equals + 1)));
    }
    return ini;
}

QByteArray IniText::Format() const
{
    QByteArray out;
    for (const Section& section : m_sections) {
        // A section without values is not written, so a section emptied by Remove disappears from
        // the text.
        if (section.values.empty())
            continue;
        if (!out.isEmpty())
            out += '\n';
        // The unnamed section is written as [General] and a real "General" section gets the "%"
        // prefix, matching what Parse reads.
        if (section.name.isEmpty())
            out += '[' + kGeneral.toLatin1() + "]\n";
        else if (section.name.compare(kGeneral, Qt::CaseInsensitive) == 0)
            out += "[%" + section.name.toLatin1() + "]\n";
        else
            out += '[' + EscapedKey(section.name) + "]\n";
        for (const auto& [key, value] : section.values)
            out += EscapedKey(key) + '=' + EscapedValue(value) + '\n';
    }
    return out;
}

IniText::Section* IniText::Find(const QString& section)
{
    const auto it = std::find_if(m_sections.begin(), m_sections.end(),
                                 [&](const Section& s) { return s.name == section; });
    return it == m_sections.end() ? nullptr : &*it;
}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const
{
    for (const Section& s : m_sections)
        if (s.name == section)
            for (const auto& [name, value] : s.values)
                if (name == key)
                    return value;
    return std::nullopt;
}

void IniText::Set(const QString& section, const QString& key, const QString& value)
{
    Section* s = Find(section);
    if (!s)
        s = &m_sections.emplace_back(Section{section, {}});
    // Updating the pair in place keeps the key's position in the file.
    const auto it = std::find_if(s->values.begin(), s->values.end(), [&](const auto& pair) { return pair.first == key; });
    if (it != s->values.end())
        it->second = value;
    else
        s->values.emplace_back(key, value);
}

void IniText::Remove(const QString& section, const QString& key)
{
    // Removes every pair with that key; an unknown section is left alone, and an emptied section
    // stays in memory.
    if (Section* s = Find(section))
        std::erase_if(s->values, [&](const auto& pair) { return pair.first == key; });
}
