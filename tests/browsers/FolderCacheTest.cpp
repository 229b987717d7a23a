// The folder thumbnail cache: which files are listed, when a cached
// thumbnail is reused, where the cache file lies and that a scan that
// changes nothing decodes nothing.
#include "library/FolderCache.h"
#include "platform/gdi/PackedDib.h"
#include "tests/browsers/FakeVolumes.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <sys/stat.h>

namespace {

using library_test::Dib24;
namespace fs = std::filesystem;

// Writes bytes into file and replaces anything already there; the default "picture" is seven
// bytes, which is the size the tests below expect for their entries.
void Touch(const fs::path& file, const std::string& bytes = "picture")
{
    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // complete before the next line reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A folder of pictures on a made-up volume, scanned with a decoder that
// counts the files it decodes.
class FolderCache : public ::testing::Test {
protected:
    // Each test starts from an empty root with the picture folder and a separate cache home; only
    // "/" is a fixed volume, so the folder lies on a local writable disk and its cache is kept
    // inside it.
    void SetUp() override
    {
        root = test_support::FreshFolder("folder-cache");
        folder = root / "pictures";
        cacheHome = root / "cache";
        fs::create_directories(folder);
        volumes.volumes = {FakeVolumes::Fixed("/")};
        // Three seven-byte pictures in name order; several tests rely on this order, such as
        // entries[2] being c.wmf.
        for (const char* name : {"a.png", "b.JPG", "c.wmf"})
            Touch(folder / name);
    }

    // The decoder never reads the file: it records the file name in decoded and returns a 4x3
    // entry. decoded therefore lists exactly the files that the scanner did not take from the
    // cache. save is passed on as the scanner's own flag.
    FolderScanner Scanner(bool save = true)
    {
        return FolderScanner(volumes, cacheHome, save, [this](const fs::path& file) {
            decoded.push_back(file.filename().string());
            auto entry = std::make_unique<CNewAlbumObj>();
            entry->AttachDib(Dib24(4, 3));
            return entry;
        });
    }

    // A scanner whose decoder refuses "broken.gif", counting its tries.
    FolderScanner ScannerRefusingBrokenGif(int32_t* tries = nullptr)
    {
        // Captures only the counter pointer and not this, so these scans leave decoded untouched;
        // a null tries counts nothing.
        return FolderScanner(volumes, cacheHome, true, [tries](const fs::path& file) -> std::unique_ptr<CNewAlbumObj> {
            if (file.filename() == "broken.gif") {
                if (tries)
                    ++*tries;
                // A null entry is what the scanner receives for a file it cannot decode.
                return nullptr;
            }
            auto entry = std::make_unique<CNewAlbumObj>();
            entry->AttachDib(Dib24(2, 2));
            return entry;
        });
    }

    // Clears decoded and uses a new scanner with empty entry and row lists, so each call shows one
    // scan on its own; returns the row names in row order.
    std::vector<std::string> Scan(bool save = true)
    {
        decoded.clear();
        AlbumObjList entries;
        std::vector<FolderListRow> rows;
        Scanner(save).ScanFolder(folder, entries, rows);
        std::vector<std::string> names;
        for (const FolderListRow& row : rows)
            names.push_back(row.name);
        return names;
    }

    fs::path root, folder, cacheHome;
    FakeVolumes volumes;
    std::vector<std::string> decoded;
};

TEST(FolderCacheNames, EightExtensionsByTheirLastFourCharactersInAnyCase)
{
    // Eight extensions in mixed case are accepted.
    for (const char* name : {"a.bmp", "A.JPG", "x.Pcd", "p.png", "t.TIF", "g.gif", "e.emf", "w.WmF"})
        EXPECT_TRUE(folder_cache::IsPictureName(name)) << name;
    // Rejected: a picture extension followed by another one, the longer ".jpeg" and ".tiff", a
    // bare "jpg", a name too short to hold one, and the cache file's own name, so the cache file
    // is never listed.
    for (const char* name : {"a.jpg.txt", "a.jpeg", "a.tiff", "jpg", ".JP", "VezazeZ.alb"})
        EXPECT_FALSE(folder_cache::IsPictureName(name)) << name;
    // The flag is 1 for emf and wmf in any case, and 0 for other pictures.
    EXPECT_EQ(folder_cache::MetafileFlagOf("x.EMF"), 1);
    EXPECT_EQ(folder_cache::MetafileFlagOf("x.wmf"), 1);
    EXPECT_EQ(folder_cache::MetafileFlagOf("x.png"), 0);
}

TEST(FolderCachePlacement, OnlyLocalWritableDisksKeepTheCacheInTheFolder)
{
    // One volume description, and whether the cache may stay in a writable folder on it.
    struct Case {
        const char* what;
        const char* fileSystem;
        bool blockDevice, removable, optical, readOnly;
        bool inFolder;
    };
    // Only the first row, a fixed local ext4 disk that is writable, expects true; removable,
    // optical, network, fuse, tmpfs and read-only volumes all send the cache elsewhere.
    const Case cases[] = {
        {"ext4 fixed", "ext4", true, false, false, false, true},
        {"ext4 removable", "ext4", true, true, false, false, false},
        {"vfat removable", "vfat", true, true, false, false, false},
        {"iso9660", "iso9660", true, false, true, true, false},
        {"udf", "udf", true, false, true, false, false},
        {"nfs", "nfs", false, false, false, false, false},
        {"cifs", "cifs", false, false, false, false, false},
        {"fuse.sshfs", "fuse.sshfs", false, false, false, false, false},
        {"fuse over a block device", "fuseblk", true, false, false, false, false},
        {"tmpfs", "tmpfs", false, false, false, false, false},
        {"read-only mount", "ext4", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        VolumeInfo volume;
        volume.fileSystem = c.fileSystem;
        volume.blockDevice = c.blockDevice;
        volume.removable = c.removable;
        volume.optical = c.optical;
        volume.readOnly = c.readOnly;
        // The second argument says whether the folder is writable; it is true for every row.
        EXPECT_EQ(folder_cache::CacheBelongsInFolder(volume, true), c.inFolder) << c.what;
    }
    // Even the fixed root volume is refused once the folder itself cannot be written.
    EXPECT_FALSE(folder_cache::CacheBelongsInFolder(FakeVolumes::Fixed("/"), false)) << "folder not writable";
}

TEST_F(FolderCache, FirstVisitWritesTheCacheAndTheSecondDecodesNothing)
{
    EXPECT_EQ(Scan(), (std::vector<std::string>{"a.png", "b.JPG", "c.wmf"}));
    EXPECT_EQ(decoded.size(), 3u);
    // The cache file lies inside the folder because the folder is on the fixed "/" volume.
    EXPECT_TRUE(fs::exists(folder / "VezazeZ.alb"));
    // The inode of the cache file serves as the sign of a rewrite; this holds when a rewrite puts
    // a new file in place.
    const auto inode = [&] {
        struct stat status{};
        ::stat((folder / "VezazeZ.alb").c_str(), &status);
        return status.st_ino;
    };
    const auto written = inode();
    EXPECT_EQ(Scan(), (std::vector<std::string>{"a.png", "b.JPG", "c.wmf"}));
    EXPECT_TRUE(decoded.empty());
    EXPECT_EQ(inode(), written) << "a cache that would not change is not written again";
    // Removing b.JPG changes the listing, so this scan writes the cache again with two entries.
    fs::remove(folder / "b.JPG");
    Scan();
    EXPECT_NE(inode(), written);
    AlbumObjList left;
    ASSERT_TRUE(Scanner().ReadFolderCache(folder, left));
    EXPECT_EQ(left.size(), 2u);
    // b.JPG comes back with the same seven bytes, so the next scan lists three files again.
    Touch(folder / "b.JPG");

    // The cache keeps size and time; the metafile flag comes from the name.
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    Scanner().ScanFolder(folder, entries, rows);
    ASSERT_EQ(entries.size(), 3u);
    // entries[2] is c.wmf in name order.
    auto* metafile = dynamic_cast<CNewAlbumObj*>(entries[2].get());
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->MetafileFlag(), 1);
    EXPECT_EQ(entries[0]->MetafileFlag(), 0);
    // 7 is the length of "picture", as written by Touch.
    EXPECT_EQ(metafile->FileSize(), 7u);
    EXPECT_TRUE(metafile->Name().empty());
}

TEST_F(FolderCache, ATouchedFileAloneIsDecodedAgain)
{
    Scan();
    // A 30-second shift in time alone, with the size unchanged, makes b.JPG the only file decoded
    // again.
    fs::last_write_time(folder / "b.JPG", fs::last_write_time(folder / "b.JPG") + std::chrono::seconds(30));
    Scan();
    EXPECT_EQ(decoded, (std::vector<std::string>{"b.JPG"}));
    // "longer picture" is 14 bytes against the cached 7.
    Touch(folder / "a.png", "longer picture"); // same name, other size
    fs::last_write_time(folder / "a.png", fs::last_write_time(folder / "b.JPG"));
    Scan();
    EXPECT_EQ(decoded, (std::vector<std::string>{"a.png"}));
}

TEST_F(FolderCache, ARenamedFileIsDecodedAndItsOldEntryDropped)
{
    Scan();
    fs::rename(folder / "a.png", folder / "z.png");
    // Rows come in name order, so z.png is listed last.
    EXPECT_EQ(Scan(), (std::vector<std::string>{"b.JPG", "c.wmf", "z.png"}));
    EXPECT_EQ(decoded, (std::vector<std::string>{"z.png"}));
    AlbumObjList cached;
    ASSERT_TRUE(Scanner().ReadFolderCache(folder, cached));
    ASSERT_EQ(cached.size(), 3u);
    // No cached entry keeps the old name anywhere in its path.
    for (const auto& entry : cached)
        EXPECT_EQ(entry->Path().find("a.png"), std::string::npos);
}

TEST_F(FolderCache, ANameDifferingOnlyInCaseReusesItsThumbnail)
{
    Scan();
    fs::rename(folder / "a.png", folder / "A.PNG");
    // Only the letter case of the name changed, so the cached thumbnail serves and nothing is
    // decoded.
    EXPECT_EQ(Scan(), (std::vector<std::string>{"A.PNG", "b.JPG", "c.wmf"}));
    EXPECT_TRUE(decoded.empty());
    AlbumObjList cached;
    ASSERT_TRUE(Scanner().ReadFolderCache(folder, cached));
    EXPECT_EQ(fs::path(cached[0]->Path()).filename(), "A.PNG") << "the path follows the file";
}

TEST_F(FolderCache, AnEmptyCacheFileIsValidAndEmptyAndADamagedOneIsRebuilt)
{
    // A zero-byte cache file reads as valid and holds no entries.
    Touch(folder / "VezazeZ.alb", "");
    AlbumObjList cached;
    EXPECT_TRUE(Scanner().ReadFolderCache(folder, cached));
    EXPECT_TRUE(cached.empty());

    // Six bytes that the reader must reject; the list stays empty after the failed read.
    Touch(folder / "VezazeZ.alb", std::string("\x03\x00\xff\xff\x00\x00", 6));
    EXPECT_FALSE(Scanner().ReadFolderCache(folder, cached));
    EXPECT_TRUE(cached.empty());
    // A rejected cache makes the scan decode all three files and write a readable cache again.
    Scan();
    EXPECT_EQ(decoded.size(), 3u);
    EXPECT_TRUE(Scanner().ReadFolderCache(folder, cached));
    EXPECT_EQ(cached.size(), 3u);
}

TEST_F(FolderCache, WithSavingOffTheCacheIsReadButNeverWritten)
{
    // With saving off, the first scan writes no cache file.
    Scan(false);
    EXPECT_FALSE(fs::exists(folder / "VezazeZ.alb"));
    Scan(true);
    const auto before = test_support::ReadFile(folder / "VezazeZ.alb");
    fs::remove(folder / "a.png");
    // The cache from the saving scan still lists a.png; reading it decodes nothing and leaves the
    // file byte for byte the same.
    Scan(false);
    EXPECT_TRUE(decoded.empty()) << "the old cache still serves";
    EXPECT_EQ(test_support::ReadFile(folder / "VezazeZ.alb"), before);
}

TEST_F(FolderCache, AReadOnlyFolderKeepsItsCacheInTheUserCacheFolder)
{
    Scan(); // the folder's own cache, as a disc may carry one
    const auto carried = test_support::ReadFile(folder / "VezazeZ.alb");
    // The root folder now lies on a disc volume, so the picture folder's cache may be read but not
    // written there.
    volumes.volumes = {FakeVolumes::Fixed("/"), FakeVolumes::Disc(root)};
    fs::last_write_time(folder / "b.JPG", fs::last_write_time(folder / "b.JPG") + std::chrono::seconds(30));

    Scan();
    EXPECT_EQ(decoded, (std::vector<std::string>{"b.JPG"})) << "the carried cache is read";
    EXPECT_EQ(test_support::ReadFile(folder / "VezazeZ.alb"), carried) << "nothing is written on the disc";
    const fs::path kept = Scanner().CachePathOf(folder);
    // The cache that is written goes under the "albums" folder of the cache home.
    EXPECT_EQ(kept.parent_path(), cacheHome / "albums");
    ASSERT_TRUE(fs::exists(kept));

    // With the folder's own copy gone, only the cache in the cache home can serve this scan.
    fs::remove(folder / "VezazeZ.alb");
    Scan();
    EXPECT_TRUE(decoded.empty()) << "the user cache serves the next visit";
}

TEST_F(FolderCache, UndecodableFilesAndFoldersNamedLikePicturesAreNotListed)
{
    // A folder with a picture extension and a file the decoder refuses are both left out, so only
    // the three SetUp files remain.
    fs::create_directories(folder / "dir.png");
    Touch(folder / "broken.gif");
    FolderScanner scanner = ScannerRefusingBrokenGif();
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    scanner.ScanFolder(folder, entries, rows);
    ASSERT_EQ(rows.size(), 3u);
    // A seven-byte file is shown as "1 KB".
    EXPECT_EQ(rows[0].size, "1 KB");
}

TEST_F(FolderCache, NamesCompareAsCp932WhoseSecondByteMayBeABackslash)
{
    // 表 is 0x95 0x5C in CP932: once as a UTF-8 name, once as the CP932
    // bytes a folder from an older system keeps.
    const std::string utf8 = "\xE8\xA1\xA8.bmp", cp932Bytes = "\x95\x5C" "2.bmp";
    Touch(folder / utf8);
    Touch(folder / cp932Bytes);
    // Rows carry names as CP932 bytes, so the UTF-8 name is listed in its CP932 form; sorting
    // compares bytes.
    const std::vector<std::string> listed{"a.png", "b.JPG", "c.wmf", "\x95\x5C.bmp", "\x95\x5C" "2.bmp"};
    std::vector<std::string> names = Scan();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, listed);
    names = Scan();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, listed);
    EXPECT_TRUE(decoded.empty()) << "both are reused from the cache";
    AlbumObjList cached;
    ASSERT_TRUE(Scanner().ReadFolderCache(folder, cached));
    ASSERT_EQ(cached.size(), 5u);
    auto* entry = dynamic_cast<CNewAlbumObj*>(cached[4].get()); // in the order of the names on disc
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(fs::path(entry->Path()).filename(), "\x95\x5C.bmp");
    // Accepts an upper-case extension with the same size of 7 and the same time, so the name
    // comparison ignores case.
    EXPECT_TRUE(folder_cache::IsValidFor(*entry, "\x95\x5C.BMP", 7, entry->FileTime())) << "but for case";
}

TEST_F(FolderCache, AFileThatCannotBeDecodedIsRememberedAndLeavesTheCacheAlone)
{
    Touch(folder / "broken.gif");
    int32_t tries = 0;
    FolderScanner scanner = ScannerRefusingBrokenGif(&tries);
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    scanner.ScanFolder(folder, entries, rows);
    // broken.gif is not listed, leaving the three pictures.
    ASSERT_EQ(rows.size(), 3u);
    const auto inode = [&] {
        struct stat status{};
        ::stat((folder / "VezazeZ.alb").c_str(), &status);
        return status.st_ino;
    };
    const auto written = inode();
    // The same scanner remembers the failure and does not call the decoder for the unchanged file.
    scanner.ScanFolder(folder, entries, rows);
    EXPECT_EQ(tries, 1) << "not decoded again while it stays as it was";
    EXPECT_EQ(inode(), written);
    // Another scanner (the next run) tries it once more and still leaves the cache alone.
    ScannerRefusingBrokenGif(&tries).ScanFolder(folder, entries, rows);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(inode(), written);
    // Different content gives a different size, so the failure no longer applies.
    Touch(folder / "broken.gif", "another try");
    scanner.ScanFolder(folder, entries, rows);
    EXPECT_EQ(tries, 3) << "a changed file is tried again";
}

TEST_F(FolderCache, RealPicturesAreShrunkToThumbnails)
{
    // 300x150 becomes 120x60: the thumbnail is 120 wide and keeps the side ratio.
    QImage wide(300, 150, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(QString::fromStdString((folder / "wide.png").string())));
    fs::remove(folder / "a.png");
    fs::remove(folder / "b.JPG");
    fs::remove(folder / "c.wmf");
    // Black and white columns, each a pixel wide: reduced to half, each
    // pixel is the grey of the two it covers.
    QImage stripes(240, 4, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
    ASSERT_TRUE(stripes.save(QString::fromStdString((folder / "stripes.bmp").string()), "BMP"));
    // Built without a decoder, so the scanner decodes the real files itself.
    FolderScanner scanner(volumes, cacheHome, true);
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    scanner.ScanFolder(folder, entries, rows);
    ASSERT_EQ(entries.size(), 2u);
    // entries[0] is stripes.bmp, which comes before wide.png in name order; 240x4 becomes 120x2,
    // half in each direction.
    EXPECT_EQ(entries[0]->Width(), 120);
    EXPECT_EQ(entries[0]->Height(), 2);
    const QImage reduced = PackedDibToImage(entries[0]->PictureBlock());
    // Columns at both edges and in the middle each blend one black and one white pixel into a grey
    // of about 128.
    for (int x : {0, 1, 59, 119})
        EXPECT_NEAR(qGray(reduced.pixel(x, 1)), 128, 2) << x;
    EXPECT_EQ(entries[1]->Width(), 120);
    EXPECT_EQ(entries[1]->Height(), 60);
}

} // namespace
