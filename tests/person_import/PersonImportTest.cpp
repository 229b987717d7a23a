// The person import and export: reading CP932 and UTF-8 files with quotes,
// separators and line breaks inside fields, the column map and its preview,
// workbooks, replace and add, and the export file.
#include "persons/ImportColumns.h"
#include "persons/PersonFields.h"
#include "persons/PersonTransfer.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/outside/XlsReader.h"
#include "platform/outside/XlsRows.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadFile(const fs::path& file)
{
    const std::vector<uint8_t> bytes = test_support::ReadFile(file);
    return std::string(bytes.begin(), bytes.end());
}

// Columns 0-3 to the name, the reading, the company name 1 and the
// personal address 1.
void MapFourColumns(CImportLogic& logic)
{
    logic.Map()[0] = 0;
    logic.Map()[1] = 1;
    logic.Map()[16] = 2;
    logic.Map()[8] = 3;
}

std::string Field(const PROFILE_RECORD& person, int32_t item)
{
    const PersonField& f = ImportItems()[std::size_t(item)].target;
    return CProfileStore::GetField(person, f.group, f.language, f.index);
}

// The same four persons in three encodings: quotes, a comma inside a field,
// a doubled quote, a line break inside a quoted field, characters CP932
// alone has (①, ㈱, 髙) and a blank line.
const std::string kUtf8Text =
    "山田 太郎,やまだ たろう,\"株式会社 山田, 商店\",東京都千代田区丸の内1-1-1\r\n"
    "髙橋 花子,たかはし はなこ,㈱サンプル,\"大阪府大阪市北区梅田2-2-2\r\n梅田ビル5F\"\r\n"
    "\r\n"
    "\"鈴木 \"\"スズ\"\" 一郎\",すずき いちろう,①商会,\"\"\r\n"
    "Smith,,\"ACME\nLtd.\",  \n";

TEST(PersonImport, ReadsCp932AndUtf8WithOrWithoutMarkFieldByField)
{
    const fs::path folder = test_support::FreshFolder("person-import-encodings");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"cp932.csv", cp932::FromUtf8(kUtf8Text)},
        {"utf8.csv", kUtf8Text},
        {"utf8-bom.csv", "\xEF\xBB\xBF" + kUtf8Text},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteFile(folder / name, bytes);
        CImportLogic logic;
        ASSERT_TRUE(logic.Source().Open(folder / name));
        logic.DetectFileSeparator();
        EXPECT_EQ(logic.Separator(), ",");
        EXPECT_EQ(logic.RecordCount(), 5); // the blank line is a line of the file
        MapFourColumns(logic);
        const auto persons = ReadImportedPersons(logic);
        ASSERT_EQ(persons.size(), 4u); // but no person
        const std::vector<std::vector<std::string>> expected = {
            {"山田 太郎", "やまだ たろう", "株式会社 山田, 商店", "東京都千代田区丸の内1-1-1"},
            {"髙橋 花子", "たかはし はなこ", "㈱サンプル", "大阪府大阪市北区梅田2-2-2 梅田ビル5F"},
            {"鈴木 \"スズ\" 一郎", "すずき いちろう", "①商会", ""},
            {"Smith", "", "ACME Ltd.", ""},
        };
        for (std::size_t p = 0; p < expected.size(); ++p) {
            const int32_t items[] = {0, 1, 16, 8};
            for (std::size_t f = 0; f < 4; ++f)
                EXPECT_EQ(cp932::ToUtf8(Field(*persons[p], items[f])), expected[p][f]) << p << "/" << f;
            int32_t filled = 0;
            for (const PersonField& field : PersonFieldsInUse())
                filled += !CProfileStore::GetField(*persons[p], field.group, field.language, field.index).empty();
            EXPECT_EQ(filled, 4 - int32_t(expected[p][1].empty()) - int32_t(expected[p][3].empty()));
        }
    }
}

TEST(PersonImport, SplitsLinesOutsideQuotesOnly)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a,b\r\nc,d", {"a,b", "c,d"}},
        {"a,\"b\r\nc\",d\n", {"a,\"b c\",d"}},
        {"a,\"b\"\"\nc\"\n", {"a,\"b\"\" c\""}},
        // A quote inside an unquoted field is a character like any other.
        {"5'10\",x\ny\n", {"5'10\",x", "y"}},
        {"a\rb\r\n\r\n", {"a", "b", ""}},
    };
    for (const Case& c : cases) {
        const ImportLines split = SplitImportLines(c.text, ',');
        EXPECT_EQ(split.lines, c.lines) << c.text;
        EXPECT_EQ(split.openQuoteLine, 0) << c.text;
    }
    // On a TAB-separated file a quote after a comma opens nothing.
    EXPECT_EQ(SplitImportLines("a,\"b\tc\nd\n", '\t').lines, (std::vector<std::string>{"a,\"b\tc", "d"}));
}

TEST(PersonImport, AQuoteThatNeverClosesJoinsNothingAndIsNamed)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        int32_t openQuoteLine;
    };
    const std::vector<Case> cases = {
        {"a\n\"b\nc\n", {"a", "\"b", "c"}, 2},
        {"\"a\r\nb,c", {"\"a", "b,c"}, 1},
        // A quote that closed over a line end counts that line.
        {"x,\"1\n2\",\"3\ny\n", {"x,\"1", "2\",\"3", "y"}, 2},
    };
    for (const Case& c : cases) {
        const ImportLines split = SplitImportLines(c.text, ',');
        EXPECT_EQ(split.lines, c.lines) << c.text;
        EXPECT_EQ(split.openQuoteLine, c.openQuoteLine) << c.text;
    }
}

TEST(PersonImport, TellsUtf8FromCp932)
{
    EXPECT_TRUE(IsUtf8Text("\xEF\xBB\xBF" "abc"));
    EXPECT_TRUE(IsUtf8Text("名前"));
    EXPECT_FALSE(IsUtf8Text("abc,def"));
    EXPECT_FALSE(IsUtf8Text(cp932::FromUtf8("山田,やまだ,髙橋")));
    EXPECT_FALSE(IsUtf8Text("\xC0\x80")); // overlong
    EXPECT_FALSE(IsUtf8Text("\xED\xA0\x80")); // surrogate
    EXPECT_EQ(ImportTextToCp932("\xEF\xBB\xBF" "①"), cp932::FromUtf8("①"));
}

TEST(PersonImport, SeparatorFromTheFirstTenLines)
{
    std::string tabOnLine10, tabOnLine11;
    for (int i = 0; i < 12; ++i) {
        tabOnLine10 += i == 9 ? "a\tb\n" : "a,b\n";
        tabOnLine11 += i == 10 ? "a\tb\n" : "a,b\n";
    }
    CImportLogic logic;
    logic.Source().OpenText(tabOnLine10);
    logic.DetectFileSeparator();
    EXPECT_EQ(logic.Separator(), "\t");
    logic.Source().OpenText(tabOnLine11);
    logic.DetectFileSeparator();
    EXPECT_EQ(logic.Separator(), ",");
}

TEST(PersonImport, PreviewListsAndAssignment)
{
    CImportLogic logic;
    std::string line;
    for (int32_t column = 0; column < 45; ++column)
        line += (column == 2 ? "" : "c" + std::to_string(column)) + ",";
    line += "last\nshort,line\n";
    logic.Source().OpenText(line);
    logic.DetectFileSeparator();
    EXPECT_EQ(logic.PositionText(), "1/2");
    std::vector<std::string> data = logic.DataListTexts();
    ASSERT_EQ(data.size(), 46u);
    EXPECT_EQ(data[2], Sjis("** 3 レコード **"));
    EXPECT_FALSE(logic.ButtonStates(0, 0).ok); // nothing assigned: OK disabled
    EXPECT_TRUE(logic.IsBlockedEntry(16));
    EXPECT_TRUE(logic.IsBlockedEntry(43));
    EXPECT_FALSE(logic.IsBlockedEntry(15));

    // Column 1 to "フリガナ": the data list closes up, the item shows the text.
    EXPECT_EQ(logic.Assign(1, 1), 1);
    EXPECT_EQ(logic.Map()[1], 1);
    EXPECT_EQ(logic.ListIndexToColumn(1), 2);
    EXPECT_EQ(logic.ItemListTexts()[1], Sjis("フリガナ : c1"));
    EXPECT_EQ(logic.ItemListTexts()[0], Sjis("名前 : -----"));
    const auto buttons = logic.ButtonStates(-1, 1);
    EXPECT_FALSE(buttons.assign);
    EXPECT_TRUE(buttons.unassign && buttons.clearAll && buttons.ok);
    // Entry 15 is column 16 now that column 1 is taken: the next selection
    // skips the blocked column.
    EXPECT_EQ(logic.Assign(14, 2), 15);
    EXPECT_EQ(logic.ListIndexToColumn(15), 17);
    // The last entry: the selection moves back.
    const int32_t lastEntry = int32_t(logic.DataListTexts().size()) - 1;
    EXPECT_EQ(logic.Assign(lastEntry, 3), lastEntry - 1);

    // The short record: assigned columns beyond its end show " : -----".
    EXPECT_TRUE(logic.ShowRecord(5));
    EXPECT_EQ(logic.CurrentRecord(), 1);
    EXPECT_EQ(logic.PositionText(), "2/2");
    EXPECT_EQ(logic.ItemListTexts()[1], Sjis("フリガナ : line"));
    EXPECT_EQ(logic.ItemListTexts()[2], Sjis("NAME : -----"));
    PROFILE_RECORD person;
    logic.ImportLine(person, "short,line", 0);
    EXPECT_EQ(person.Name(0, 1), "line");
    EXPECT_TRUE(person.Name(1, 0).empty());
    logic.Unassign(1);
    EXPECT_EQ(logic.Map()[1], -1);
    logic.ClearAll();
    EXPECT_FALSE(logic.AnyAssigned());
}

TEST(PersonImport, TrailingWhiteSpaceGoesButAFullWidthSpaceStays)
{
    CImportLogic logic;
    logic.Map()[0] = 0;
    logic.Map()[1] = 1;
    PROFILE_RECORD person;
    logic.ImportLine(person, "Yamada \t\v\f," + Sjis("やまだ　"), 0);
    EXPECT_EQ(person.Name(0, 0), "Yamada");
    EXPECT_EQ(person.Name(0, 1), Sjis("やまだ　"));
}

TEST(PersonImport, WorkbookFromASpreadsheetProgram)
{
    // Written by a spreadsheet program: a header row, numbers, a comma and a
    // line break inside cells, ㈱ and 髙.
    std::string csv;
    ASSERT_EQ(ConvertXlsToCsv(fs::path(KADRI_FIXTURES_DIR) / "persons" / "address-book.xls", csv), XlsReadOutcome::read);
    CImportLogic logic;
    logic.Source().OpenCp932Text(csv);
    logic.DetectFileSeparator();
    ASSERT_EQ(logic.RecordCount(), 4);
    // Name, reading, company, postal code, address, telephone.
    const int32_t items[] = {0, 1, 16, 7, 8, 10};
    for (int32_t column = 1; column <= 6; ++column)
        logic.Map()[std::size_t(items[column - 1])] = column;
    const auto persons = ReadImportedPersons(logic);
    ASSERT_EQ(persons.size(), 4u);
    EXPECT_EQ(cp932::ToUtf8(persons[0]->Name(0, 0)), "氏名"); // the header is a person
    const std::vector<std::vector<std::string>> expected = {
        {"山田 太郎", "やまだ たろう", "株式会社 山田, 商店", "100-0005", "東京都千代田区丸の内1-1-1", "TEL.03-1234-5678"},
        {"髙橋 花子", "たかはし はなこ", "㈱サンプル", "530-0001", "大阪府大阪市北区梅田2-2-2 梅田ビル5F", "TEL.06-2345-6789"},
        {"Smith John", "すみす じょん", "ACME Ltd.", "", "", ""},
    };
    for (std::size_t p = 0; p < expected.size(); ++p)
        for (std::size_t f = 0; f < 6; ++f)
            EXPECT_EQ(cp932::ToUtf8(Field(*persons[p + 1], items[f])), expected[p][f]) << p << "/" << f;
    // The number column.
    logic.ClearAll();
    logic.Map()[0] = 0;
    EXPECT_EQ(ReadImportedPersons(logic)[2]->Name(0, 0), "2");
}

TEST(PersonImport, DamagedWorkbooksAreRefused)
{
    const fs::path folder = test_support::FreshFolder("person-import-xls");
    const std::string good = ReadFile(fs::path(KADRI_FIXTURES_DIR) / "persons" / "address-book.xls");
    WriteFile(folder / "cut.xls", good.substr(0, good.size() / 2));
    WriteFile(folder / "text.xls", "No.,Name\n1,x\n");
    std::string scrambled = good;
    for (std::size_t i = 512; i < scrambled.size(); i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    WriteFile(folder / "scrambled.xls", scrambled);
    for (const char* name : {"cut.xls", "text.xls", "scrambled.xls", "missing.xls"}) {
        std::string csv = "left";
        EXPECT_EQ(ConvertXlsToCsv(folder / name, csv), XlsReadOutcome::unreadable) << name;
        EXPECT_TRUE(csv.empty()) << name;
    }
}

TEST(PersonImport, WorkbookHelperFailuresEndTheHelperOnly)
{
    const fs::path folder = test_support::FreshFolder("person-import-xls-helper");
    // A zip renamed .xls (what a newer spreadsheet program writes).
    WriteFile(folder / "zip.xls", std::string("PK\x03\x04\x14\0\0\0\0\0", 10) + std::string(20, '\0') +
                                      std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    std::string csv;
    EXPECT_EQ(ConvertXlsToCsv(folder / "zip.xls", csv), XlsReadOutcome::unreadable);

    // Helpers that hang, crash, run away or write damage; the reading ends
    // with the outcome and the program goes on.
    const auto script = [&](const char* name, const std::string& body) {
        const fs::path path = folder / name;
        WriteFile(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    };
    struct Case {
        fs::path helper;
        int timeLimitMs;
        bool cancel;
        XlsReadOutcome outcome;
    };
    const Case cases[] = {
        {script("hangs", "exec sleep 1000"), 200, false, XlsReadOutcome::timedOut},
        {script("hangs-cancelled", "exec sleep 1000"), 600000, true, XlsReadOutcome::cancelled},
        {script("crashes", "kill -SEGV $$"), 600000, false, XlsReadOutcome::unreadable},
        {script("runs-away", "exec head -c 100000000 /dev/zero"), 600000, false, XlsReadOutcome::unreadable},
        {script("damage", "printf '\\001\\000\\000\\000\\377\\377\\377\\177'"), 600000, false,
         XlsReadOutcome::unreadable},
        {folder / "no-such-helper", 600000, false, XlsReadOutcome::noHelper},
    };
    for (const Case& c : cases) {
        XlsReadOptions options;
        options.helper = c.helper;
        options.timeLimitMs = c.timeLimitMs;
        if (c.cancel)
            options.cancelled = [] { return true; };
        std::vector<std::vector<std::string>> rows{{"left"}};
        EXPECT_EQ(ReadXlsFirstSheet(fs::path(KADRI_FIXTURES_DIR) / "persons" / "address-book.xls", rows, options),
                  c.outcome)
            << c.helper;
        EXPECT_TRUE(rows.empty()) << c.helper;
    }
}

TEST(PersonImport, WorkbookRowsStream)
{
    const xls_rows::Rows rows = {{"No.", "氏名"}, {}, {"1", "", "100-0005"}};
    const std::string bytes = xls_rows::Encode(rows);
    xls_rows::Rows back{{"left"}};
    ASSERT_TRUE(xls_rows::Decode(bytes, back));
    EXPECT_EQ(back, rows);
    // Cut anywhere, or followed by more, the stream is refused whole.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(xls_rows::Decode(bytes.substr(0, size), back)) << size;
        EXPECT_TRUE(back.empty());
    }
    EXPECT_FALSE(xls_rows::Decode(bytes + "x", back));
    // A row of more cells than a worksheet has columns.
    EXPECT_FALSE(xls_rows::Decode(std::string("\x01\x01\0\0", 4) + std::string(257 * 4, '\0') +
                                      std::string("\xff\xff\xff\xff", 4),
                                  back));
}

CProfileStore StoreOf(const std::vector<std::string>& names)
{
    CProfileStore store;
    for (const std::string& name : names) {
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis(name));
        store.AddRecord(std::move(person));
    }
    return store;
}

TEST(PersonImport, ReplaceAndAdd)
{
    struct Case {
        const char* text;
        int32_t mode;
        int32_t added;
        std::vector<std::string> names; // the store afterwards
    };
    const std::vector<Case> cases = {
        {"新井\n上田\n", CImportLogic::kAdd, 2, {"既存1", "既存2", "新井", "上田"}},
        {"新井\n上田\n", CImportLogic::kReplace, 2, {"新井", "上田"}},
        // A file that gives no person leaves the store as it was.
        {"", CImportLogic::kReplace, 0, {"既存1", "既存2"}},
        {"\n\r\n,,\n", CImportLogic::kReplace, 0, {"既存1", "既存2"}},
    };
    for (const Case& c : cases) {
        CProfileStore store = StoreOf({"既存1", "既存2"});
        CImportLogic logic;
        logic.Source().OpenText(c.text);
        logic.Map()[0] = 0;
        logic.SetImportMode(c.mode);
        EXPECT_EQ(ImportPersons(logic, store), c.added) << c.text;
        std::vector<std::string> names;
        for (int32_t n = 0; n < store.GetCount(); ++n)
            names.push_back(cp932::ToUtf8(store.GetRecord(n)->Name(0, 0)));
        EXPECT_EQ(names, c.names) << c.text;
    }
}

} // namespace
