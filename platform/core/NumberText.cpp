#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace c_number {
namespace {
// The same set of characters as isspace in the C locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space and an optional sign; true for a minus.
bool TakeSign(std::string_view& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    text.remove_prefix(i);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return negative;
}
} // namespace

int32_t ToInt(std::string_view text)
{
    const bool negative = TakeSign(text);
    int64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            break;
        // Digits stop at the first non-digit ("12abc" gives 12); capping at 2147483648 stops long
        // inputs from overflowing while negation can still reach INT32_MIN.
        value = std::min<int64_t>(value * 10 + (c - '0'), int64_t(std::numeric_limits<int32_t>::max()) + 1);
    }
    value = negative ? -value : value;
    // Clamping then saturates: "99999999999" gives 2147483647, and "-2147483648" stays exact.
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double ToDouble(std::string_view text)
{
    const bool negative = TakeSign(text);
    // Only plain decimal numbers; words such as "inf" and "nan" and numbers
    // out of range give 0.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.'))
        return 0.0;
    double value = 0.0;
    // The sign was removed beforehand because from_chars does not accept a leading "+".
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

std::string Fixed(double value, int decimals)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A result that does not fit in 400 characters makes to_chars fail and gives an empty string.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

} // namespace c_number
