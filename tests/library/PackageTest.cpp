/*
 * Tests ReadPackage and LoadAlbumPackage over packages built in memory by the fixtures: a header
 * holding a signature and a record count, then a deflated body of records, each optionally
 * followed by its picture data. Read wraps a package in a MemoryStream and hands back the entry
 * list. A table of damaged packages checks that a bad record is either read past or ends the
 * reading, keeping the entries read so far. One test writes an index and a package to disk to open
 * an album from its folder below the index, and one checks the file-time conversion.
 */
#include "library/ThumbnailPackage.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using library_test::Dib24;
using library_test::PackageBody;
using library_test::WriteFile;
using library_test::WriteIndex;

namespace {
// The folder passed to ReadPackage; entry paths are built from it, as "/pictures/album/a.png"
// shows, without touching disk.
const std::filesystem::path kFolder = "/pictures/album";

// The result code is written only when a pointer is given, so callers that check it pass &result.
PackageEntryList Read(const std::vector<uint8_t>& package, PictureKind kind = PictureKind::illustration,
                      int32_t* result = nullptr)
{
    MemoryStream stream(package);
    PackageEntryList entries;
    const int32_t read = ReadPackage(stream, kFolder, kind, entries);
    if (result)
        *result = read;
    return entries;
}

// Entry names in list order, so a whole list can be compared in one expectation.
std::vector<std::string> Names(const PackageEntryList& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.fileName);
    return names;
}
} // namespace

TEST(ThumbnailPackage, EntriesAreListedWithTheirPicturesAndRecords)
{
    const auto a = Dib24(3, 2, 1);
    const auto b = Dib24(2, 5, 9);
    PackageBody body;
    // A name with a backslash folder prefix, a record without data (hasData 0) and a name with a
    // slash folder. Per the expectations, a name keeps only its part after the last separator, the
    // dataless record gives no entry, and ".WMF" sets MetafileFlag to 1 even in upper case.
    body.Add("C:\\work\\a.png", a).Add("none.bmp", {}, 0).Add("sub/b.WMF", b);
    int32_t result = 0;
    const PackageEntryList entries = Read(body.Package(), PictureKind::illustration, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"a.png", "b.WMF"}));
    EXPECT_EQ(entries[0].entry->PictureBlock(), a);
    EXPECT_EQ(entries[0].entry->Path(), "/pictures/album/a.png");
    EXPECT_EQ(entries[0].entry->MetafileFlag(), 0);
    // Add writes 1234 and the two file-time words into every record; the low word 0x89ABCDEF and
    // the high word 0x01D00000 combine into 0x01D0000089ABCDEF.
    EXPECT_EQ(entries[0].fileSize, 1234u);
    EXPECT_EQ(entries[0].fileTime, 0x01D0000089ABCDEFull);
    EXPECT_EQ(entries[1].entry->PictureBlock(), b);
    EXPECT_EQ(entries[1].entry->MetafileFlag(), 1);
}

TEST(ThumbnailPackage, DamageEndsTheReadingWithTheEntriesReadSoFar)
{
    const auto a = Dib24(3, 2, 1);
    const auto b = Dib24(2, 2, 150); // bytes unlike those of a, so that b packs into the last bytes
    auto rle = a;
    // The refused picture is a copy of a with only this field changed, so its refusal comes from
    // the compression alone.
    rle[16] = 1; // biCompression BI_RLE8
    const std::vector<std::string> both{"a.png", "b.png"};
    const std::vector<std::string> first{"a.png"};
    struct Case {
        const char* what;
        std::vector<uint8_t> package;
        PictureKind kind;
        int32_t result;
        std::vector<std::string> names;
    };
    // Thirty bytes cut from the deflated end damage the data of b, the last record, while a still
    // inflates, leaving one entry for the "stream cut short" row.
    auto cut = PackageBody().Add("a.png", a).Add("b.png", b).Package();
    cut.resize(cut.size() - 30);
    // The header stays valid, so a result of 1 with no entries shows that inflating fails after
    // the signature check.
    auto garbled = PackageBody().Add("a.png", a).Package();
    garbled[kPackageHeaderBytes] = 0; // no zlib header
    // Per the rows, only a wrong signature or an empty file gives 0; other damage gives 1 with the
    // entries read before it. A count of 0 lists nothing though a record follows, and a count of 5
    // over one record stops at the data's end. A metafile with data is read past for backgrounds
    // and frames. A record declaring kMaxThumbnailDibBytes + 1 data bytes ends the reading, so b
    // is not listed.
    const Case cases[] = {
        {"count 0", PackageBody().Add("a.png", a).Package(0), PictureKind::illustration, 1, {}},
        {"other signature", PackageBody().Add("a.png", a).Package(-1, "FPB Ver.1"), PictureKind::illustration, 0, {}},
        {"empty file", {}, PictureKind::illustration, 0, {}},
        {"header only", PackageBody().Package(3), PictureKind::illustration, 1, {}},
        {"count above the records", PackageBody().Add("a.png", a).Package(5), PictureKind::illustration, 1, first},
        {"metafile with data read past for backgrounds",
         PackageBody().Add("x.emf", a).Add("a.png", a).Add("y.WMF", b).Add("b.png", b).Package(),
         PictureKind::background, 1, both},
        {"metafile with data read past for frames",
         PackageBody().Add("x.EMF", a).Add("a.png", a).Add("y.wmf", b).Add("b.png", b).Package(),
         PictureKind::frame, 1, both},
        {"refused picture read past", PackageBody().Add("r.bmp", rle).Add("a.png", a).Package(),
         PictureKind::illustration, 1, first},
        {"empty name read past", PackageBody().Add("dir\\", a).Add("a.png", a).Package(),
         PictureKind::illustration, 1, first},
        {"data of size 0", PackageBody().Add("z.png", {}, 1).Add("a.png", a).Package(),
         PictureKind::illustration, 1, first},
        {"stream cut short", cut, PictureKind::illustration, 1, first},
        {"no zlib stream", garbled, PictureKind::illustration, 1, {}},
        {"n beyond any thumbnail",
         PackageBody().Add("a.png", a).Add("big.png", {}, 1, int64_t(kMaxThumbnailDibBytes) + 1).Add("b.png", b).Package(),
         PictureKind::illustration, 1, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t result = -1;
        const PackageEntryList entries = Read(c.package, c.kind, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Names(entries), c.names);
        // a.png must hold a and any other name b, which catches a record paired with the wrong
        // data.
        for (const auto& entry : entries)
            EXPECT_EQ(entry.entry->PictureBlock(), entry.fileName == "a.png" ? a : b);
    }
}

TEST(ThumbnailPackage, AnAlbumOpensFromItsFolderBelowTheIndex)
{
    const auto root = test_support::FreshFolder("package-album");
    // WriteIndex converts each line to CP932 after the banner; "Gone" names a folder that is never
    // created.
    WriteIndex(root / "ILLUST" / "illust.idx", {"Animals,Dogs,animals\\dogs", "Plain,,plain", "Gone,,missing"});
    const auto a = Dib24(3, 2, 1);
    // Only the dogs folder gets a package; "plain" exists but stays empty.
    WriteFile(root / "ILLUST" / "animals" / "dogs" / "thumbs.cv3", PackageBody().Add("dog.png", a).Package());
    std::filesystem::create_directories(root / "ILLUST" / "plain");
    AlbumCatalogue catalogue;
    ASSERT_EQ(catalogue.ReadIndexFile(root / "ILLUST", "illust.idx"), 1);

    PackageEntryList entries;
    // The backslash in "animals\dogs" maps to the nested folder below the index folder, and the
    // entry path is built from its canonical form.
    ASSERT_EQ(LoadAlbumPackage(*catalogue.FindAlbumToOpen("Animals,Dogs"), PictureKind::illustration, entries), 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].entry->Path(),
              (std::filesystem::canonical(root / "ILLUST" / "animals" / "dogs") / "dog.png").string());
    // Opening another album replaces the entries, also with nothing.
    EXPECT_EQ(LoadAlbumPackage(*catalogue.FindAlbum("Plain"), PictureKind::illustration, entries), 0);
    // Plain gives 0 and an empty list, so no entries of an earlier album stay; Gone, whose folder
    // is missing, also gives 0.
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(LoadAlbumPackage(*catalogue.FindAlbum("Gone"), PictureKind::illustration, entries), 0);
}

TEST(ThumbnailPackage, FileTimesConvertToUnixSeconds)
{
    // 116444736000000000 is the FILETIME count of 100-nanosecond intervals at the Unix epoch, so
    // it maps to 0; adding 10,000,000 × 86,400 intervals, one day, maps to 86400.
    EXPECT_EQ(FileTimeToUnixSeconds(116444736000000000ull), 0);
    EXPECT_EQ(FileTimeToUnixSeconds(116444736000000000ull + 10000000ull * 86400), 86400);
}
