/*
 * Converts CP932 text between half-width bytes and full-width double-byte characters through one
 * set of tables, built on first use by Tables(). Full-width conversion maps each printable byte
 * through m_full. It merges a half-width letter and a following sound mark into one kana when the
 * table maps that kana back to the same letter. Half-width conversion looks each pair up in m_half
 * and writes its letter and, where set, a sound mark; hiragana share the katakana forms.
 * ToHalfWidth returns 0 when a pair had no half form or only an inexact one. ToHalfWidthStrict
 * stops with 0 at the first pair without one.
 */
#include "framework/strings/WidthConversion.h"

#include "platform/core/Cp932.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint8_t kVoicedMark = 0xDE;
constexpr uint8_t kSemiVoicedMark = 0xDF;
constexpr uint8_t kHalfU = 0xB3; // ｳ

// The full-width forms of the bytes 0x20-0x7E and 0xA1-0xDF, in byte order.
constexpr const char* kAsciiFull =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
constexpr const char* kKanaFull =
    "。「」、・ヲァィゥェォャュョッー"
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr const char* kVoiced = "バダザガビヂジギブヅズグベデゼゲボドゾゴヴ";
constexpr const char* kSemiVoiced = "パピプペポ";
// Kana whose half-width letter belongs to another kana.
constexpr const char* kInexactKana = "ヵヶヮヰヱゎゐゑ";
constexpr const char* kInexactLetters = "ｶｹﾜｲｴﾜｲｴ";

// Gives the pair at pos as one code with the lead byte high; pos + 1 must lie inside text.
uint16_t CodeAt(std::string_view text, std::size_t pos)
{
    return uint16_t(uint8_t(text[pos]) << 8 | uint8_t(text[pos + 1]));
}

// The double-byte codes of a UTF-8 literal of double-byte characters.
std::vector<uint16_t> Codes(const char* utf8)
{
    // An odd byte count means the literal converted to a single-byte character, which would shift
    // every following code.
    const std::string text = Sjis(utf8);
    if (text.size() % 2 != 0)
        throw std::logic_error("width table holds a single-byte character");
    std::vector<uint16_t> codes;
    for (std::size_t pos = 0; pos < text.size(); pos += 2)
        codes.push_back(CodeAt(text, pos));
    return codes;
}

// Builds three-byte UTF-8 for code points 0x800-0xFFFF, enough for the hiragana range used below;
// 0x3042 gives E3 81 82.
std::string Utf8Of(char32_t cp)
{
    std::string s;
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
    return s;
}

struct HalfForm {
    uint8_t letter = 0;
    uint8_t mark = 0;       // sound mark after the letter in ToHalfWidth
    uint8_t strictMark = 0; // in ToHalfWidthStrict: katakana only
    bool inexact = false;
};

class WidthTables {
public:
    WidthTables()
    {
        AddSingles(0x20, Codes(kAsciiFull));
        AddSingles(0xA1, Codes(kKanaFull));
        m_voiced = Codes(kVoiced);
        m_semiVoiced = Codes(kSemiVoiced);
        // Each voiced kana takes the letter of the kana one code before it, so バ gets ﾊ from ハ
        // plus the voiced mark. ヴ, last in the list, takes ｳ instead. at throws if that neighbour
        // is not already in the table.
        for (uint16_t code : m_voiced)
            m_half[code] = {code == m_voiced.back() ? kHalfU : m_half.at(uint16_t(code - 1)).letter,
                            kVoicedMark, kVoicedMark};
        // Each semi-voiced kana sits two codes after its base, as パ sits after ハ and バ.
        for (uint16_t code : m_semiVoiced)
            m_half[code] = {m_half.at(uint16_t(code - 2)).letter, kSemiVoicedMark, kSemiVoicedMark};
        const std::vector<uint16_t> inexact = Codes(kInexactKana);
        const std::string letters = Sjis(kInexactLetters);
        // These map to a letter with no mark and are flagged inexact, so ToHalfWidth reports 0 for
        // them.
        for (std::size_t i = 0; i < inexact.size(); ++i)
            m_half[inexact[i]] = {uint8_t(letters[i]), 0, 0, true};
        // Hiragana read as the katakana of the same sound, which sits 0x60
        // code points further on in Unicode.
        for (char32_t cp = 0x3041; cp <= 0x3093; ++cp) {
            const std::string hira = Sjis(Utf8Of(cp)), kata = Sjis(Utf8Of(cp + 0x60));
            const auto found = m_half.find(CodeAt(kata, 0));
            // Skipped when the katakana has no half form or when the hiragana already has one, as
            // the inexact ゎゐゑ do.
            if (found == m_half.end() || m_half.count(CodeAt(hira, 0)))
                continue;
            HalfForm form = found->second;
            // Clearing strictMark keeps ToHalfWidthStrict from writing a sound mark after a
            // hiragana letter: が gives ｶ there but ｶﾞ in ToHalfWidth.
            form.strictMark = 0;
            m_half[CodeAt(hira, 0)] = form;
        }
    }

    uint16_t Full(uint8_t c) const { return m_full[c]; }
    const HalfForm* Half(uint16_t code) const
    {
        const auto found = m_half.find(code);
        return found == m_half.end() ? nullptr : &found->second;
    }
    uint16_t Vu() const { return m_voiced.back(); }
    bool IsVoiced(uint16_t code) const { return std::ranges::find(m_voiced, code) != m_voiced.end(); }
    bool IsSemiVoiced(uint16_t code) const { return std::ranges::find(m_semiVoiced, code) != m_semiVoiced.end(); }

private:
    void AddSingles(uint8_t first, const std::vector<uint16_t>& codes)
    {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            m_full[first + i] = codes[i];
            m_half[codes[i]] = {uint8_t(first + i)};
        }
    }

    // Indexed by byte; the entry is zero for bytes with no full-width form.
    std::array<uint16_t, 256> m_full{};
    std::unordered_map<uint16_t, HalfForm> m_half;
    std::vector<uint16_t> m_voiced, m_semiVoiced;
};

const WidthTables& Tables()
{
    // Built once, on the first call, as a function-local static.
    static const WidthTables tables;
    return tables;
}

void AppendCode(std::string& out, uint16_t code)
{
    out += char(code >> 8);
    out += char(code & 0xFF);
}

// The one full-width pass behind ToFullWidth and MakeFullWidth. Every
// printable byte has a full-width form; the others are dropped.
void FullWidthInto(std::string_view text, std::string& out, bool convertHyphen)
{
    const WidthTables& tables = Tables();
    for (std::size_t pos = 0; pos < text.size();) {
        // Pairs pass through unchanged; only single bytes are widened.
        const std::size_t n = cp932::PairLength(text, pos);
        if (n == 2) {
            out.append(text.substr(pos, 2));
            pos += 2;
            continue;
        }
        const uint8_t c = uint8_t(text[pos++]);
        const uint16_t full = tables.Full(c);
        // CR and LF keep line breaks as bytes, and a hyphen that is not being converted also stays
        // a single byte.
        if (c == '\r' || c == '\n' || (c == '-' && !convertHyphen)) {
            out += char(c);
            continue;
        }
        if (full == 0)
            continue; // control bytes and bytes without a character
        const uint8_t next = pos < text.size() ? uint8_t(text[pos]) : 0;
        auto mapsBack = [&](uint16_t code, uint8_t mark) {
            const HalfForm* form = tables.Half(code);
            return form && form->letter == c && form->strictMark == mark;
        };
        // A following mark is merged only when the kana one or two codes on maps back to this
        // letter with that mark. ｶﾞ becomes ガ, while ｱﾞ gives ア and then ゛, since the kana after ア
        // does not map back to ｱ.
        if (next == kVoicedMark && mapsBack(uint16_t(full + 1), kVoicedMark)) {
            AppendCode(out, uint16_t(full + 1));
            ++pos;
        } else if (next == kVoicedMark && c == kHalfU) {
            AppendCode(out, tables.Vu());
            ++pos;
        } else if (next == kSemiVoicedMark && mapsBack(uint16_t(full + 2), kSemiVoicedMark)) {
            AppendCode(out, uint16_t(full + 2));
            ++pos;
        } else {
            AppendCode(out, full);
        }
    }
}

} // namespace

int32_t ToHalfWidth(std::string& text)
{
    const WidthTables& tables = Tables();
    std::string out;
    int32_t result = 1;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = cp932::PairLength(text, pos);
        const HalfForm* form = n == 2 ? tables.Half(CodeAt(text, pos)) : nullptr;
        if (!form) {
            // An unmapped pair is kept as it is but makes the result 0; the rest of the text is
            // still converted.
            if (n == 2)
                result = 0;
            out.append(text, pos, n);
        } else {
            out += char(form->letter);
            if (form->mark)
                out += char(form->mark);
            if (form->inexact)
                result = 0;
        }
        pos += n;
    }
    text = std::move(out);
    return result;
}

int32_t ToHalfWidthStrict(std::string_view text, std::string& out)
{
    const WidthTables& tables = Tables();
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = cp932::PairLength(text, pos);
        if (n == 1) {
            out += text[pos++];
            continue;
        }
        const HalfForm* form = tables.Half(CodeAt(text, pos));
        // On failure, out keeps what was converted up to this pair.
        if (!form)
            return 0;
        out += char(form->letter);
        if (form->strictMark)
            out += char(form->strictMark);
        pos += 2;
    }
    return 1;
}

int32_t ToFullWidth(std::string& text)
{
    std::string out;
    // Hyphens always widen here; MakeFullWidth makes that optional.
    FullWidthInto(text, out, true);
    text = std::move(out);
    return 1;
}

std::string MakeFullWidth(std::string_view text, int32_t convertHyphen)
{
    std::string out;
    FullWidthInto(text, out, convertHyphen != 0);
    return out;
}

// Only the katakana listed in the tables count, so a hiragana such as が gives 0.
int32_t IsVoicedKana(uint16_t code) { return Tables().IsVoiced(code) ? 1 : 0; }
int32_t IsSemiVoicedKana(uint16_t code) { return Tables().IsSemiVoiced(code) ? 1 : 0; }
