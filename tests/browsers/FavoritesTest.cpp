// Favourites lists and their files: the limit, duplicates, byte-exact round
// trips, the cap on reading and damaged files set aside.
#include "library/Favorites.h"
#include "platform/core/ByteStream.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
using library_test::Dib24;
namespace fs = std::filesystem;

// Builds an album entry holding a 5×4 image from Dib24 and the given path, used verbatim;
// different seeds give different pixels, so entries differ in their saved bytes as well as their
// paths.
std::unique_ptr<CAlbumObj> Entry(const std::string& path, uint8_t seed = 1)
{
    auto entry = std::make_unique<CAlbumObj>();
    entry->AttachDib(Dib24(5, 4, seed));
    entry->SetPath(path);
    return entry;
}

// Add answers added, duplicate or full; duplicates are matched on the exact path string, so
// "/p/A.PNG" counts as new beside "/p/a.png".
TEST(Favorites, SixtyFourAtMostEachPathOnceComparedExactly)
{
    FavoriteList list(FavoriteListKind::illustrations);
    EXPECT_EQ(list.Add(*Entry("/p/a.png")), FavoriteList::AddResult::added);
    EXPECT_EQ(list.Add(*Entry("/p/a.png")), FavoriteList::AddResult::duplicate);
    EXPECT_EQ(list.Add(*Entry("/p/A.PNG")), FavoriteList::AddResult::added);
    // Starts at 2 because two entries are already in, so the loop fills the list to kMaxEntries,
    // which the count check pins at 64.
    for (int i = 2; i < FavoriteList::kMaxEntries; ++i)
        ASSERT_EQ(list.Add(*Entry("/p/" + std::to_string(i) + ".png")), FavoriteList::AddResult::added);
    EXPECT_EQ(list.Add(*Entry("/p/65th.png")), FavoriteList::AddResult::full);
    EXPECT_EQ(list.Count(), 64);
    // Removing one entry frees a slot, so the entry just refused as full is then accepted.
    list.Remove(0);
    EXPECT_EQ(list.Add(*Entry("/p/65th.png")), FavoriteList::AddResult::added);
}

TEST(Favorites, FilesRoundTripByteExactAndAnEmptyListIsItsCountAlone)
{
    const fs::path folder = test_support::FreshFolder("favorites-round-trip");
    // Each kind saves, loads into a fresh list and saves again; the second file must equal the
    // first byte for byte.
    for (FavoriteListKind kind : {FavoriteListKind::illustrations, FavoriteListKind::photos}) {
        FavoriteList list(kind);
        list.Add(*Entry("/p/a.png", 3));
        list.Add(*Entry("/p/b.bmp", 9));
        ASSERT_TRUE(list.Save(folder));
        const auto bytes = test_support::ReadFile(list.FileIn(folder));
        FavoriteList again(kind);
        EXPECT_FALSE(again.Load(folder).damaged);
        ASSERT_EQ(again.Count(), 2);
        EXPECT_EQ(again.Entries()[1]->Path(), "/p/b.bmp");
        // A photos list loads its entries as CNewAlbumObj, while an illustrations list loads plain
        // CAlbumObj entries.
        EXPECT_EQ(dynamic_cast<const CNewAlbumObj*>(again.Entries()[0].get()) != nullptr,
                  kind == FavoriteListKind::photos);
        ASSERT_TRUE(again.Save(folder));
        EXPECT_EQ(test_support::ReadFile(list.FileIn(folder)), bytes);
    }
    FavoriteList empty(FavoriteListKind::designs);
    ASSERT_TRUE(empty.Save(folder));
    // A list with no entries saves as two zero bytes, the entry count alone.
    EXPECT_EQ(test_support::ReadFile(folder / "FavorDesign.al3"), (std::vector<uint8_t>{0, 0}));
    // Photo frames and design frames share one file name, so the two lists read and write the same
    // file.
    EXPECT_EQ(InfoOf(FavoriteListKind::photoFrames).fileName, std::string("FavorDecoFrm.al2"));
    EXPECT_EQ(InfoOf(FavoriteListKind::designFrames).fileName, std::string("FavorDecoFrm.al2"));
    EXPECT_EQ(InfoOf(FavoriteListKind::backgrounds).fileName, std::string("FavorBackgd.al1"));
}

// A file the program would not write this way (more than 64 entries, of
// which the list keeps 64) stays byte for byte as it was read until the
// list changes.
TEST(Favorites, AnUnchangedListLeavesItsFileAsItWasRead)
{
    const fs::path folder = test_support::FreshFolder("favorites-unchanged");
    // Runs once for each kind whose value lies from 0 through designs, each writing its own file.
    for (int kind = 0; kind <= int(FavoriteListKind::designs); ++kind) {
        const FavoriteListKind listKind = FavoriteListKind(kind);
        SCOPED_TRACE(InfoOf(listKind).fileName);
        {
            const int32_t count = 70;
            AlbumObjList entries;
            for (int32_t i = 0; i < count; ++i) {
                std::unique_ptr<CAlbumObj> entry = Entry("/p/" + std::to_string(i) + ".png", uint8_t(i));
                // Kinds flagged newEntries are written as CNewAlbumObj copies, so the file holds
                // entries of the type that kind loads.
                if (InfoOf(listKind).newEntries) {
                    auto cached = std::make_unique<CNewAlbumObj>();
                    cached->CopyFrom(*entry);
                    entry = std::move(cached);
                }
                entries.push_back(std::move(entry));
            }
            MemoryStream stream;
            {
                // The archive's inner scope ends before stream.Bytes() is read, so the bytes taken
                // are those written while it was open.
                Archive ar(stream, Archive::Mode::store);
                WriteAlbumArray(ar, entries);
            }
            const fs::path file = folder / InfoOf(listKind).fileName;
            ASSERT_TRUE(WriteFileAtomically(file, stream.Bytes()));
            FavoriteList list(listKind);
            EXPECT_FALSE(list.Load(folder).damaged);
            // Saving a list that has not changed since Load must rewrite the 70-entry file as
            // read, not the 64 entries the list keeps.
            ASSERT_TRUE(list.Save(folder));
            EXPECT_EQ(test_support::ReadFile(file), stream.Bytes());
            // Once changed, the list is what the file holds.
            list.Remove(0);
            ASSERT_TRUE(list.Save(folder));
            FavoriteList again(listKind);
            again.Load(folder);
            // After one removal the save writes what the list holds: 64 kept minus 1, so the
            // reload finds kMaxEntries - 1.
            EXPECT_EQ(again.Count(), FavoriteList::kMaxEntries - 1);
        }
    }
}

TEST(Favorites, ALongerFileKeepsItsFirst64AndAnEmptyFileIsAnEmptyList)
{
    const fs::path folder = test_support::FreshFolder("favorites-cap");
    AlbumObjList many;
    for (int i = 0; i < 70; ++i)
        many.push_back(Entry("/p/" + std::to_string(i) + ".png"));
    MemoryStream stream;
    {
        Archive ar(stream, Archive::Mode::store);
        WriteAlbumArray(ar, many);
    }
    ASSERT_TRUE(WriteFileAtomically(folder / "FavorIllust.al1", stream.Bytes()));
    FavoriteList list(FavoriteListKind::illustrations);
    list.Load(folder);
    // Of 70 stored entries only the first 64 are kept, in file order, so index 63 holds
    // "/p/63.png" and the list is already full.
    ASSERT_EQ(list.Count(), 64);
    EXPECT_EQ(list.Entries()[63]->Path(), "/p/63.png");
    EXPECT_EQ(list.Add(*Entry("/p/new.png")), FavoriteList::AddResult::full);

    // A zero-length file loads as an empty list and is not reported as damaged.
    ASSERT_TRUE(WriteFileAtomically(folder / "FavorIllust.al1", {}));
    EXPECT_FALSE(list.Load(folder).damaged);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Favorites, ADamagedFileIsSetAsideAndTheListStartsEmpty)
{
    const fs::path folder = test_support::FreshFolder("favorites-damaged");
    const std::vector<uint8_t> damaged{2, 0, 0xFF, 0xFF, 1, 0, 9, 0, 'C', 'A', 'l'};
    ASSERT_TRUE(WriteFileAtomically(folder / "FavorBackgd.al1", damaged));
    FavoriteList list(FavoriteListKind::backgrounds);
    // These bytes do not load, so Load reports damage, moves the file to its name plus ".bad" and
    // leaves the list empty.
    const FavoriteList::LoadOutcome outcome = list.Load(folder);
    EXPECT_TRUE(outcome.damaged);
    EXPECT_EQ(outcome.setAside, folder / "FavorBackgd.al1.bad");
    EXPECT_EQ(test_support::ReadFile(outcome.setAside), damaged);
    EXPECT_EQ(list.Count(), 0);
    list.Add(*Entry("/p/new.png"));
    ASSERT_TRUE(list.Save(folder));
    // The save writes the normal file name and leaves the set-aside copy untouched.
    EXPECT_EQ(test_support::ReadFile(outcome.setAside), damaged) << "the next save loses nothing";
}

} // namespace
