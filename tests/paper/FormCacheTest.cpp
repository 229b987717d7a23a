// The caches of the paper definition files: names, header, merge rule,
// staleness, damaged caches and a folder the cache cannot be written to.
#include "platform/core/ProgramFolders.h"
#include "paper/CacheFile.h"
#include "paper/FormFileSup.h"
#include "paper/FormLoader.h"
#include "platform/core/ByteStream.h"
#include "tests/paper/PaperTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

// Three fixed-layout sheets with different label sizes; the third has empty column and row lists,
// so a record without positions also goes through the cache.
FormList ThreeRecords()
{
    return paper_test::CopyList({paper_test::FixedSheet("A", 91, 55, {14, 105}, {11}),
                                 paper_test::FixedSheet("B", 86, 54, {10}, {10, 70}),
                                 paper_test::FixedSheet("C", 50, 50, {}, {})});
}

// Compares pointed-to records in list order; the size check is an ASSERT, so the loop never
// indexes past the shorter list.
void ExpectSameRecords(const FormList& a, const FormList& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(*a[i], *b[i]) << i;
}

// Moves the file's modification time back by the given seconds, so one file can be made older than
// another without waiting for the clock.
void Age(const fs::path& file, int seconds)
{
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(seconds));
}

TEST(FormCache, UserFilesAndOtherExtensionsHaveNoCache)
{
    const auto folder = test_support::FreshFolder("form-cache-names");
    FormList records = ThreeRecords();
    // Every spelling of user.lli, and any extension other than LLI, has no cache: HasCache is
    // false and SaveCache returns 0 without writing, as the empty-folder check confirms.
    for (const char* name : {"user.lli", "USER.LLI", "Default.Lli", "SHEETS.TXT"}) {
        EXPECT_FALSE(CFormFileSup::HasCache(folder / name)) << name;
        EXPECT_EQ(CFormFileSup::SaveCache(folder / name, records, kFormVersion), 0) << name;
    }
    EXPECT_TRUE(fs::is_empty(folder));
    // Even a cache lying beside a user file is never read.
    ASSERT_EQ(CFormFileSup::SaveCache(folder / "USERX.LLI", records, kFormVersion), 1);
    fs::rename(folder / "USERX.LLB", folder / "USER.LLB");
    FormList list;
    EXPECT_EQ(CFormFileSup::LoadCache(folder / "USER.LLI", list, 0), 0);
    EXPECT_TRUE(list.empty());
    // No kadrit5.lli exists in the folder, so HasCache decides on the name alone, lower case
    // included.
    EXPECT_TRUE(CFormFileSup::HasCache(folder / "kadrit5.lli"));
}

TEST(FormCache, SaveAndLoadThreeRecords)
{
    const auto folder = test_support::FreshFolder("form-cache-three");
    const FormList records = ThreeRecords();
    ASSERT_EQ(CFormFileSup::SaveCache(folder / "Sheets.lli", records, kFormVersion), 1);
    // The cache takes the real name with "LLB" in place of the last three characters.
    const std::vector<uint8_t> bytes = test_support::ReadFile(folder / "Sheets.LLB");
    // Reads the raw cache back with a load archive to check its layout: the header lines as
    // strings, then the version and the record count as 16-bit values.
    MemoryStream stream(bytes);
    Archive ar(stream, Archive::Mode::load);
    for (const std::string& line : CFormFileSup::Header())
        EXPECT_EQ(ar.ReadString(), line);
    uint16_t version = 0, count = 0;
    ar >> version >> count;
    EXPECT_EQ(version, kFormVersion);
    EXPECT_EQ(count, 3);

    // The list starts with one record, so the test can see that LoadCache appends rather than
    // replaces.
    FormList list = paper_test::CopyList({paper_test::FixedSheet("before", 1, 1, {}, {})});
    ASSERT_EQ(CFormFileSup::LoadCache(folder / "Sheets.lli", list, 0), 1);
    ASSERT_EQ(list.size(), 4u) << "appended to the list";
    list.erase(list.begin());
    ExpectSameRecords(list, records);
}

TEST(FormCache, EmptyCacheLoadsNothingButCounts)
{
    const auto folder = test_support::FreshFolder("form-cache-empty");
    ASSERT_EQ(CFormFileSup::SaveCache(folder / "E.LLI", FormList{}, kFormVersion), 1);
    FormList list;
    // An empty list still makes a valid cache: loading returns 1 while adding nothing, so 1 means
    // a cache was read, not that records came from it.
    EXPECT_EQ(CFormFileSup::LoadCache(folder / "E.LLI", list, 0), 1);
    EXPECT_TRUE(list.empty());
}

TEST(FormCache, MergeRuleComparesMakersOutsideStandardSizes)
{
    auto record = [](const char* group, const char* maker, const char* product) {
        FORMDATA r;
        r.GroupName = Sjis(group);
        r.CompanyName = maker;
        r.ProductName = product;
        return r;
    };
    FormList list = paper_test::CopyList({record("定型", "B", "A4"), record("名刺", "B", "X1")});
    // With merge on, group 定型 and product A4 replace the entry with the same group and product
    // although the maker differs (B to A), so the size stays 2.
    CFormFileSup::AddForm(std::make_unique<FORMDATA>(record("定型", "A", "A4")), list, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->CompanyName, "A") << "replaced in place";
    // 定形 differs from 定型 by one character, so it is another group and is appended (3); in group 名刺
    // the maker counts, so maker A with X1 is appended too (4).
    CFormFileSup::AddForm(std::make_unique<FORMDATA>(record("定形", "A", "A4")), list, 1);
    CFormFileSup::AddForm(std::make_unique<FORMDATA>(record("名刺", "A", "X1")), list, 1);
    ASSERT_EQ(list.size(), 4u) << "other group and other maker are appended";
    // Same group, maker and product as the second entry, so it replaces that entry and the size
    // stays 4.
    CFormFileSup::AddForm(std::make_unique<FORMDATA>(record("名刺", "B", "X1")), list, 1);
    EXPECT_EQ(list.size(), 4u);
    CFormFileSup::AddForm(std::make_unique<FORMDATA>(record("名刺", "B", "X1")), list, 0);
    EXPECT_EQ(list.size(), 5u) << "without merge always appended";
}

// Each test gets a fresh folder named after itself, a text KADRIT5.LLI with card records FIRST and
// SECOND, and the cache path beside it.
class FormCacheFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        text = folder / "KADRIT5.LLI";
        cache = folder / "KADRIT5.LLB";
        WriteText({"FIRST", "SECOND"});
    }
    // Rewrites the whole text in CP932 with version line ID = 5.2 and one card record per product,
    // which changes its time and, with another count, its size.
    void WriteText(const std::vector<std::string>& products)
    {
        std::vector<std::string> records;
        for (const std::string& product : products)
            records.push_back(paper_test::CardRecord("名刺", "テスト", product));
        paper_test::WriteCp932(text, paper_test::DefinitionText("ID = 5.2", records));
    }
    // The product names show which source LoadFormFile read, since cache and text can hold
    // different records.
    std::vector<std::string> Load()
    {
        FormList list;
        EXPECT_EQ(LoadFormFile(text, list, 1, 0), 1);
        std::vector<std::string> products;
        for (const auto& record : list)
            products.push_back(record->ProductName);
        return products;
    }
    fs::path folder, text, cache;
};

TEST_F(FormCacheFile, ParsingWritesTheCacheThatLaterLoadsUse)
{
    EXPECT_EQ(Load(), (std::vector<std::string>{"FIRST", "SECOND"}));
    ASSERT_TRUE(fs::exists(cache));
    // The cache is used while it is current: a cache of other records wins.
    FormList other = ThreeRecords();
    // SaveCache under the text's name puts A, B and C into KADRIT5.LLB while the text is
    // unchanged, so getting them back proves the cache is read.
    ASSERT_EQ(CFormFileSup::SaveCache(text, other, kFormVersion), 1);
    EXPECT_EQ(Load(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FormCacheFile, CacheOlderThanTheTextIsRebuilt)
{
    Load();
    WriteText({"EDITED"});
    // The rewrite gives the text a new time; moving the cache a minute back makes it clearly older
    // even with coarse file times.
    Age(cache, 60);
    EXPECT_EQ(Load(), (std::vector<std::string>{"EDITED"}));
    EXPECT_GE(fs::last_write_time(cache), fs::last_write_time(text)) << "rewritten";
}

// The cache records the size and time of the text it was made from: any
// other text is read again, even one older than the cache (an installed
// update keeps the time it was made at).
TEST_F(FormCacheFile, CacheOfAnotherTextIsRebuilt)
{
    struct Change {
        const char* what;
        std::vector<std::string> products;
        std::chrono::seconds textAge; // before the cache; 0: the old text's time kept
    };
    // The first case differs in size and dates the text a day before the cache; the second keeps
    // the size (FIRSX is as long as FIRST), an hour before; the third changes only the size and
    // keeps the old time exactly.
    const Change changes[] = {
        {"an upgrade older than the cache", {"FIRST", "SECOND", "THIRD"}, std::chrono::hours(24)},
        {"an edit of the same size", {"FIRSX", "SECOND"}, std::chrono::hours(1)},
        {"another size at the same time", {"FIRST", "SECOND", "THIRD"}, std::chrono::seconds(0)},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each round restores the two-record text dated two hours back, so the cache Load writes
        // is newer than the text.
        WriteText({"FIRST", "SECOND"});
        Age(text, 7200);
        ASSERT_EQ(Load(), (std::vector<std::string>{"FIRST", "SECOND"}));
        const auto oldTextTime = fs::last_write_time(text);
        ASSERT_GT(fs::last_write_time(cache), oldTextTime);

        WriteText(change.products);
        // A nonzero age dates the new text before the cache (cache time minus age); zero gives it
        // the old text's time, so only the size tells it apart.
        fs::last_write_time(text, change.textAge.count() ? fs::last_write_time(cache) - change.textAge : oldTextTime);
        EXPECT_EQ(Load(), change.products);
        FormList list;
        // Reading the cache directly finds the new record count, so Load replaced the cache with
        // one stamped for the new text.
        ASSERT_EQ(CFormFileSup::LoadCache(text, list, 0), 1) << "rewritten for the new text";
        EXPECT_EQ(list.size(), change.products.size());
    }
}

TEST_F(FormCacheFile, ForeignOrDamagedCacheIsIgnoredAndRewritten)
{
    Load();
    const std::vector<uint8_t> good = test_support::ReadFile(cache);
    // The third header line edited.
    std::vector<uint8_t> foreign = good;
    // Replaces the sixth byte of the first place the third header line occurs, keeping the cache's
    // length.
    const std::string third = CFormFileSup::Header()[2];
    const auto at = std::search(foreign.begin(), foreign.end(), third.begin(), third.end());
    ASSERT_NE(at, foreign.end());
    *(at + 5) = 'X';
    // Cut in the middle of the second record, the stamp of the text kept.
    const std::vector<uint8_t> stamp = paper_cache::SourceStamp(text);
    ASSERT_FALSE(stamp.empty());
    // Drops the stamp and 20 more bytes from the end, then appends the stamp again, so the stamp
    // still matches the text while the record data is short.
    std::vector<uint8_t> truncated(good.begin(), good.end() - long(stamp.size()) - 20);
    truncated.insert(truncated.end(), stamp.begin(), stamp.end());
    for (const auto& bytes : {foreign, truncated}) {
        ASSERT_TRUE(WriteFileAtomically(cache, bytes));
        FormList list = paper_test::CopyList({paper_test::FixedSheet("keep", 1, 1, {}, {})});
        // A rejected cache returns 0 and adds nothing; Load then parses the text and writes a
        // cache byte for byte equal to the first one.
        EXPECT_EQ(CFormFileSup::LoadCache(text, list, 0), 0);
        EXPECT_EQ(list.size(), 1u) << "the list is unchanged";
        EXPECT_EQ(Load(), (std::vector<std::string>{"FIRST", "SECOND"}));
        EXPECT_EQ(test_support::ReadFile(cache), good) << "rewritten from the text";
    }
}

TEST_F(FormCacheFile, CacheGoesToTheUserCacheFolderWhenItCannotLieBesideTheText)
{
    // A folder in the place of the cache file: nothing can be written there.
    fs::create_directory(cache);
    EXPECT_EQ(Load(), (std::vector<std::string>{"FIRST", "SECOND"}));
    // The second candidate receives the cache when the first place is a directory, and that
    // directory is left as it was.
    const fs::path elsewhere = paper_cache::Candidates(text, "LLB")[1];
    ASSERT_TRUE(fs::is_regular_file(elsewhere)) << elsewhere;
    EXPECT_TRUE(fs::is_directory(cache));
    // It is the cache of later loads.
    FormList list;
    ASSERT_EQ(CFormFileSup::LoadCache(text, list, 0), 1);
    EXPECT_EQ(list.size(), 2u);
    fs::remove(elsewhere);
}

TEST(FormCache, TheSourceTreesDataFolderIsReadButItsCachesGoToTheUserCacheFolder)
{
    // The source tree's data folder, two levels above the fixtures; IsSourceDataFolder must
    // recognise it for the test to mean anything.
    const fs::path text = fs::path(KADRI_FIXTURES_DIR) / ".." / ".." / "data" / "KADRIT5.LLI";
    ASSERT_TRUE(ProgramFolders::IsSourceDataFolder(text.parent_path()));
    const auto [beside, elsewhere] = paper_cache::Candidates(text, "LLB");
    // Saving still returns 1, but nothing is written beside the text in the source tree; the cache
    // lies only in the second candidate.
    ASSERT_EQ(CFormFileSup::SaveCache(text, ThreeRecords(), kFormVersion), 1);
    EXPECT_FALSE(fs::exists(beside));
    EXPECT_TRUE(fs::is_regular_file(elsewhere)) << elsewhere;
    fs::remove(elsewhere);
}

TEST(FormCache, HugeRecordCountInASmallCacheIsRefused)
{
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        for (const std::string& line : CFormFileSup::Header())
            ar.WriteString(line);
        // The stream ends right after a count of 65535, so those records cannot be in it.
        ar << uint16_t(kFormVersion) << uint16_t(0xFFFF);
    }
    MemoryStream input(stream.Bytes());
    FormList list;
    EXPECT_EQ(CFormFileSup::ReadCache(input, list, 0), 0);
    EXPECT_TRUE(list.empty());
}

} // namespace
