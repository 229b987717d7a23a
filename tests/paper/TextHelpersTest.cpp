// The CSV field splitter and the text line file under the definition files.
#include "persons/CsvFields.h"
#include "persons/TextLineFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvFields, SplitFields)
{
    struct Case {
        std::string line;
        const char* separator;
        std::vector<std::string> fields;
    };
    const std::string hyou = Sjis("表"); // its trail byte is 0x5C
    const std::string so = Sjis("ソ");   // its trail byte is 0x83 0x5C as well
    // Traced: a trailing separator adds no empty field, but a leading one does. CR LF ends the
    // line and what follows is ignored. Quotes protect separators, a doubled quote gives one
    // quote, and text after a closing quote joins the field. The backslash case needs the splitter
    // to step over the trail byte of '表', and leading spaces stay.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"\r\n", ",", {}},
        {"a,b\r\nc", ",", {"a", "b"}},
        {"\"a,b\",c", ",", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", ",", {"say \"hi\"", "x"}},
        {"\"ab\"cd,e", ",", {"abcd", "e"}},
        {"x\ty,z", "\t", {"x", "y,z"}},
        {hyou + "\\" + so, "\\", {hyou, so}},
        {" 56", ",", {" 56"}},
    };
    // Starting with 'old' shows that each call replaces the vector's contents.
    std::vector<std::string> fields{"old"};
    for (const Case& c : cases) {
        EXPECT_EQ(SplitFields(fields, c.line, c.separator), int32_t(c.fields.size())) << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

TEST(CsvFields, LongFieldsAreCutWithoutSplittingACharacter)
{
    std::vector<std::string> fields;
    SplitFields(fields, std::string(300, 'a') + ",b", ",");
    EXPECT_EQ(fields, (std::vector<std::string>{std::string(kMaxCsvFieldBytes, 'a'), "b"}))
        << "the rest of the long field is skipped, not read as another field";

    std::string kanji;
    for (int i = 0; i < 130; ++i)
        kanji += Sjis("漢");
    // The leading 'a' puts every two-byte character at an odd offset. The field keeps 'a' and 126
    // characters, 1 + 126 * 2 = 253 bytes, and drops the 127th character whole.
    SplitFields(fields, "a" + kanji, ",");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].size(), 253u) << "a double-byte character that does not fit is left out";
}

TEST(TextLineFile, ReadsLfAndCrlfAndWritesCrlf)
{
    EXPECT_EQ(SplitTextLines("a\nb\r\n\r\nlast"), (std::vector<std::string>{"a", "b", "", "last"}));
    // A final CR LF ends the last line without adding an empty one.
    EXPECT_EQ(SplitTextLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitTextLines("a\rb\n"), (std::vector<std::string>{"a\rb"})) << "a lone CR stays";
    EXPECT_TRUE(SplitTextLines("").empty());

    const auto folder = test_support::FreshFolder("text-line-file");
    const std::vector<std::string> lines = {Sjis("一行目"), "", "three"};
    ASSERT_TRUE(WriteTextLines(folder / "t.txt", lines));
    const std::vector<uint8_t> bytes = ReadWholeFile(folder / "t.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Sjis("一行目") + "\r\n\r\nthree\r\n");
    std::vector<std::string> read{"old"};
    ASSERT_TRUE(ReadTextLines(folder / "t.txt", read));
    EXPECT_EQ(read, lines);
    EXPECT_FALSE(ReadTextLines(folder / "missing.txt", read));
    // A failed read leaves the output empty rather than holding the lines read before.
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadTextLines(folder, read)) << "a folder is not a text file";
}

} // namespace
