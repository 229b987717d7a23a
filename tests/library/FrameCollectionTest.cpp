// The product's frames: the album shown is the first album or its first
// sub-album, a second read replaces the albums of the first, and the two
// colour modes read the two packages of the same album folder.
#include "library/FrameCollection.h"
#include "library/ThumbnailPackage.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using library_test::Dib24;
using library_test::PackageBody;
using library_test::WriteFile;

namespace {
// Builds index text the way the reader takes it: the banner lines from IndexBannerLines first,
// then the given lines, each ended by CR LF, so ReadIndexText can be fed without writing a file.
std::string IndexText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : IndexBannerLines())
        text += line + "\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Collects the names of an album's children in their stored order, so a test can compare the
// sub-album list as one vector.
std::vector<std::string> SubNames(const CAlbumInfo& album)
{
    std::vector<std::string> names;
    for (const auto& sub : album.Children())
        names.push_back(sub->name);
    return names;
}
} // namespace

TEST(FrameCollection, ShownAlbumIsTheFirstAlbumOrItsFirstSubAlbum)
{
    // One row per index layout: the lines after the banner, the result ReadIndexText must give,
    // the album expected to be shown (null when none may be) and the first album's sub-album
    // names.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int32_t result;
        const char* shown;        // the shown album's name
        std::vector<std::string> subAlbums; // of the first album
    };
    // Lines are album, sub-album and folder separated by commas; per the rows, lines without a
    // second comma give no album and a result of 0. In the two-sub-album row the repeated "A,s"
    // line lists s only once, and the shown album is the first sub-album, s.
    const Case cases[] = {
        {"no second comma anywhere", {"A,d1", "B,d2"}, 0, nullptr, {}},
        {"plain album", {"A,,d1", "B,,d2"}, 1, "A", {}},
        {"album then a sub-album line: the sub-album is ignored", {"A,,d1", "A,s,d2"}, 1, "A", {}},
        {"two sub-albums", {"A,s,d1", "A,t,d2", "A,s,d3"}, 1, "s", {"s", "t"}},
        {"a leading comma is no album", {",x,d0", "B,u,d1"}, 1, "u", {"u"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameCollection frames;
        EXPECT_EQ(frames.ReadIndexText("/frames", IndexText(c.lines)), c.result);
        // A null expected name means no album was read, so ShownAlbum must be null; the sub-album
        // check, which dereferences the first album, is then skipped.
        if (!c.shown) {
            EXPECT_EQ(frames.ShownAlbum(), nullptr);
            continue;
        }
        // ASSERT rather than EXPECT because the next lines dereference the shown album.
        ASSERT_NE(frames.ShownAlbum(), nullptr);
        EXPECT_EQ(frames.ShownAlbum()->name, c.shown);
        EXPECT_EQ(SubNames(*frames.Catalogue().Albums().front()), c.subAlbums);
    }
    // Reading again starts afresh: the albums are not doubled.
    FrameCollection frames;
    ASSERT_EQ(frames.ReadIndexText("/frames", IndexText({"A,s,d1", "B,,d2"})), 1);
    ASSERT_EQ(frames.ReadIndexText("/frames", IndexText({"C,,d3"})), 1);
    // After the second read only C remains, so the count is 1; A and its sub-album s from the
    // first read can no longer be selected, and both selections return 0.
    EXPECT_EQ(frames.Catalogue().AlbumCount(), 1);
    EXPECT_EQ(frames.ShownAlbum()->name, "C");
    EXPECT_EQ(frames.SelectSubAlbum("C", "s"), 0);
    EXPECT_EQ(frames.SelectAlbum("A"), 0);
}

TEST(FrameCollection, ColourModesReadTheTwoPackagesOfTheAlbum)
{
    // The album folder "wide" under FRAME holds both packages: FRMVIEW.CV3 is read in monochrome
    // mode and FRMVIEWCOL.CV3 in colour mode.
    const auto root = test_support::FreshFolder("frame-collection");
    const std::filesystem::path folder = root / "FRAME";
    const auto mono = Dib24(3, 2, 1), colour = Dib24(2, 3, 90);
    // An .emf record sits between the two bitmaps; only m1 and m2 are expected below, so a
    // metafile is read past for frames.
    WriteFile(folder / "wide" / "FRMVIEW.CV3",
              PackageBody().Add("m1.bmp", mono).Add("gone.emf", mono).Add("m2.bmp", mono).Package());
    WriteFile(folder / "wide" / "FRMVIEWCOL.CV3", PackageBody().Add("c1.png", colour).Package());
    FrameCollection frames;
    // "Frames,Wide,wide" comes first, so Wide is shown and its folder is "wide"; the folder "tall"
    // of Tall is never created.
    ASSERT_EQ(frames.ReadIndexText(folder, IndexText({"Frames,Wide,wide", "Frames,Tall,tall"})), 1);
    frames.LoadBundle(FrameCollection::monochrome);
    // canonical resolves the fresh folder so that it matches the entry paths; it throws if the
    // folder is missing, and WriteFile has created it.
    const std::filesystem::path wide = std::filesystem::canonical(folder / "wide");
    ASSERT_EQ(frames.Entries().size(), 2u);
    EXPECT_EQ(frames.Entries()[0]->Path(), (wide / "m1.bmp").string());
    EXPECT_EQ(frames.Entries()[1]->Path(), (wide / "m2.bmp").string());
    // Switching mode replaces the entries: the two monochrome entries give way to the single
    // colour one, whose picture block must equal the stored bytes.
    frames.LoadBundle(FrameCollection::colour);
    ASSERT_EQ(frames.Entries().size(), 1u);
    EXPECT_EQ(frames.Entries()[0]->Path(), (wide / "c1.png").string());
    EXPECT_EQ(frames.Entries()[0]->PictureBlock(), colour);
    // An album without its package lists nothing.
    ASSERT_EQ(frames.SelectSubAlbum("Frames", "Tall"), 1);
    frames.LoadBundle(FrameCollection::monochrome);
    EXPECT_TRUE(frames.Entries().empty());
}

TEST(FrameCollection, ACardsOrientationChoosesItsSubAlbum)
{
    FrameCollection frames;
    // Per the expectations, SelectOrientation(true) moves to Tall and false to Wide; Other is not
    // a sub-album of Frames and takes no part.
    ASSERT_EQ(frames.ReadIndexText("/frames", IndexText({"Frames,Wide,yoko", "Frames,Tall,TATE", "Other,,x"})), 1);
    EXPECT_EQ(frames.ShownAlbum()->name, "Wide");
    // SelectOrientation returns 1 when the shown album changes and 0 when the asked-for one is
    // already shown.
    EXPECT_EQ(frames.SelectOrientation(true), 1);
    EXPECT_EQ(frames.ShownAlbum()->name, "Tall");
    EXPECT_EQ(frames.SelectOrientation(true), 0); // shown already
    EXPECT_EQ(frames.SelectOrientation(false), 1);
    EXPECT_EQ(frames.ShownAlbum()->name, "Wide");
    // Without an album of that orientation the shown one stays.
    ASSERT_EQ(frames.ReadIndexText("/frames", IndexText({"Frames,Wide,yoko"})), 1);
    EXPECT_EQ(frames.SelectOrientation(true), 0);
    EXPECT_EQ(frames.ShownAlbum()->name, "Wide");
}
