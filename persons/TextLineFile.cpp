/*
 * Line helpers for the text-file readers and writers. Reading accepts LF or CRLF ends and returns
 * lines without them; writing ends every line with CRLF and goes through WriteFileAtomically.
 */
#include "persons/TextLineFile.h"

#include "platform/core/ByteStream.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/WholeFile.h"

#include <exception>

std::string_view LineWithoutEnd(std::string_view line)
{
    // Only a final LF is stripped, and a CR only together with it: "ab\r\n" gives "ab", while
    // "ab\r" stays as it is.
    if (!line.ends_with('\n'))
        return line;
    line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives no lines, and a final LF adds no empty line: "a\n" gives one line, "a\n\nb"
    // gives three.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        lines.emplace_back(LineWithoutEnd(text.substr(start, next - start)));
        start = next;
    }
    return lines;
}

bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::error_code ec;
    // A missing file or a folder returns false here without throwing. Any exception from
    // ReadWholeFile ends in the catch, and lines stays empty.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(path, file_bound::kTextLines);
        lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    // The last line gets CR LF as well; an empty list gives zero bytes.
    return WriteFileAtomically(path, bytes);
}
