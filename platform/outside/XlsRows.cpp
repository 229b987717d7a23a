/*
 * Writes and reads the helper's row stream, with counts and lengths as 4-byte little-endian words.
 * Decode rejects any stream that is truncated, exceeds the limits or has extra bytes after its end
 * mark.
 */
#include "platform/outside/XlsRows.h"

namespace xls_rows {
namespace {
void Append(std::string& out, uint32_t value)
{
    // Lowest byte first: 258 is written as 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}
} // namespace

std::string Encode(const Rows& rows)
{
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        Append(out, uint32_t(row.size()));
        for (const std::string& cell : row) {
            Append(out, uint32_t(cell.size()));
            out += cell;
        }
    }
    Append(out, kEndOfRows);
    return out;
}

bool Decode(std::string_view bytes, Rows& rows)
{
    rows.clear();
    if (bytes.size() > kMaxBytes)
        return false;
    std::size_t pos = 0;
    const auto take = [&](uint32_t& value) {
        // pos never passes the size, so the subtraction cannot wrap.
        if (bytes.size() - pos < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        pos += 4;
        return true;
    };
    for (uint32_t cells = 0; take(cells);) {
        // The end mark must be the very last word; bytes after it mean damage.
        if (cells == kEndOfRows) {
            if (pos == bytes.size())
                return true;
            break;
        }
        // Each cell takes at least its length: a count beyond what is left is damage.
        if (cells > kMaxCellsPerRow || cells > (bytes.size() - pos) / 4 || rows.size() == kMaxRows)
            break;
        std::vector<std::string> row;
        row.reserve(cells);
        bool whole = true;
        for (uint32_t length = 0; whole && cells-- > 0;) {
            // Comparing against what is left, rather than computing pos + length, cannot overflow.
            whole = take(length) && bytes.size() - pos >= length;
            if (whole) {
                row.emplace_back(bytes.substr(pos, length));
                pos += length;
            }
        }
        if (!whole)
            break;
        rows.push_back(std::move(row));
    }
    // Every failure leaves rows empty.
    rows.clear();
    return false;
}

} // namespace xls_rows
