/*
 * Encodes text as linear bar codes, each a list of elements that alternate bar, space, bar,
 * starting with a bar. CODE 39, NW-7 and ITF elements come from tables of narrow and wide letters.
 * CODE 128 elements come from tables of module counts, after the text is mapped to symbol values
 * with set switches. EAN/UPC elements are the run lengths of a module row from the zint symbol
 * encoder, with the guard bars marked. Every encoder resets out first, returns false for data it
 * cannot encode, and on success sets out.text to the line printed under the bars.
 */
#include "codes/LinearEncoders.h"

#include "platform/outside/ZintSymbols.h"

#include <array>
#include <cstring>

namespace {

// Appends elements from a pattern of 'n' (narrow) and 'w' (wide) letters,
// continuing the bar/space alternation of out.
void AppendNarrowWide(LinearSymbol& out, const char* pattern)
{
    // A 'w' adds one wide element and any other letter one narrow element; each letter is one bar
    // or one space.
    for (const char* p = pattern; *p; ++p)
        out.elements.push_back(*p == 'w' ? BarElement{0, 1, false} : BarElement{1, 0, false});
}

// Appends elements from a pattern of module counts ("212222").
void AppendModules(LinearSymbol& out, const char* pattern)
{
    // Each digit is one element's width in modules, kept in the narrow field.
    for (const char* p = pattern; *p; ++p)
        out.elements.push_back(BarElement{uint16_t(*p - '0'), 0, false});
}

// ---- CODE 39 --------------------------------------------------------------
constexpr char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Bar, space, bar … of each character of kCode39Chars, then the start/stop "*".
constexpr std::array<const char*, 44> kCode39Patterns = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn", "nwnnwnwnn"};
// The start/stop pattern sits after the 43 data characters, at index 43.
constexpr int32_t kCode39Star = 43;

int32_t Code39Value(char c)
{
    // strchr would find the terminating NUL, which sits at index 43, the start/stop value, so a
    // NUL byte is rejected here instead.
    const char* found = c ? std::strchr(kCode39Chars, c) : nullptr;
    return found ? int32_t(found - kCode39Chars) : -1;
}

void AppendCode39Char(LinearSymbol& out, int32_t value, bool gapBefore)
{
    // The narrow space between characters. Each pattern has nine elements and ends on a bar, so
    // this gap keeps the alternation.
    if (gapBefore)
        out.elements.push_back(BarElement{1, 0, false});
    AppendNarrowWide(out, kCode39Patterns[std::size_t(value)]);
}

// ---- NW-7 -----------------------------------------------------------------
constexpr char kNw7Chars[] = "0123456789-$:/.+ABCD";
// 1 marks a wide element of bar, space, bar, space, bar, space, bar.
constexpr std::array<const char*, 20> kNw7Patterns = {
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
    "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn"};

int32_t Nw7Value(char c)
{
    // Lowercase start/stop letters a-d count as A-D.
    if (c >= 'a' && c <= 'd')
        c = char(c - 'a' + 'A');
    // NUL is excluded so that strchr's match on the terminator is not read as index 20, which lies
    // past the pattern table.
    const char* found = c ? std::strchr(kNw7Chars, c) : nullptr;
    return found ? int32_t(found - kNw7Chars) : -1;
}

// ---- ITF ------------------------------------------------------------------
constexpr std::array<const char*, 10> kItfPatterns = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                     "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

// ---- CODE 128 -------------------------------------------------------------
constexpr std::array<const char*, 106> kCode128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr char kCode128Stop[] = "2331112";
constexpr int32_t kCode128CodeA = 101; // in set B
constexpr int32_t kCode128CodeB = 100; // in set A
constexpr int32_t kCode128StartA = 103;

bool IsFunctionCode(int32_t code) { return code <= kCode128Fnc1 && code >= kCode128Fnc4; }

// The symbol value of a byte or a special code in a set that holds it.
int32_t Code128ByteValue(unsigned char byte) { return byte < 0x20 ? byte + 64 : byte - 32; }

// Codes -1 to -4 map to the symbol values 102, 97, 96 and then 101 or 100 depending on the set;
// any other code passes through as its own value.
int32_t Code128SpecialValue(int32_t set, int32_t code)
{
    switch (code) {
    case -1: return 102;
    case -2: return 97;
    case -3: return 96;
    case -4: return set == kCode128SetA ? 101 : 100;
    default: return code; // 64..95 are the values of NUL..US (set A) and DEL (95, set B)
    }
}

} // namespace

// Sums the narrow field, which for module-count elements gives the module total.
int32_t LinearSymbol::NarrowCount() const
{
    int32_t count = 0;
    for (const BarElement& e : elements)
        count += e.narrow;
    return count;
}

int32_t LinearSymbol::WideCount() const
{
    int32_t count = 0;
    for (const BarElement& e : elements)
        count += e.wide;
    return count;
}

bool EncodeCode39(std::string_view data, bool check, LinearSymbol& out)
{
    out = {};
    AppendCode39Char(out, kCode39Star, false);
    int32_t sum = 0;
    for (const char c : data) {
        const int32_t value = Code39Value(c);
        if (value < 0)
            return false;
        sum += value;
        AppendCode39Char(out, value, true);
    }
    // The check character is the sum of the values mod 43: "AB" sums 10 + 11 = 21, which is 'L'.
    if (check)
        AppendCode39Char(out, sum % 43, true);
    AppendCode39Char(out, kCode39Star, true);
    // The text line holds only the data, without the stars or the check character.
    out.text = std::string(data);
    return true;
}

bool EncodeNw7(std::string_view data, LinearSymbol& out)
{
    out = {};
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int32_t value = Nw7Value(data[i]);
        const bool startStop = value >= 16;
        // The first and last characters, and only they, must be a start/stop letter A-D: "A123B"
        // passes, and "A12" fails at its last character.
        const bool end = i == 0 || i + 1 == data.size();
        if (value < 0 || startStop != end)
            return false;
        if (i > 0)
            out.elements.push_back(BarElement{1, 0, false});
        AppendNarrowWide(out, kNw7Patterns[std::size_t(value)]);
    }
    out.text = std::string(data);
    // Data under two characters fails even when the loop accepted it, as a lone "A" does.
    return data.size() >= 2;
}

bool EncodeItf(std::string_view data, bool check, LinearSymbol& out)
{
    out = {};
    std::string digits(data);
    for (const char c : digits)
        if (c < '0' || c > '9')
            return false;
    // Digits pair into a bar character and a space character, so a leading 0 makes the count
    // including the check digit even: "12" with a check becomes "012".
    if ((digits.size() + (check ? 1 : 0)) % 2 != 0)
        digits.insert(digits.begin(), '0');
    if (check) {
        int32_t sum = 0;
        // Weights 3 and 1 alternate from the rightmost digit: "123" sums 3·3 + 2·1 + 1·3 = 14,
        // which gives check digit 6 and "1236".
        int32_t weight = 3;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            sum += (*it - '0') * weight;
            weight = 4 - weight;
        }
        digits += char('0' + (10 - sum % 10) % 10);
    }
    // Reached only with no digits and no check; with a check, empty data becomes "00".
    if (digits.empty())
        return false;
    AppendNarrowWide(out, "nnnn");
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // The first digit of a pair supplies the five bars and the second the five spaces,
        // interleaved element by element.
        const char* bars = kItfPatterns[std::size_t(digits[i] - '0')];
        const char* spaces = kItfPatterns[std::size_t(digits[i + 1] - '0')];
        for (int k = 0; k < 5; ++k) {
            const char pair[3] = {bars[k], spaces[k], 0};
            AppendNarrowWide(out, pair);
        }
    }
    // Stop pattern: wide bar, narrow space, narrow bar.
    AppendNarrowWide(out, "wnn");
    // Holds the digits as encoded, padding and check digit included.
    out.text = digits;
    return true;
}

bool Code128SetHasByte(int32_t set, unsigned char byte)
{
    // Set B covers 0x20-0x7F and set A covers 0x00-0x5F, so digits and capital letters lie in
    // both.
    if (set == kCode128SetB)
        return byte >= 0x20 && byte <= 0x7F;
    return byte <= 0x5F;
}

bool Code128SetHasSpecial(int32_t set, int32_t code)
{
    // Function codes and 95 exist in both sets; 64-94 exist only in set A.
    if (IsFunctionCode(code) || code == 95)
        return true;
    return set == kCode128SetA && code >= 64 && code <= 94;
}

int32_t Code128StartSet(std::string_view data, std::span<const int32_t> specials)
{
    std::size_t special = 0;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == kCode128Marker) {
            // A marker with no special code left counts as FNC1 here; EncodeCode128 later rejects
            // it.
            const int32_t code = special < specials.size() ? specials[special++] : kCode128Fnc1;
            // A leading non-function special is a control value, which only set A holds.
            if (!IsFunctionCode(code))
                return kCode128SetA;
            continue;
        }
        // The first plain byte chooses set B when B holds it, and A otherwise; empty data, or data
        // with only function codes, gives A.
        return Code128SetHasByte(kCode128SetB, byte) ? kCode128SetB : kCode128SetA;
    }
    return kCode128SetA;
}

bool EncodeCode128(std::string_view data, bool check, std::span<const int32_t> specials, LinearSymbol& out)
{
    out = {};
    int32_t set = Code128StartSet(data, specials);
    std::vector<int32_t> values{kCode128StartA + set};
    std::size_t special = 0;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == kCode128Marker) {
            if (special >= specials.size())
                return false;
            const int32_t code = specials[special++];
            // A special must be a function code or a control or DEL value from 64 to 95.
            if (!IsFunctionCode(code) && (code < 64 || code > 95))
                return false;
            if (!Code128SetHasSpecial(set, code)) {
                // Switches to the other set before a value the current set lacks; the characters
                // that follow stay in the new set.
                values.push_back(set == kCode128SetA ? kCode128CodeB : kCode128CodeA);
                set = 1 - set;
            }
            values.push_back(Code128SpecialValue(set, code));
            continue;
        }
        // Plain data is limited to printable ASCII 0x20-0x7E; control values come only through
        // markers.
        if (byte < 0x20 || byte > 0x7E)
            return false;
        if (!Code128SetHasByte(set, byte)) {
            values.push_back(set == kCode128SetA ? kCode128CodeB : kCode128CodeA);
            set = 1 - set;
        }
        values.push_back(Code128ByteValue(byte));
        // Only plain bytes reach the text line; specials add nothing to it.
        out.text += c;
    }
    if (check) {
        // The check value is the start value plus each later value times its position, mod 103:
        // "AB" adds 1·33 + 2·34 = 101 to the start value.
        int32_t sum = values[0];
        for (std::size_t i = 1; i < values.size(); ++i)
            sum += int32_t(i) * values[i];
        values.push_back(sum % 103);
    }
    for (const int32_t value : values)
        AppendModules(out, kCode128Patterns[std::size_t(value)]);
    AppendModules(out, kCode128Stop);
    return true;
}

bool EncodeEanUpc(int32_t type, std::string_view data, LinearSymbol& out)
{
    out = {};
    zint_symbols::EanUpc kind = zint_symbols::EanUpc::ean13;
    // Modules of the bars that reach into the text line.
    std::vector<std::pair<int32_t, int32_t>> guards;
    switch (type) {
    case barcodeJan8:
        kind = zint_symbols::EanUpc::ean8;
        // Half-open module ranges [from, to) covering EAN-8's start, centre and end guards.
        guards = {{0, 3}, {31, 36}, {64, 67}};
        break;
    case barcodeJan13: guards = {{0, 3}, {45, 50}, {92, 95}}; break;
    case barcodeUpcA:
        kind = zint_symbols::EanUpc::upcA;
        // UPC-A's outer ranges also take in the bars of the first and last digits.
        guards = {{0, 10}, {45, 50}, {85, 95}};
        break;
    case barcodeUpcE:
        kind = zint_symbols::EanUpc::upcE;
        guards = {{0, 3}, {45, 51}};
        break;
    default: return false;
    }
    zint_symbols::ModulePattern pattern;
    if (!zint_symbols::EncodeEanUpc(kind, data, pattern))
        return false;
    int32_t column = 0;
    while (column < pattern.width) {
        const bool dark = pattern.Dark(0, column);
        // Elements at even indexes must be dark, so a row that starts light fails.
        if (dark != (out.elements.size() % 2 == 0))
            return false; // the pattern must start with a bar and alternate
        int32_t end = column;
        // Run lengths over row 0: each run of equal modules becomes one element of that many
        // modules.
        while (end < pattern.width && pattern.Dark(0, end) == dark)
            ++end;
        bool guard = false;
        for (const auto& [from, to] : guards)
            guard = guard || (dark && column >= from && column < to);
        out.elements.push_back(BarElement{uint16_t(end - column), 0, guard});
        column = end;
    }
    out.text = pattern.text;
    return true;
}
