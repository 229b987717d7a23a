// The name-alignment table: reading its rows, which rows are kept, the
// shipped table, and how a name splits into family and given name.
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"
#include "text/NameAlignTable.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

std::filesystem::path WriteTable(const std::string& name, const std::string& text)
{
    const auto path = test_support::FreshFolder(name) / NameAlignTable::kFileName;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(NameAlignTable, KeepsValidRowsInFileOrder)
{
    const std::string text = Sjis("; 姓 名 の字間\r\n") // no field separators: skipped
                             + Sjis("姓,名,姓の字間,姓名間,名の字間\r\n") // counts read as 0: dropped
                             + "2,2,50,100,50\r\n"
                             + "0,0,10,10,10\r\n"      // no count
                             + "2,1,10,-5,10\r\n"      // negative name gap
                             + "1,2,10,10,-20\r\n"     // a negative given gap is allowed
                             + "2,2,1,1,1\r\n"         // the same counts again
                             + " 3 , 1 ,x, 20 ,0,99\r\n" // trimmed; a non-number is 0; the sixth field ignored
                             + "1,1,1\r\n"             // too few fields
                             + "4,4,33400,0,0\r\n"     // weight 800 + 3 * 33400 > 100000
                             + "4,4,33000,0,0";        // weight 99800, last line without a line end
    NameAlignTable table;
    table.Load(WriteTable("name-align-rows", text));
    const std::vector<NAME_ALIGN_ENTRY> expected{
        {2, 2, 50, 100, 50}, {1, 2, 10, 10, -20}, {2, 2, 1, 1, 1}, {3, 1, 0, 20, 0}, {4, 4, 33000, 0, 0}};
    EXPECT_EQ(table.Rows(), expected);
    // The first row with the counts wins.
    ASSERT_NE(table.Find(2, 2), nullptr);
    EXPECT_EQ(table.Find(2, 2)->familyGap, 50);
    EXPECT_EQ(table.Find(2, 1), nullptr);
    EXPECT_EQ(table.Find(0, 2), nullptr);
}

TEST(NameAlignTable, MissingFileLeavesTableEmpty)
{
    NameAlignTable table;
    table.Load(test_support::FreshFolder("name-align-missing") / NameAlignTable::kFileName);
    EXPECT_TRUE(table.Rows().empty());
    table.Load(WriteTable("name-align-empty", ""));
    EXPECT_TRUE(table.Rows().empty());
}

TEST(NameAlignTable, ShippedTableCoversNamesOfOneToFourCharacters)
{
    NameAlignTable& table = NameAlignTable::Program();
    table.Clear();
    table.LoadIfEmpty();
    for (int32_t family = 1; family <= 4; ++family)
        for (int32_t given = 1; given <= 4; ++given)
            EXPECT_NE(table.Find(family, given), nullptr) << family << "+" << given;
    for (int32_t given = 1; given <= 6; ++given)
        EXPECT_NE(table.Find(0, given), nullptr) << given;
    // Two-character parts are spread to the width of three characters.
    EXPECT_EQ(*table.Find(2, 2), (NAME_ALIGN_ENTRY{2, 2, 100, 100, 100}));
    EXPECT_EQ(table.Find(5, 5), nullptr);
    // Loaded once: a second call adds nothing.
    const std::size_t rows = table.Rows().size();
    table.LoadIfEmpty();
    EXPECT_EQ(table.Rows().size(), rows);
}

TEST(NameAlignTable, SplitPersonName)
{
    struct Case {
        const char* text;
        int32_t result;
        const char* family;
        const char* given;
    };
    const Case cases[] = {
        {"山田　太郎", 1, "山田", "太郎"},
        {"山田 太郎", 1, "山田", "太郎"}, // a half-width space splits as well
        {"山田太郎", 1, "", "山田太郎"},
        {"ｻﾄｳ　ﾊﾅｺ", 1, "サトウ", "ハナコ"},
        {"山田　太郎　次", 1, "山田", "太郎　次"}, // later spaces stay in the given name
        {"　太郎", 1, "", "太郎"},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        std::string family = "x", given = "x", spare = "x";
        EXPECT_EQ(SplitPersonName(Sjis(c.text), family, given, spare), c.result) << c.text;
        EXPECT_EQ(cp932::ToUtf8(family), c.family) << c.text;
        EXPECT_EQ(cp932::ToUtf8(given), c.given) << c.text;
        EXPECT_EQ(spare, "") << c.text;
    }
}

} // namespace
