/*
 * Splits and joins single lines of CP932 separated text. ReadCsvField is the scanner, and
 * SplitFields calls it until it reports no field. It steps over whole characters via
 * cp932::PairLength, so the second byte of a double-byte character is never taken for a quote or a
 * separator. JoinFields does the reverse, quoting fields and doubling quotes character by
 * character as well.
 */
#include "persons/CsvFields.h"

#include "framework/strings/MbText.h"
#include "platform/core/Cp932.h"

#include <algorithm>

namespace {
constexpr char kQuote = '"';

bool EndsInput(std::string_view line, std::size_t pos)
{
    // A NUL, CR or LF ends the input just as the line's end does, so text after one is never read
    // as part of this field.
    return pos >= line.size() || line[pos] == '\0' || line[pos] == '\r' || line[pos] == '\n';
}
} // namespace

bool ReadCsvField(std::string_view line, std::size_t& pos, char separator, std::string& field)
{
    field.clear();
    if (EndsInput(line, pos))
        return false;
    // quoted turns off at the closing quote. Whatever follows it up to the separator is then read
    // as unquoted text.
    bool quoted = line[pos] == kQuote;
    if (quoted)
        ++pos;
    bool full = false;
    auto append = [&](std::string_view bytes) {
        // Once a piece would pass the limit, full stays set and every later piece is dropped. This
        // keeps the field at 254 bytes or fewer without splitting a character. The loop still runs
        // to the field's end so that pos lands past it.
        if (full || field.size() + bytes.size() > kMaxCsvFieldBytes)
            full = true;
        else
            field.append(bytes);
    };
    while (!EndsInput(line, pos)) {
        const char c = line[pos];
        if (quoted && c == kQuote) {
            // Inside quotes, a doubled quote yields one quote and the field stays quoted.
            if (pos + 1 < line.size() && line[pos + 1] == kQuote) {
                append(line.substr(pos, 1));
                pos += 2;
            } else {
                quoted = false;
                ++pos;
            }
            continue;
        }
        if (!quoted && c == separator)
            break;
        const std::size_t n = cp932::PairLength(line, pos);
        append(line.substr(pos, n));
        pos += n;
    }
    // The separator, CR or LF that ended the field is consumed.
    if (pos < line.size() && line[pos] != '\0')
        ++pos;
    return true;
}

int32_t SplitFields(std::vector<std::string>& fields, std::string_view line, std::string_view separator)
{
    fields.clear();
    // Only the first byte of separator is used. An empty separator gives NUL, which can never
    // split a field because NUL already ends the input.
    const char sep = separator.empty() ? '\0' : separator.front();
    std::size_t pos = 0;
    std::string field;
    while (ReadCsvField(line, pos, sep, field))
        fields.push_back(field);
    return int32_t(fields.size());
}

int32_t JoinFields(const std::vector<std::string>& fields, std::string& line, std::string_view separator,
                   int32_t forceQuotes)
{
    line.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string field = fields[i];
        TruncateBytes(field, kMaxCsvFieldWriteBytes);
        // An empty separator turns off the separator test, leaving only forceQuotes and embedded
        // quotes to cause quoting.
        const bool quote = forceQuotes || field.find(kQuote) != std::string::npos
                           || (!separator.empty() && field.find(separator) != std::string::npos);
        if (!quote) {
            line += field;
        } else if (!field.empty()) {
            line += kQuote;
            for (std::size_t pos = 0; pos < field.size();) {
                const std::size_t n = cp932::PairLength(field, pos);
                if (n == 1 && field[pos] == kQuote)
                    line += kQuote;
                line.append(field, pos, n);
                pos += n;
            }
            line += kQuote;
        }
        if (i + 1 < fields.size())
            line += separator;
    }
    return int32_t(line.size());
}

const std::string& DetectSeparator(std::string& separator, const std::vector<std::string>& sampleLines)
{
    const bool tab = std::ranges::any_of(sampleLines, [](const std::string& line) {
        return line.find('\t') != std::string::npos;
    });
    separator = tab ? "\t" : ",";
    return separator;
}
