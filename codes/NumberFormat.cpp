/*
 * Turns a serial number's value text into its printed form under a number picture. ParsePicture
 * splits the picture into a prefix, a run of '#' digit positions with the places of their commas,
 * and a suffix. PrecisionOf takes the decimals from the step and start texts. FormatNumber prints
 * the value in fixed notation at that precision, pads it, puts in the commas and wraps it in the
 * prefix and suffix. A value text that does not parse counts as zero.
 */
#include "codes/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace number_format {

namespace {
// Counts the characters after the first dot: "1.25" gives 2, and a text with no dot gives 0.
int32_t Decimals(const std::string& text)
{
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? 0 : int32_t(text.size() - dot - 1);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are skipped first. It reads
// the longest number at the front, so "12abc" gives 12, while an unreadable or infinite value
// gives 0.
double ValueOf(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

// The value in fixed notation with the decimals (no width).
std::string Fixed(double value, int32_t precision)
{
    // Holds the fixed form of any finite double, up to about 309 integer digits, with a sign and
    // up to kMaxPrecision decimals; if to_chars still fails, the text is "0".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

// Right-aligned in width: zeros after the sign, or blanks before it.
std::string PadLeft(std::string text, int32_t width, bool zeros)
{
    // A text already as wide as the width comes back unchanged and is never cut here.
    if (int32_t(text.size()) >= width)
        return text;
    const std::size_t missing = std::size_t(width) - text.size();
    if (!zeros)
        return std::string(missing, ' ') + text;
    // Zeros go after a leading minus: "-5" at width 4 gives "-005".
    const std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    text.insert(at, missing, '0');
    return text;
}
} // namespace

Picture ParsePicture(const std::string& picture)
{
    Picture p;
    const std::size_t hash = picture.find('#');
    // A picture with no '#' yields an empty Picture, so the output is the number alone, with no
    // prefix or suffix.
    if (hash == std::string::npos)
        return p;
    std::size_t run = hash;
    // A '0' just before the first '#' is the zero-padding flag, not prefix text: "No.0###" gives
    // prefix "No.", zero padding and 3 positions.
    if (hash > 0 && picture[hash - 1] == '0') {
        p.zeroPadding = true;
        p.prefix = picture.substr(0, hash - 1);
    } else {
        p.prefix = picture.substr(0, hash);
    }
    bool lastComma = false;
    for (; run < picture.size(); ++run) {
        const char c = picture[run];
        if (c == '#') {
            ++p.positions;
            lastComma = false;
        } else if (c == ',' && !lastComma) {
            p.separators.push_back(p.positions);
            lastComma = true;
        } else {
            break;
        }
    }
    p.suffix = picture.substr(run);
    p.positions = std::min(p.positions, kMaxPositions);
    return p;
}

int32_t PrecisionOf(const std::string& stepText, const std::string& startText)
{
    return std::min(std::max(Decimals(stepText), Decimals(startText)), kMaxPrecision);
}

std::string FormatNumber(const std::string& pictureText, const std::string& valueText, const std::string& stepText,
                         const std::string& startText)
{
    const Picture picture = ParsePicture(pictureText);
    const int32_t precision = PrecisionOf(stepText, startText);
    // Counts the integer digits, without the minus sign; find returns npos when there is no dot,
    // and min turns that into the text's length.
    std::size_t integerLength = std::min(valueText.find('.'), valueText.size());
    if (!valueText.empty() && valueText[0] == '-' && integerLength > 0)
        --integerLength;
    std::string number;
    // A whole number of 16 or more digits is used as written, because a double cannot hold that
    // many digits exactly; it also skips the padding.
    if (precision == 0 && integerLength >= 16) {
        number = valueText;
    } else {
        number = Fixed(ValueOf(valueText), precision);
        if (picture.zeroPadding)
            number = PadLeft(number, picture.positions, true);
        else if (picture.separators.empty())
            number = PadLeft(number, picture.prefix.empty() ? 1 : picture.positions, false);
    }
    if (!picture.separators.empty()) {
        const std::size_t dot = std::min(number.find('.'), number.size());
        const std::string fraction = number.substr(dot);
        std::string integer = number.substr(0, dot);
        const int32_t length = int32_t(integer.size());
        // A separator goes between digits, never after the sign.
        const int32_t firstDigit = !integer.empty() && integer[0] == '-' ? 1 : 0;
        for (auto it = picture.separators.rbegin(); it != picture.separators.rend(); ++it) {
            // Tracing "#,###,###" with 1234567: the separator at 4 is 3 digits from the right, so
            // a comma goes in at 4, giving "1234,567"; then the separator at 1 puts one at 1,
            // giving "1,234,567". Working from the right means each insert leaves the places
            // further left unchanged.
            const int32_t fromRight = picture.positions - *it;
            const int32_t at = length - fromRight;
            if (at > firstDigit && at < int32_t(integer.size()) && integer[std::size_t(at - 1)] != ' ')
                integer.insert(std::size_t(at), 1, ',');
        }
        number = integer + fraction;
    }
    // With zero padding the width counts the commas too. "0#,###" with 12 pads to "0012", gets a
    // comma ("0,012") and is held to width 5.
    if (picture.zeroPadding) {
        // Right-aligned in the picture's width, a longer number cut to its
        // first characters.
        const int32_t width = picture.positions + int32_t(picture.separators.size());
        number = PadLeft(number.substr(0, std::size_t(width)), width, false);
    }
    return picture.prefix + number + picture.suffix;
}

} // namespace number_format
