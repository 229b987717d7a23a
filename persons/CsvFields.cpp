#include "persons/CsvFields.h"

#include "platform/core/Cp932.h"

namespace {
constexpr char kQuote = '"';

bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Bytes of the character at pos: 2 for a lead byte followed by a trail byte.
std::size_t CharBytes(std::string_view line, std::size_t pos)
{
    if (cp932::IsLeadByte(static_cast<unsigned char>(line[pos])) && pos + 1 < line.size()
        && IsTrailByte(static_cast<unsigned char>(line[pos + 1])))
        return 2;
    return 1;
}

bool EndsInput(std::string_view line, std::size_t pos)
{
    return pos >= line.size() || line[pos] == '\0' || line[pos] == '\r' || line[pos] == '\n';
}
} // namespace

bool ReadCsvField(std::string_view line, std::size_t& pos, char separator, std::string& field)
{
    field.clear();
    if (EndsInput(line, pos))
        return false;
    bool quoted = line[pos] == kQuote;
    if (quoted)
        ++pos;
    bool full = false;
    auto append = [&](std::string_view bytes) {
        if (full || field.size() + bytes.size() > kMaxCsvFieldBytes)
            full = true;
        else
            field.append(bytes);
    };
    while (!EndsInput(line, pos)) {
        const char c = line[pos];
        if (quoted && c == kQuote) {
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
        const std::size_t n = CharBytes(line, pos);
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
    const char sep = separator.empty() ? '\0' : separator.front();
    std::size_t pos = 0;
    std::string field;
    while (ReadCsvField(line, pos, sep, field))
        fields.push_back(field);
    return int32_t(fields.size());
}
