/*
 * Turns the bytes of an import file into CP932 lines for the import dialog. Open reads the whole
 * file, and ImportTextToCp932 converts it when it is UTF-8. DetectTextSeparator picks TAB or comma
 * from the first ten lines. SplitImportLines then cuts the text into records, letting a quoted
 * field run across line breaks. The resulting lines, and the line where an unclosed quote began,
 * are kept for GetLine and the caller.
 */
#include "persons/ImportSource.h"

#include "persons/TextLineFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/WholeFile.h"

#include <system_error>

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';
constexpr int32_t kSeparatorSampleLines = 10;

// The length of the valid UTF-8 sequence at text[pos], 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    uint32_t value = 0;
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 go past U+10FFFF,
    // so these are refused here.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is not valid.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, E0 80 80 decodes to 0, which is below 0x800, so it is refused as overlong.
    if (value < kSmallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}
} // namespace

bool IsUtf8Text(std::string_view bytes)
{
    // A byte-order mark decides on its own, without checking the rest.
    if (bytes.starts_with(kUtf8Mark))
        return true;
    bool multiByte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, pos);
        if (length == 0)
            return false;
        multiByte |= length > 1;
        pos += length;
    }
    // Pure ASCII does not count as UTF-8 and passes through unchanged. A single invalid sequence
    // makes the whole text stay as it is.
    return multiByte;
}

std::string ImportTextToCp932(std::string_view bytes)
{
    if (!IsUtf8Text(bytes))
        return std::string(bytes);
    if (bytes.starts_with(kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());
    return cp932::FromUtf8(bytes);
}

char DetectTextSeparator(std::string_view text)
{
    int32_t lines = 0;
    // Newline bytes are counted here; a TAB anywhere before the tenth newline decides.
    for (std::size_t pos = 0; pos < text.size() && lines < kSeparatorSampleLines; ++pos) {
        if (text[pos] == '\t')
            return '\t';
        if (text[pos] == '\n')
            ++lines;
    }
    return ',';
}

ImportLines SplitImportLines(std::string_view text, char separator)
{
    ImportLines result;
    std::vector<std::string>& lines = result.lines;
    std::string line;
    bool inQuotes = false, fieldStart = true;
    // Where the open quote's line began in the text, and its number.
    std::size_t openedAt = 0;
    int32_t openedLine = 0;
    std::size_t lineStart = 0;
    int32_t lineNumber = 1;
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '\r' || c == '\n') {
            // CR LF counts as a single line end.
            pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
            ++lineNumber;
            if (inQuotes) {
                // A line break inside quotes becomes a space, so the record stays on one line.
                line += ' ';
            } else {
                lines.push_back(std::move(line));
                line.clear();
                fieldStart = true;
                lineStart = pos;
            }
            continue;
        }
        const std::size_t n = cp932::PairLength(text, pos);
        // Quotes are tested only on single-byte characters, and open only at the start of a field;
        // a quote in mid-field is plain text.
        if (n == 1 && c == kQuote) {
            if (inQuotes && pos + 1 < text.size() && text[pos + 1] == kQuote) {
                // A doubled quote is kept doubled, for ReadCsvField to reduce later.
                line += "\"\"";
                pos += 2;
                continue;
            }
            if (inQuotes)
                inQuotes = false;
            else if (fieldStart)
                inQuotes = true, openedAt = lineStart, openedLine = lineNumber;
        }
        // fieldStart holds only at the start of a line or right after a separator.
        fieldStart = n == 1 && c == separator;
        line.append(text, pos, n);
        pos += n;
    }
    if (inQuotes) {
        // Nothing closed the quote: the lines from there are taken one by one.
        for (std::string& rest : SplitTextLines(text.substr(openedAt)))
            lines.push_back(std::move(rest));
        // Records before the opening line keep their joined form. openQuoteLine is the 1-based
        // line number where the quote opened.
        result.openQuoteLine = openedLine;
        return result;
    }
    // A last line without a line end is kept; an empty one is not.
    if (!line.empty())
        lines.push_back(std::move(line));
    return result;
}

bool CImportSource::Open(const std::filesystem::path& path)
{
    m_lines.clear();
    m_openQuoteLine = 0;
    try {
        // Any exception from reading leaves the source empty and makes Open return false.
        const std::vector<uint8_t> bytes = ReadWholeFile(path, kMaxImportFileBytes);
        OpenText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CImportSource::OpenText(std::string_view bytes)
{
    OpenCp932Text(ImportTextToCp932(bytes));
}

void CImportSource::OpenCp932Text(std::string_view text)
{
    ImportLines split = SplitImportLines(text, DetectTextSeparator(text));
    m_lines = std::move(split.lines);
    m_openQuoteLine = split.openQuoteLine;
}

int32_t CImportSource::GetLine(int32_t n, std::string& line) const
{
    // An out-of-range n gives an empty line and 0.
    if (n < 0 || n >= CountLines()) {
        line.clear();
        return 0;
    }
    line = m_lines[std::size_t(n)];
    return 1;
}
