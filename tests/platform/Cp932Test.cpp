#include "platform/core/Cp932.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Cp932, CharactersThatShiftJisMapsWronglyRoundTrip)
{
    struct Case { const char* utf8; std::string cp932; };
    const Case cases[] = {
        {"①", "\x87\x40"},
        {"㈱", "\x87\x8A"},
        {"～", "\x81\x60"},
        {"髙", "\xFB\xFC"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},
        {"表", "\x95\x5C"},
        {"\\", "\x5C"},
        {"カドリ", "\x83\x4A\x83\x68\x83\x8A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::FromUtf8(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(cp932::ToUtf8(c.cp932), c.utf8) << c.utf8;
        EXPECT_EQ(cp932::FromQString(cp932::ToQString(c.cp932)), c.cp932) << c.utf8;
    }
}

TEST(Cp932, AsciiReadsTheSameInBothEncodings)
{
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += char(c);
    EXPECT_EQ(cp932::ToUtf8(ascii), ascii);
    EXPECT_EQ(cp932::FromUtf8(ascii), ascii);
    EXPECT_EQ(cp932::ToQString(ascii), QString::fromUtf8(ascii.data(), qsizetype(ascii.size())));
    // ASCII beside other characters, through the converter, stays the same.
    EXPECT_EQ(cp932::ToUtf8("~\\" "\x83\x4A"), "~\\カ");
    EXPECT_EQ(cp932::FromUtf8("~\\カ"), "~\\" "\x83\x4A");
}

TEST(Cp932, EveryCharacterBecomesWhatTheConverterMakesOfIt)
{
    // Every byte from 0x80 and every lead byte with any byte after it, alone
    // and between ASCII; a lead byte without its trail at the end.
    std::vector<std::string> characters;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        characters.emplace_back(1, char(byte));
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0; cp932::IsLeadByte(static_cast<unsigned char>(lead)) && trail <= 0xFF; ++trail)
            characters.push_back(std::string{char(lead), char(trail)});
    std::vector<std::string> differing;
    for (const std::string& c : characters)
        for (const std::string& text : {c, "a" + c + "z"})
            if (cp932::ToQString(text) != QString::fromUtf8(cp932::ToUtf8(text)))
                differing.push_back(text);
    EXPECT_TRUE(differing.empty()) << differing.size() << " differ, the first "
                                   << testing::PrintToString(differing.front());
    EXPECT_EQ(cp932::ToQString("a\x83"), QString::fromUtf8("a\xEF\xBF\xBD"));
    EXPECT_EQ(cp932::ToQString("\x83\x4A\x81\x40"), QString::fromUtf8("カ　"));
}

TEST(Cp932, UnconvertibleCharactersAreReplacedVisiblyAndTheRestKept)
{
    EXPECT_EQ(cp932::FromUtf8("a😀b"), "a?b");
    // A lone lead byte at the end and an invalid pair.
    EXPECT_EQ(cp932::ToUtf8("ab\x81"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(cp932::ToUtf8("\xA0x"), "\xEF\xBF\xBDx");
}

TEST(Cp932, CutsNeverSplitATwoByteCharacter)
{
    const std::string text = "A" "\x95\x5C" "B" "\x87\x40";  // A表B①
    struct Case { std::size_t max; std::size_t expected; };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 6}, {99, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(cp932::SafeCutLength(text, c.max), c.expected) << c.max;
    EXPECT_EQ(cp932::Cut(text, 2), "A");
    // The trail byte 0x5C of 表 is not taken for a character of its own.
    EXPECT_EQ(cp932::CharLength(text, 1), 2u);
    EXPECT_TRUE(cp932::IsLeadByte(0x81));
    EXPECT_TRUE(cp932::IsLeadByte(0xFC));
    EXPECT_FALSE(cp932::IsLeadByte(0xA0));
    EXPECT_FALSE(cp932::IsLeadByte(0xB1));
}
