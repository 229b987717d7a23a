/*
 * Line helpers for the CP932 definition and list texts. FindVersionLine walks the lines with
 * StripLeading and IsBlankOrComment and hands each remaining line to ParseVersionLine. UpperCopy
 * and StartsWith together give keyword tests that ignore case.
 */
#include "paper/DefinitionText.h"

#include <algorithm>

#include "platform/core/Cp932.h"

namespace definition_text {
namespace {
// These are the six C white-space characters, so newlines and carriage returns are stripped as
// well.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

} // namespace

std::string_view StripLeading(std::string_view line) { return SkipSpace(line); }

std::string UpperCopy(std::string_view text)
{
    std::string upper(text);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        // A lead byte takes its trail byte with it, so a trail byte that falls in the range a to z
        // is not changed.
        if (cp932::IsLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            upper[i] = char(c - 'a' + 'A');
    }
    return upper;
}

bool StartsWith(std::string_view upper, std::string_view keyword) { return upper.starts_with(keyword); }

std::string ValueOf(std::string_view strippedLine)
{
    const std::size_t eq = strippedLine.find('=');
    if (eq == std::string_view::npos)
        return std::string(strippedLine);
    return std::string(SkipSpace(strippedLine.substr(eq + 1)));
}

bool IsBlankOrComment(std::string_view strippedLine)
{
    return strippedLine.empty() || strippedLine.front() == ';';
}

std::optional<uint16_t> ParseVersionLine(std::string_view line)
{
    // Here "ID" must be in upper case.
    if (!line.starts_with("ID"))
        return std::nullopt;
    std::size_t i = 2;
    // Anything between "ID" and the first digit, such as " = ", is passed over.
    while (i < line.size() && !IsDigit(line[i]))
        ++i;
    if (i == line.size())
        return std::nullopt;
    uint32_t major = 0;
    while (i < line.size() && IsDigit(line[i]))
        major = major * 10 + uint32_t(line[i++] - '0');
    if (i == line.size())
        return std::nullopt;
    uint32_t minor = 0;
    // Every character after the one that ends the major number is a digit of
    // the minor number, whatever it is (the character codes are signed bytes).
    for (++i; i < line.size(); ++i)
        minor = minor * 10 + uint32_t(int32_t(static_cast<signed char>(line[i])) - '0');
    // For "ID = 5.0" the major number is 5, the '.' is skipped and '0' gives a minor number of 0,
    // so the result is 5 * 256 = 1280. "ID = 1.10" gives 256 + 10 = 266.
    return uint16_t(major * 256 + minor);
}

std::optional<uint16_t> FindVersionLine(const std::vector<std::string>& lines, std::size_t& pos)
{
    for (pos = 0; pos < lines.size();) {
        // pos moves past the line before it is parsed, so it ends just after the version line. Any
        // line that is neither blank, a comment nor a version line is passed over.
        const std::string_view line = StripLeading(lines[pos++]);
        if (IsBlankOrComment(line))
            continue;
        if (auto version = ParseVersionLine(line))
            return version;
    }
    return std::nullopt;
}

} // namespace definition_text
