// The media list and the photo- and roll-paper lists with their caches.
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"
#include "platform/core/ByteStream.h"
#include "tests/paper/PaperTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

// Gives the shape the loaders read: a comment line, the version line, a blank line, then the
// entries.
std::string ListText(const std::string& versionLine, const std::string& entries)
{
    return "; list\n" + versionLine + "\n\n" + entries;
}

TEST(MediaList, EntryLines)
{
    const auto folder = test_support::FreshFolder("media-entries");
    // Traced: '012=3,5' gives key 12 with 3 and 5, and '  0125 = 1' also reads as key 12. '12=9'
    // adds a third entry for 12. The lower-case 'end' stops reading, so '99=1' is never seen, and
    // the list closes with a {0, {0}} entry. '7=', '=8' and the comment give nothing.
    paper_test::WriteCp932(folder / "MEDIADATA.DAI",
                           ListText("ID = 1.0", "012=3,5\n  0125 = 1\n; comment\n7=\n=8\n12=9\nNoEquals\nend\n99=1\n"));
    CMediaDataList list;
    list.Load(folder);
    const std::vector<MediaEntry> expected = {{12, {3, 5}}, {12, {1}}, {12, {9}}, {0, {0}}};
    EXPECT_EQ(list.Entries(), expected) << "lines after END are not read";
    ASSERT_NE(list.FindValues(12), nullptr);
    EXPECT_EQ(*list.FindValues(12), (std::vector<int32_t>{3, 5})) << "the first entry wins";
    // An absent key gives null rather than an empty list.
    EXPECT_EQ(list.FindValues(99), nullptr);

    // The cache was written and gives the same list.
    ASSERT_TRUE(fs::exists(folder / "MEDIADATA.DAT"));
    // Removing the text leaves the cache as the only source for the second load.
    fs::remove(folder / "MEDIADATA.DAI");
    CMediaDataList cached;
    cached.Load(folder);
    EXPECT_EQ(cached.Entries(), expected);
}

TEST(MediaList, VersionAndNames)
{
    const auto folder = test_support::FreshFolder("media-versions");
    // One list object serves all three loads; each refusal returns 0 and leaves Entries empty.
    CMediaDataList list;
    // Another version: nothing, no cache.
    paper_test::WriteCp932(folder / "MEDIADATA.DAI", ListText("ID = 1.1", "1=2\nEND\n"));
    EXPECT_EQ(list.LoadCached(folder / "MEDIADATA.DAI"), 0);
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_FALSE(fs::exists(folder / "MEDIADATA.DAT"));
    // No version line: nothing, and no cache that would stay empty for ever.
    paper_test::WriteCp932(folder / "MEDIADATA.DAI", "1=2\nEND\n");
    EXPECT_EQ(list.LoadCached(folder / "MEDIADATA.DAI"), 0);
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_FALSE(fs::exists(folder / "MEDIADATA.DAT"));
    // Only names ending in DAI.
    paper_test::WriteCp932(folder / "MEDIA.TXT", ListText("ID = 1.0", "1=2\n"));
    EXPECT_EQ(list.LoadCached(folder / "MEDIA.TXT"), 0);
    EXPECT_TRUE(list.Entries().empty());
}

TEST(MediaList, ForeignOrOutdatedCacheIsReplacedFromTheText)
{
    const auto folder = test_support::FreshFolder("media-foreign");
    const fs::path text = folder / "MEDIADATA.DAI";
    paper_test::WriteCp932(text, ListText("ID = 1.0", "1=2\n"));
    // A file whose contents are not a cache does not stop the load: LoadCached falls back to the
    // text and returns 1.
    paper_test::WriteCp932(folder / "MEDIADATA.DAT", "not a cache");
    CMediaDataList list;
    EXPECT_EQ(list.LoadCached(text), 1);
    EXPECT_EQ(list.Entries(), (std::vector<MediaEntry>{{1, {2}}}));

    paper_test::WriteCp932(text, ListText("ID = 1.0", "3=4\n"));
    const fs::path cache = folder / "MEDIADATA.DAT";
    // Backdating the cache by 60 s makes it older than the rewritten text whatever the file
    // system's time resolution. Load must then parse the text again, giving {3, {4}} instead of
    // keeping {1, {2}}.
    fs::last_write_time(cache, fs::last_write_time(text) - std::chrono::seconds(60));
    list.Load(folder);
    EXPECT_EQ(list.Entries(), (std::vector<MediaEntry>{{3, {4}}}));
}

TEST(PaperNameList, PairsFormWhenBothNamesWereRead)
{
    const auto folder = test_support::FreshFolder("photo-pairs");
    // Traced: a pair forms once a company and a product are both pending, in either order. A newer
    // name replaces a pending one (M3 replaces M2), key names match in any letter case and unknown
    // keys are skipped. P4 is still unpaired at END and is dropped.
    paper_test::WriteCp932(folder / "PHOTOPAP.DAI", ListText("ID = 1.0",
                                                             "ProductName = P1\n"
                                                             "CompanyName = M1\n"     // pair (M1, P1)
                                                             "CompanyName = M2\n"
                                                             "CompanyName = M3\n"
                                                             "productname = P2\n"     // pair (M3, P2)
                                                             "Other = x\n"
                                                             "ProductName = P3\n"     // no pair yet
                                                             "CompanyName = M4\n"     // pair (M4, P3)
                                                             "ProductName = P4\n"
                                                             "END\n"));
    CPhotoPaperList list;
    list.Load(folder);
    const std::vector<PaperNameEntry> expected = {{"M1", "P1"}, {"M3", "P2"}, {"M4", "P3"}};
    EXPECT_EQ(list.Entries(), expected);
    // The cache bytes are read once and fed to both lists through separate streams, so each
    // ReadCache starts at the beginning.
    const std::vector<uint8_t> cache = test_support::ReadFile(folder / "PHOTOPAP.DAT");
    CPhotoPaperList cached;
    MemoryStream photoCache(cache);
    ASSERT_EQ(cached.ReadCache(photoCache), 1);
    EXPECT_EQ(cached.Entries(), expected);
    CRollPaperList roll;
    MemoryStream sameCache(cache);
    EXPECT_EQ(roll.ReadCache(sameCache), 0) << "the second header line tells the lists apart";
}

TEST(PaperNameList, ContainsIgnoresLetterCase)
{
    const auto folder = test_support::FreshFolder("roll-contains");
    // The product holds a double-byte character next to ASCII letters that differ in case from the
    // sheet's; Contains still matches, while a different name gives 0.
    paper_test::WriteCp932(folder / "ROLLPAP.DAI", ListText("ID = 1.0", "CompanyName = Maker\nProductName = Roll-a 表\n"));
    CRollPaperList list;
    list.Load(folder);
    FORMDATA sheet;
    sheet.CompanyName = "MAKER";
    sheet.ProductName = Sjis("roll-A 表");
    EXPECT_EQ(list.Contains(sheet), 1);
    sheet.ProductName = "roll-b";
    EXPECT_EQ(list.Contains(sheet), 0);
}

TEST(PaperNameList, RebuildRewritesTheCacheFromTheProgramFolder)
{
    const auto folder = test_support::FreshFolder("photo-rebuild");
    // Rebuild takes no folder and reads from the program data folder, so that folder is set first
    // and reset at the end for the tests that follow.
    ProgramFolders::SetProgramDataFolder(folder);
    paper_test::WriteCp932(folder / "PHOTOPAP.DAI", ListText("ID = 1.0", "CompanyName = A\nProductName = B\n"));
    CPhotoPaperList running;
    running.Load(folder);
    paper_test::WriteCp932(folder / "PHOTOPAP.DAI", ListText("ID = 1.0", "CompanyName = C\nProductName = D\n"));
    // A fresh list rebuilds after the text changed, which shows that the cache on disk and an
    // already loaded list are independent.
    CPhotoPaperList scratch;
    EXPECT_EQ(scratch.Rebuild(), 1);
    EXPECT_EQ(running.Entries(), (std::vector<PaperNameEntry>{{"A", "B"}})) << "the running list keeps what it loaded";
    CPhotoPaperList next;
    MemoryStream cache(test_support::ReadFile(folder / "PHOTOPAP.DAT"));
    ASSERT_EQ(next.ReadCache(cache), 1);
    EXPECT_EQ(next.Entries(), (std::vector<PaperNameEntry>{{"C", "D"}}));
    ProgramFolders::SetProgramDataFolder({});
}

} // namespace
