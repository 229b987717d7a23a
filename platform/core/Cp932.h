#pragma once
// Code page 932 text: the program keeps text as CP932 bytes in std::string,
// exactly as files store them, and converts only at the Qt boundary.
#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// True for a byte that starts a two-byte character.
constexpr bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True for a byte that may follow a lead byte in a two-byte character.
constexpr bool IsTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// 2 when text[pos] is a lead byte followed by a valid trail byte (a pair),
// else 1; 0 at or past the end.
std::size_t PairLength(std::string_view text, std::size_t pos);

// Byte length of the character that starts at text[pos] (1 or 2; 1 for a
// lead byte at the very end). A lead byte takes any following byte with it.
std::size_t CharLength(std::string_view text, std::size_t pos);

// The largest byte count <= maxBytes that does not split a two-byte character.
std::size_t SafeCutLength(std::string_view text, std::size_t maxBytes);

// The first maxBytes bytes of text, shortened by one when that would split a character.
std::string Cut(std::string_view text, std::size_t maxBytes);

// Equal but for the case of single-byte letters; two-byte characters
// compare exactly.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Conversions. Characters the target lacks become a visible replacement
// ("?" in CP932, U+FFFD in Unicode); the rest of the string is kept.
std::string ToUtf8(std::string_view cp932Text);
std::string FromUtf8(std::string_view utf8Text);
QString ToQString(std::string_view cp932Text);
std::string FromQString(const QString& text);
std::string FromUtf16(std::u16string_view text);

} // namespace cp932

// Shorthand for Japanese UTF-8 literals in source that become program text.
inline std::string Sjis(std::string_view utf8Literal) { return cp932::FromUtf8(utf8Literal); }
