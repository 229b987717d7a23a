#pragma once
// Line rules shared by the paper definition files (".LLI") and the list
// files (".DAI"): CP932 text, leading white space ignored, ";" comment
// lines, a version line "ID = 5.0", keywords matched case-insensitively as
// prefixes, values after the first "=".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace definition_text {

// The line without its leading white space (ASCII blanks and tabs).
std::string_view StripLeading(std::string_view line);
// An upper-cased copy; only ASCII letters change, double-byte characters
// are kept whole.
std::string UpperCopy(std::string_view text);
// Whether the upper-cased text begins with the keyword.
bool StartsWith(std::string_view upper, std::string_view keyword);
// The text after the first "=" without its leading white space (trailing
// white space stays); the whole line when it has no "=".
std::string ValueOf(std::string_view strippedLine);
// A blank (after stripping) or comment line.
bool IsBlankOrComment(std::string_view strippedLine);

// The version of a line that begins with "ID": the first run of digits is
// the major number, the character after it is skipped and every further
// character counts as one more decimal digit of the minor number
// (value * 10 + code - '0'). Result major * 256 + minor as 16 bits; none when
// the line does not begin with "ID", has no digits, or its digits run to
// the end of the line.
std::optional<uint16_t> ParseVersionLine(std::string_view strippedLine);

// Finds the version line from the first line on, skipping blank and comment
// lines; pos is left after it. None (pos at the end) when there is none.
std::optional<uint16_t> FindVersionLine(const std::vector<std::string>& lines, std::size_t& pos);

} // namespace definition_text
