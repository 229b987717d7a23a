// The design pane's sheet on the main window: the frame chooser reads the
// program's frames and swaps the monochrome and colour packages of the same
// album; a chosen frame covers the card (turned on a portrait card) in the
// default black with its white see-through; a locked frame stays with its
// message; "枠なし" and the favourite frames; the five pages in order.
#include "app/panes/DesignSheet.h"
#include "app/panes/DesignSelectDialog.h"
#include "app/panes/FavoritePage.h"
#include "app/panes/ThumbButtonGrid.h"
#include "app/panes/ViewDesign.h"
#include "app/ui/controls/ThumbNailButton.h"
#include "framework/parts/BackGround.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "tests/support/MainWindowOnPaper.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::vector<CVxImageParts*> FramesOn(CVxPartsPage* card)
{
    std::vector<CVxImageParts*> frames;
    for (CVxParts* part : card->GetPartList())
        if (auto* picture = dynamic_cast<CVxImageParts*>(part); picture && picture->IsDecoFrame())
            frames.push_back(picture);
    return frames;
}

class DesignSheetScenario : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        fs::remove(ProgramFolders::UserDataFolder() / "FavorDecoFrm.al2");
        Profile::User().Remove("FrameSelectDialog_Design", "ThumbSize");
        answerer = message_box::SetAnswerer([this](const message_box::Request& request) {
            messages.push_back(request.text);
            return message_box::idNo;
        });
    }
    void TearDown() override { message_box::SetAnswerer(answerer); }

    // Opens the design pane and shows its frame page.
    void OpenFramePage()
    {
        ASSERT_EQ(frame.ShowDesignPane(), 1);
        pane = dynamic_cast<CViewDesign*>(frame.GetSidePane());
        ASSERT_NE(pane, nullptr);
        sheet = pane->Sheet();
        sheet->Tabs()->setCurrentIndex(CDesignSheet::kFramePage);
        QApplication::processEvents();
        page = sheet->FramePage();
        ASSERT_TRUE(page->IsLoaded());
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
        view->viewport()->repaint();
        return view->viewport()->grab().toImage();
    }

    message_box::Answerer answerer;
    std::vector<std::string> messages;
    CViewDesign* pane = nullptr;
    CDesignSheet* sheet = nullptr;
    CPhotoFramePage* page = nullptr;
};

TEST_F(DesignSheetScenario, SheetHasItsFivePagesAndTheFramePageSwapsPackages)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    const QTabWidget* tabs = sheet->Tabs();
    EXPECT_EQ(tabs->widget(0), sheet->Chooser());
    EXPECT_EQ(tabs->widget(1), sheet->DesignFavorites());
    EXPECT_EQ(tabs->widget(2), sheet->FramePage());
    EXPECT_EQ(tabs->widget(3), sheet->FrameFavorites());
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("お気に入りデザイン"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("お気に入り飾り枠"));

    // Monochrome first: every frame from FRMVIEW.CV3 of the first album's
    // first sub-album; the colour mode lists the other package of the same folder.
    const auto folderAndNames = [&] {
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
        EXPECT_EQ(name.rfind("mono-", 0), 0u) << name;
    QTest::mouseClick(control_id::Find<QWidget>(page, CPhotoFramePage::kColour), Qt::LeftButton);
    EXPECT_EQ(page->ColourMode(), 1);
    const auto [colourFolders, colourNames] = folderAndNames();
    EXPECT_EQ(colourFolders, monoFolders);
    ASSERT_FALSE(colourNames.empty());
    for (const std::string& name : colourNames)
        EXPECT_EQ(name.rfind("color-", 0), 0u) << name;
    // Each search reads the index anew: the albums and their names are not doubled.
    EXPECT_EQ(page->Frames().Catalogue().AlbumCount(), 1);
    EXPECT_EQ(control_id::Find<QComboBox>(page, CPhotoFramePage::kAlbum)->count(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignSheetScenario, ChosenFrameCoversTheCardInBlackAndNoFrameRemovesIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    card->SetBackGround(nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    auto* noFrame = control_id::Find<QPushButton>(page, CPhotoFramePage::kNoFrame);
    auto* favorite = control_id::Find<QPushButton>(page, CPhotoFramePage::kAddFavorite);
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
    EXPECT_NEAR(box.Width(), size.x, 1);
    EXPECT_NEAR(box.Height(), size.y, 1);
    EXPECT_NEAR(box.left + box.right, 0, 1);
    EXPECT_EQ(laid->GetFrameFill().faceColor, 0x000000u);
    EXPECT_EQ(laid->GetFrameFill().mode, CVxImageParts::DefaultFrameFill().mode);
    EXPECT_TRUE(laid->GetEffect().flags & kEffectTransparent);
    EXPECT_EQ(laid->GetEffect().transparentColors[0], 0xFEFEFEu);
    EXPECT_TRUE(noFrame->isEnabled());
    EXPECT_TRUE(favorite->isEnabled());

    // Drawn: the frame's lines black, the rest see-through (the white card,
    // nothing of the near-white 0xFEFEFE).
    const QImage shown = CardPixels();
    int black = 0, nearWhite = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
            black += pixel == 0;
            nearWhite += pixel == 0xFEFEFE;
        }
    EXPECT_GT(black, 100);
    EXPECT_EQ(nearWhite, 0);

    // Another frame replaces it; "お気に入りに追加" keeps the selected one.
    ASSERT_NO_FATAL_FAILURE(ClickFrame(1));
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
    QTest::mouseClick(const_cast<QWidget*>(list), Qt::LeftButton, {}, QPoint(20, 20));
    frames = FramesOn(card);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->GetPath(), page->Frames().Entries()[1]->Path());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesignSheetScenario, FrameIsTurnedOnAPortraitCard)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    for (auto& block : doc.Paper().Front.blocks)
        std::swap(block.width, block.height);
    const DPoint size = doc.GetCardSize(card);
    ASSERT_LT(size.x, size.y);
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    const std::vector<CVxImageParts*> frames = FramesOn(card);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0]->GetAngle() == 90 || frames[0]->GetAngle() == 270) << frames[0]->GetAngle();
    const DRect box = frames[0]->GetRectPoints();
    EXPECT_NEAR(box.Width(), size.y, 1);
    EXPECT_NEAR(box.Height(), size.x, 1);
}

TEST_F(DesignSheetScenario, LockedFrameStaysWithItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
    ASSERT_NO_FATAL_FAILURE(OpenFramePage());
    ASSERT_NO_FATAL_FAILURE(ClickFrame(0));
    ASSERT_EQ(FramesOn(card).size(), 1u);
    CVxImageParts* locked = FramesOn(card)[0];
    locked->SetLocked(1);

    ASSERT_NO_FATAL_FAILURE(ClickFrame(1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(cp932::ToUtf8(messages[0]), "飾り枠はロックされているため更新できません。");
    QTest::mouseClick(control_id::Find<QPushButton>(page, CPhotoFramePage::kNoFrame), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(cp932::ToUtf8(messages[1]), "飾り枠はロックされているため削除できません。");
    ASSERT_EQ(FramesOn(card).size(), 1u);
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
    card->Select(laid, 0);
    view->SyncSidePane();
    EXPECT_EQ(sheet->Tabs()->currentIndex(), CDesignSheet::kFramePage);
    // A design applied replaces the card's content: the sheet lets go.
    sheet->ForgetFramePart();
    card->RemovePart(laid, 1);
    EXPECT_EQ(sheet->ManagedFramePart(), nullptr);
}

} // namespace
