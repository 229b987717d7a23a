// The design pane's sheet on the main window: the frame chooser reads the
// program's frames and swaps the monochrome and colour packages of the same
// album; a chosen frame covers the card (a portrait card with a portrait frame) in the
// default black with its white see-through; a locked frame stays with its
// message; "枠なし" and the favourite frames; the five pages in order.
#include "app/panes/design/DesignSheet.h"
#include "app/panes/design/DesignSelectDialog.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/photo/PhotoFrameStylePage.h"
#include "app/ui/controls/GradientPicker.h"
#include "app/panes/photo/ThumbButtonGrid.h"
#include "app/panes/design/ViewDesign.h"
#include "app/ui/controls/ThumbNailButton.h"
#include "framework/parts/BackGround.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "tests/support/MainWindowOnPaper.h"
#include "tests/support/TestSupport.h"
#include "app/ui/ColorPalette.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Collects every part on the card that is an image part marked as a decoration frame, in part-list
// order.
std::vector<CVxImageParts*> FramesOn(CVxPartsPage* card)
{
    std::vector<CVxImageParts*> frames;
    for (CVxParts* part : card->GetPartList())
        if (auto* picture = dynamic_cast<CVxImageParts*>(part); picture && picture->IsDecoFrame())
            frames.push_back(picture);
    return frames;
}

// Builds on the main-window fixture, which provides frame, doc, card and view; every message box
// is answered from answer and its text recorded.
class DesignSheetScenario : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        // Removing the frame favourites file and the stored thumbnail size makes each test start
        // with no favourites and the default size.
        fs::remove(ProgramFolders::UserDataFolder() / "FavorDecoFrm.al2");
        Profile::User().Remove("FrameSelectDialog_Design", "ThumbSize");
        // The previous answerer is kept and put back in TearDown, so answers do not leak into
        // other tests.
        answerer = message_box::SetAnswerer([this](const message_box::Request& request) {
            messages.push_back(request.text);
            return answer;
        });
    }
    void TearDown() override { message_box::SetAnswerer(answerer); }

    // Opens the design pane and shows its frame page.
    void OpenFramePage()
    {
        // Returns 1 when the design pane opened; the side pane is then cast to reach its sheet.
        ASSERT_EQ(frame.ShowDesignPane(), 1);
        pane = dynamic_cast<CViewDesign*>(frame.GetSidePane());
        ASSERT_NE(pane, nullptr);
        sheet = pane->Sheet();
        // The frame page loads when its tab is shown, so processEvents runs before IsLoaded is
        // checked.
        sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
        QApplication::processEvents();
        page = sheet->FramePage();
        ASSERT_TRUE(page->IsLoaded());
        // At least two frames are needed, because the tests click entries 0 and 1.
        ASSERT_GE(page->Frames().Entries().size(), 2u);
    }
    // A click on the thumbnail of the entry.
    void ClickFrame(int32_t index)
    {
        CNewThumbNailButton* button = page->Grid()->ButtonOf(index);
        ASSERT_NE(button, nullptr) << index;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QImage CardPixels()
    {
        // Repainted first so the grab shows the current parts rather than an older paint.
        view->viewport()->repaint();
        return view->viewport()->grab().toImage();
    }
    // How many pixels of the view show the colour.
    int CountOf(COLORREF colour)
    {
        const QImage shown = CardPixels();
        // Both sides are masked to the RGB bits, so the alpha byte of the grabbed pixels does not
        // affect the comparison.
        const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)) & 0xFFFFFF;
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += (shown.pixel(x, y) & 0xFFFFFF) == wanted;
        return count;
    }

    message_box::Answerer answerer;
    std::vector<std::string> messages;
    int32_t answer = message_box::idNo;
    CViewDesign* pane = nullptr;
    CDesignSheet* sheet = nullptr;
    CPhotoFramePage* page = nullptr;
};

TEST_F(DesignSheetScenario, SheetHasItsFivePagesAndTheFramePageSwapsPackages)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    const QTabWidget* tabs = sheet->Tabs();
    // The fifth page, the fill page, is checked by its tab text in the fill test.
    EXPECT_EQ(tabs->widget(0), sheet->Chooser());
    EXPECT_EQ(tabs->widget(1), sheet->DesignFavorites());
    EXPECT_EQ(tabs->widget(2), sheet->FramePage());
    EXPECT_EQ(tabs->widget(3), sheet->FrameFavorites());
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("お気に入りデザイン"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("お気に入り飾り枠"));

    // Monochrome first: every frame from FRMVIEW.CV3 of the first album's
    // first sub-album; the colour mode lists the other package of the same folder.
    const auto folderAndNames = [&] {
        // Collects the parent folders of the listed frames and their file names, for the package
        // checks below.
        std::set<fs::path> folders;
        std::vector<std::string> names;
        for (const auto& entry : page->Frames().Entries()) {
            const fs::path path(cp932::ToUtf8(entry->Path()));
            folders.insert(path.parent_path());
            names.push_back(path.filename().string());
        }
        return std::make_pair(folders, names);
    };
    const auto [monoFolders, monoNames] = folderAndNames();
    ASSERT_EQ(monoFolders.size(), 1u);
    for (const std::string& name : monoNames)
        EXPECT_TRUE(name.ends_with(".bmp")) << name;
    // Colour mode 1 swaps to the other package of the same folder: .png files instead of .bmp.
    QTest::mouseClick(control_id::Find<QWidget>(page, CPhotoFramePage::kColour), Qt::LeftButton);
    EXPECT_EQ(page->ColourMode(), 1);
    const auto [colourFolders, colourNames] = folderAndNames();
    EXPECT_EQ(colourFolders, monoFolders);
    ASSERT_FALSE(colourNames.empty());
    for (const std::string& name : colourNames)
        EXPECT_TRUE(name.ends_with(".png")) << name;
    // Each search reads the index anew: the albums and their names are not doubled.
    EXPECT_EQ(page->Frames().Catalogue().AlbumCount(), 1);
    EXPECT_EQ(control_id::Find<QComboBox>(page, CPhotoFramePage::kAlbum)->count(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignSheetScenario, ThumbSizesShowTheirButtonSetAndTheWheelMovesOneRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    const int32_t count = int32_t(page->Frames().Entries().size());
    ASSERT_GT(count, 4);
    ThumbButtonGrid* grid = page->Grid();
    struct Case {
        int radio, size, firstButton, otherButton, shown;
    };
    // Each size has its radio, its size number, one button id that must be shown and one that must
    // be hidden, and the count of visible buttons (30, 4 and 12, capped by the entry count).
    const Case cases[] = {{CPhotoFramePage::kSmall, 0, 1865, 2025, std::min(count, 30)},
                          {CPhotoFramePage::kLarge, 2, 2037, 1865, 4},
                          {CPhotoFramePage::kStandard, 1, 2025, 2037, std::min(count, 12)}};
    for (const Case& c : cases) {
        QTest::mouseClick(control_id::Find<QWidget>(page, c.radio), Qt::LeftButton);
        EXPECT_EQ(grid->Size(), c.size);
        EXPECT_TRUE(control_id::Find<QWidget>(grid, c.firstButton)->isVisible()) << c.size;
        EXPECT_FALSE(control_id::Find<QWidget>(grid, c.otherButton)->isVisible()) << c.size;
        int shown = 0;
        for (QWidget* button : grid->findChildren<CNewThumbNailButton*>())
            shown += button->isVisible();
        EXPECT_EQ(shown, c.shown) << c.size;
    }
    // Large: two columns; the wheel moves one row, down for a negative delta.
    QTest::mouseClick(control_id::Find<QWidget>(page, CPhotoFramePage::kLarge), Qt::LeftButton);
    // A delta of -120 is one wheel notch down; in the two-column large grid that moves the first
    // visible entry from 0 to 2.
    QWheelEvent down(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &down);
    EXPECT_EQ(grid->GridLayout().firstVisible, 2);
    // After the scroll, entry 2 sits in the button with the large size's first id.
    EXPECT_EQ(grid->ButtonOf(2), control_id::Find<CNewThumbNailButton>(grid, 2037));
    // The size is not stored while the pane is open.
    EXPECT_EQ(Profile::User().GetInt("FrameSelectDialog_Design", "ThumbSize", -1), -1);
    // The size is kept when the pane goes.
    frame.ShowPaneOfClass("CViewFrame");
    // The old pane is destroyed only when deferred deletes run, and that is when the size 2 is
    // written.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Profile::User().GetInt("FrameSelectDialog_Design", "ThumbSize", -1), 2);
}

TEST_F(DesignSheetScenario, ChosenFrameCoversTheCardInBlackAndNoFrameRemovesIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    // Without a background the card is plain white, so counted colours come only from the outline
    // and the frame.
    card->SetBackGround(nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    auto* noFrame = control_id::Find<QPushButton>(page, CPhotoFramePage::kNoFrame);
    auto* favorite = control_id::Find<QPushButton>(page, CPhotoFramePage::kAddFavorite);
    // Both buttons stay disabled until a frame is on the card.
    EXPECT_FALSE(noFrame->isEnabled());
    EXPECT_FALSE(favorite->isEnabled());

    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    std::vector<CVxImageParts*> frames = FramesOn(card);
    ASSERT_EQ(frames.size(), 1u);
    CVxImageParts* laid = frames[0];
    EXPECT_EQ(sheet->ManagedFramePart(), laid);
    EXPECT_EQ(laid->GetPath(), page->Frames().Entries()[0]->Path());
    const DPoint size = doc.GetCardSize(card);
    const DRect box = laid->GetRectPoints();
    EXPECT_EQ(laid->GetAngle(), 0);
    // The frame covers the card within one unit each way, and left + right ≈ 0 puts it centred on
    // the x origin.
    EXPECT_NEAR(box.Width(), size.x, 1);
    EXPECT_NEAR(box.Height(), size.y, 1);
    EXPECT_NEAR(box.left + box.right, 0, 1);
    EXPECT_EQ(laid->GetFrameFill().faceColor, 0x000000u);
    EXPECT_EQ(laid->GetFrameFill().mode, CVxImageParts::DefaultFrameFill().mode);
    EXPECT_TRUE(laid->GetEffect().flags & kEffectTransparent);
    // The near-white 0xFEFEFE is the see-through colour, so it must never reach the screen.
    EXPECT_EQ(laid->GetEffect().transparentColors[0], 0xFEFEFEu);
    EXPECT_TRUE(noFrame->isEnabled());
    EXPECT_TRUE(favorite->isEnabled());

    // Drawn: the frame's lines black, the rest see-through (the white card,
    // nothing of the near-white 0xFEFEFE).
    EXPECT_GT(CountOf(0x000000), 100);
    EXPECT_EQ(CountOf(0xFEFEFE), 0);

    // Another frame replaces it; "お気に入りに追加" keeps the selected one.
    ASSERT_NO_FATAL_FAILURE(ClickFrame(1));
    // A second click replaces the frame instead of adding one.
    frames = FramesOn(card);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetPath(), page->Frames().Entries()[1]->Path());
    QTest::mouseClick(favorite, Qt::LeftButton);
    ASSERT_EQ(sheet->FrameFavorites()->List().Count(), 1);

    // "枠なし" removes it; the favourite frame lays it again.
    QTest::mouseClick(noFrame, Qt::LeftButton);
    EXPECT_TRUE(FramesOn(card).empty());
    EXPECT_FALSE(noFrame->isEnabled());
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFrameFavoritesPage);
    QApplication::processEvents();
    CFavoriteImagePage* favorites = sheet->FrameFavorites();
    const QWidget* list = control_id::Find<QWidget>(favorites, CFavoriteImagePage::kFrame);
    // The point (20, 20) lands on the first favourite, which lays entry 1 again.
    QTest::mouseClick(const_cast<QWidget*>(list), Qt::LeftButton, {}, QPoint(20, 20));
    frames = FramesOn(card);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetPath(), page->Frames().Entries()[1]->Path());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignSheetScenario, APortraitCardIsOfferedThePortraitFrames)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    const auto shownFolder = [&] {
        return fs::path(cp932::ToUtf8(page->Frames().Entries().front()->Path())).parent_path().filename();
    };
    EXPECT_EQ(shownFolder(), "yoko");
    // Swapping each block's width and height turns the paper to portrait.
    for (auto& block : doc.Paper().Front.blocks)
        std::swap(block.width, block.height);
    // Moving off the frame page and back makes it reload for the card's new orientation.
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage - 1);
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
    QApplication::processEvents();
    ASSERT_FALSE(page->Frames().Entries().empty());
    EXPECT_EQ(shownFolder(), "tate");
    frame.grab().save(QString::fromStdString((test_support::OutputFolder() / "frames-portrait.png").string()));
    // Back on a landscape card, the landscape frames again.
    for (auto& block : doc.Paper().Front.blocks)
        std::swap(block.width, block.height);
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage - 1);
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
    QApplication::processEvents();
    EXPECT_EQ(shownFolder(), "yoko");
}

TEST_F(DesignSheetScenario, PortraitFrameCoversAPortraitCardUpright)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    // The paper is turned before the pane opens, so the page loads the portrait frames straight
    // away.
    for (auto& block : doc.Paper().Front.blocks)
        std::swap(block.width, block.height);
    const DPoint size = doc.GetCardSize(card);
    ASSERT_LT(size.x, size.y);
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    const std::vector<CVxImageParts*> frames = FramesOn(card);
    ASSERT_EQ(frames.size(), 1u);
    // The portrait frames fit upright.
    EXPECT_EQ(frames[0]->GetAngle(), 0);
    const DRect box = frames[0]->GetRectPoints();
    EXPECT_NEAR(box.Width(), size.x, 1);
    EXPECT_NEAR(box.Height(), size.y, 1);
}

TEST_F(DesignSheetScenario, LockedFrameStaysWithItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    ASSERT_EQ(FramesOn(card).size(), 1u);
    CVxImageParts* locked = FramesOn(card)[0];
    // A locked frame must survive both a new frame and "枠なし", each time with its own message.
    locked->SetLocked(1);

    ASSERT_NO_FATAL_FAILURE(ClickFrame(1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(cp932::ToUtf8(messages[0]), "飾り枠はロックされているため更新できません。");
    QTest::mouseClick(control_id::Find<QPushButton>(page, CPhotoFramePage::kNoFrame), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(cp932::ToUtf8(messages[1]), "飾り枠はロックされているため削除できません。");
    ASSERT_EQ(FramesOn(card).size(), 1u);
    // The same part stays on the card, still showing entry 0.
    EXPECT_EQ(FramesOn(card)[0], locked);
    EXPECT_EQ(locked->GetPath(), page->Frames().Entries()[0]->Path());
}

TEST_F(DesignSheetScenario, PaneOpenedOnAFramedCardManagesItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    CVxImageParts* laid = FramesOn(card).at(0);
    // Another pane and back: the new sheet finds the card's frame.
    frame.ShowPaneOfClass("CViewFrame");
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    EXPECT_EQ(sheet->ManagedFramePart(), laid);
    EXPECT_TRUE(control_id::Find<QPushButton>(page, CPhotoFramePage::kNoFrame)->isEnabled());
    // Selecting the frame on the card shows the frame page.
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kChooserPage);
    // Selecting the frame and syncing the side pane switches the sheet from the chooser to the
    // frame page.
    card->Select(laid, 0);
    view->SyncSidePane();
    EXPECT_EQ(sheet->Tabs()->currentIndex(), CDesignSheet::kFramePage);
    // A design applied replaces the card's content: the sheet lets go.
    sheet->ForgetFramePart();
    card->RemovePart(laid, 1);
    EXPECT_EQ(sheet->ManagedFramePart(), nullptr);
}

TEST_F(DesignSheetScenario, MissingFavouriteFrameIsLookedForOnTheDiscOrReported)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    const fs::path programFrames = ProgramFolders::ProgramDataFolder() / "FRAME";
    struct Case {
        fs::path file;
        const char* message;
    };
    // A file outside the program's FRAME folder is reported as missing; one inside it starts the
    // disc prompt, which is answered No here.
    const Case cases[] = {
        {"/nowhere/gone.bmp", "指定されたファイルは存在しません。"},
        {programFrames / "yoko" / "gone.bmp", "飾り枠データが見つかりません。\nカドリTenra5のＣＤを正しくセットしてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        messages.clear();
        CNewAlbumObj missing;
        ASSERT_TRUE(missing.CopyFrom(*page->Frames().Entries()[0]));
        missing.SetPath(cp932::FromUtf8(c.file.string()));
        // Yes confirms OnDeleteAll, so each case starts with an empty favourites list; No then
        // declines the disc prompt.
        answer = message_box::idYes;
        sheet->FrameFavorites()->OnDeleteAll();
        answer = message_box::idNo;
        sheet->AddFavoriteFrame(missing);
        sheet->Tabs()->setCurrentIndex(CDesignSheet::kFrameFavoritesPage);
        QApplication::processEvents();
        // Cleared again because the delete confirmation was recorded too.
        messages.clear();
        QTest::mouseClick(control_id::Find<QWidget>(sheet->FrameFavorites(), CFavoriteImagePage::kFrame),
                          Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(cp932::ToUtf8(messages[0]), c.message);
        // Neither answer lays a frame.
        EXPECT_TRUE(FramesOn(card).empty());
    }
}

TEST_F(DesignSheetScenario, FillPageRecoloursTheFrameOnTheCard)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    // Black before any frame is the card's outline; it is subtracted to count the frame's own
    // black pixels.
    const int blackOfView = CountOf(0x000000); // the card's outline
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    CVxImageParts* laid = FramesOn(card).at(0);
    const int blackOfFrame = CountOf(0x000000) - blackOfView;
    ASSERT_GT(blackOfFrame, 1000);
    EXPECT_EQ(sheet->Tabs()->tabText(CDesignSheet::kFillPage), QStringLiteral("飾り枠塗り色"));
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFillPage);
    QApplication::processEvents();
    CPhotoFrameStylePage* fill = sheet->FillPage();
    ASSERT_EQ(fill->IsRecolourableFrame(), 1);

    // A palette colour: the frame's black pixels take it, its white stays see-through.
    const int32_t cell = 3 * kPaletteColumns + 7;
    const COLORREF colour = PaletteColour(cell);
    QTest::mouseClick(fill, Qt::LeftButton, {}, fill->Palette().grid.CellRect(cell).center());
    EXPECT_EQ(laid->GetFrameFill().mode, fillSolid);
    EXPECT_EQ(laid->GetFrameFill().faceColor, colour);
    // Every black pixel of the frame takes the chosen colour, and the outline stays black.
    EXPECT_EQ(CountOf(colour), blackOfFrame);
    EXPECT_EQ(CountOf(0x000000), blackOfView);
    EXPECT_EQ(CountOf(0xFEFEFE), 0);
    // A gradient from the style list: no black left either.
    QTest::mouseClick(control_id::Find<QWidget>(fill, CPhotoFrameStylePage::kGradientRadio), Qt::LeftButton);
    // The fourth gradient cell is picked directly through the picker.
    fill->Picker()->ChooseCell(4);
    EXPECT_EQ(laid->GetFrameFill().mode, fillGradient);
    EXPECT_EQ(CountOf(colour), 0);
    // A gradient may still produce some black pixels; allowing up to a twentieth of the frame's
    // black keeps the check independent of the gradient's colours.
    EXPECT_LE(CountOf(0x000000), blackOfView + blackOfFrame / 20);
    EXPECT_EQ(CountOf(0xFEFEFE), 0);
    EXPECT_EQ(FramesOn(card).size(), 1u);

    // A new frame keeps the page's fill; selecting nothing on the card
    // while the fill page is shown goes back to the frame page.
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
    ASSERT_NO_FATAL_FAILURE(ClickFrame(1));
    ASSERT_EQ(FramesOn(card).size(), 1u);
    // The page's fill carries over to a newly chosen frame.
    EXPECT_EQ(FramesOn(card)[0]->GetFrameFill().mode, fillGradient);
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFillPage);
    // With nothing selected, the side pane sync moves away from the fill page.
    card->Deselect(nullptr);
    view->SyncSidePane();
    EXPECT_EQ(sheet->Tabs()->currentIndex(), CDesignSheet::kFramePage);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignSheetScenario, FavouriteDesignReplacesTheCardAndTheSheetForgetsItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    // Removed so the design favourites list holds only the one added here.
    fs::remove(ProgramFolders::UserDataFolder() / "FavorDesign.al3");
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    ASSERT_EQ(FramesOn(card).size(), 1u);
    CDesignSelectDialog* chooser = sheet->Chooser();
    ASSERT_FALSE(chooser->Entries().empty());
    // お気に入りに追加 on the chooser goes to the design favourites.
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kChooserPage);
    QApplication::processEvents();
    auto* add = control_id::Find<QPushButton>(chooser, CDesignSelectDialog::kAddFavorite);
    // Disabled until a design is selected.
    EXPECT_FALSE(add->isEnabled());
    QTest::mouseClick(control_id::Find<QWidget>(chooser, CDesignSelectDialog::kListArea), Qt::LeftButton, {},
                      chooser->CellRect(0).center());
    ASSERT_EQ(chooser->Selection(), 0);
    // Applying a design replaces the card's parts, so the frame is gone and the sheet no longer
    // manages it.
    EXPECT_TRUE(FramesOn(card).empty()) << "the design replaced the card's content";
    EXPECT_EQ(sheet->ManagedFramePart(), nullptr);
    const int32_t parts = card->GetPartCount();
    ASSERT_GT(parts, 3);
    ASSERT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(sheet->DesignFavorites()->List().Count(), 1);

    // The favourite applies the design again over a framed card.
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    // The new frame adds one part to the applied design.
    ASSERT_EQ(card->GetPartCount(), parts + 1);
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kDesignFavoritesPage);
    QApplication::processEvents();
    QTest::mouseClick(control_id::Find<QWidget>(sheet->DesignFavorites(), CFavoriteImagePage::kFrame),
                      Qt::LeftButton, {}, QPoint(20, 20));
    // The favourite replaces the card's content again, removing the frame, so the part count is
    // back to that of the design alone.
    EXPECT_EQ(card->GetPartCount(), parts);
    EXPECT_TRUE(FramesOn(card).empty());
    EXPECT_EQ(sheet->ManagedFramePart(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignSheetScenario, PatternFillRecoloursTheFrameAndNeedsAPicture)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    const auto folder = test_support::FreshFolder("design-sheet-pattern");
    const auto file = folder / "pattern.png";
    // A plain magenta picture, so the frame's pixels can be counted after the fill.
    QImage magenta(6, 6, QImage::Format_RGB32);
    magenta.fill(qRgb(255, 0, 255));
    ASSERT_TRUE(magenta.save(QString::fromStdString(file.string())));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    const int blackOfView = CountOf(0x000000);
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    CVxImageParts* laid = FramesOn(card).at(0);
    const int blackOfFrame = CountOf(0x000000) - blackOfView;
    // A frame whose fill is a picture: the page offers the picture choice
    // and cannot be left before a picture is given.
    FILL_PARAM fill = laid->GetFrameFill();
    fill.mode = fillPicture;
    laid->SetFrameFill(fill);
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFillPage);
    QApplication::processEvents();
    // Ok answers the message shown when the page is left without a picture.
    answer = message_box::idOk;
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
    QApplication::processEvents();
    // Leaving is refused: the fill page stays current.
    EXPECT_EQ(sheet->Tabs()->currentIndex(), CDesignSheet::kFillPage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(cp932::ToUtf8(messages[0]), "イメージを指定してください。");
    {
        // While this answerer is in scope, the file dialog gets the pattern file selected and is
        // accepted.
        modal_dialog::ScopedAnswerer chooseFile([&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file.string()));
            return int32_t(QDialog::Accepted);
        });
        control_id::Find<QPushButton>(sheet->FillPage(), CPhotoFrameStylePage::kImageButton)->click();
    }
    EXPECT_EQ(laid->GetFrameFill().mode, fillPicture);
    ASSERT_NE(laid->GetFramePattern(), nullptr);
    // The frame's lines now show the magenta picture, pixel for pixel where they were black.
    EXPECT_EQ(CountOf(0xFF00FF), blackOfFrame);
    EXPECT_EQ(CountOf(0x000000), blackOfView);
    // A new frame takes the pattern along.
    sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
    // With a picture given, leaving the fill page is allowed.
    EXPECT_EQ(sheet->Tabs()->currentIndex(), CDesignSheet::kFramePage);
    ASSERT_NO_FATAL_FAILURE(ClickFrame(1));
    ASSERT_EQ(FramesOn(card).size(), 1u);
    // The new frame carries the same pattern, and the outline alone stays black.
    EXPECT_NE(FramesOn(card)[0]->GetFramePattern(), nullptr);
    EXPECT_GT(CountOf(0xFF00FF), 100);
    EXPECT_EQ(CountOf(0x000000), blackOfView);
}

} // namespace
