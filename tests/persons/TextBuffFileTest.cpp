// The windowed text file and the combo-box history.
#include "persons/ComboHistory.h"
#include "persons/TextBuffFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QComboBox>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

fs::path NumberedLines(const std::string& name, int32_t count)
{
    const fs::path file = test_support::FreshFolder("text-buff-file") / name;
    // Binary mode writes CR LF byte for byte on every platform, so the reader's line-end handling
    // is what gets tested.
    std::ofstream out(file, std::ios::binary);
    for (int32_t i = 0; i < count; ++i)
        out << "line " << i << "\r\n";
    return file;
}

TEST(TextBuffFile, SmallFileFromOneWindow)
{
    // The window holds up to 1000 lines, so all five lines of the file sit in one window and can
    // be fetched in any order.
    CTextBuffFile file(1000);
    ASSERT_TRUE(file.Open(NumberedLines("five.txt", 5), CTextBuffFile::Mode::read));
    std::string line;
    for (int32_t n : {4, 0, 2, 3, 1}) {
        ASSERT_EQ(file.GetLine(n, line), 1);
        EXPECT_EQ(line, "line " + std::to_string(n)) << "CR LF dropped";
    }
    EXPECT_EQ(file.GetLine(5, line), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(file.GetLine(-1, line), 0);
    EXPECT_EQ(file.CountLines(), 5);
}

TEST(TextBuffFile, WindowSlidesForwardAndRereadsBackwards)
{
    CTextBuffFile file(1000);
    ASSERT_TRUE(file.Open(NumberedLines("many.txt", 3000), CTextBuffFile::Mode::read));
    std::string line;
    ASSERT_EQ(file.GetLine(0, line), 1);
    EXPECT_EQ(file.Lines().size(), 1000u);
    ASSERT_EQ(file.GetLine(1000, line), 1);
    EXPECT_EQ(line, "line 1000");
    EXPECT_EQ(file.FirstCachedLine(), 500) << "lines 0-499 dropped";
    EXPECT_EQ(file.Lines().back(), "line 1499");
    ASSERT_EQ(file.GetLine(400, line), 1);
    EXPECT_EQ(line, "line 400");
    EXPECT_EQ(file.FirstCachedLine(), 0);
    EXPECT_EQ(file.Lines().back(), "line 999");
    ASSERT_EQ(file.GetLine(2999, line), 1);
    EXPECT_EQ(file.GetLine(3000, line), 0);
    EXPECT_EQ(file.CountLines(), 3000);
    // ReadAllLines returns only the count of its final read, 990. Lines ends up with 2990 entries,
    // which is 3000 less the 10 skipped, so skipped lines are not kept.
    EXPECT_EQ(file.SkipLines(0), 0);
    EXPECT_EQ(file.SkipLines(10), 10);
    EXPECT_EQ(file.ReadAllLines(), 990) << "the last batch";
    EXPECT_EQ(file.Lines().size(), 2990u);
}

TEST(TextBuffFile, ReadingKeepsLoneCrAndLastLineAndWritingEndsLinesWithCrLf)
{
    const fs::path folder = test_support::FreshFolder("text-buff-file-modes");
    {
        // CR LF and a lone LF end lines, while the lone CR between b and c does not. The last line
        // has no terminator.
        std::ofstream(folder / "in.txt", std::ios::binary) << "a\r\nb\rc\n\nlast";
    }
    // A window of only 10 lines is enough, since ReadLine reads the file in order.
    CTextBuffFile reader(10);
    ASSERT_TRUE(reader.Open(folder / "in.txt", CTextBuffFile::Mode::read));
    std::string line;
    std::vector<std::string> lines;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b\rc", "", "last"}));
    // A missing file and a folder both fail to open.
    EXPECT_FALSE(reader.Open(folder / "missing.txt", CTextBuffFile::Mode::read));
    EXPECT_FALSE(reader.Open(folder, CTextBuffFile::Mode::read));

    // Lines() is filled directly and WriteLines puts CR LF after every entry, including the empty
    // one and the last one. The trail byte 0x5C of 表 is written unchanged.
    CTextBuffFile writer(1);
    ASSERT_TRUE(writer.Open(folder / "out.csv", CTextBuffFile::Mode::write));
    writer.Lines() = {Sjis("表"), "", "x"};
    ASSERT_TRUE(writer.WriteLines());
    const std::vector<uint8_t> bytes = test_support::ReadFile(folder / "out.csv");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Sjis("表") + "\r\n\r\nx\r\n");
}

// Converts each combo item back to CP932 bytes, so it can be compared with the byte strings kept
// in the history list.
std::vector<std::string> Items(const QComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back(cp932::FromQString(combo.itemText(i)));
    return items;
}

// Ten adds with a limit of 10 fill both the list and the combo. The eleventh puts 山田 at the front
// and drops the oldest, "find 0", from both.
TEST(ComboHistory, NewestFirstOldestDroppedFromBoth)
{
    QComboBox combo;
    std::list<std::string> history;
    for (int i = 0; i < 10; ++i)
        AddComboHistory(combo, "find " + std::to_string(i), history, 10);
    AddComboHistory(combo, Sjis("山田"), history, 10);
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), Sjis("山田"));
    EXPECT_EQ(history.back(), "find 1");
    EXPECT_EQ(Items(combo).front(), Sjis("山田"));
    EXPECT_EQ(Items(combo).size(), 10u);
    EXPECT_EQ(combo.findText("find 0"), -1);

    // "FIND 5" matches the held "find 5" when case is ignored, and the empty text is ignored, so
    // neither one moves or adds anything.
    AddComboHistory(combo, "FIND 5", history, 10);
    AddComboHistory(combo, "", history, 10);
    EXPECT_EQ(history.size(), 10u) << "a text the combo holds (in any case) and an empty text change nothing";
    EXPECT_EQ(history.front(), Sjis("山田"));

    const std::vector<std::string> first{"a", "b"}, second{"c"};
    // The combo is refilled from the first list, then the optional second one. The next call, with
    // no second list, clears the earlier items first.
    FillComboFromLists(combo, first, &second);
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"a", "b", "c"}));
    FillComboFromLists(combo, second);
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"c"}));
}

} // namespace
