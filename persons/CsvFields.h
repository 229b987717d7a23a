#pragma once
// Fields of one line of comma- or tab-separated CP932 text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most bytes of one field that are kept; a double-byte character is
// never split.
constexpr std::size_t kMaxCsvFieldBytes = 254;
// Fields are cut to this many bytes before they are written.
constexpr std::size_t kMaxCsvFieldWriteBytes = 255;

// Reads the field that starts at pos. Returns false when none starts there:
// at the end of the line, at a NUL, CR or LF (so an empty line has no field,
// and a separator at the end of a line is not followed by an empty field).
// A field beginning with a double quote runs to the closing quote, two
// quotes inside standing for one; what follows the closing quote up to the
// separator is appended unquoted. A field longer than kMaxCsvFieldBytes is
// cut and the rest of it skipped. On return pos is past the field and the
// separator (or CR/LF) that ended it.
bool ReadCsvField(std::string_view line, std::size_t& pos, char separator, std::string& field);

// Empties fields and fills it with the fields of line, split at the first
// byte of separator; returns their number (0 for an empty line).
int32_t SplitFields(std::vector<std::string>& fields, std::string_view line, std::string_view separator);

// Writes fields as one line (without a line end) into line and returns its
// length. Each field is cut to kMaxCsvFieldWriteBytes, then quoted when
// forceQuotes is set or it holds a quote or the separator, quotes inside
// doubled. An empty field is written as nothing, also when quoting is forced.
int32_t JoinFields(const std::vector<std::string>& fields, std::string& line, std::string_view separator,
                   int32_t forceQuotes);

// TAB when any sample line holds one, else ","; stored in separator.
const std::string& DetectSeparator(std::string& separator, const std::vector<std::string>& sampleLines);
