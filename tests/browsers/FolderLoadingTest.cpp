// A folder opened while the window answers: the folder loader lists it,
// makes its thumbnails and writes its cache off the interface thread; the
// picture browsers' file page and the photo pane's file page fill their
// grids from it. Leaving a folder (another one, or the page closed) while
// the listing, the thumbnails or the cache are under way ends cleanly:
// nothing of it arrives afterwards and its cache is whole or not written.
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ViewerPage.h"
#include "app/panes/photo/PhotoFilePage.h"
#include "app/panes/photo/ThumbButtonGrid.h"
#include "app/ui/controls/ThumbNailButton.h"
#include "framework/bitmap/DibQImage.h"
#include "library/FolderLoader.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Profile.h"
#include "platform/gdi/PackedDib.h"
#include "platform/ui/ControlId.h"
#include "tests/browsers/FakeVolumes.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {
namespace fs = std::filesystem;

// "写真" in CP932 bytes: a folder copied from an older system.
const std::string kCp932Name = "\x8e\xca\x90\x5e";

// Encodes one 160x120 PNG of the colour and writes it count times as the prefix plus a three-digit
// index, for example "red000.png" to "red039.png"; returns folder.
fs::path Pictures(const fs::path& folder, const char* prefix, int count, QColor colour)
{
    fs::create_directories(folder);
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    // Written by the path's bytes: Qt cannot name a file in a CP932 folder.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    // Big enough for the prefixes used here, three digits and ".png".
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s%03d.png", prefix, i);
        library_test::WriteFile(folder / name, std::vector<uint8_t>(png.begin(), png.end()));
    }
    return folder;
}

// Takes the centre pixel of the entry's picture; an entry with no picture gives an invalid colour,
// which never equals a real one.
QColor ThumbnailColour(const CAlbumObj& entry)
{
    const QImage picture = PackedDibToImage(entry.PictureBlock());
    return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// Converts each CP932 path back to a file system path and keeps its file name; works for lists of
// owning or raw pointers.
template <class List>
std::vector<std::string> Names(const List& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(path_text::FromCp932(entry->Path()).filename().string());
    return names;
}

// Runs the interface's events until done holds.
void RunUntil(const std::function<bool()>& done)
{
    // Blocks until an event arrives and has no time limit, so a condition that never comes true
    // keeps the test waiting.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class FolderLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        volumes.volumes = {FakeVolumes::Fixed("/")};
        root = test_support::FreshFolder("folder-loading");
        many = Pictures(root / "many", "red", 40, Qt::red);
        // "many" holds 40 red pictures, and the folder named in CP932 bytes holds 3 blue ones.
        few = Pictures(root / kCp932Name, "blue", 3, Qt::blue);
    }

    // The cache the folder has: none, or every one of its pictures.
    void ExpectNoneOrWholeCache(const fs::path& folder, std::size_t pictures)
    {
        // Uses the same cache home that the loader and the pages are given; a missing cache file
        // passes.
        const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
        if (!fs::exists(scanner.CachePathOf(folder)))
            return;
        AlbumObjList cached;
        // A cache file that exists must read and hold one entry per picture, so a half-written
        // file fails here.
        ASSERT_TRUE(scanner.ReadFolderCache(folder, cached));
        EXPECT_EQ(cached.size(), pictures);
    }

    FakeVolumes volumes;
    fs::path root, many, few;
};

// Where the loader is when the folder is left.
enum class Stage { listing, making, writing };
struct Leaving {
    const char* name;
    Stage stage;
    bool toAnotherFolder; // else the loader ends
};

class FolderLeft : public FolderLoading, public ::testing::WithParamInterface<Leaving> {};

TEST_P(FolderLeft, EndsCleanlyAndNothingOfItArrivesAfterwards)
{
    const Leaving& leaving = GetParam();
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    auto loader =
        std::make_unique<FolderLoader>(volumes, ProgramFolders::UserCacheFolder(), true, entries, rows);
    bool listed = false;
    std::size_t made = 0;
    QObject::connect(loader.get(), &FolderLoader::listed, [&] { listed = true; });
    QObject::connect(loader.get(), &FolderLoader::thumbnailMade, [&](std::size_t, bool) { ++made; });
    loader->Open(many);
    // For the listing stage no events run after Open, so the folder is left while it is still
    // being listed.
    if (leaving.stage != Stage::listing)
        RunUntil([&] { return listed; });
    EXPECT_TRUE(loader->Busy());
    if (leaving.stage == Stage::writing)
        RunUntil([&] { return made == loader->Listing().toMake.size(); }); // the cache is being written
    if (leaving.stage != Stage::writing) {
        EXPECT_FALSE(fs::exists(many / folder_cache::kCacheFileName)) << "not before the last thumbnail";
    }

    if (leaving.toAnotherFolder) {
        listed = false;
        // Opening few while many is still busy must end with only few's three blue entries and
        // rows; a red entry would be one from many arriving late.
        loader->Open(few);
        RunUntil([&] { return !loader->Busy(); });
        EXPECT_TRUE(listed);
        ASSERT_EQ(Names(entries), (std::vector<std::string>{"blue000.png", "blue001.png", "blue002.png"}));
        for (const auto& entry : entries)
            EXPECT_EQ(ThumbnailColour(*entry), QColor(Qt::blue));
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].name, "blue000.png");
        ExpectNoneOrWholeCache(few, 3);
    } else {
        // Destroying the loader joins its thread; the events run afterwards deliver whatever was
        // queued, with no loader left.
        loader.reset(); // joins its thread
        QCoreApplication::processEvents();
    }
    // In every case, many has either no cache or one with all 40 entries.
    ExpectNoneOrWholeCache(many, 40);
}

// The three stages, each with another folder opened and with the loader ended; each case's name
// becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Loader, FolderLeft,
                         ::testing::Values(Leaving{"ListingForAnother", Stage::listing, true},
                                           Leaving{"MakingForAnother", Stage::making, true},
                                           Leaving{"WritingForAnother", Stage::writing, true},
                                           Leaving{"ListingClosed", Stage::listing, false},
                                           Leaving{"MakingClosed", Stage::making, false},
                                           Leaving{"WritingClosed", Stage::writing, false}),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

// The browser page needs a host; these tests choose no pictures, so every call does nothing.
class NoHost final : public PictureBrowserHost {
public:
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj&) override {}
};

// Both pages behind one face: open a folder, whether the page is done, its
// entries and whether its grid shows the first.
class Page {
public:
    // Lets one test body drive both pages.
    virtual ~Page() = default;
    virtual void Open(const fs::path& folder) = 0;
    virtual bool Loading() const = 0;
    virtual std::vector<const CAlbumObj*> Entries() const = 0;
    virtual bool ShowsFirst() const = 0;
};

class BrowserPage final : public Page {
public:
    // m_host is declared before m_page, so it is built first and already exists when the page's
    // constructor takes it. The page is given its fixed size and shown, so its grid lays out
    // columns.
    explicit BrowserPage(const VolumeSource& volumes) : m_page(CViewerPage::BrowseMode::folder, 0, m_host, volumes)
    {
        m_page.resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
        m_page.show();
    }
    // The browser page takes its location as CP932 text.
    void Open(const fs::path& folder) override { m_page.OpenLocation(path_text::ToCp932(folder)); }
    bool Loading() const override { return m_page.Loading(); }
    std::vector<const CAlbumObj*> Entries() const override
    {
        std::vector<const CAlbumObj*> entries;
        for (const auto& entry : m_page.Entries())
            entries.push_back(entry.get());
        return entries;
    }
    bool ShowsFirst() const override
    {
        const auto* list = control_id::Find<QTreeWidget>(&m_page, CViewerPage::kList);
        // True when the grid is scrolled to the top, has at least one column and its list control
        // has one row per entry.
        return m_page.GridLayout().firstVisible == 0 && m_page.GridLayout().columns > 0 && list &&
               list->topLevelItemCount() == int(m_page.Entries().size());
    }

private:
    NoHost m_host;
    CViewerPage m_page;
};

class PhotoPage final : public Page {
public:
    explicit PhotoPage(const VolumeSource& volumes) : m_page(CPhotoFilePage::Sheet{}, volumes) { m_page.show(); }
    void Open(const fs::path& folder) override { m_page.OpenFolder(folder); }
    bool Loading() const override { return m_page.Busy(); }
    std::vector<const CAlbumObj*> Entries() const override
    {
        return {m_page.Entries().begin(), m_page.Entries().end()};
    }
    bool ShowsFirst() const override
    {
        const CNewThumbNailButton* button = m_page.Grid()->ButtonOf(0);
        // The first grid button must be visible and bound to the first entry.
        return button && button->isVisible() && button->m_entry == m_page.Entries().front();
    }

private:
    CPhotoFilePage m_page;
};

struct PageKind {
    const char* name;
    std::function<std::unique_ptr<Page>(const VolumeSource&)> make;
    // Whether a picture whose thumbnail cannot be made stays listed.
    bool keepsStandIns;
};

// Each page kind runs the same tests against the same folders.
class PageFilling : public FolderLoading, public ::testing::WithParamInterface<PageKind> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FolderLoading::SetUp());
        // The photo page starts in the newest folder of its history.
        const fs::path start = test_support::FreshFolder("folder-loading-start");
        // Points the photo page's history at an empty folder of its own.
        Profile::User().WriteString("Inport", "BackgrdFile01", path_text::ToCp932(start));
        Profile::User().Remove("ViewerDialog", "illust_FolderF");
    }
    // Waits until the start folder has loaded, so each later Open begins with an idle page.
    std::unique_ptr<Page> Make()
    {
        std::unique_ptr<Page> page = GetParam().make(volumes);
        RunUntil([&] { return !page->Loading(); });
        return page;
    }
};

TEST_P(PageFilling, TheGridFillsForAFolderNamedInCp932)
{
    // Eight text bytes named as a PNG, so no thumbnail can be made from it; the browser lists it
    // last and the photo pane leaves it out.
    library_test::WriteFile(few / "letter.png", std::vector<uint8_t>{'D', 'e', 'a', 'r', ' ', 's', 'i', 'r'});
    std::unique_ptr<Page> page = Make();
    page->Open(few);
    RunUntil([&] { return !page->Loading(); });
    std::vector<std::string> expected{"blue000.png", "blue001.png", "blue002.png"};
    if (GetParam().keepsStandIns)
        expected.push_back("letter.png");
    const std::vector<const CAlbumObj*> entries = page->Entries();
    ASSERT_EQ(Names(entries), expected);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ThumbnailColour(*entries[i]), QColor(Qt::blue)) << expected[i];
    EXPECT_TRUE(page->ShowsFirst());
    // The cache is written inside the folder named in CP932, beside its pictures.
    EXPECT_TRUE(fs::exists(few / folder_cache::kCacheFileName)) << "beside the pictures, in the folder named in CP932";
    ExpectNoneOrWholeCache(few, 3);
}

TEST_P(PageFilling, AnotherFolderOrAClosedPageWhileTheFolderLoadsEndsCleanly)
{
    std::unique_ptr<Page> page = Make();
    // Another folder while the first is being listed.
    page->Open(many);
    // Opened with no events run in between, so many is still being listed.
    page->Open(few);
    RunUntil([&] { return !page->Loading(); });
    EXPECT_EQ(Names(page->Entries()), (std::vector<std::string>{"blue000.png", "blue001.png", "blue002.png"}));
    for (const CAlbumObj* entry : page->Entries())
        EXPECT_EQ(ThumbnailColour(*entry), QColor(Qt::blue));

    // Another folder while the thumbnails are made.
    fs::remove(many / folder_cache::kCacheFileName);
    page->Open(many);
    // Entries arrive once the listing is done, while the thumbnails are still being made.
    RunUntil([&] { return !page->Entries().empty(); });
    page->Open(few);
    RunUntil([&] { return !page->Loading(); });
    EXPECT_EQ(page->Entries().size(), 3u);

    // The page closed while the thumbnails are made, and while the cache
    // is written.
    fs::remove(many / folder_cache::kCacheFileName);
    page->Open(many);
    RunUntil([&] { return !page->Entries().empty(); });
    // Destroys the page while thumbnails are still being made.
    page.reset();
    QCoreApplication::processEvents();
    ExpectNoneOrWholeCache(many, 40);

    page = Make();
    fs::remove(many / folder_cache::kCacheFileName);
    page->Open(many);
    // All 40 entries with pictures means the last thumbnail is done and the cache write follows.
    RunUntil([&] {
        const std::vector<const CAlbumObj*> entries = page->Entries();
        return entries.size() == 40 &&
               std::all_of(entries.begin(), entries.end(), [](const CAlbumObj* entry) { return entry->HasPicture(); });
    });
    page.reset();
    QCoreApplication::processEvents();
    ExpectNoneOrWholeCache(many, 40);
}

// The browser keeps a picture with no thumbnail listed; the photo pane drops it.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageFilling,
    ::testing::Values(
        PageKind{"PictureBrowser", [](const VolumeSource& v) { return std::make_unique<BrowserPage>(v); }, true},
        PageKind{"PhotoPane", [](const VolumeSource& v) { return std::make_unique<PhotoPage>(v); }, false}),
    [](const ::testing::TestParamInfo<PageKind>& info) { return std::string(info.param.name); });

} // namespace
