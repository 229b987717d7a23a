// The text line file under the definition files.
#include "persons/TextLineFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLineFile, ReadsLfAndCrlfAndWritesCrlf)
{
    // LF and CR LF both end a line, and a lone CR stays inside one. A final terminator adds no
    // empty line, and empty text gives no lines.
    EXPECT_EQ(SplitTextLines("a\nb\r\n\r\nlast"), (std::vector<std::string>{"a", "b", "", "last"}));
    EXPECT_EQ(SplitTextLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitTextLines("a\rb\n"), (std::vector<std::string>{"a\rb"})) << "a lone CR stays";
    EXPECT_TRUE(SplitTextLines("").empty());

    const auto folder = test_support::FreshFolder("text-line-file");
    const std::vector<std::string> lines = {Sjis("一行目"), "", "three"};
    // Every line, the last and the empty one included, is written with CR LF.
    ASSERT_TRUE(WriteTextLines(folder / "t.txt", lines));
    const std::vector<uint8_t> bytes = test_support::ReadFile(folder / "t.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Sjis("一行目") + "\r\n\r\nthree\r\n");
    // ReadTextLines replaces the vector's "old" entry, and empties the vector when the file is
    // missing. A folder is refused too.
    std::vector<std::string> read{"old"};
    ASSERT_TRUE(ReadTextLines(folder / "t.txt", read));
    EXPECT_EQ(read, lines);
    EXPECT_FALSE(ReadTextLines(folder / "missing.txt", read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadTextLines(folder, read)) << "a folder is not a text file";
}

} // namespace
