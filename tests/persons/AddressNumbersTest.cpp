// The house-number functions of addresses: block numbers, dashes, digit
// forms and the split around the number part.
#include "persons/AddressNumbers.h"
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const std::string& cp932Text) { return cp932::ToUtf8(cp932Text); }

TEST(AddressNumbers, WordsAreDoubleByte)
{
    // The dashes and digits the functions compare are pairs in CP932.
    for (const char* word : {"０", "〇", "十", "ー", "―", "‐", "－", "ａ", "Ｒ"})
        EXPECT_EQ(Sjis(word).size(), 2u) << word;
}

TEST(AddressNumbers, NormalizeAddressNumbers)
{
    const std::pair<const char*, const char*> cases[] = {
        {"三丁目十五番地二", "３丁目１５番地２"},
        {"二十番地", "２０番地"},
        {"五番三号", "５番３号"},
        {"五番三", "五番三"}, // one character after 番: the 番 pass stops
        {"五番", "五番"},
        {"麻布十番二丁目", "麻布十番２丁目"},
        {"十五番地", "１５番地"},
        {"三丁目十番", "３丁目１０番"},
        {"三丁目二十号", "３丁目２０号"},
        {"千代田一丁目", "千代田１丁目"},
        {"二十五番地", "２５番地"},
        {"十番地", "１０番地"},
        {"一丁目二十五", "１丁目２５"},
        {"本町３丁目５番", "本町３丁目５番"},
        {"銀座", "銀座"},
    };
    for (const auto& [in, expected] : cases) {
        std::string text = Sjis(in);
        NormalizeAddressNumbers(text);
        EXPECT_EQ(Utf8(text), expected) << in;
    }
}

TEST(AddressNumbers, NormalizeBlockNumberWithEachOccurrence)
{
    // Every occurrence is walked left; only the last one is walked right.
    std::string text = Sjis("三の十二の五");
    NormalizeBlockNumber(text, Sjis("の"), 0);
    EXPECT_EQ(Utf8(text), "３の１２の５");
    // A marker that needs a number after it stops at the first that has none.
    text = Sjis("二ノ橋三ノ四");
    NormalizeBlockNumber(text, Sjis("ノ"), 1);
    EXPECT_EQ(Utf8(text), "二ノ橋三ノ四");
}

TEST(AddressNumbers, FindFirstDigitAndNumberEnd)
{
    struct Case {
        const char* text;
        const char* beforeEnd; // the text up to FindNumberEnd, or null for -1
    };
    const Case cases[] = {
        {"３丁目１５番地２号Ａビル", "３丁目１５番地２号Ａ"},
        {"３丁目１５番地２号室", "３丁目１５番地２号"}, // 号 comes before 号室
        {"３丁目１５", nullptr},
        {"３西ビル", "３"}, // a direction word needs a digit after it
        {"３西５丁目ビル", "３西５丁目"},
        {"千代田一丁目", nullptr},
    };
    for (const Case& c : cases) {
        const std::string text = Sjis(c.text);
        const int32_t end = FindNumberEnd(text);
        if (!c.beforeEnd)
            EXPECT_EQ(end, -1) << c.text;
        else
            EXPECT_EQ(Utf8(text.substr(0, std::size_t(end))), c.beforeEnd) << c.text;
    }
    std::string kanji = Sjis("千代田一丁目");
    EXPECT_EQ(FindFirstDigit(kanji), -1);
    NormalizeAddressNumbers(kanji);
    EXPECT_EQ(FindFirstDigit(kanji), 6);
    EXPECT_EQ(FindFirstDigit(""), -1);
}

TEST(AddressNumbers, DashesAndDigitForms)
{
    struct Case {
        const char* text;
        const char* dash; // null for the default
        const char* expected;
    };
    const Case cases[] = {
        {"３ー１５", nullptr, "３‐１５"},
        {"Ａ－Ｂ", nullptr, "Ａ―Ｂ"},
        {"１－２", "の", "１の２"},
        {"三―十五", nullptr, "三‐十五"},
        {"１２－３－４", nullptr, "１２‐３‐４"},
        {"３－Ａ", nullptr, "３―Ａ"},
        {"コーポ１ー２", nullptr, "コーポ１‐２"}, // the long vowel of a word stays
    };
    for (const Case& c : cases) {
        std::string text = Sjis(c.text);
        if (c.dash)
            NormalizeAddressDashes(text, Sjis(c.dash));
        else
            NormalizeAddressDashes(text);
        EXPECT_EQ(Utf8(text), c.expected) << c.text;
    }

    std::string digits = Sjis("１２３");
    FullWidthDigitsToAscii(digits);
    EXPECT_EQ(digits, "123");
    digits = Sjis("１０‐２号");
    FullWidthDigitsToKanji(digits);
    EXPECT_EQ(Utf8(digits), "一〇‐二号");
    EXPECT_EQ(LongestFullWidthDigitRun(Sjis("１２‐３４５６号")), 4);
    EXPECT_EQ(LongestFullWidthDigitRun(Sjis("一二三")), 0);
}

TEST(AddressNumbers, Splits)
{
    struct Case {
        const char* text;
        bool lines;
        const char* before;
        const char* number;
        const char* rest;
    };
    const Case cases[] = {
        {"本町３丁目５番ヒルズ", false, "本町", "３丁目５番", "ヒルズ"},
        {"本町３丁目５番", false, "本町", "３丁目５番", ""},
        {"本町", false, "本町", "", ""},
        {"本町\r\nビル３", false, "本町\r\nビル", "３", ""},
        // A line break before the number: the number belongs to the next line.
        {"本町\r\nビル３", true, "本町\r\nビル", "", "３"},
        {"\r\n本町３", true, "\r\n本町", "３", ""},
        {"本町３丁目ビル\r\n５階", true, "本町", "３丁目", "ビル\r\n５階"},
    };
    for (const Case& c : cases) {
        std::string before = "x", number = "x", rest = "x";
        if (c.lines)
            SplitAddressAtNumberLines(Sjis(c.text), before, number, rest);
        else
            SplitAddressAtNumber(Sjis(c.text), before, number, rest);
        EXPECT_EQ(Utf8(before), c.before) << c.text;
        EXPECT_EQ(Utf8(number), c.number) << c.text;
        EXPECT_EQ(Utf8(rest), c.rest) << c.text;
    }
    std::string part = Sjis("１\r\n２\r\n");
    StripAddressLineBreaks(part);
    EXPECT_EQ(Utf8(part), "１２");
}

TEST(AddressNumbers, SingleByteLeftoversDoNotDerail)
{
    // A stray single byte before the digits keeps the walk on whole characters.
    std::string text = Sjis("a三丁目b");
    NormalizeAddressNumbers(text);
    EXPECT_EQ(Utf8(text), "a３丁目b");
    EXPECT_EQ(FindFirstDigit(text), 1);
    // A lead byte at the very end is no whole character: the number part
    // runs to the end.
    EXPECT_EQ(FindNumberEnd(Sjis("３") + "\x82"), -1);
}

} // namespace
