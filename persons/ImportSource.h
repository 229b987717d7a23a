#pragma once
// The lines of a file read for the person import, as CP932 text: a file in
// UTF-8 (with or without a byte-order mark) is converted, any other file is
// taken as CP932. A quoted field may run over line ends; its line breaks
// become one space each, so that one line holds one person.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What one import may bring: files larger than this are not read, and a
// source of more lines than this is refused whole (each line gives at most
// one person).
constexpr std::uintmax_t kMaxImportFileBytes = 64u << 20;
constexpr int32_t kMaxImportLines = 100000;

// True for a UTF-8 byte-order mark, or for text that is valid UTF-8 and
// holds at least one multi-byte character (CP932 Japanese text almost never is).
bool IsUtf8Text(std::string_view bytes);
// The text as CP932: UTF-8 is converted (its byte-order mark dropped).
std::string ImportTextToCp932(std::string_view bytes);
// The lines of import text, and where a quote that never closed opened.
struct ImportLines {
    std::vector<std::string> lines;
    // The line of the text (from 1) whose quote never closed; 0 when none.
    int32_t openQuoteLine = 0;
};
// Splits CP932 text into lines. A line ends at LF (a CR before it is
// dropped) or a lone CR, except inside a field that begins with a double
// quote (a field starts the line or follows separator); there a line break
// becomes one space. A quote left open at the end of the text joins nothing:
// the lines from the one it opened on are taken as they stand, and that
// line is named in openQuoteLine.
ImportLines SplitImportLines(std::string_view text, char separator);
// TAB when any of the first ten lines of text holds a TAB, else ",".
char DetectTextSeparator(std::string_view text);

class CImportSource {
public:
    // Reads the file; false when it cannot be read or is too large.
    bool Open(const std::filesystem::path& path);
    // Takes text already in memory (a converted workbook, a fuzz input).
    void OpenText(std::string_view bytes);
    // Takes text that is CP932 already.
    void OpenCp932Text(std::string_view text);

    int32_t CountLines() const { return int32_t(m_lines.size()); }
    bool IsTooLarge() const { return CountLines() > kMaxImportLines; }
    // Line n (from 0): 1, or 0 and an empty line past the end.
    int32_t GetLine(int32_t n, std::string& line) const;
    const std::vector<std::string>& Lines() const { return m_lines; }
    // The line of the file (from 1) whose quote never closed; 0 when none.
    int32_t OpenQuoteLine() const { return m_openQuoteLine; }

private:
    std::vector<std::string> m_lines;
    int32_t m_openQuoteLine = 0;
};
