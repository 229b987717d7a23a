// The browser and favourites pages offscreen on small collections and
// folders: which album opens by itself, the grid's columns, the preview and
// the scroll bar, the list rows, and what clicks ask of the hosting pane.
#include "app/panes/common/FavoritePage.h"
#include "app/panes/common/NameTreeWidget.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ThumbGridPainter.h"
#include "app/panes/common/ViewerPage.h"
#include "framework/bitmap/DibQImage.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/PackedDib.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "tests/browsers/FakeVolumes.h"
#include "tests/library/LibraryFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using namespace library_test;

// Records each request the pages make of their host, so a test can check what a click asked for
// without a real pane behind the page.
class FakeHost final : public PictureBrowserHost {
public:
    std::vector<std::string> inserted, applied, favorites;
    void InsertChosenPicture(const std::string& path) override { inserted.push_back(path); }
    void ApplyImageFile(const std::string& path) override { applied.push_back(path); }
    // Only the entry's path is kept, so the favourites test can compare it with the inserted
    // paths.
    void AddFavoriteImage(const CAlbumObj& entry) override { favorites.push_back(entry.Path()); }
};

// An album folder with count pictures (files and their package).
void WriteAlbum(const fs::path& folder, const char* package, int count)
{
    // Each picture is written twice, as a PNG file in the folder and as a 24-bit block in the
    // package under the same name; hues step 30 degrees so neighbours differ.
    PackageBody body;
    for (int i = 0; i < count; ++i) {
        const std::string name = "pic" + std::to_string(i) + ".png";
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 30 % 360, 200, 220));
        fs::create_directories(folder);
        image.save(QString::fromStdString((folder / name).string()));
        body.Add(name, Dib24(60, 40, uint8_t(i * 40)));
    }
    WriteFile(folder / package, body.Package());
}

// Runs the events until the page has listed its folder, made its
// thumbnails and written its cache.
void WaitForThumbnails(const CViewerPage& page)
{
    // WaitForMoreEvents blocks until an event arrives instead of spinning; the loop returns only
    // when Loading() turns false, so a page that never finishes hangs the test.
    while (page.Loading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

class BrowserPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = test_support::FreshFolder("browser-pages");
        // Index lines hold a name, a sub-name and a folder: 動物 is a top album, while the 全面 lines
        // in bkg.idx make two sub-albums under one parent.
        WriteIndex(data / "ILLUST" / "illust.idx", {"動物,,ANIMAL", "植物,,PLANT"});
        // Twenty pictures in ANIMAL overflow the grid and need the scroll bar; PLANT's three fit.
        WriteAlbum(data / "ILLUST" / "ANIMAL", kIllustPackageName, 20);
        WriteAlbum(data / "ILLUST" / "PLANT", kIllustPackageName, 3);
        WriteIndex(data / "BKG" / "bkg.idx", {"全面,縦長,ZEN\\TATE", "全面,横長,ZEN\\YOKO", "枠,,WAKU"});
        WriteAlbum(data / "BKG" / "ZEN" / "TATE", kBackgroundPackageName, 2);
        WriteAlbum(data / "BKG" / "ZEN" / "YOKO", kBackgroundPackageName, 5);
        WriteAlbum(data / "BKG" / "WAKU", kBackgroundPackageName, 1);
        // The program data folder is pointed at the fresh folder, and the previous one is kept so
        // TearDown can put it back for later tests.
        previous = ProgramFolders::ProgramDataFolder();
        ProgramFolders::SetProgramDataFolder(data);
        // Remembered albums, folder and thumbnail sizes are removed so each test starts from the
        // page's defaults rather than what an earlier test saved.
        for (const char* key : {"illust_AlbumT", "bg_AlbumT", "illust_FolderF", "illust_ThumbSizeT", "illust_ThumbSizeF"})
            Profile::User().Remove("ViewerDialog", key);
        // A single fixed volume at the root keeps the folder tree's drives the same on every
        // machine.
        volumes.volumes = {FakeVolumes::Fixed("/")};
        // Splitter and control positions are cleared for pages 0, 1, 10 and 11; the splitter test
        // writes and reads the page 1 keys.
        for (const char* name : {"TreeRect", "SplitterRect", "FileRect", "SplitterVRect", "ThumbRect", "ScrollRect"})
            for (int number : {0, 1, 10, 11})
                Profile::User().Remove("Settings", name + std::to_string(number) + "Position");
    }
    void TearDown() override { ProgramFolders::SetProgramDataFolder(previous); }

    std::unique_ptr<CViewerPage> Collection(int32_t kind)
    {
        auto page = std::make_unique<CViewerPage>(CViewerPage::BrowseMode::album, kind, host, volumes);
        page->resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
        page->show();
        // Reinitialise returning 1 means the collection loaded; EXPECT rather than ASSERT lets the
        // calling test go on and report more.
        EXPECT_EQ(page->Reinitialise(), 1);
        return page;
    }

    // The file page at its size, shown on the folder it remembers (written
    // as the program writes it, in CP932).
    std::unique_ptr<CViewerPage> FolderPage(const fs::path& remembered)
    {
        Profile::User().WriteString("ViewerDialog", "illust_FolderF", cp932::FromUtf8(remembered.string()));
        auto page = std::make_unique<CViewerPage>(CViewerPage::BrowseMode::folder, 0, host, volumes);
        page->resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
        page->show();
        return page;
    }

    QWidget* Area(CViewerPage& page) { return control_id::Find(&page, CViewerPage::kThumbArea); }
    // The centre of the index-th visible thumbnail in the area.
    QPoint CellCentre(CViewerPage& page, int index)
    {
        const RECT box = thumb_grid::CellBox(page.GridLayout(), page.ThumbSize(), index);
        return QPoint((box.left + box.right) / 2 + 1, (box.top + box.bottom) / 2 + 1);
    }
    static void Shot(QWidget& widget, const std::string& name)
    {
        // Grabs go to the output folder for a person to look at; no assertion reads them.
        widget.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
    }

    fs::path data, previous;
    FakeVolumes volumes;
    FakeHost host;
};

TEST_F(BrowserPages, TheBackgroundCollectionOpensItsRememberedSubAlbumByItself)
{
    // Kind 1 is the background collection; with bg_AlbumT cleared in SetUp it still opens 全面,横長
    // and its five pictures.
    auto page = Collection(1);
    EXPECT_EQ(page->CurrentAlbumText(), Sjis("全面,横長"));
    EXPECT_EQ(page->Entries().size(), 5u);
    auto* tree = control_id::Find<QTreeWidget>(page.get(), CViewerPage::kTree);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("横長"));
    EXPECT_TRUE(tree->currentItem()->parent()->isExpanded());
    EXPECT_FALSE(control_id::Find<QPushButton>(page.get(), CViewerPage::kPreview)->isVisible());
    Shot(*page, "background-collection.png");

    // A right click applies the background and shows its preview.
    QTest::mouseClick(Area(*page), Qt::RightButton, {}, CellCentre(*page, 2));
    ASSERT_EQ(host.applied.size(), 1u);
    EXPECT_NE(host.applied[0].find("pic2.png"), std::string::npos);
    EXPECT_TRUE(page->PreviewOn());
    Shot(*page, "background-preview.png");
    // A double click inserts nothing here.
    QTest::mouseClick(Area(*page), Qt::LeftButton, {}, CellCentre(*page, 1)); // ends the preview
    QTest::mouseDClick(Area(*page), Qt::LeftButton, {}, CellCentre(*page, 1));
    EXPECT_TRUE(host.inserted.empty());
}

TEST_F(BrowserPages, ARememberedAlbumThatIsGoneOpensTheFirstTopAlbum)
{
    // An album the index no longer holds; the page falls back to 動物, the first top album, with its
    // 20 pictures.
    Profile::User().WriteString("ViewerDialog", "illust_AlbumT", Sjis("消えた,アルバム"));
    auto page = Collection(0);
    EXPECT_EQ(page->CurrentAlbumText(), Sjis("動物"));
    EXPECT_EQ(page->Entries().size(), 20u);
}

TEST_F(BrowserPages, AParentAlbumShowsItsFirstSubAlbumsPicturesInNameOrder)
{
    // Sub-albums listed out of order: the tree sorts them (夏 before 冬 in
    // CP932), a first visit opens the first one, and a click on the parent
    // shows its pictures instead of an empty grid.
    WriteIndex(data / "ILLUST" / "illust.idx", {"季節,冬,SEASON\\WINTER", "季節,夏,SEASON\\SUMMER", "動物,,ANIMAL"});
    WriteAlbum(data / "ILLUST" / "SEASON" / "WINTER", kIllustPackageName, 4);
    WriteAlbum(data / "ILLUST" / "SEASON" / "SUMMER", kIllustPackageName, 6);
    auto page = Collection(0);
    auto* tree = control_id::Find<QTreeWidget>(page.get(), CViewerPage::kTree);
    QTreeWidgetItem* season = tree->topLevelItem(0);
    ASSERT_EQ(season->childCount(), 2);
    EXPECT_EQ(season->child(0)->text(0), QStringLiteral("夏"));
    EXPECT_EQ(season->child(1)->text(0), QStringLiteral("冬"));
    EXPECT_EQ(tree->currentItem(), season->child(0));
    EXPECT_EQ(page->CurrentAlbumText(), Sjis("季節,夏"));
    EXPECT_EQ(page->Entries().size(), 6u);

    // Choosing 冬 lists its four pictures; the click on the parent row then brings back 夏's six.
    tree->setCurrentItem(season->child(1));
    EXPECT_EQ(page->Entries().size(), 4u);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(season).center());
    EXPECT_EQ(tree->currentItem(), season);
    EXPECT_EQ(page->CurrentAlbumText(), Sjis("季節,夏"));
    EXPECT_EQ(page->Entries().size(), 6u);
    Shot(*page, "parent-album.png");
    // Destroying the page writes illust_AlbumT, which holds only the parent name 季節.
    page.reset();
    EXPECT_EQ(Profile::User().GetString("ViewerDialog", "illust_AlbumT", ""), Sjis("季節"));
}

TEST_F(BrowserPages, SizesGiveSixFourAndTwoColumnsAndThePreviewKeepsTheScrollBarRule)
{
    auto page = Collection(0);
    // Size choices 0, 1 and 3 give 6, 4 and 2 columns.
    for (const auto& [choice, columns] : {std::pair{0, 6}, {1, 4}, {3, 2}}) {
        page->SetSizeChoice(choice);
        EXPECT_EQ(page->GridLayout().columns, columns) << choice;
    }
    page->SetSizeChoice(1);
    auto* scroll = control_id::Find<QScrollBar>(page.get(), CViewerPage::kScroll);
    EXPECT_TRUE(scroll->isVisible()) << "20 entries do not fit";
    QTest::mouseClick(Area(*page), Qt::LeftButton, {}, CellCentre(*page, 1));
    EXPECT_EQ(page->SelectedIndex(), 1);
    // The preview hides the scroll bar and disables the small-size control; turning it off shows
    // the bar again because 20 entries still overflow.
    page->TogglePreview();
    EXPECT_TRUE(page->PreviewOn());
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_FALSE(control_id::Find<QWidget>(page.get(), CViewerPage::kSmall)->isEnabled());
    page->TogglePreview();
    EXPECT_TRUE(scroll->isVisible());

    // An album that fits keeps the bar hidden after the preview too.
    auto* tree = control_id::Find<QTreeWidget>(page.get(), CViewerPage::kTree);
    // The second top item is PLANT, whose three pictures fit.
    tree->setCurrentItem(tree->topLevelItem(1));
    ASSERT_EQ(page->Entries().size(), 3u);
    EXPECT_TRUE(page->SelectedPath().empty()) << "opening another album empties the choice";
    QTest::mouseClick(Area(*page), Qt::RightButton, {}, CellCentre(*page, 0));
    EXPECT_TRUE(page->PreviewOn());
    // A left click away from the cells ends the preview, and the bar stays hidden since the album
    // fits.
    QTest::mouseClick(Area(*page), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(page->PreviewOn());
    EXPECT_FALSE(scroll->isVisible());
}

TEST_F(BrowserPages, ADoubleClickOnAnIllustrationAsksTheHostToInsertItOnce)
{
    auto page = Collection(0);
    Shot(*page, "illustration-collection.png");
    // A double click on cell 3 inserts pic3.png once and selects it; the add-favourite button then
    // sends that same path to the host.
    QTest::mouseDClick(Area(*page), Qt::LeftButton, {}, CellCentre(*page, 3));
    ASSERT_EQ(host.inserted.size(), 1u);
    EXPECT_NE(host.inserted[0].find("pic3.png"), std::string::npos);
    EXPECT_EQ(page->SelectedPath(), host.inserted[0]);
    EXPECT_TRUE(host.applied.empty());
    QTest::mouseClick(control_id::Find<QPushButton>(page.get(), CViewerPage::kAddFavorite), Qt::LeftButton);
    EXPECT_EQ(host.favorites, host.inserted);
}

TEST_F(BrowserPages, TheFilePageListsItsRememberedFolderWithNameSizeAndTime)
{
    const fs::path folder = test_support::FreshFolder("browser-pages-folder") / "Photos";
    // The package is named unused.bin here, and only the three pictures are listed.
    WriteAlbum(folder, "unused.bin", 3);
    // 1500000 bytes is 1464.8 KB, shown rounded up as 1,465 KB with a thousands comma.
    fs::resize_file(folder / "pic1.png", 1500000);
    // Written in another case: the tree finds the real folder.
    auto page = FolderPage(folder.parent_path() / "PHOTOS");
    EXPECT_EQ(page->CurrentFolder(), folder);
    WaitForThumbnails(*page);
    auto* list = control_id::Find<QTreeWidget>(page.get(), CViewerPage::kList);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("1,465 KB"));
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("pic0.png"));
    EXPECT_TRUE(list->topLevelItem(0)->text(1).endsWith(QStringLiteral(" KB")));
    // The time column reads year/month/day hour:minute.
    EXPECT_TRUE(list->topLevelItem(0)->text(2).contains(QRegularExpression(
        QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d$)"))));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("更新日時"));
    EXPECT_TRUE(fs::exists(folder / "VezazeZ.alb"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
    EXPECT_EQ(page->SelectedIndex(), 1);
    Shot(*page, "file-page.png");
}

TEST(NameTree, ScrollsSidewaysOnlyAsFarAsANameNeedsAndKeepsItsStart)
{
    struct Case {
        // PositionShowing gives the sideways scroll position. Traces: 100 + 60 = 160 passes the
        // view of 126 by 34, giving 34; 300 + 60 - 126 = 234; a 200-wide name cannot fit, so 300
        // less the indentation of 20 gives 280, keeping its start in sight.
        int32_t left, width, view, indentation, want;
    } cases[] = {
        {40, 60, 126, 20, 0},    // fits from the left edge
        {40, 86, 126, 20, 0},    // ends right at the edge
        {100, 60, 126, 20, 34},  // just enough to show it whole
        {300, 60, 126, 20, 234}, // deep: whole, with room before its start
        {300, 200, 126, 20, 280}, // longer than the view: its start stays in sight
    };
    for (const Case& c : cases)
        EXPECT_EQ(name_tree::PositionShowing(c.left, c.width, c.view, c.indentation), c.want)
            << c.left << " " << c.width;
}

TEST_F(BrowserPages, TheFolderTreeKeepsNamesInSightWhenItScrollsSideways)
{
    fs::path folder = test_support::FreshFolder("browser-pages-deep");
    // Six levels of long names make the tree far wider than its view.
    for (int depth = 0; depth < 6; ++depth)
        folder /= "フォルダーの名前がとても長い" + std::to_string(depth);
    fs::create_directories(folder);
    auto page = FolderPage(folder);
    // Queued events run before the tree's geometry is read.
    QApplication::processEvents();
    auto* tree = control_id::Find<NameTreeWidget>(page.get(), CViewerPage::kTree);
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->text(0), QString::fromStdString(folder.filename().string()));
    // The remembered folder's name starts in sight.
    const int32_t view = tree->viewport()->width();
    const QRect shown = tree->visualItemRect(current);
    EXPECT_GE(shown.left(), 0);
    EXPECT_LT(shown.left(), view / 2);
    Shot(*page, "folder-tree-deep.png");

    // Scrolled sideways as far as it goes, by keys or the bar: a name stays in sight.
    const auto someNameInSight = [&] {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect row = tree->visualItemRect(*it);
            if (row.isEmpty() || row.bottom() < 0 || row.top() >= tree->viewport()->height())
                continue;
            const int32_t right = row.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0));
            if (right > 0 && row.left() < view)
                return true;
        }
        return false;
    };
    tree->setFocus();
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(tree, Qt::Key_Right);
    EXPECT_TRUE(someNameInSight()) << "after Right";
    tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
    EXPECT_TRUE(someNameInSight()) << "at the bar's end";
    // At the top the rows are shallow, so the sideways rule is checked there too.
    tree->scrollToTop();
    QApplication::processEvents();
    tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
    EXPECT_TRUE(someNameInSight()) << "at the top";
    Shot(*page, "folder-tree-deep-scrolled.png");
}

// The item's name lies in the tree's view: its row between the top and the
// bottom, its start on the left and as much of it as the view can show.
::testing::AssertionResult NameInView(const NameTreeWidget& tree, const QTreeWidgetItem* item)
{
    if (!item)
        return ::testing::AssertionFailure() << "no item";
    const QRect row = tree.visualItemRect(item);
    const int32_t viewWidth = tree.viewport()->width();
    // The name's width counts a small icon before the text; the row must lie wholly inside the
    // view's height, start at or after 0, and show either the whole name or half the view's width.
    // With a view of 200 and a name of 300, only 100 must fit, so the row may start as far right
    // as 100.
    const int32_t nameWidth = tree.style()->pixelMetric(QStyle::PM_SmallIconSize) +
                              tree.fontMetrics().horizontalAdvance(item->text(0));
    if (row.isEmpty() || row.top() < 0 || row.bottom() >= tree.viewport()->height() || row.left() < 0 ||
        row.left() + std::min(nameWidth, viewWidth / 2) > viewWidth)
        return ::testing::AssertionFailure() << item->text(0).toStdString() << " at " << row.left() << "," << row.top()
                                             << " (" << nameWidth << " wide) in a view of " << viewWidth << "x"
                                             << tree.viewport()->height();
    return ::testing::AssertionSuccess();
}

TEST_F(BrowserPages, TheSelectedFolderNameIsInViewOnADeepFolderAfterAKeyWalkAndAfterAClick)
{
    const fs::path top = test_support::FreshFolder("browser-pages-walk");
    fs::path folder = top;
    std::vector<fs::path> chain;
    for (int depth = 0; depth < 7; ++depth) {
        // A short sibling at each depth: rows of both widths.
        fs::create_directories(folder / "わき");
        folder /= "とても長いフォルダーの名前" + std::to_string(depth);
        chain.push_back(folder);
    }
    fs::create_directories(folder);
    // 写真, named in CP932 bytes as a Japanese Windows user's folders are.
    fs::create_directories(top / "\x8e\xca\x90\x5e");
    auto page = FolderPage(top);
    QApplication::processEvents();
    auto* tree = control_id::Find<NameTreeWidget>(page.get(), CViewerPage::kTree);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->currentItem()->text(0), QString::fromStdString(top.filename().string()));
    EXPECT_TRUE(NameInView(*tree, tree->currentItem())) << "the remembered folder";

    // Down the chain by keys: Right opens a folder, Down goes to its first
    // child (the long name sorts before わき).
    tree->setFocus();
    // Events run after each key so the tree settles before the next key and the check.
    for (const fs::path& step : chain) {
        QTest::keyClick(tree, Qt::Key_Right);
        QApplication::processEvents();
        QTest::keyClick(tree, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(tree->currentItem()->text(0), QString::fromStdString(step.filename().string()));
        EXPECT_TRUE(NameInView(*tree, tree->currentItem())) << "walked to " << step;
    }
    Shot(*page, "folder-tree-walked.png");
    EXPECT_EQ(page->CurrentFolder(), chain.back());

    // A click on the deep folder's parent, from the tree scrolled back to
    // its left edge: the click lands on the parent's row left of its name.
    QTreeWidgetItem* parent = tree->currentItem()->parent();
    // The tree is scrolled back to its left edge, and the click at x 2 lands left of the parent's
    // name.
    tree->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QRect row = tree->visualItemRect(parent);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(2, row.center().y()));
    QApplication::processEvents();
    ASSERT_EQ(tree->currentItem(), parent);
    EXPECT_TRUE(NameInView(*tree, parent)) << "after the click";

    // The deep folder remembered by the next page: opened, its name in view.
    Profile::User().WriteString("ViewerDialog", "illust_FolderF", cp932::FromUtf8(chain.back().string()));
    // A second page, built while the first still exists, reads the illust_FolderF written just
    // above.
    CViewerPage deep(CViewerPage::BrowseMode::folder, 0, host, volumes);
    deep.resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
    deep.show();
    QApplication::processEvents();
    auto* deepTree = control_id::Find<NameTreeWidget>(&deep, CViewerPage::kTree);
    ASSERT_EQ(deepTree->currentItem()->text(0), QString::fromStdString(chain.back().filename().string()));
    EXPECT_TRUE(NameInView(*deepTree, deepTree->currentItem())) << "the remembered deep folder";
}

TEST_F(BrowserPages, FavouritesRefuseThe65thAndDuplicatesWithTheirMessages)
{
    const fs::path user = test_support::FreshFolder("browser-pages-favorites");
    std::vector<std::string> messages;
    // Every message box is answered Yes and its text recorded, so no dialog blocks and deletions
    // are confirmed.
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        messages.push_back(cp932::ToUtf8(request.text));
        return int32_t(message_box::idYes);
    });
    {
        CFavoriteImagePage page(0, host, user);
        page.resize(316, 472);
        page.show();
        CAlbumObj entry;
        entry.AttachDib(Dib24(30, 20, 5));
        // Sixty-five adds: the 65th is refused with one message, leaving 64.
        for (int i = 0; i < 65; ++i) {
            entry.SetPath("/p/" + std::to_string(i) + ".png");
            page.AddFavorite(entry);
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "お気に入りがいっぱいになりました。不要なものを削除してから追加して下さい。");
        page.OnDelete();
        EXPECT_EQ(messages.size(), 1u) << "nothing selected: nothing asked";
        entry.SetPath("/p/3.png");
        // The click at (20, 20) selects the first favourite; the Yes answer deletes it, leaving
        // 63, and /p/3.png is still listed, so adding it again is refused as a duplicate.
        QTest::mouseClick(control_id::Find<QWidget>(&page, CFavoriteImagePage::kFrame), Qt::LeftButton, {},
                          QPoint(20, 20));
        EXPECT_EQ(page.Selection(), 0);
        page.OnDelete();
        EXPECT_EQ(messages.back(), "お気に入りを削除します。よろしいですか？");
        EXPECT_EQ(page.List().Count(), 63);
        page.AddFavorite(entry);
        EXPECT_EQ(messages.back(), "既にお気に入りに登録済みです。");
        Shot(page, "favorites.png");
    }
    // The page was destroyed at the end of the block, and the list reloaded from the user folder
    // holds 63.
    FavoriteList written(FavoriteListKind::illustrations);
    written.Load(user);
    EXPECT_EQ(written.Count(), 63) << "written when the page goes";
}

TEST_F(BrowserPages, ThumbnailsAreDrawnWithTheirPixelsAndTheSelectedOneFramed)
{
    QImage halves(40, 20, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    AlbumObjList entries;
    entries.push_back(std::make_unique<CAlbumObj>());
    ASSERT_TRUE(entries[0]->AttachDib(DibFromQImage(halves)));
    const thumb_grid::Size thumb{80, 80};
    const thumb_grid::Layout layout = thumb_grid::BrowserLayout(thumb, 200, 200, 1, 0);
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintThumbGrid(painter, image.rect(), layout, thumb, entries, 0, ThumbGridStyle{});
    painter.end();
    // The cell box at (4, 4), 92 pixels square: black frame, cyan face, the
    // picture fitted 80 x 40 in the middle of the 80-pixel box inside.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(8, 8), qRgb(0, 255, 255));
    // The 40 x 20 picture doubles to 80 x 40, spanning y 30 to 70 in the image; x 30 lies in its
    // red half and x 70 in its blue half.
    EXPECT_EQ(image.pixel(10 + 20, 10 + 40), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10 + 60, 10 + 40), qRgb(0, 0, 255));
}

TEST_F(BrowserPages, ADesignFavouriteIsDrawnWithoutCaption)
{
    AlbumObjList entries;
    entries.push_back(std::make_unique<CAlbumObj>());
    entries[0]->AttachDib(Dib24(40, 20, 7));
    // A long name of wide letters, so a caption, if drawn, puts dark text below the picture.
    entries[0]->SetPath("/p/WWWWWWWWWWWWWWWW.kd5");
    const thumb_grid::Size thumb{80, 51};
    auto darkBelowPicture = [&](bool captions) {
        const int extra = captions ? 28 : 16;
        const thumb_grid::Layout layout = thumb_grid::FavoriteLayout(thumb, extra, 200, 200, 1, -1);
        QImage image(200, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        ThumbGridStyle style;
        style.captions = captions;
        PaintThumbGrid(painter, image.rect(), layout, thumb, entries, -1, style);
        painter.end();
        int dark = 0;
        // From 4 + 2 + 4 + 51 + 1 = 62 down to 83 lies the band below the 51-pixel thumbnail, so
        // dark pixels there are the caption's.
        for (int y = 4 + 2 + 4 + 51 + 1; y < 4 + 79; ++y)
            for (int x = 0; x < 100; ++x)
                dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    EXPECT_GT(darkBelowPicture(true), 0);
    EXPECT_EQ(darkBelowPicture(false), 0);
}

} // namespace

namespace {

TEST_F(BrowserPages, SplittersKeepAHundredPixelsAndTheLayoutIsRememberedPerPage)
{
    Profile::User().WriteString("Settings", "ThumbRect1Position", "8,175,300");
    QRect treeBefore;
    {
        auto page = Collection(0);
        auto* tree = control_id::Find<QWidget>(page.get(), CViewerPage::kTree);
        auto* bar = control_id::Find<QWidget>(page.get(), CViewerPage::kVerticalBar);
        auto* area = Area(*page);
        EXPECT_EQ(area->geometry(), QRect(8, 175, CViewerPage::kPageWidth - 16, CViewerPage::kPageHeight - 183))
            << "three numbers leave the control where it was";
        treeBefore = tree->geometry();
        const QPoint grip = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        // The move is built by hand so it carries the held left button.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(400, 0)), bar->mapToGlobal(QPointF(grip - QPoint(400, 0))),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip - QPoint(400, 0));
        // Dragged 400 pixels left, the tree stops at 100 pixels wide.
        EXPECT_EQ(tree->width(), 100) << "dragged far left, the tree keeps 100 pixels";

        auto* horizontal = control_id::Find<QWidget>(page.get(), CViewerPage::kHorizontalBar);
        const QPoint down = horizontal->rect().center();
        QTest::mousePress(horizontal, Qt::LeftButton, {}, down);
        QMouseEvent drag(QEvent::MouseMove, QPointF(down + QPoint(0, 50)), horizontal->mapToGlobal(QPointF(down + QPoint(0, 50))),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(horizontal, &drag);
        QTest::mouseRelease(horizontal, Qt::LeftButton, {}, down + QPoint(0, 50));
        // Dragging the horizontal bar 50 down moves the area down by 50 and grows the tree by the
        // same.
        EXPECT_EQ(area->y(), 175 + 50);
        EXPECT_EQ(tree->height(), treeBefore.height() + 50);
    }
    const std::string stored = Profile::User().GetString("Settings", "TreeRect1Position", "");
    // Written when the page was destroyed at the end of the block: left 8, top 56, right 8 + 100 =
    // 108, bottom grown by 50.
    EXPECT_EQ(stored, "8,56,108," + std::to_string(56 + treeBefore.height() + 50));
    auto again = Collection(0);
    EXPECT_EQ(control_id::Find<QWidget>(again.get(), CViewerPage::kTree)->width(), 100);
    // The background collection reads its own layout keys, so the 100-pixel tree does not carry
    // over.
    auto background = Collection(1);
    EXPECT_NE(control_id::Find<QWidget>(background.get(), CViewerPage::kTree)->width(), 100)
        << "backgrounds keep their own layout";
}

} // namespace

namespace {

// A folder of count pictures of one colour, named prefix0.png … .
fs::path PictureFolder(const char* name, const char* prefix, int count, QColor colour)
{
    const fs::path folder = test_support::FreshFolder(name);
    // One 240 x 160 image of a single colour is saved count times under numbered names.
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(colour);
    for (int i = 0; i < count; ++i)
        image.save(QString::fromStdString((folder / (prefix + std::to_string(i) + ".png")).string()));
    return folder;
}

// The colour of the middle of an entry's thumbnail.
QColor ThumbnailColour(const CAlbumObj& entry)
{
    const QImage picture = PackedDibToImage(entry.PictureBlock());
    // An entry with no picture gives an invalid QColor.
    return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

std::vector<std::string> Names(const AlbumObjList& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(fs::path(cp932::ToUtf8(entry->Path())).filename().string());
    return names;
}

TEST_F(BrowserPages, ADamagedOrForeignPictureShowsItsStandInAndTheOthersTheirThumbnails)
{
    const fs::path folder = PictureFolder("browser-pages-damaged", "good", 2, Qt::red);
    // A JPEG cut off after its opening bytes, a text file named .png and, below, a PNG holding
    // only its header.
    WriteFile(folder / "cut.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0});
    WriteFile(folder / "letter.png", std::vector<uint8_t>{'D', 'e', 'a', 'r', ' ', 's', 'i', 'r'});
    // The signature and header of a PNG of 100000 x 100000 pixels, no more.
    std::vector<uint8_t> vast = test_support::ReadFile(folder / "good0.png");
    // The first 33 bytes are kept, and the four-byte width at offset 16 and height at offset 20
    // are overwritten with the same value.
    vast.resize(33);
    for (std::size_t at : {16, 20})
        std::copy_n(std::begin({uint8_t(0), uint8_t(1), uint8_t(0x86), uint8_t(0xA0)}), 4, vast.begin() + long(at));
    WriteFile(folder / "vast.png", vast);

    CViewerPage page(CViewerPage::BrowseMode::folder, 0, host, volumes);
    page.resize(CViewerPage::kPageWidth, CViewerPage::kPageHeight);
    page.show();
    page.OpenLocation(cp932::FromUtf8(folder.string()));
    WaitForThumbnails(page);
    const AlbumObjList& entries = page.Entries();
    // Entries come sorted by name; the three unreadable files stay in the list with no picture.
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"cut.jpg", "good0.png", "good1.png", "letter.png", "vast.png"}));
    for (std::size_t i : {0, 3, 4})
        EXPECT_FALSE(entries[i]->HasPicture()) << Names(entries)[i] << " is a stand-in";
    EXPECT_EQ(ThumbnailColour(*entries[1]), QColor(Qt::red));
    EXPECT_EQ(ThumbnailColour(*entries[2]), QColor(Qt::red));
    page.SelectEntry(0);
    // Selecting an entry with no picture disables adding it to favourites.
    EXPECT_FALSE(control_id::Find<QPushButton>(&page, CViewerPage::kAddFavorite)->isEnabled());
    Shot(page, "file-page-stand-ins.png");

    AlbumObjList cached;
    // The cache written for the folder holds only the two readable pictures.
    const FolderScanner scanner(volumes, ProgramFolders::UserCacheFolder(), true);
    ASSERT_TRUE(scanner.ReadFolderCache(folder, cached));
    EXPECT_EQ(Names(cached), (std::vector<std::string>{"good0.png", "good1.png"})) << "stand-ins are not cached";
}

TEST_F(BrowserPages, AFolderChangedBetweenVisitsShowsItsChanges)
{
    const fs::path folder = PictureFolder("browser-pages-changed", "p", 3, Qt::red);
    CViewerPage page(CViewerPage::BrowseMode::folder, 0, host, volumes);
    page.OpenLocation(cp932::FromUtf8(folder.string()));
    WaitForThumbnails(page);
    ASSERT_EQ(Names(page.Entries()), (std::vector<std::string>{"p0.png", "p1.png", "p2.png"}));

    QImage blue(300, 200, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(QString::fromStdString((folder / "p1.png").string()));
    // p1's time is moved five seconds past p0's so it differs from when it was first listed; p2 is
    // removed and q.png is added.
    fs::last_write_time(folder / "p1.png", fs::last_write_time(folder / "p0.png") + std::chrono::seconds(5));
    fs::remove(folder / "p2.png");
    blue.save(QString::fromStdString((folder / "q.png").string()));
    page.OpenLocation(cp932::FromUtf8(folder.string()));
    WaitForThumbnails(page);
    const AlbumObjList& entries = page.Entries();
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"p0.png", "p1.png", "q.png"}));
    EXPECT_EQ(ThumbnailColour(*entries[0]), QColor(Qt::red));
    EXPECT_EQ(ThumbnailColour(*entries[1]), QColor(Qt::blue)) << "made anew";
    EXPECT_EQ(ThumbnailColour(*entries[2]), QColor(Qt::blue));
    // The new 300 x 200 picture gives a thumbnail 80 high.
    EXPECT_EQ(entries[1]->Height(), 80);
}

TEST_F(BrowserPages, AnotherFolderOrAClosedPageGetsNoThumbnailOfTheFolderLeft)
{
    const fs::path many = PictureFolder("browser-pages-many", "red", 60, Qt::red);
    const fs::path few = PictureFolder("browser-pages-few", "blue", 3, Qt::blue);
    auto page = std::make_unique<CViewerPage>(CViewerPage::BrowseMode::folder, 0, host, volumes);
    page->OpenLocation(cp932::FromUtf8(many.string()));
    // The second folder is opened before the first finishes loading; none of the red thumbnails
    // may reach the blue folder's entries.
    page->OpenLocation(cp932::FromUtf8(few.string()));
    WaitForThumbnails(*page);
    QCoreApplication::processEvents();
    const AlbumObjList& entries = page->Entries();
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"blue0.png", "blue1.png", "blue2.png"}));
    for (const auto& entry : entries)
        EXPECT_EQ(ThumbnailColour(*entry), QColor(Qt::blue));

    page->OpenLocation(cp932::FromUtf8(many.string()));
    EXPECT_TRUE(page->Loading());
    // Destroying the page while it loads, then running events, checks that leftover work for the
    // gone page does no harm.
    page.reset(); // while they are being made
    QCoreApplication::processEvents();
}

TEST_F(BrowserPages, ATakenOutStickAsksToRetryAndCancelCollapsesItsBranch)
{
    const fs::path stick = test_support::FreshFolder("browser-pages-stick");
    fs::create_directories(stick / "Old");
    VolumeInfo removable = FakeVolumes::Fixed(stick);
    removable.removable = true;
    removable.device = "/dev/sdb1";
    volumes.volumes = {removable};
    // The media map gives the mounted medium for the stick's path; clearing it below reads as the
    // stick taken out.
    volumes.media[stick.string()] = "/dev/sdb1:1";
    CViewerPage page(CViewerPage::BrowseMode::folder, 0, host, volumes);
    page.show();
    auto* tree = control_id::Find<QTreeWidget>(&page, CViewerPage::kTree);
    QTreeWidgetItem* drive = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == QString::fromStdString(stick.string()))
            drive = tree->topLevelItem(i);
    ASSERT_NE(drive, nullptr);
    drive->setExpanded(true);
    ASSERT_EQ(drive->childCount(), 1);
    EXPECT_EQ(drive->child(0)->text(0), QStringLiteral("Old"));

    volumes.media.clear();
    std::vector<message_box::Request> asked;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        asked.push_back(request);
        // Retry first, then Cancel: two messages are expected.
        return int32_t(asked.size() == 1 ? message_box::idRetry : message_box::idCancel);
    });
    tree->setCurrentItem(drive->child(0));
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 2u) << "Retry asks again while the stick is out";
    EXPECT_EQ(cp932::ToUtf8(asked[0].caption), stick.string());
    EXPECT_NE(cp932::ToUtf8(asked[0].text).find(stick.string() + " にｱｸｾｽできません。"), std::string::npos);
    EXPECT_EQ(asked[0].style & 0xF, message_box::retryCancel);
    // The stick's item, last among the top items, loses its children but keeps the expand
    // indicator so it can be opened again.
    QTreeWidgetItem* collapsed = tree->topLevelItem(tree->topLevelItemCount() - 1);
    EXPECT_EQ(collapsed->childCount(), 0);
    EXPECT_EQ(collapsed->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(page.Entries().empty());
}

TEST_F(BrowserPages, AFavouriteIllustrationIsPreviewedByTheRightButtonAndInsertedByADoubleClick)
{
    const fs::path user = test_support::FreshFolder("browser-pages-favorite-clicks");
    const fs::path picture = data / "ILLUST" / "ANIMAL" / "pic4.png";
    CFavoriteImagePage page(0, host, user);
    page.resize(316, 472);
    page.show();
    CAlbumObj entry;
    entry.AttachDib(Dib24(30, 20, 5));
    entry.SetPath(cp932::FromUtf8(picture.string()));
    page.AddFavorite(entry);
    auto* frame = control_id::Find<QWidget>(&page, CFavoriteImagePage::kFrame);
    // A right click on the first favourite previews it: the button's text changes and delete is
    // disabled; after toggling back, a double click inserts its path through the host.
    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(page.PreviewMode());
    EXPECT_EQ(control_id::Find<QPushButton>(&page, CFavoriteImagePage::kPreview)->text(), QStringLiteral("一覧表示"));
    EXPECT_FALSE(control_id::Find<QWidget>(&page, CFavoriteImagePage::kDelete)->isEnabled());
    page.TogglePreview();
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(host.inserted, std::vector<std::string>{cp932::FromUtf8(picture.string())});
}

} // namespace
