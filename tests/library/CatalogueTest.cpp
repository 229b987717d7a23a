/*
 * Tests how AlbumCatalogue reads index files and how the path helpers treat the folder texts in
 * them. An index is a banner followed by lines album,sub-album,folder; these build a tree of
 * top-level albums, and lines that fit no rule are ignored. ReadIndexFile returns 1 when the index
 * yields albums, even if they were already present, and 0 for a missing file, a wrong banner, or
 * no album lines. ReadLines writes the given lines to a fresh folder and reads them into a new
 * catalogue.
 */
#include "library/AlbumCatalogue.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using library_test::WriteIndex;

namespace {
struct Read {
    int32_t result = 0;
    AlbumCatalogue catalogue;
};

std::unique_ptr<Read> ReadLines(const std::string& folderName, const std::vector<std::string>& lines)
{
    const auto folder = test_support::FreshFolder(folderName);
    WriteIndex(folder / "illust.idx", lines);
    auto read = std::make_unique<Read>();
    read->result = read->catalogue.ReadIndexFile(folder, "illust.idx");
    return read;
}
} // namespace

TEST(AlbumCatalogue, AlbumLinesBuildLeafAlbumsAndSubAlbums)
{
    const auto read = ReadLines("catalogue-tree", {
        "X,Y,P",          // X with sub-album Y in P
        "X,Z,Q",          // adds Z to X
        "X,,S",           // nothing: X has sub-albums
        "X,Y,T",          // nothing: Y is there
        "W,,R",           // leaf album W in R
        "W,V,U",          // nothing: W is a leaf album
        "one,comma",      // ignored
        ",lead,F",        // ignored
        "A,b,c,D",        // album A, sub-album "b,c", folder D
        "",               // ignored
        "動物,犬,animals\\dog",
    });
    // Any album read makes the result 1, whatever lines were ignored.
    ASSERT_EQ(read->result, 1);
    const AlbumCatalogue& c = read->catalogue;
    // Only X, W, A and the two-character album become top-level entries.
    ASSERT_EQ(c.AlbumCount(), 4);
    const CAlbumInfo* x = c.Albums()[0].get();
    EXPECT_EQ(x->name, "X");
    // An album with sub-albums has no folder of its own.
    EXPECT_TRUE(x->albumFolder.empty());
    ASSERT_EQ(x->ChildCount(), 2);
    EXPECT_EQ(x->Children()[0]->name, "Y");
    EXPECT_EQ(x->Children()[0]->albumFolder, "P");
    EXPECT_EQ(x->Children()[1]->name, "Z");
    EXPECT_EQ(x->Children()[1]->albumFolder, "Q");
    const CAlbumInfo* w = c.FindAlbum("W");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ChildCount(), 0);
    EXPECT_EQ(w->albumFolder, "R");
    // indexFolder is the folder the index was read from.
    EXPECT_EQ(w->indexFolder, test_support::FreshFolder("catalogue-tree").parent_path() / "catalogue-tree");
    const CAlbumInfo* a = c.FindAlbum("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(a->Children()[0]->name, "b,c");
    EXPECT_EQ(a->Children()[0]->albumFolder, "D");
    // Album names are matched case sensitively.
    EXPECT_EQ(c.FindAlbum("x"), nullptr);
    const CAlbumInfo* animals = c.FindAlbum(Sjis("動物"));
    ASSERT_NE(animals, nullptr);
    EXPECT_EQ(animals->Children()[0]->albumFolder, Sjis("animals\\dog"));

    // Opening by tree text.
    EXPECT_EQ(c.FindAlbumToOpen("W"), w);
    EXPECT_EQ(c.FindAlbumToOpen("X,Z"), x->Children()[1].get());
    EXPECT_EQ(c.FindAlbumToOpen("X"), nullptr);
    EXPECT_EQ(c.FindAlbumToOpen("X,z"), nullptr);
}

TEST(AlbumCatalogue, ReadingAgainAddsNothingAndASecondIndexAddsItsAlbums)
{
    const auto folder = test_support::FreshFolder("catalogue-twice");
    WriteIndex(folder / "illust.idx", {"X,Y,P", "W,,R"});
    WriteIndex(folder / "more.idx", {"X,Z,Q", "N,,M"});
    AlbumCatalogue c;
    ASSERT_EQ(c.ReadIndexFile(folder, "illust.idx"), 1);
    // Reading the same index again still returns 1 but adds no duplicate albums or sub-albums.
    ASSERT_EQ(c.ReadIndexFile(folder, "illust.idx"), 1);
    EXPECT_EQ(c.AlbumCount(), 2);
    EXPECT_EQ(c.FindAlbum("X")->ChildCount(), 1);
    // A second index extends X, which is already present, with Z and adds the new album N.
    ASSERT_EQ(c.ReadIndexFile(folder, "more.idx"), 1);
    EXPECT_EQ(c.AlbumCount(), 3);
    EXPECT_EQ(c.FindAlbum("X")->ChildCount(), 2);
}

TEST(AlbumCatalogue, IndexWithoutTheExactBannerOrWithoutAlbumsGivesNothing)
{
    std::vector<std::string> banner = IndexBannerLines();
    std::vector<std::string> oneSpaceFewer = banner;
    // Removes the character at index 1 of the second banner line; the banner must match exactly,
    // so this is enough to refuse the index.
    oneSpaceFewer[1].erase(1, 1);
    std::vector<std::string> threeLines(banner.begin(), banner.begin() + 3);
    const auto folder = test_support::FreshFolder("catalogue-banner");
    struct Case {
        const char* what;
        std::vector<std::string> banner;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"second line one space fewer", oneSpaceFewer, {"X,,P"}},
        {"three banner lines", threeLines, {}},
        {"banner only", banner, {}},
        {"only lines that are no album lines", banner, {"X,P", ",,P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIndex(folder / "bkg.idx", c.lines, c.banner);
        AlbumCatalogue catalogue;
        EXPECT_EQ(catalogue.ReadIndexFile(folder, "bkg.idx"), 0);
        EXPECT_EQ(catalogue.AlbumCount(), 0);
    }
    AlbumCatalogue catalogue;
    // A missing index file also gives 0.
    EXPECT_EQ(catalogue.ReadIndexFile(folder, "missing.idx"), 0);
    // LF alone ends lines as well, and the last line needs no line end.
    std::string text;
    for (const auto& line : banner)
        text += line + "\n";
    text += "X,,P";
    library_test::WriteFile(folder / "lf.idx", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(catalogue.ReadIndexFile(folder, "lf.idx"), 1);
    EXPECT_EQ(catalogue.FindAlbum("X")->albumFolder, "P");
}

TEST(AlbumCatalogue, OnlyFoldersThatClimbOutAreRefused)
{
    const auto read = ReadLines("catalogue-hostile", {
        "a,,..",
        "b,,..\\other",
        "c,,sub/../../x",
        "d,,\\root",
        "e,,/etc",
        "f,,C:\\Windows",
        "g,,C:rel",
        "ok,,sub\\deeper",
        "here,,",
        "ソ,,ソ\\x", // 0x83 0x5C: the second byte of a character is no separator
    });
    const AlbumCatalogue& c = read->catalogue;
    std::vector<std::string> names;
    for (const auto& album : c.Albums())
        names.push_back(album->name);
    // a, b and c are dropped because their folders climb above the index folder; rooted,
    // drive-named and empty folders are kept.
    EXPECT_EQ(names, (std::vector<std::string>{"d", "e", "f", "g", "ok", "here", Sjis("ソ")}));
    // A leading separator stands for the collection's root; a drive names no
    // folder of it.
    EXPECT_EQ(AlbumRelativeFolder("\\root"), std::filesystem::path("root"));
    EXPECT_EQ(AlbumRelativeFolder("/slash/ALB"), std::filesystem::path("slash/ALB"));
    EXPECT_EQ(AlbumRelativeFolder("C:\\Windows"), std::nullopt);
    EXPECT_EQ(AlbumRelativeFolder("C:rel"), std::nullopt);
    // The 0x5C that ends the first character is its trail byte, not a separator; only the
    // following backslash splits the path.
    EXPECT_EQ(*AlbumRelativeFolder(Sjis("ソ\\x")), std::filesystem::path(cp932::ToUtf8(Sjis("ソ"))) / "x");
    EXPECT_EQ(FileNamePart(Sjis("dir\\ソ.png")), Sjis("ソ.png"));
    // Both slash and backslash count as separators.
    EXPECT_EQ(FileNamePart("a/b\\c.bmp"), "c.bmp");
    // A lead byte before a separator: whatever the conversion makes of it,
    // nothing climbs out.
    for (const std::string& text : {std::string("x\x81/.."), std::string("\x81\\..\\x"), std::string("\xFC/\xFC/..")}) {
        if (const auto relative = AlbumRelativeFolder(text)) {
            EXPECT_TRUE(relative->is_relative());
            for (const auto& part : *relative)
                EXPECT_NE(part, "..");
        }
        EXPECT_NE(Utf8FileName(text), std::optional<std::string>(".."));
    }
    EXPECT_EQ(Utf8FileName(Sjis("d\\ソ.png")), std::optional<std::string>("ソ.png"));
    // A text ending in a separator has no file name.
    EXPECT_EQ(Utf8FileName("dir\\"), std::nullopt);
}

TEST(AlbumCatalogue, AlbumFoldersResolveBelowTheIndexFolderOnly)
{
    const auto root = test_support::FreshFolder("catalogue-resolve");
    std::filesystem::create_directories(root / "index" / "Animals" / "Dogs");
    std::filesystem::create_directories(root / "outside");
    // "escape" is a link inside the index folder that points outside it.
    std::filesystem::create_directory_symlink(root / "outside", root / "index" / "escape");
    CAlbumInfo album("a");
    album.indexFolder = root / "index";
    album.albumFolder = "ANIMALS\\dogs";
    // Each folder name is matched case insensitively against what exists on disk, and the result
    // is the canonical path.
    EXPECT_EQ(ResolveAlbumFolder(album), std::filesystem::canonical(root / "index" / "Animals" / "Dogs"));
    // A leading separator is taken as the index folder itself, not the file system root.
    for (const char* rooted : {"\\animals\\DOGS", "/Animals/dogs"}) {
        album.albumFolder = rooted;
        EXPECT_EQ(ResolveAlbumFolder(album), std::filesystem::canonical(root / "index" / "Animals" / "Dogs")) << rooted;
    }
    album.albumFolder = "C:\\Animals\\Dogs";
    EXPECT_EQ(ResolveAlbumFolder(album), std::nullopt) << "an album on a drive is empty";
    album.albumFolder = "escape";
    // Resolving through the link leaves the index folder, so it is refused.
    EXPECT_EQ(ResolveAlbumFolder(album), std::nullopt);
    album.albumFolder = "missing";
    EXPECT_EQ(ResolveAlbumFolder(album), std::nullopt);
}
