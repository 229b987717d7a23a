// The picture collections the build draws into the data folder, read back
// through the program's own readers: the index files, the thumbnail
// packages and the picture files they name. A contact sheet of every
// album's thumbnails is drawn per collection for people to look at.
#include "library/AlbumCatalogue.h"
#include "library/DiscLookup.h"
#include "library/ThumbnailPackage.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Root folder of the generated collections; each CollectionKind names a folder under it, and the
// last test compares every file there with a fresh run of the generator.
const fs::path kData = KADRI_DATA_DIR;

struct OpenedAlbum {
    std::string title; // UTF-8 "album" or "album,sub-album"
    // Points into the catalogue passed to OpenAll and is not owned here.
    const CAlbumInfo* album = nullptr;
    // Filled by ReadPackageFile; left empty when the album's folder cannot be resolved.
    PackageEntryList entries;
};

// Every leaf album and sub-album of a collection with the entries of its package.
std::vector<OpenedAlbum> OpenAll(const AlbumCatalogue& catalogue, const char* packageName, PictureKind kind)
{
    // Each leaf gets an entry even when its folder or package fails, so a broken album shows up
    // later as an empty list that fails the size checks, rather than vanishing.
    std::vector<OpenedAlbum> opened;
    auto open = [&](const CAlbumInfo& album, std::string title) {
        OpenedAlbum entry{std::move(title), &album, {}};
        const std::optional<fs::path> folder = ResolveAlbumFolder(album);
        EXPECT_TRUE(folder) << entry.title;
        if (folder) {
            // ReadPackageFile reports success as 1; the failure message names the album by its
            // UTF-8 title.
            EXPECT_EQ(ReadPackageFile(*folder, packageName, kind, entry.entries), 1) << entry.title;
        }
        opened.push_back(std::move(entry));
    };
    // An album with children is not opened itself, only its sub-albums are, each titled
    // "album,sub-album" in UTF-8, the form the tests compare titles against, as in "全面,縦長".
    for (const auto& album : catalogue.Albums()) {
        if (album->Children().empty())
            open(*album, cp932::ToUtf8(album->name));
        for (const auto& sub : album->Children())
            open(*sub, cp932::ToUtf8(album->name) + "," + cp932::ToUtf8(sub->name));
    }
    return opened;
}

AlbumCatalogue Catalogue(const CollectionKind& kind)
{
    // A failed read is recorded, yet the empty catalogue is still returned so callers carry on and
    // report what follows.
    AlbumCatalogue catalogue;
    EXPECT_EQ(catalogue.ReadIndexFile(kData / kind.folder, kind.indexName), 1) << kind.indexName;
    return catalogue;
}

std::string Extension(const std::string& name)
{
    // Lowercased so that ".PNG" and ".png" count as one kind.
    std::string extension = fs::path(name).extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Package paths are CP932; the filesystem is given their UTF-8 form.
fs::path EntryFile(const PackageEntry& entry) { return fs::path(cp932::ToUtf8(entry.entry->Path())); }

// Every entry names an existing file of its album folder, and its thumbnail
// is at most 120 pixels a side.
void ExpectEntriesSound(const OpenedAlbum& album)
{
    for (const PackageEntry& entry : album.entries) {
        EXPECT_TRUE(fs::is_regular_file(EntryFile(entry))) << entry.entry->Path();
        EXPECT_GT(entry.entry->Width(), 0);
        // Width must lie in 1..120; Height is taken by absolute value because it can be negative.
        EXPECT_LE(entry.entry->Width(), 120) << entry.fileName;
        EXPECT_LE(std::abs(entry.entry->Height()), 120) << entry.fileName;
        // The size the package records must equal the file's size on disk, so a changed picture
        // with a stale package fails here.
        EXPECT_EQ(entry.fileSize, fs::file_size(EntryFile(entry))) << entry.fileName;
    }
}

std::size_t CountEntries(const std::vector<OpenedAlbum>& albums)
{
    std::size_t count = 0;
    for (const OpenedAlbum& album : albums)
        count += album.entries.size();
    return count;
}

std::vector<uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty vector, so the comparison test first asserts that both
    // files exist.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A sheet of the albums' thumbnails, one row of cells per album under its
// title, drawn the way the browsers draw them.
QImage ContactSheet(const std::vector<OpenedAlbum>& albums, int columns, QColor background)
{
    constexpr int kCell = 128, kTitle = 26;
    int height = 0;
    for (const OpenedAlbum& album : albums)
        height += kTitle + kCell * int((album.entries.size() + columns - 1) / columns);
    QImage sheet(columns * kCell, height, QImage::Format_RGB32);
    sheet.fill(QColor(0xE0, 0xE0, 0xE0));
    int top = 0;
    for (const OpenedAlbum& album : albums) {
        {
            // The painter lives only in this block, so it is ended before GdiDC draws into the
            // same image.
            QPainter painter(&sheet);
            painter.fillRect(QRect(0, top, sheet.width(), kTitle), QColor(0x40, 0x40, 0x40));
            painter.setPen(Qt::white);
            painter.drawText(QRect(6, top, sheet.width(), kTitle), Qt::AlignVCenter,
                             QString::fromStdString(album.title + "  (" + std::to_string(album.entries.size()) + ")"));
        }
        top += kTitle;
        for (std::size_t n = 0; n < album.entries.size(); ++n) {
            const CAlbumObj& entry = *album.entries[n].entry;
            // Entries fill rows left to right; with 12 columns, entry 13 starts the second row at
            // x 0.
            const int x = int(n % columns) * kCell, y = top + int(n / columns) * kCell;
            {
                QPainter painter(&sheet);
                // The cell's background is inset 2 pixels, leaving the light grey fill as a
                // 4-pixel gutter between neighbouring cells.
                painter.fillRect(QRect(x + 2, y + 2, kCell - 4, kCell - 4), background);
            }
            const int w = entry.Width(), h = std::abs(entry.Height());
            // Thumbnails are centred; being at most 120 pixels a side, they keep at least 4 pixels
            // from the cell edge, so a width of 100 gives left = x + 14.
            const int left = x + (kCell - w) / 2, upper = y + (kCell - h) / 2;
            GdiDC dc(sheet);
            entry.DrawHalftone(dc, RECT{left, upper, left + w, upper + h}, 1, 1);
        }
        // Moves below the album's rows by the same rounding used to size the sheet, so albums
        // never overlap or run past the bottom.
        top += kCell * int((album.entries.size() + columns - 1) / columns);
    }
    return sheet;
}

// The share of a cell's pixels that differ from the cell's background.
double DrawnShare(const QImage& sheet, QRect cell, QRgb background)
{
    int drawn = 0;
    // QRect's right and bottom are inclusive, hence the <=; alpha is masked off on both sides so
    // only RGB counts.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            drawn += (sheet.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    // Over the 120 × 120 targets used below, 14400 pixels, a share above 0.01 needs more than 144
    // drawn pixels.
    return double(drawn) / (cell.width() * cell.height());
}

void SaveSheet(const QImage& sheet, const std::string& name)
{
    // The folder is created on each call, and a failed save counts as a test failure.
    const fs::path folder = test_support::OutputFolder() / "contact-sheets";
    fs::create_directories(folder);
    EXPECT_TRUE(sheet.save(QString::fromStdString((folder / name).string())));
}

} // namespace

TEST(Collections, IllustrationsHoldTenAlbumsWithSubAlbumsAndEveryKindOfFile)
{
    const AlbumCatalogue catalogue = Catalogue(kIllustCollection);
    // At least ten top-level albums, two or more of them split into sub-albums, and a sub-album
    // reachable through the "album,sub-album" path given in CP932.
    EXPECT_GE(catalogue.AlbumCount(), 10);
    int withSubAlbums = 0;
    for (const auto& album : catalogue.Albums())
        withSubAlbums += album->ChildCount() > 0;
    EXPECT_GE(withSubAlbums, 2);
    ASSERT_TRUE(catalogue.FindAlbumToOpen(cp932::FromUtf8("季節,春")));

    const std::vector<OpenedAlbum> albums = OpenAll(catalogue, kIllustPackageName, PictureKind::illustration);
    std::map<std::string, int> kinds;
    int palettePng = 0, alphaPng = 0;
    for (const OpenedAlbum& album : albums) {
        EXPECT_GE(album.entries.size(), 8u) << album.title;
        ExpectEntriesSound(album);
        for (const PackageEntry& entry : album.entries) {
            const std::string extension = Extension(entry.fileName);
            ++kinds[extension];
            // MetafileFlag must be set for the .emf and .wmf files and for no other kind.
            EXPECT_EQ(entry.entry->MetafileFlag(), extension == ".emf" || extension == ".wmf") << entry.fileName;
            if (extension == ".png") {
                const QImage picture(QString::fromStdString(EntryFile(entry).string()));
                // PNGs are counted either as palette pictures or as true colour with alpha, so the
                // collection must carry both kinds.
                palettePng += picture.format() == QImage::Format_Indexed8;
                alphaPng += picture.hasAlphaChannel() && picture.format() != QImage::Format_Indexed8;
            }
        }
    }
    EXPECT_GE(CountEntries(albums), 150u);
    EXPECT_GE(kinds[".emf"] + kinds[".wmf"], 20);
    EXPECT_GT(kinds[".emf"], 0);
    EXPECT_GT(kinds[".wmf"], 0);
    // Each of these raster kinds must occur at least once.
    for (const char* kind : {".gif", ".bmp", ".tif"})
        EXPECT_GT(kinds[kind], 0) << kind;
    EXPECT_GT(palettePng, 0);
    EXPECT_GT(alphaPng, 0);

    const QImage sheet = ContactSheet(albums, 12, Qt::white);
    SaveSheet(sheet, "illustrations.png");
}

TEST(Collections, BackgroundsAreCardSizedAndTurnedForPortrait)
{
    const AlbumCatalogue catalogue = Catalogue(kBackgroundCollection);
    // The remembered default album opens.
    ASSERT_TRUE(catalogue.FindAlbumToOpen(cp932::FromUtf8("全面,横長")));
    ASSERT_TRUE(catalogue.FindAlbumToOpen(cp932::FromUtf8("全面,縦長")));
    EXPECT_GE(catalogue.AlbumCount(), 3);

    const std::vector<OpenedAlbum> albums = OpenAll(catalogue, kBackgroundPackageName, PictureKind::background);
    EXPECT_GE(albums.size(), 4u);
    std::set<std::string> kinds;
    for (const OpenedAlbum& album : albums) {
        EXPECT_GE(album.entries.size(), 10u) << album.title;
        ExpectEntriesSound(album);
        // Titles come from OpenAll as UTF-8, so this matches the portrait sub-album; every other
        // album must hold landscape pictures.
        const bool portrait = album.title == "全面,縦長";
        for (const PackageEntry& entry : album.entries) {
            kinds.insert(Extension(entry.fileName));
            // QImageReader reads the size from the file header without decoding the picture.
            const QSize size = QImageReader(QString::fromStdString(EntryFile(entry).string())).size();
            EXPECT_EQ(size, portrait ? QSize(650, 1075) : QSize(1075, 650)) << entry.fileName;
        }
    }
    EXPECT_GE(CountEntries(albums), 60u);
    // Exactly JPEG and PNG, and no other kind.
    EXPECT_EQ(kinds, (std::set<std::string>{".jpg", ".png"}));

    SaveSheet(ContactSheet(albums, 10, QColor(0xF8, 0xF8, 0xF8)), "backgrounds.png");
}

TEST(Collections, FramesSeeThroughExactlyTheReservedColour)
{
    const AlbumCatalogue catalogue = Catalogue(kFrameCollection);
    std::vector<OpenedAlbum> mono = OpenAll(catalogue, kMonoFramePackageName, PictureKind::illustration);
    std::vector<OpenedAlbum> colour = OpenAll(catalogue, kColorFramePackageName, PictureKind::illustration);
    EXPECT_GE(CountEntries(mono), 24u);
    EXPECT_GE(CountEntries(colour), 12u);
    std::set<bool> orientations;
    for (const OpenedAlbum& album : mono) {
        ExpectEntriesSound(album);
        for (const PackageEntry& entry : album.entries) {
            // A 1-bit BMP whose palette is black and the see-through colour.
            const std::vector<uint8_t> bmp = Bytes(EntryFile(entry));
            ASSERT_GE(bmp.size(), 62u);
            EXPECT_EQ(bmp[28], 1) << entry.fileName;
            EXPECT_EQ(test_support::ToHex({bmp.begin() + 54, bmp.begin() + 62}), test_support::ToHex({0, 0, 0, 0, 0xFE, 0xFE, 0xFE, 0}))
                << entry.fileName;
            // Collects true for landscape and false for portrait, so the size check of 2 asks for
            // frames of both orientations.
            orientations.insert(entry.entry->Width() > std::abs(entry.entry->Height()));
        }
    }
    EXPECT_EQ(orientations.size(), 2u);
    for (const OpenedAlbum& album : colour) {
        ExpectEntriesSound(album);
        for (const PackageEntry& entry : album.entries) {
            EXPECT_EQ(Extension(entry.fileName), ".png");
            const QImage frame(QString::fromStdString(EntryFile(entry).string()));
            EXPECT_FALSE(frame.hasAlphaChannel()) << entry.fileName;
            // The middle of the card is seen through, exactly.
            EXPECT_EQ(frame.pixel(frame.width() / 2 + 7, frame.height() / 2 + 60) & 0xFFFFFF, 0xFEFEFEu) << entry.fileName;
        }
    }
    // The suffix keeps colour albums apart from mono albums of the same name on the shared sheet.
    for (auto& album : colour)
        album.title += " カラー";
    // Colour entries are moved onto the mono list, so one sheet shows both packages.
    mono.insert(mono.end(), std::make_move_iterator(colour.begin()), std::make_move_iterator(colour.end()));
    SaveSheet(ContactSheet(mono, 8, QColor(0xC8, 0xD8, 0xE8)), "frames.png");
}

// Drawn plain or smooth, every thumbnail covers part of its cell with more
// than one colour.
TEST(Collections, EveryThumbnailDrawsAPictureBothWays)
{
    // The frame collection appears twice, once for each package, since its mono and colour frames
    // are read from separate packages.
    for (const auto& [kind, package] : {std::pair{kIllustCollection, kIllustPackageName},
                                        std::pair{kBackgroundCollection, kBackgroundPackageName},
                                        std::pair{kFrameCollection, kMonoFramePackageName},
                                        std::pair{kFrameCollection, kColorFramePackageName}}) {
        // Only the collection in folder "BKG" is read as backgrounds; frames are read as
        // illustrations.
        const PictureKind pictures = kind.folder == std::string("BKG") ? PictureKind::background : PictureKind::illustration;
        for (const OpenedAlbum& album : OpenAll(Catalogue(kind), package, pictures)) {
            for (const PackageEntry& entry : album.entries) {
                for (bool smooth : {false, true}) {
                    QImage cell(128, 128, QImage::Format_RGB32);
                    // Any pixel that still holds 0x123456 afterwards counts as undrawn.
                    cell.fill(QColor(0x12, 0x34, 0x56));
                    GdiDC dc(cell);
                    const RECT rect{4, 4, 124, 124};
                    if (smooth)
                        entry.entry->DrawHalftone(dc, rect, 1, 1);
                    else
                        entry.entry->DrawColorOnColor(dc, rect, 1, 1);
                    // More than 1% of the 120 × 120 target must change.
                    EXPECT_GT(DrawnShare(cell, QRect(4, 4, 120, 120), 0x123456), 0.01) << entry.fileName << smooth;
                    std::set<QRgb> colours;
                    for (int y = 4; y < 124; ++y)
                        for (int x = 4; x < 124; ++x)
                            colours.insert(cell.pixel(x, y));
                    // The set also counts the fill colour, so two colours rule out a target
                    // painted over in one flat colour.
                    EXPECT_GE(colours.size(), 2u) << entry.fileName << smooth;
                }
            }
        }
    }
}

// A Japanese user reads every album and picture name: each holds Japanese
// characters (CP932 double-byte), is stored as CP932 that converts back
// without loss, names its file on disk, and fits under a 120-pixel
// thumbnail whole (20 bytes); no two pictures of an album share a name.
TEST(Collections, AlbumsAndPicturesHaveJapaneseNames)
{
    // A name counts as Japanese when any of its bytes is a CP932 lead byte; the scan does not pair
    // lead and trail bytes, which is enough to show a double-byte character is present.
    const auto japanese = [](const std::string& cp932Text) {
        for (std::size_t i = 0; i < cp932Text.size(); ++i)
            if (cp932::IsLeadByte(static_cast<unsigned char>(cp932Text[i])))
                return true;
        return false;
    };
    for (const auto& [kind, package] : {std::pair{kIllustCollection, kIllustPackageName},
                                        std::pair{kBackgroundCollection, kBackgroundPackageName},
                                        std::pair{kFrameCollection, kMonoFramePackageName},
                                        std::pair{kFrameCollection, kColorFramePackageName}}) {
        const AlbumCatalogue catalogue = Catalogue(kind);
        for (const auto& album : catalogue.Albums()) {
            EXPECT_TRUE(japanese(album->name)) << cp932::ToUtf8(album->name);
            for (const auto& sub : album->Children())
                EXPECT_TRUE(japanese(sub->name)) << cp932::ToUtf8(sub->name);
        }
        const PictureKind pictures = kind.folder == std::string("BKG") ? PictureKind::background : PictureKind::illustration;
        for (const OpenedAlbum& album : OpenAll(catalogue, package, pictures)) {
            std::set<std::string> names;
            for (const PackageEntry& entry : album.entries) {
                const std::string utf8 = cp932::ToUtf8(entry.fileName);
                EXPECT_TRUE(japanese(entry.fileName)) << album.title << ": " << utf8;
                // Converting to UTF-8 and back must give the same bytes, so no character is lost
                // or replaced.
                EXPECT_EQ(cp932::FromUtf8(utf8), entry.fileName) << utf8;
                EXPECT_EQ(EntryFile(entry).filename().string(), utf8);
                // The limit counts CP932 bytes, so ten double-byte characters already reach it.
                EXPECT_LE(entry.fileName.size(), 20u) << utf8;
                // insert's second member is false for a name already seen in this album.
                EXPECT_TRUE(names.insert(utf8).second) << album.title << ": " << utf8;
            }
        }
    }
}

TEST(Collections, TheDataFolderHoldsEveryCollectionSoNoDiscIsAskedFor)
{
    // The program data folder is a process-wide setting; it is saved here and put back at the end,
    // and since only EXPECT checks sit in between, the restore always runs.
    const fs::path saved = ProgramFolders::ProgramDataFolder();
    ProgramFolders::SetProgramDataFolder(kData);
    // The mount source lists only a root ext4 filesystem, so no disc can be found and each index
    // must load from the data folder.
    const MountSource noDiscs = [] { return std::vector<MountEntry>{{"/", "ext4"}}; };
    for (const CollectionKind& kind : {kIllustCollection, kBackgroundCollection, kFrameCollection}) {
        AlbumCatalogue catalogue;
        EXPECT_EQ(LoadIndexWithDisc(catalogue, kind, noDiscs), 1) << kind.folder;
        EXPECT_GT(catalogue.AlbumCount(), 0) << kind.folder;
    }
    ProgramFolders::SetProgramDataFolder(saved);
}

TEST(Collections, TheGeneratorWritesTheSameBytesEveryRun)
{
    // The generator writes into a fresh folder, and its run must report success before anything is
    // compared.
    const fs::path again = test_support::FreshFolder("collections_again");
    ASSERT_TRUE(test_support::RunChecked(KADRI_MAKE_COLLECTIONS, {QString::fromStdString(again.string())}).Succeeded());
    std::size_t compared = 0;
    for (const char* collection : {"ILLUST", "BKG", "FRAME"}) {
        for (const auto& file : fs::recursive_directory_iterator(kData / collection)) {
            if (!file.is_regular_file())
                continue;
            const fs::path relative = fs::relative(file.path(), kData);
            // The ASSERT stops the test at the first missing file, so the comparison below never
            // reads an absent file as empty.
            ASSERT_TRUE(fs::exists(again / relative)) << relative;
            // Whole files are compared, so any difference in content or length fails.
            EXPECT_TRUE(Bytes(file.path()) == Bytes(again / relative)) << relative;
            ++compared;
        }
    }
    // The sample picture at the data root lies outside the three collection folders and is checked
    // on its own.
    EXPECT_TRUE(Bytes(kData / "FrmSample.jpg") == Bytes(again / "FrmSample.jpg"));
    // Guards against the loops passing because they found no files at all.
    EXPECT_GT(compared, 0u);
}
