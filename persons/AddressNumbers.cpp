/*
 * Normalizes and splits the house-number part of CP932 address texts, walking them one whole
 * character at a time with cp932::CharLength. The comparison words are built once into a shared
 * AddressWords. NormalizeAddressNumbers runs NormalizeBlockNumber for each block marker in table
 * order. Each pass converts kanji numerals on the left of each marker occurrence with WalkLeft,
 * and those after the last occurrence with WalkRight. FindFirstDigit and FindNumberEnd mark the
 * number part, and Split cuts around those two positions.
 */
#include "persons/AddressNumbers.h"

#include "platform/core/Cp932.h"

#include <array>
#include <vector>

namespace {

// A marker whose needsNumberAfter is nonzero counts only when a digit and at least one further
// character follow it.
struct BlockMarker {
    std::string text;
    int32_t needsNumberAfter;
};

// The CP932 forms of the words the address functions compare with.
struct AddressWords {
    std::array<std::string, 10> fullDigits;
    std::array<std::string, 10> kanjiDigits;
    std::string ten = Sjis("十");
    std::string ban = Sjis("番");
    std::string azabu = Sjis("麻布");
    std::vector<std::string> numberParts;
    std::array<std::string, 4> directions{Sjis("東"), Sjis("西"), Sjis("南"), Sjis("北")};
    std::vector<BlockMarker> blockMarkers;
    std::array<std::string, 4> dashes{Sjis("ー"), Sjis("―"), Sjis("‐"), Sjis("－")};
    std::string defaultDash = Sjis("‐");
    std::string wideDash = Sjis("－");
    std::string bar = Sjis("―");

    // Each full-width character is two bytes in CP932, so the digits and letters are cut in pairs
    // of bytes.
    AddressWords()
    {
        const std::string full = Sjis("０１２３４５６７８９");
        const std::string kanji = Sjis("〇一二三四五六七八九");
        for (std::size_t i = 0; i < 10; ++i) {
            fullDigits[i] = full.substr(2 * i, 2);
            kanjiDigits[i] = kanji.substr(2 * i, 2);
        }
        // The order matters: the first text that matches counts, so 号
        // wins over 号室. Ｆ is among the letters a second time.
        for (const char* word : {"丁目", "丁", "番地", "番", "号", "地割", "線", "の", "ノ", "－", "ー", "―", "‐", "階",
                                 "Ｆ", "号室", "号棟"})
            numberParts.push_back(Sjis(word));
        // The letters Ａ to Ｒ and ａ to ｇ are added one by one after the words, each as a two-byte
        // character.
        const std::string letters = Sjis("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲａｂｃｄｅｆｇ");
        for (std::size_t pos = 0; pos < letters.size(); pos += 2)
            numberParts.push_back(letters.substr(pos, 2));
        const std::pair<const char*, int32_t> markers[] = {
            {"丁目", 0}, {"丁", 1}, {"番地", 0}, {"番", 1}, {"号", 0}, {"地割", 0}, {"線", 0},
            {"の", 0},   {"ノ", 1}, {"－", 0},   {"ー", 0}, {"―", 0},  {"‐", 0}};
        // In this table 丁 is flagged, so it counts only before a number; inside 丁目 the character
        // after it is 目, and that occurrence ends the 丁 pass.
        for (const auto& [word, flag] : markers)
            blockMarkers.push_back({Sjis(word), flag});
    }
};

// A function-local static, built once on first use and shared by every call.
const AddressWords& Words()
{
    static const AddressWords words;
    return words;
}

std::string_view CharAt(std::string_view text, std::size_t pos)
{
    return text.substr(pos, cp932::CharLength(text, pos));
}

// Index of the full-width (or, with kanji, kanji) digit ch, or -1.
int DigitIndex(std::string_view ch, const std::array<std::string, 10>& digits)
{
    for (int i = 0; i < 10; ++i)
        if (ch == digits[i])
            return i;
    return -1;
}

int FullDigit(std::string_view ch) { return DigitIndex(ch, Words().fullDigits); }
int KanjiDigit(std::string_view ch) { return DigitIndex(ch, Words().kanjiDigits); }
bool IsTen(std::string_view ch) { return ch == Words().ten; }
bool IsNumberChar(std::string_view ch) { return FullDigit(ch) >= 0 || KanjiDigit(ch) >= 0 || IsTen(ch); }

bool IsDash(std::string_view ch)
{
    for (const std::string& dash : Words().dashes)
        if (ch == dash)
            return true;
    return false;
}

// Start of the character that ends just before pos.
std::size_t PreviousChar(std::string_view text, std::size_t pos)
{
    std::size_t start = 0;
    for (std::size_t p = 0; p < pos; p += cp932::CharLength(text, p))
        start = p;
    return start;
}

// First occurrence of word at a character boundary at or after from.
std::size_t FindWord(std::string_view text, std::string_view word, std::size_t from)
{
    // Only character starts are tried, so a match can never begin on a trail byte.
    for (std::size_t pos = from; pos < text.size(); pos += cp932::CharLength(text, pos))
        if (text.substr(pos).starts_with(word))
            return pos;
    return std::string_view::npos;
}

// Replaces the characters from kanji digits to full-width digits leftwards
// from pos (the marker), resolving a 十 on the way. Returns by how many
// bytes the text before pos grew.
std::ptrdiff_t WalkLeft(std::string& text, std::size_t pos)
{
    const AddressWords& w = Words();
    const std::size_t oldSize = text.size();
    bool tenPending = false;
    bool digitAfterTen = false;
    std::size_t cursor = pos; // the character left of cursor is looked at
    for (;;) {
        if (cursor > 0) {
            const std::size_t at = PreviousChar(text, cursor);
            const std::string_view ch = CharAt(text, at);
            if (const int digit = KanjiDigit(ch); digit >= 0) {
                text.replace(at, ch.size(), w.fullDigits[digit]);
                if (tenPending && !digitAfterTen)
                    text.insert(at + w.fullDigits[digit].size(), w.fullDigits[0]);
                tenPending = false;
                cursor = at;
                continue;
            }
            if (IsTen(ch)) {
                text.erase(at, ch.size());
                digitAfterTen = FullDigit(CharAt(text, at)) >= 0;
                tenPending = true;
                cursor = at;
                continue;
            }
        }
        if (tenPending) // 十 stood at cursor
            text.insert(cursor, digitAfterTen ? w.fullDigits[1] : w.fullDigits[1] + w.fullDigits[0]);
        break;
    }
    // The caller adds this growth to pos to find where the marker stands now.
    return std::ptrdiff_t(text.size()) - std::ptrdiff_t(oldSize);
}

// Replaces kanji numerals by full-width digits rightwards from pos.
void WalkRight(std::string& text, std::size_t pos)
{
    const AddressWords& w = Words();
    bool zeroPending = false;
    while (pos < text.size()) {
        const std::string_view ch = CharAt(text, pos);
        if (const int digit = KanjiDigit(ch); digit >= 0) {
            text.replace(pos, ch.size(), w.fullDigits[digit]);
            pos += w.fullDigits[digit].size();
            continue;
        }
        if (!IsTen(ch))
            break;
        // 十 counts as the tens of a preceding digit only when the character just before it is
        // already a full-width digit.
        const bool digitBefore = pos > 0 && FullDigit(CharAt(text, PreviousChar(text, pos))) >= 0;
        const bool digitFollows = KanjiDigit(CharAt(text, pos + ch.size())) >= 0;
        if (digitBefore) {
            text.erase(pos, ch.size());
            zeroPending = !digitFollows;
        } else {
            const std::string number = digitFollows ? w.fullDigits[1] : w.fullDigits[1] + w.fullDigits[0];
            text.replace(pos, ch.size(), number);
            pos += number.size();
        }
    }
    if (zeroPending)
        text.insert(pos, w.fullDigits[0]);
}

// The character count of the text after pos is at least two and the first
// of them a full-width or kanji digit.
bool NumberFollows(std::string_view text, std::size_t pos)
{
    // An empty first character means pos is at or past the end.
    const std::string_view first = CharAt(text, pos);
    if (first.empty() || pos + first.size() >= text.size())
        return false;
    return FullDigit(first) >= 0 || KanjiDigit(first) >= 0;
}

void ConvertDigits(std::string& text, const std::array<std::string, 10>& to)
{
    std::string out;
    // Characters other than full-width digits, CR LF included, are copied unchanged.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view ch = CharAt(text, pos);
        const int digit = FullDigit(ch);
        out += digit >= 0 ? std::string_view(to[digit]) : ch;
        pos += ch.size();
    }
    text = std::move(out);
}

void Split(std::string text, std::string& before, std::string& number, std::string& rest, bool lines)
{
    before.clear();
    number.clear();
    rest.clear();
    const int32_t first = FindFirstDigit(text);
    if (first < 0) {
        before = std::move(text);
        return;
    }
    before = text.substr(0, std::size_t(first));
    const int32_t end = FindNumberEnd(text);
    // A number part that ends inside the text fills number and rest. FindNumberEnd returns -1 when
    // the part runs to the end.
    if (end > first) {
        number = text.substr(std::size_t(first), std::size_t(end - first));
        rest = text.substr(std::size_t(end));
        return;
    }
    // A line break at position 0 does not count. Only with lines set does a break before the digit
    // move the tail to rest instead of number.
    const std::size_t lineBreak = text.find("\r\n");
    const bool breakBefore = lineBreak != std::string::npos && lineBreak > 0 && lineBreak < std::size_t(first);
    (lines && breakBefore ? rest : number) = text.substr(std::size_t(first));
}

} // namespace

int32_t FindFirstDigit(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos))
        if (FullDigit(CharAt(text, pos)) >= 0)
            return int32_t(pos);
    return -1;
}

int32_t LongestFullWidthDigitRun(std::string text)
{
    int32_t longest = 0;
    int32_t run = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        // Any other character resets the run; for example, "１２あ３" gives 2.
        run = FullDigit(CharAt(text, pos)) >= 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

int32_t FindNumberEnd(std::string_view text)
{
    const AddressWords& w = Words();
    const int32_t first = FindFirstDigit(text);
    if (first < 0)
        return -1;
    std::size_t pos = std::size_t(first);
    // A lead byte alone at the end is no whole character: the walk ends.
    while (pos < text.size() && !(pos + 1 == text.size() && cp932::IsLeadByte(static_cast<unsigned char>(text[pos])))) {
        const std::string_view rest = text.substr(pos);
        const std::string_view ch = CharAt(text, pos);
        if (FullDigit(ch) >= 0) {
            pos += ch.size();
            continue;
        }
        std::size_t step = 0;
        // The first word in table order that matches wins, so 号 is taken before 号室 could be.
        for (const std::string& word : w.numberParts)
            if (rest.starts_with(word)) {
                step = word.size();
                break;
            }
        if (step == 0)
            for (const std::string& direction : w.directions)
                if (rest.starts_with(direction) && FullDigit(CharAt(text, pos + direction.size())) >= 0)
                    step = direction.size();
        if (step == 0)
            return int32_t(pos);
        pos += step;
    }
    return -1;
}

void NormalizeBlockNumber(std::string& text, std::string_view marker, int32_t needsNumberAfter)
{
    if (marker.empty() || FindWord(text, marker, 0) == std::string::npos)
        return;
    // 番 is skipped in any text that holds 麻布, wherever 麻布 stands.
    if (marker == Words().ban && text.find(Words().azabu) != std::string::npos)
        return;
    std::size_t last = std::string::npos;
    for (std::size_t pos = FindWord(text, marker, 0); pos != std::string::npos;
         pos = FindWord(text, marker, last + marker.size())) {
        // A flagged occurrence without a number after it ends the whole pass, so WalkRight does
        // not run either.
        if (needsNumberAfter && !NumberFollows(text, pos + marker.size()))
            return;
        last = std::size_t(std::ptrdiff_t(pos) + WalkLeft(text, pos));
    }
    // Only the digits after the last occurrence are walked rightwards. For "三丁目十五番地二", the 丁目 pass
    // gives ３丁目１５番地二, and the 番地 pass then turns 二 into ２.
    WalkRight(text, last + marker.size());
}

void NormalizeAddressNumbers(std::string& text)
{
    // Passes run in table order, so digits converted by an earlier marker are already full-width
    // when a later marker looks at them.
    for (const BlockMarker& marker : Words().blockMarkers)
        NormalizeBlockNumber(text, marker.text, marker.needsNumberAfter);
}

void FullWidthDigitsToKanji(std::string& text) { ConvertDigits(text, Words().kanjiDigits); }

void FullWidthDigitsToAscii(std::string& text)
{
    static const std::array<std::string, 10> ascii{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    ConvertDigits(text, ascii);
}

void NormalizeAddressDashes(std::string& text, std::optional<std::string_view> dash)
{
    const AddressWords& w = Words();
    // Without a dash given, ‐ is used.
    const std::string_view replacement = dash.value_or(w.defaultDash);
    std::string out;
    bool afterNumber = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view ch = CharAt(text, pos);
        pos += ch.size();
        if (!IsDash(ch)) {
            // Only a character that is not a dash updates afterNumber. A dash that is replaced
            // keeps it, so a run of dashes is judged dash by dash against the character after each
            // one.
            afterNumber = IsNumberChar(ch);
            out += ch;
            continue;
        }
        if (afterNumber && IsNumberChar(CharAt(text, pos))) {
            out += replacement;
            continue;
        }
        // A dash that is not between numbers stays as it is, except that － becomes ―.
        out += ch == w.wideDash ? std::string_view(w.bar) : ch;
        afterNumber = false;
    }
    text = std::move(out);
}

void SplitAddressAtNumber(std::string text, std::string& before, std::string& number, std::string& rest)
{
    Split(std::move(text), before, number, rest, false);
}

void SplitAddressAtNumberLines(std::string text, std::string& before, std::string& number, std::string& rest)
{
    Split(std::move(text), before, number, rest, true);
}

void StripAddressLineBreaks(std::string& part)
{
    // Searching again from pos after the erase also finds a CR LF that the erase has brought
    // together.
    for (std::size_t pos = part.find("\r\n"); pos != std::string::npos; pos = part.find("\r\n", pos))
        part.erase(pos, 2);
}
