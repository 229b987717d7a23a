// The CSV export: the field range, quoting, the written bytes, a round trip
// through the import, and writing onto a full disk.
#include "persons/ContactLabels.h"
#include "persons/ImportColumns.h"
#include "persons/PersonFields.h"
#include "persons/PersonTransfer.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "tests/support/MakePersons.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// The pointers are borrowed: the store keeps ownership and must outlive the vector.
std::vector<PROFILE_RECORD*> Pointers(const CProfileStore& store)
{
    std::vector<PROFILE_RECORD*> persons;
    for (int32_t n = 0; n < store.GetCount(); ++n)
        persons.push_back(store.GetRecord(n));
    return persons;
}

TEST(PersonExport, FieldRangeAndQuoting)
{
    CProfileStore store;
    // Adds one person, filled by the callback, to the store.
    auto only = [&](auto fill) {
        auto person = std::make_unique<PROFILE_RECORD>();
        fill(*person);
        store.AddRecord(std::move(person));
    };
    only([](PROFILE_RECORD& p) { p.SetName(0, 0, Sjis("山田")); });
    only([](PROFILE_RECORD& p) { p.SetName(0, 0, Sjis("田中, \"タナ\"")); });
    // A field with a comma or quote is wrapped in quotes and its inner quotes are doubled; 山田
    // stays bare.
    EXPECT_EQ(ExportLines(Pointers(store)),
              (std::vector<std::string>{Sjis("山田"), Sjis("\"田中, \"\"タナ\"\"\"")}));
    // A company English home page widens every line to all 51 fields.
    only([](PROFILE_RECORD& p) { p.SetField(1, 1, 12, "http://example.com"); });
    const std::vector<std::string> lines = ExportLines(Pointers(store));
    ASSERT_EQ(lines.size(), 3u);
    // Every line is as wide as the farthest field any person uses: 50 commas make 51 fields.
    EXPECT_EQ(lines[0], Sjis("山田") + std::string(50, ','));
    EXPECT_EQ(lines[2], std::string(50, ',') + "http://example.com");
    // Nothing to write.
    CProfileStore empty;
    empty.AddRecord(std::make_unique<PROFILE_RECORD>());
    // A person with no text gives no line, and ExportPersons then creates no file.
    EXPECT_TRUE(ExportLines(Pointers(empty)).empty());
    const fs::path file = test_support::FreshFolder("person-export") / "none.csv";
    EXPECT_EQ(ExportPersons(file, Pointers(empty)), ExportOutcome::nothingToWrite);
    EXPECT_FALSE(fs::exists(file));
}

TEST(PersonExport, RoundTripOfAThousandPersons)
{
    const fs::path generated = test_support::MakePersonsCsv(1000, test_support::FreshFolder("person-export-generated"),
                                                            fs::path(KADRI_FIXTURES_DIR) / ".." / "..");
    // An empty path means the generating script could not be run, so the test is skipped.
    if (generated.empty())
        GTEST_SKIP() << "make-persons.py not found (set KADRI_MAKE_PERSONS)";
    // ID, Company, Title, Name, Kana, Zip, Address, Tel, Email (UTF-8, a header line).
    CImportLogic first;
    ASSERT_TRUE(first.Source().Open(generated));
    first.DetectFileSeparator();
    // items[column] is the dialog item that each of the nine columns goes to, in the order of the
    // comment above.
    const int32_t items[] = {15, 16, 18, 0, 1, 21, 22, 24, 27};
    for (int32_t column = 0; column < 9; ++column)
        first.Map()[std::size_t(items[column])] = column;
    CProfileStore store;
    // 1001 is the 1000 persons plus the header line, which is removed next.
    ASSERT_EQ(ImportPersons(first, store), 1001);
    store.RemoveRecord(0); // the header line
    const PROFILE_RECORD& sample = *store.GetRecord(41);
    EXPECT_EQ(cp932::ToUtf8(sample.Name(0, 0)), "鈴木 健太");
    EXPECT_EQ(cp932::ToUtf8(sample.Field(1, 0, 8)), "TEL.03-1042-0042"); // labelled on import
    // Every other field gets a text of its own, so that all of them travel.
    for (int32_t n = 0; n < store.GetCount(); ++n) {
        PROFILE_RECORD& person = *store.GetRecord(n);
        int32_t i = 0;
        for (const ImportItem& item : ImportItems()) {
            const PersonField& f = item.target;
            const int32_t at = PROFILE_RECORD::TextAt(f.group, f.language, f.index);
            if (person.Text(at).empty())
                person.SetText(at, Sjis("値") + std::to_string(n) + "," + std::to_string(i) + (i % 7 == 0 ? "\"q\"" : ""));
            ++i;
        }
        NormalizeLabels(person); // contact values carry labels, as the editor stores them
    }
    const fs::path file = test_support::FreshFolder("person-export-round-trip") / "export.csv";
    ASSERT_EQ(ExportPersons(file, Pointers(store)), ExportOutcome::written);

    // Read back with each export column given to the item of its field.
    CImportLogic second;
    ASSERT_TRUE(second.Source().Open(file));
    second.DetectFileSeparator();
    const std::vector<PersonField>& order = PersonFieldsInUse();
    // Each export column is given to the item whose target field equals that column's field, so
    // the read-back covers every field written.
    for (std::size_t column = 0; column < order.size(); ++column)
        for (std::size_t item = 0; item < ImportItems().size(); ++item) {
            const PersonField& t = ImportItems()[item].target;
            if (t.group == order[column].group && t.language == order[column].language && t.index == order[column].index)
                second.Map()[item] = int32_t(column);
        }
    CProfileStore back;
    ASSERT_EQ(ImportPersons(second, back), store.GetCount());
    for (int32_t n = 0; n < store.GetCount(); ++n)
        for (const ImportItem& item : ImportItems()) {
            const PersonField& f = item.target;
            ASSERT_EQ(CProfileStore::GetField(*back.GetRecord(n), f.group, f.language, f.index),
                      CProfileStore::GetField(*store.GetRecord(n), f.group, f.language, f.index))
                << "person " << n << " " << item.name;
        }
}

TEST(PersonExport, AFullDiskIsReportedAndKeepsTheOldFile)
{
    const fs::path folder = test_support::FreshFolder("person-export-full");
    const fs::path file = folder / "persons.csv";
    CProfileStore store;
    // Two thousand persons with a long address make a file that the small filesystem cannot hold,
    // so the second export is expected to fail.
    for (int32_t n = 0; n < 2000; ++n) {
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis("山田 太郎") + std::to_string(n));
        person->SetField(0, 0, 1, Sjis("東京都千代田区丸の内1-1-1"));
        store.AddRecord(std::move(person));
    }
    CProfileStore small;
    small.AddRecord(std::make_unique<PROFILE_RECORD>());
    small.GetRecord(0)->SetName(0, 0, "old");
    // 0 the old file is intact, 1 the export reported success, 2 the old file changed, 3 setting up failed.
    const int outcome = test_support::RunOnSmallTmpfs(folder, [&] {
        if (ExportPersons(file, Pointers(small)) != ExportOutcome::written)
            return 3;
        // The failed export must leave the first export's "old\r\n" untouched.
        if (ExportPersons(file, Pointers(store)) != ExportOutcome::failed)
            return 1;
        const std::vector<uint8_t> bytes = test_support::ReadFile(file);
        return std::string(bytes.begin(), bytes.end()) == "old\r\n" ? 0 : 2;
    });
    if (outcome < 0)
        GTEST_SKIP() << "no user namespaces here";
    EXPECT_EQ(outcome, 0);
}

} // namespace
