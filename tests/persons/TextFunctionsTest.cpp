// CSV fields, multibyte cutting and the half-width / full-width forms.
#include "persons/CsvFields.h"
#include "framework/strings/MbText.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {

// The second byte of 表 is 0x5C, the backslash. A byte-by-byte scan would take it as a separator or
// as a path's final backslash.
const std::string kHyou = Sjis("表"); // its trail byte is 0x5C
const std::string kSo = Sjis("ソ");   // 0x83 0x5C

// Concatenates text the given number of times, so a count of 0 gives an empty string.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(CsvFields, SplitFields)
{
    struct Case {
        std::string line;
        const char* separator;
        std::vector<std::string> fields;
    };
    // The pair 0x81 0x2C would end at the comma were it read byte by byte,
    // but 0x2C is no trail byte: the lead byte stands alone.
    const std::string commaTrail = Sjis("ア") + "\x81,b";
    // Empty input and a bare CR LF give no fields. A trailing separator adds no empty field, but a
    // leading one does. CR LF ends the line even inside quotes. A doubled quote inside quotes
    // gives one quote. Text after a closing quote is appended. An unclosed quote takes the rest of
    // the line. Leading spaces are kept.
    const Case cases[] = {
        {"", ",", {}},
        {"\r\n", ",", {}},
        {",", ",", {""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a,b\r\nc", ",", {"a", "b"}},
        {"\"a\"\"b\",c", ",", {"a\"b", "c"}},
        {"\"a,b\",c", ",", {"a,b", "c"}},
        {"\"ab\"cd,e", ",", {"abcd", "e"}},
        {"\"a\r\nb\",c", ",", {"a"}},
        {"\"open", ",", {"open"}},
        {"x\ty,z", "\t", {"x", "y,z"}},
        {kHyou + "\\" + kSo, "\\", {kHyou, kSo}},
        {"\"" + kHyou + "\"\"\"," + kSo, ",", {kHyou + "\"", kSo}},
        {commaTrail, ",", {Sjis("ア") + "\x81", "b"}},
        {" 56", ",", {" 56"}},
    };
    // The vector starts with "old", to show that SplitFields replaces the contents rather than
    // appending. Its return value is the field count.
    std::vector<std::string> fields{"old"};
    for (const Case& c : cases) {
        EXPECT_EQ(SplitFields(fields, c.line, c.separator), int32_t(c.fields.size())) << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

TEST(CsvFields, OverLongFieldsAreCutAndTheirRestSkipped)
{
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // Each split field is capped at 254 bytes. Take "a" plus 130 kanji: 1 + 126×2 = 253 bytes, and
    // the next pair would reach 255, so the cut comes before it. The rest up to the real comma is
    // discarded, even the part inside quotes, such as ",x".
    const std::string kanji130 = Repeat(Sjis("漢"), 130); // 260 bytes
    const Case cases[] = {
        {std::string(300, 'a') + ",b", {std::string(254, 'a'), "b"}},
        // 253 bytes, then a pair that does not fit: the cut falls before it,
        // and the rest of the field does not become further fields.
        {"a" + kanji130 + ",b,c", {"a" + Repeat(Sjis("漢"), 126), "b", "c"}},
        {"\"" + std::string(260, 'q') + ",x\",y", {std::string(254, 'q'), "y"}},
        {std::string(254, 'z') + ",w", {std::string(254, 'z'), "w"}},
    };
    std::vector<std::string> fields;
    for (const Case& c : cases) {
        SplitFields(fields, c.line, ",");
        EXPECT_EQ(fields, c.fields) << c.line.substr(0, 20);
    }
}

TEST(CsvFields, JoinFields)
{
    struct Case {
        std::vector<std::string> fields;
        const char* separator;
        int32_t force;
        std::string line;
    };
    // Quotes are doubled, and a field holding the separator is quoted. Force 1 quotes every
    // non-empty field but leaves empty ones bare. With a tab separator, commas need no quotes but
    // a tab does. An empty list gives an empty line, and the return value is the line's length.
    const Case cases[] = {
        {{"a\"b", "x,y", ""}, ",", 0, "\"a\"\"b\",\"x,y\","},
        {{"abc", "", "d"}, ",", 1, "\"abc\",,\"d\""},
        {{"x,y", "p\tq"}, "\t", 0, "x,y\t\"p\tq\""},
        {{kHyou, kSo}, ",", 0, kHyou + "," + kSo},
        {{kHyou + "\""}, ",", 0, "\"" + kHyou + "\"\"\""},
        {{}, ",", 0, ""},
    };
    for (const Case& c : cases) {
        std::string line = "old";
        EXPECT_EQ(JoinFields(c.fields, line, c.separator, c.force), int32_t(c.line.size()));
        EXPECT_EQ(line, c.line);
    }
    // Cut to 255 bytes before quoting, never inside a pair.
    std::string line;
    // Joining cuts each field at 255 bytes. With 130 kanji, 127 pairs make 254 bytes and 128 would
    // make 256, so 254 bytes are kept.
    JoinFields({std::string(300, 'a')}, line, ",", 0);
    EXPECT_EQ(line.size(), 255u);
    JoinFields({Repeat(Sjis("漢"), 130)}, line, ",", 0);
    EXPECT_EQ(line.size(), 254u);
    // What is written splits back into the same fields.
    const std::vector<std::string> fields{"a\"b", "x,y", kHyou, "", "z"};
    std::vector<std::string> back;
    JoinFields(fields, line, ",", 0);
    SplitFields(back, line, ",");
    EXPECT_EQ(back, fields);
}

TEST(CsvFields, DetectSeparator)
{
    std::string separator;
    // Here the tab in the second line wins over the comma in the first. The choice is both
    // returned and stored in the out parameter. With no lines, the result is a comma.
    EXPECT_EQ(DetectSeparator(separator, {"a,b", "c\td"}), "\t");
    EXPECT_EQ(separator, "\t");
    EXPECT_EQ(DetectSeparator(separator, {"a,b", "c"}), ",");
    EXPECT_EQ(DetectSeparator(separator, {}), ",");
}

TEST(MbText, CuttingNeverSplitsAPair)
{
    const std::string fiveKanji = Repeat(Sjis("漢"), 5);
    struct Case {
        std::string text;
        std::size_t limit;
        int32_t cut;
        std::string kept;
    };
    // Five kanji make 10 bytes. A limit of 5 would split the third pair, so 4 bytes (two kanji)
    // are kept and 1 means something was cut. On "a表b" a limit of 2 keeps only "a", and a limit of
    // 3 keeps "a表".
    const Case cases[] = {
        {fiveKanji, 5, 1, Repeat(Sjis("漢"), 2)},
        {fiveKanji, 10, 0, fiveKanji},
        {"", 0, 0, ""},
        {"abc", 0, 1, ""},
        {"a" + kHyou + "b", 2, 1, "a"},
        {"a" + kHyou + "b", 3, 1, "a" + kHyou},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(TruncateBytes(text, c.limit), c.cut) << c.limit;
        EXPECT_EQ(text, c.kept) << c.limit;
    }
    EXPECT_EQ(fiveKanji.size(), 10u);

    std::string chars = "a" + kHyou + "b" + kSo;
    // A two-byte character counts as one, so "a表bソ" has 4 characters. Cutting to 2 keeps "a表".
    EXPECT_EQ(CountChars(chars), 4);
    EXPECT_EQ(TruncateChars(chars, 4), 0);
    EXPECT_EQ(TruncateChars(chars, 2), 1);
    EXPECT_EQ(chars, "a" + kHyou);
    std::string digits = Sjis("１２3４");
    // Full-width digits and the ASCII 3 count one each. The second call finds nothing over the
    // limit and returns 0.
    EXPECT_EQ(TruncateChars(digits, 3), 1);
    EXPECT_EQ(digits, Sjis("１２3"));
    EXPECT_EQ(TruncateChars(digits, 3), 0);

    char buffer[8];
    // The size counts the terminating zero. Size 3 leaves room for two bytes, so "ab" is kept
    // without half of 表. Size 7 fits "ab表cd", which is 6 bytes plus the zero.
    CopyMbBytes(buffer, "ab" + kHyou + "cd", 3);
    EXPECT_STREQ(buffer, "ab");
    CopyMbBytes(buffer, "ab" + kHyou + "cd", 7);
    EXPECT_EQ(std::string(buffer), "ab" + kHyou + "cd");

    const std::string text = kHyou + "x";
    // GetNextMbChar takes one whole character off the front of the view. At the end it returns
    // false and empties the character.
    std::string_view rest = text;
    std::string character;
    ASSERT_TRUE(GetNextMbChar(rest, character));
    EXPECT_EQ(character, kHyou);
    ASSERT_TRUE(GetNextMbChar(rest, character));
    EXPECT_EQ(character, "x");
    EXPECT_FALSE(GetNextMbChar(rest, character));
    EXPECT_EQ(character, "");
}

TEST(MbText, BackslashesOfFolderPaths)
{
    EXPECT_EQ(EndsWithBackslash("C:\\data\\"), 1);
    EXPECT_EQ(EndsWithBackslash("C:\\data"), 0);
    EXPECT_EQ(EndsWithBackslash(""), 0);
    const std::string hyouFolder = "C:\\" + kHyou;
    // The last byte of "C:\表" is 0x5C, but it is a trail byte, so the path does not end in a
    // backslash. AddBackslash therefore adds one, and only once.
    EXPECT_EQ(EndsWithBackslash(hyouFolder), 0) << "the trail byte of 表 is no backslash";
    std::string folder = hyouFolder;
    AddBackslash(folder);
    EXPECT_EQ(folder, hyouFolder + "\\");
    AddBackslash(folder);
    EXPECT_EQ(folder, hyouFolder + "\\");
}

TEST(WidthConversion, ToHalfWidth)
{
    struct Case {
        const char* utf8;
        const char* expected;
        int32_t result;
    };
    // Hiragana and katakana become half-width katakana, and voiced or semi-voiced kana gain ﾞ or
    // ﾟ. The result is 1 only when the whole text ends half-width. 漢 and ～ have no half-width form
    // and give 0, while the rest is still converted. ヵヶ are converted yet give 0. Text that is
    // already half-width gives 1.
    const Case cases[] = {
        {"ガッコウ", "ｶﾞｯｺｳ", 1},
        {"がっこう", "ｶﾞｯｺｳ", 1},
        {"パピプペポ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", 1},
        {"ヴ", "ｳﾞ", 1},
        {"ア", "ｱ", 1},
        {"漢", "漢", 0},
        {"ＡＢＣ１２３　！＠￥", "ABC123 !@\\", 1},
        {"。「」、・ー゛゜", "｡｢｣､･ｰﾞﾟ", 1},
        {"ヵヶ", "ｶｹ", 0},
        {"a\tｱ", "a\tｱ", 1},
        {"abcｱ", "abcｱ", 1},
        {"がくせい", "ｶﾞｸｾｲ", 1},
        {"ヴ・ー「」、。", "ｳﾞ･ｰ｢｣､｡", 1},
        // The tilde's full-width twin is ￣; ～ has no half-width form.
        {"パン　ＡＢＣ１２３！～", "ﾊﾟﾝ ABC123!～", 0},
    };
    for (const Case& c : cases) {
        std::string text = Sjis(c.utf8);
        EXPECT_EQ(ToHalfWidth(text), c.result) << c.utf8;
        EXPECT_EQ(text, Sjis(c.expected)) << c.utf8;
    }
}

TEST(WidthConversion, ToHalfWidthStrict)
{
    std::string out;
    // The strict form drops the voicing mark of hiragana but keeps it for katakana. It stops at
    // the first character with no half-width form and returns 0, leaving in the output only what
    // came before it.
    EXPECT_EQ(ToHalfWidthStrict(Sjis("がくせい"), out), 1);
    EXPECT_EQ(out, Sjis("ｶｸｾｲ")) << "a voiced hiragana gives its letter only";
    EXPECT_EQ(ToHalfWidthStrict(Sjis("ガクセイ"), out), 1);
    EXPECT_EQ(out, Sjis("ｶﾞｸｾｲ"));
    EXPECT_EQ(ToHalfWidthStrict(Sjis("山田"), out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(ToHalfWidthStrict(Sjis("コウ 山"), out), 0);
    EXPECT_EQ(out, Sjis("ｺｳ ")) << "what was converted so far";
}

TEST(WidthConversion, ToFullWidth)
{
    struct Case {
        std::string text;
        const char* expected;
    };
    // A half-width letter followed by ﾞ or ﾟ becomes one character where a combined form exists,
    // such as ﾊﾟ to パ. Otherwise the letter and the mark become two characters, as with キ゜ and ワ゛.
    // A mark with no letter before it stands alone. A tab is removed and CR LF is kept.
    const Case cases[] = {
        {Sjis("ｶﾞ"), "ガ"},
        {Sjis("ﾊﾟ"), "パ"},
        {Sjis("ﾊﾞ"), "バ"},
        {Sjis("ｳﾞ"), "ヴ"},
        {Sjis("ｷﾟ"), "キ゜"},
        {Sjis("ﾜﾞ"), "ワ゛"},
        {Sjis("ﾞｱ"), "゛ア"},
        {"\t", ""},
        {"a\r\nb", "ａ\r\nｂ"},
        {"A-1 ~\\", "Ａ－１　￣￥"},
        {Sjis("漢x"), "漢ｘ"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ToFullWidth(text), 1);
        EXPECT_EQ(text, Sjis(c.expected)) << c.expected;
    }
    // The second argument decides whether the hyphen is widened too.
    EXPECT_EQ(MakeFullWidth("03-12", 0), Sjis("０３-１２"));
    EXPECT_EQ(MakeFullWidth("03-12", 1), Sjis("０３－１２"));
    // Every printable ASCII byte and half-width katakana comes back.
    std::string all;
    // Each printable ASCII byte and each half-width katakana byte becomes one two-byte character,
    // doubling the size. Converting back gives the original bytes.
    for (int c = 0x20; c <= 0x7E; ++c)
        all += char(c);
    for (int c = 0xA1; c <= 0xDF; ++c)
        all += char(c);
    std::string round = all;
    ToFullWidth(round);
    EXPECT_EQ(round.size(), all.size() * 2);
    EXPECT_EQ(ToHalfWidth(round), 1);
    EXPECT_EQ(round, all);
}

TEST(WidthConversion, VoicedKanaLists)
{
    const std::string voiced = Sjis("バダザガビヂジギブヅズグベデゼゲボドゾゴヴ");
    const std::string semi = Sjis("パピプペポ");
    // Each SJIS pair is packed big-endian into 16 bits, with the lead byte high, which is the form
    // that IsVoicedKana and IsSemiVoicedKana take.
    for (std::size_t i = 0; i < voiced.size(); i += 2)
        EXPECT_EQ(IsVoicedKana(uint16_t(uint8_t(voiced[i]) << 8 | uint8_t(voiced[i + 1]))), 1);
    for (std::size_t i = 0; i < semi.size(); i += 2)
        EXPECT_EQ(IsSemiVoicedKana(uint16_t(uint8_t(semi[i]) << 8 | uint8_t(semi[i + 1]))), 1);
    EXPECT_EQ(IsVoicedKana(0x834A), 0) << "カ";
    EXPECT_EQ(IsVoicedKana(0x8370), 0) << "パ";
    EXPECT_EQ(IsSemiVoicedKana(0x836F), 0) << "バ";
}

} // namespace
