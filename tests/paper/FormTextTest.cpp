// The text form of the sheet record: one fixture per rule of the parser,
// the version line, and the writer's lines.
#include "paper/DefinitionText.h"
#include "paper/FormLoader.h"
#include "platform/core/ByteStream.h"
#include "persons/TextLineFile.h"
#include "tests/paper/PaperTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// IsSelectableVersion decides which version lines are accepted; the version found is dropped, and
// the BOOL result is passed out only when asked for.
FormList ReadFixture(const std::string& name, BOOL* read = nullptr)
{
    FormList records;
    uint16_t version = 0;
    const BOOL ok = ReadFormTextFile(paper_test::Fixture(name), IsSelectableVersion, version, records, {});
    if (read)
        *read = ok;
    return records;
}

// Converts the CP932 product names to UTF-8, so they compare with the test's literals.
std::vector<std::string> Products(const FormList& records)
{
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(cp932::ToUtf8(record->ProductName));
    return names;
}

TEST(FormText, FixturesOnePerRule)
{
    struct Case {
        const char* file;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"lower-case.LLI", {"LOWER"}},                       // keywords in any case
        {"horzpos-before-fixed.LLI", {"HORZ-FIRST"}},         // positions before the block are lost
        {"sheetsize-zero.LLI", {}},                           // label lines never handled
        {"plain-header-only.LLI", {"A4"}},                    // kind 0 complete, kind 3 not
        {"trailing-unknown-keyword.LLI", {}},                 // the last line was rejected
        {"end-without-blank.LLI", {"KEPT"}},                  // END inside a record drops it
        {"crlf.LLI", {"CRLF", "CRLF-2"}},                     // CRLF reads like LF
        {"trailing-blanks.LLI", {"BLANKS"}},
    };
    for (const Case& c : cases) {
        BOOL read = 0;
        const FormList records = ReadFixture(c.file, &read);
        // Each fixture reads with result 1 even when no record survives, so the result reports the
        // file and the kept list reports the records.
        EXPECT_EQ(read, 1) << c.file;
        EXPECT_EQ(Products(records), c.kept) << c.file;
    }
}

TEST(FormText, FixtureDetails)
{
    const FormList lower = ReadFixture("lower-case.LLI");
    ASSERT_EQ(lower.size(), 1u);
    ASSERT_EQ(lower[0]->Front.blocks.size(), 1u);
    EXPECT_EQ(lower[0]->Front.blocks[0].columns, (std::vector<double>{14, 105}));
    EXPECT_EQ(lower[0]->GetLabelCount(), 4);
    EXPECT_EQ(lower[0]->Back.blocks.size(), 1u) << "copied into the list with a mirrored back";

    const FormList horz = ReadFixture("horzpos-before-fixed.LLI");
    ASSERT_EQ(horz.size(), 1u);
    EXPECT_TRUE(horz[0]->Front.blocks[0].columns.empty());
    EXPECT_EQ(horz[0]->Front.blocks[0].rows, (std::vector<double>{20}));

    const FormList blanks = ReadFixture("trailing-blanks.LLI");
    ASSERT_EQ(blanks.size(), 1u);
    // Trailing blanks stay part of the group and company names.
    EXPECT_EQ(blanks[0]->GroupName, Sjis("名刺  "));
    EXPECT_EQ(blanks[0]->CompanyName, Sjis("テスト "));

    const FormList crlf = ReadFixture("crlf.LLI");
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[0]->GroupName, Sjis("名刺"));
    // With CRLF endings the rows 11 and 66 parse as they would with LF.
    EXPECT_EQ(crlf[0]->Front.blocks[0].rows, (std::vector<double>{11, 66}));
}

TEST(FormText, VersionLine)
{
    struct Case {
        const char* line;
        std::optional<uint16_t> version;
    };
    // A version is the major digit times 256 plus the minor: 5.0 gives 1280 and 1.0 gives 256;
    // blanks around the equals sign are optional.
    const Case cases[] = {
        {"ID = 5.0", 1280}, {"ID = 5.1", 1281}, {"ID = 5.2", 1282}, {"ID=1.0", 256},
        {"ID = 5.2 ", 1284}, // the blank counts as a digit: 5 * 256 + 2 * 10 + (' ' - '0')
        {"ID = 5", std::nullopt},               // digits up to the end: no version line
        {"ID = ", std::nullopt},
        {"id = 5.0", std::nullopt},             // only capitals
    };
    for (const Case& c : cases)
        EXPECT_EQ(definition_text::ParseVersionLine(c.line), c.version) << c.line;

    // This fixture is refused as a whole: the result is 0 and no record is kept, unlike the
    // fixtures above, whose records are dropped one by one.
    BOOL read = 1;
    EXPECT_TRUE(ReadFixture("version-trailing-blank.LLI", &read).empty());
    EXPECT_EQ(read, 0);
}

TEST(FormText, AcceptedVersionsAndRecordsBeforeTheVersionLine)
{
    const auto folder = test_support::FreshFolder("form-text-versions");
    const std::string record = paper_test::CardRecord("名刺", "テスト", "ONE");
    struct Case {
        const char* versionLine;
        BOOL read;
    };
    // 5.0 to 5.2 are accepted, while 5.3 (1283) and 4.0 (1024) are not; "ID = 5" is no version
    // line at all, so nothing is read.
    for (const Case c : {Case{"ID = 5.0", 1}, Case{"ID = 5.1", 1}, Case{"ID = 5.2", 1}, Case{"ID = 5.3", 0},
                         Case{"ID = 4.0", 0}, Case{"ID = 5", 0}}) {
        // A record before the version line is never read.
        const std::string text = record + "\n" + paper_test::DefinitionText(c.versionLine, {record});
        paper_test::WriteCp932(folder / "T.LLI", text);
        FormList records;
        uint16_t version = 0;
        EXPECT_EQ(ReadFormTextFile(folder / "T.LLI", IsSelectableVersion, version, records, {}), c.read) << c.versionLine;
        // An accepted file yields one record, the copy after the version line.
        EXPECT_EQ(records.size(), c.read ? 1u : 0u) << c.versionLine;
    }
}

TEST(FormText, ReadTextRules)
{
    // Lines: record lines are given as written; the parser sees them one by one.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        BOOL complete;
    };
    // Six header lines that make a grid record complete; the second SheetType value selects the
    // layout: 1 grid, 0 plain, 2 free, as the tests below use it.
    const std::vector<std::string> head = {"GroupName = G", "CompanyName = C", "ProductName = P", "SheetSurfaces = S",
                                           "SheetType = 0,1,2,0", "SheetSize = 210,297"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // Each case feeds one whole record: SheetType needs four values, SheetSurfaces is required,
    // Fixed needs three fields, CDCaliber needs a block before it, a deco line needs five fields,
    // and Free is refused in a grid layout.
    const Case cases[] = {
        {"three SheetType values", {"GroupName = G", "CompanyName = C", "ProductName = P", "SheetSurfaces = S",
                                    "SheetType = 0,0,2", "SheetSize = 210,297"}, 0},
        {"no SheetSurfaces", {"GroupName = G", "CompanyName = C", "ProductName = P", "SheetType = 0,1,2,0",
                              "SheetSize = 210,297", "Fixed = 0,1,1"}, 0},
        {"block", with({"Fixed = 0,91,55"}), 1},
        {"two fields for Fixed", with({"Fixed = 0,91"}), 0},
        {"caliber without block", with({"CDCaliber = 20"}), 0},
        {"deco of four fields", with({"Fixed = 0,91,55", "FixedDeco = 0,1,2,3"}), 0},
        {"comment at the end", with({"Fixed = 0,91,55", "; note"}), 1},
        {"free keyword in a grid", with({"Fixed = 0,91,55", "Free = 0,1,1"}), 0},
    };
    for (const Case& c : cases) {
        FORMDATA record;
        std::size_t pos = 0;
        int32_t counter = 0;
        BOOL complete = -1;
        // ReadText returns 1 even for an incomplete record; completeness comes back through
        // complete, and pos and counter both advance past every line.
        EXPECT_EQ(record.ReadText(c.lines, pos, counter, complete), 1) << c.name;
        EXPECT_EQ(complete, c.complete) << c.name;
        EXPECT_EQ(pos, c.lines.size()) << c.name;
        EXPECT_EQ(counter, int32_t(c.lines.size())) << c.name;
    }
}

TEST(FormText, ReadsEveryLabelKind)
{
    // The leading blank and comment lines are skipped; the blank line after BackFreePos ends the
    // record, so pos stops on the next record's first line.
    const std::vector<std::string> lines = {
        "", "  ; comment", "GroupName = G", "CompanyName = C", "ProductName = P", "SheetSurfaces = S",
        "SheetType = 2,2,0,1,7", "SheetSize = 1000,2000", "WizardName = W", "MediaTypeE = 12, 3",
        "BackMediaTypeC = 4", "Free = 3,117,117,1", "FreePos = 10,20", "CDCaliber = 41", "FreeDeco = 2,1,2,3,4",
        "BackFree = 0,50,50", "BackFreePos = 5,6", "", "GroupName = second"};
    FORMDATA record;
    std::size_t pos = 0;
    int32_t counter = 0;
    BOOL complete = 0;
    ASSERT_EQ(record.ReadText(lines, pos, counter, complete), 1);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(pos, lines.size() - 1) << "stops after the blank line that ends the record";
    // The fifth SheetType value, 7, is kept in FifthType.
    EXPECT_EQ(record.FifthType, 7);
    EXPECT_EQ(record.WizardName, "W");
    EXPECT_EQ(record.MEDIATYPEE, (std::vector<int32_t>{12, 3}));
    EXPECT_EQ(record.BACKMEDIATYPEC, (std::vector<int32_t>{4}));
    ASSERT_EQ(record.Front.labels.size(), 1u);
    const FORMDATA_FREE& label = record.Front.labels[0];
    // Free = 3,117,117,1 gives a disc label with disc kind 1, and the CDCaliber line after it sets
    // that label's inner diameter to 41.
    EXPECT_EQ(label.shape, kFormShapeDisc);
    EXPECT_EQ(label.discKind, 1);
    EXPECT_EQ(label.innerDiameter, 41.0);
    EXPECT_EQ(label.x, 10.0);
    // The FreeDeco shape code 2 is read as the line shape.
    EXPECT_EQ(label.guides, (FormGuides{{kFormShapeLine, 1, 2, 3, 4}}));
    ASSERT_EQ(record.Back.labels.size(), 1u);
    EXPECT_EQ(record.Back.labels[0].y, 6.0);

    const std::vector<std::string> plain = {"GroupName = G", "CompanyName = C", "ProductName = P",
                                            "SheetSurfaces = S", "SheetType = 0,0,2,0", "SheetSize = 210,297",
                                            "SheetDeco = 0,1,2,3,4", "BackSheetDeco = 2,5,6,7,8"};
    // The record object is reused with pos reset but counter not; SheetDeco and BackSheetDeco fill
    // the front and back sheet guides of a plain record.
    pos = 0;
    EXPECT_EQ(record.ReadText(plain, pos, counter, complete), 1);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(record.Front.sheetGuides, (FormGuides{{0, 1, 2, 3, 4}}));
    EXPECT_EQ(record.Back.sheetGuides, (FormGuides{{2, 5, 6, 7, 8}}));
}

TEST(FormText, ChangingTheLayoutDropsLabelsOfTheOtherKind)
{
    const std::vector<std::string> lines = {"GroupName = G", "CompanyName = C", "ProductName = P",
                                            "SheetSurfaces = S", "SheetType = 0,1,2,0", "SheetSize = 210,297",
                                            "Fixed = 0,91,55", "FixedHorzPos = 1", "FixedVertPos = 1",
                                            "SheetType = 0,2,2,0", "Free = 0,10,10"};
    FORMDATA record;
    std::size_t pos = 0;
    int32_t counter = 0;
    BOOL complete = 0;
    // The second SheetType line switches to the free layout, which drops the fixed block with its
    // positions, so only the free label counts.
    record.ReadText(lines, pos, counter, complete);
    EXPECT_EQ(complete, 1);
    EXPECT_TRUE(record.Front.blocks.empty());
    EXPECT_EQ(record.GetLabelCount(), 1);
}

TEST(FormText, WriterLines)
{
    FORMDATA grid = paper_test::FixedSheet("P", 91, 55, {10, 101.5}, {});
    grid.SheetUse = Sjis("名刺");
    grid.Front.blocks[0].shape = kFormShapeDisc;
    grid.Front.blocks[0].innerDiameter = 41;
    grid.Front.blocks[0].guides = {{kFormShapeLine, 1, 2.5, 3, 4}};
    grid.MEDIATYPEE = {5};
    grid.WizardName = "never written";
    std::vector<std::string> lines{"before"};
    // WriteText appends after the lines already there and returns how many it added, 11 here;
    // WizardName and the media type codes are not written.
    EXPECT_EQ(grid.WriteText(lines), 11);
    // Lengths have three decimals, the disc shape is written as 3 in Fixed, CDCaliber follows the
    // positions, and guides come last.
    const std::vector<std::string> expected = {
        "before",
        Sjis("GroupName = 名刺"),
        Sjis("CompanyName = テスト"),
        "ProductName = P",
        Sjis("SheetUse = 名刺"),
        Sjis("SheetSurfaces = 10面"),
        "SheetType = 0,1,2,0",
        "SheetSize = 210.000,297.000",
        "Fixed = 3,91.000,55.000",
        "FixedHorzPos = 10.000, 101.500", // no FixedVertPos without rows
        "CDCaliber = 41.000",
        "FixedDeco = 2,1.000,2.500,3.000,4.000",
    };
    EXPECT_EQ(lines, expected);

    FORMDATA free;
    free.Clear();
    free.LayoutKind = kFormLayoutFree;
    free.Front.labels.resize(1);
    free.Front.labels[0].x = -1.25;
    free.Front.labels[0].guides = {{0, 1, 2, 3, 4}};
    lines.clear();
    // A free record writes ten lines: seven header lines, then Free with the label's size, FreePos
    // with its position, and one FreeDeco per guide.
    EXPECT_EQ(free.WriteText(lines), 10);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()),
              (std::vector<std::string>{"Free = 0,0.000,0.000", "FreePos = -1.250,0.000",
                                        "FreeDeco = 0,1.000,2.000,3.000,4.000"}));

    FORMDATA plain;
    plain.Front.sheetGuides = {{2, 0, 0, 2100, 2970}};
    lines.clear();
    // The default plain record writes eight lines, its sheet guide last.
    EXPECT_EQ(plain.WriteText(lines), 8);
    EXPECT_EQ(lines.back(), "SheetDeco = 2,0.000,0.000,2100.000,2970.000");
}

TEST(FormText, FileWrittenAndReadBackGivesTheSameRecords)
{
    const auto folder = test_support::FreshFolder("form-text-file");
    FormList records = paper_test::CopyList({paper_test::FixedSheet("A", 91, 55, {14, 105}, {11, 66}),
                                             paper_test::FixedSheet("B", 86, 54, {10}, {10, 70})});
    ASSERT_EQ(SaveFormFile(folder / "USER.LLI", records), 1);
    const std::vector<uint8_t> bytes = test_support::ReadFile(folder / "USER.LLI");
    const std::string text(bytes.begin(), bytes.end());
    // The file uses CRLF endings, opens with a banner line, has a blank line between ID = 5.0 and
    // the first record, and ends with a blank line and END.
    EXPECT_TRUE(text.starts_with(";=============================================;\r\n"));
    EXPECT_NE(text.find("\r\nID = 5.0\r\n\r\nGroupName"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n\r\nEND\r\n"));
    FormList read;
    uint16_t version = 0;
    ASSERT_EQ(ReadFormTextFile(folder / "USER.LLI", IsSelectableVersion, version, read, {}), 1);
    // 1280 is version 5.0, the one the writer puts in the file.
    EXPECT_EQ(version, 1280);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Front, records[0]->Front);
    EXPECT_EQ(read[1]->Front, records[1]->Front);
}

} // namespace
