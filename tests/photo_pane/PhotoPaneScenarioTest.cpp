// The photo pane driven like a hand would, on a folder of test photos: a
// click makes the photo the card's background fitted by aspect, the
// adjustment page changes it in place, 写真削除 removes it; every change is
// one undo step and earlier edits stay undoable.
#include "resources/CommandIds.h"
#include "app/print/PrintJob.h"
#include "app/print/PrinterBackEnd.h"
#include "app/render/SheetLabels.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/PrinterInfo.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/photo/PhotoFilePage.h"
#include "app/panes/photo/PhotoFrameStylePage.h"
#include "app/panes/photo/PhotoSheet.h"
#include "app/panes/photo/PhotoStylePage.h"
#include "app/panes/photo/ThumbButtonGrid.h"
#include "app/panes/photo/ViewPhoto.h"
#include "app/ui/controls/ThumbNailButton.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "pictures/ImageParts.h"
#include "shapes/FigParts.h"
#include "app/ui/ColorPalette.h"
#include "view/Kadri7Event.h"
#include "tests/view_insert/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAction>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The format follows the file's extension through QImage::save. The left quarter is drawn at half
// brightness, so for 300 pixels of width, columns 0 to 74 are darker.
void WritePhoto(const fs::path& file, int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // A darker band on the left, so that turned or cropped drawings differ.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 4; ++x)
            image.setPixelColor(x, y, colour.darker(200));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
}

// A placeable metafile of one rectangle.
void WriteMetafile(const fs::path& file)
{
    // The eleventh word is the XOR of the first ten.
    std::vector<uint16_t> words = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 1440, 0, 0, 0};
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= words[std::size_t(i)];
    words[10] = sum;
    // This body is 19 words long: 9 header words, then a 7-word record and a 3-word record.
    const std::vector<uint16_t> body = {1, 9, 0x300, 0, 0, 0, 0, 0, 0, // header, sizes filled below
                                        7, 0, 0x041B, 90, 90, 10, 10,     // Rectangle
                                        3, 0, 0};                         // end
    std::vector<uint16_t> all = words;
    all.insert(all.end(), body.begin(), body.end());
    const uint32_t size = uint32_t(body.size());
    // The body's word count, 19, is split into a low and a high half at header words 3 and 4.
    all[11 + 3] = uint16_t(size & 0xFFFF);
    all[11 + 4] = uint16_t(size >> 16);
    all[11 + 7] = 7;
    std::ofstream out(file, std::ios::binary);
    // The words are written in memory order, two bytes each.
    out.write(reinterpret_cast<const char*>(all.data()), std::streamsize(all.size() * 2));
}

class PhotoPaneScenario : public MainWindowScenario {
protected:
    // Five files are made: three raster photos and two metafiles, one with an upper-case
    // extension. The first background folder points at them and folders 2-5 are removed, so the
    // history starts with one folder. Photo mode and the design command open the photo pane, and
    // the pane's name is printed if no sheet appears.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowScenario::SetUp());
        photos = test_support::FreshFolder("photo-pane");
        ASSERT_NO_FATAL_FAILURE(WritePhoto(photos / "a-landscape.jpg", 300, 200, QColor(200, 40, 40)));
        ASSERT_NO_FATAL_FAILURE(WritePhoto(photos / "b-portrait.png", 200, 300, QColor(40, 160, 40)));
        ASSERT_NO_FATAL_FAILURE(WritePhoto(photos / "c-card.bmp", 180, 110, QColor(40, 40, 200)));
        WriteMetafile(photos / "d-drawing.wmf");
        WriteMetafile(photos / "e-drawing.EMF");
        Profile::User().WriteString("Inport", "BackgrdFile01", cp932::FromUtf8(photos.string()));
        for (int n = 2; n <= 5; ++n)
            Profile::User().Remove("Inport", "BackgrdFile0" + std::to_string(n));
        Profile::User().WriteInt("PhotoSelectDialog", "ThumbSize", 1);
        // Each scenario starts without favourites.
        for (FavoriteListKind kind : {FavoriteListKind::photos, FavoriteListKind::photoFrames})
            fs::remove(FavoriteList(kind).FileIn(ProgramFolders::UserDataFolder()));
        doc.SetPhotoMode(1);
        frame.RunCommand(cmd::kDesign);
        QApplication::processEvents();
        ASSERT_NE(Sheet(), nullptr) << (frame.GetSidePane() ? frame.GetSidePane()->objectName().toStdString() : "none");
        WaitForFolder();
    }

    // Runs the events until the file page has listed its folder and made
    // its thumbnails.
    void WaitForFolder()
    {
        // WaitForMoreEvents blocks until something arrives, rather than spinning while the page is
        // busy listing and making thumbnails.
        while (Files()->Busy())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    CPhotoSheet* Sheet()
    {
        // Returns null when the side pane is some other pane, as it is before the design command
        // has run.
        auto* pane = dynamic_cast<CViewPhoto*>(frame.GetSidePane());
        return pane ? pane->Sheet() : nullptr;
    }
    CPhotoFilePage* Files() { return Sheet()->FilePage(); }
    CPhotoStylePage* Style() { return Sheet()->StylePage(); }
    const CVxBackGround* Background() { return Card()->GetBackGround(); }
    // Decodes the adjustments packed in the card background's picture block.
    ImageEffect Effect() { return ImageEffect::Unpack(Background()->GetPictureBlock()); }

    // Clicks the thumbnail of the photo named so, as the hand does.
    void ClickPhoto(const std::string& name)
    {
        Sheet()->setCurrentWidget(Files());
        const std::vector<CAlbumObj*>& entries = Files()->Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (fs::path(cp932::ToUtf8(entries[i]->Path())).filename() == name) {
                CNewThumbNailButton* button = Files()->Grid()->ButtonOf(int32_t(i));
                ASSERT_NE(button, nullptr);
                ASSERT_TRUE(button->isVisible());
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        FAIL() << name << " is not listed";
    }
    template <class W>
    W* StyleControl(int32_t id)
    {
        // The style page is brought forward and events are processed before the control is looked
        // up by its id.
        Sheet()->setCurrentWidget(Style());
        QApplication::processEvents();
        return control_id::Find<W>(Style(), id);
    }
    void Undo()
    {
        frame.RunCommand(cmd::kUndo);
        QApplication::processEvents();
    }
    void Shot(QWidget* page, const char* name)
    {
        Sheet()->setCurrentWidget(page);
        QApplication::processEvents();
        // Grabs the whole main window, with the page just brought forward, into the test output
        // folder.
        EXPECT_TRUE(frame.grab().toImage().save(QString::fromStdString((test_support::OutputFolder() / name).string())));
    }

    fs::path photos;
};

TEST(PhotoAspect, APhotoCoversTheCard)
{
    struct Case {
        DRect card;
        int32_t w, h, mode;
    };
    // The card is 910×550. Mode 1 appears when the photo's width-to-height ratio is below the
    // card's and 0 otherwise. For example, 200×300 on the landscape card gives 0.67 < 1.65, so
    // mode 1. 182×110 equals the card's ratio and gives 0. So does 300×200 on the portrait card
    // (1.5 > 0.60).
    const DRect landscape{-455, -275, 455, 275}, portrait{-275, -455, 275, 455};
    for (const Case& c : {Case{portrait, 300, 200, 0}, Case{landscape, 200, 300, 1}, Case{landscape, 910, 550, 0},
                          Case{landscape, 182, 110, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(PhotoSheetLogic::FitByAspect(c.card, c.w, c.h, 3), c.mode);
    }
}

TEST(PhotoFileRules, ShowsThePhotosWithTheirThumbnailOrOneStillComing)
{
    // Each listed file: a metafile, a stand-in without its thumbnail, one
    // whose thumbnail is still being made, and whether the page shows it.
    struct Row {
        bool metafile, standIn, pending, shown;
    };
    const std::vector<Row> rows{{false, false, false, true}, // made or cached
                                {false, true, true, true},   // still coming
                                {false, true, false, false}, // could not be made
                                {true, false, false, false}, // a metafile with its thumbnail
                                {true, true, true, false},   // a metafile still coming
                                {false, false, false, true}};
    AlbumObjList listed;
    std::vector<bool> standIn, pending;
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        listed.push_back(std::make_unique<CNewAlbumObj>());
        listed.back()->SetMetafileFlag(rows[i].metafile ? 1 : 0);
        standIn.push_back(rows[i].standIn);
        pending.push_back(rows[i].pending);
        if (rows[i].shown)
            expected.push_back(i);
    }
    EXPECT_EQ(photo_file::ShownPhotos(listed, standIn, pending), expected);
    // Before the listing's flags are known every photo is shown.
    EXPECT_EQ(photo_file::ShownPhotos(listed, {}, {}), (std::vector<std::size_t>{0, 1, 2, 5}));
}

// The sixth folder pushes out "/p/1". "/P/3" matches "/p/3" when case is ignored, replaces it with
// the new spelling and moves it to the top without growing the list.
TEST(PhotoFileRules, HistoryKeepsFiveNewestFirst)
{
    std::vector<std::string> history;
    for (const char* folder : {"/p/1", "/p/2", "/p/3", "/p/4", "/p/5", "/p/6"})
        photo_file::AddToHistory(history, folder);
    EXPECT_EQ(history, (std::vector<std::string>{"/p/6", "/p/5", "/p/4", "/p/3", "/p/2"}));
    photo_file::AddToHistory(history, "/P/3");
    EXPECT_EQ(history, (std::vector<std::string>{"/P/3", "/p/6", "/p/5", "/p/4", "/p/2"}))
        << "an older folder chosen moves to the top, compared without case";
}

TEST_F(PhotoPaneScenario, AClickMakesThePhotoTheBackgroundFittedByAspectOneUndoStepEach)
{
    // The folder's photos, metafiles left out, in name order.
    ASSERT_EQ(Files()->Entries().size(), 3u);
    EXPECT_EQ(Files()->History()->count(), 1);

    // Each click makes one undo step, so the single undo after three clicks goes back only to the
    // second photo.
    ClickPhoto("b-portrait.png");
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
    EXPECT_EQ(Background()->GetFitMode(), 1) << "a portrait photo on a landscape card fits the width";
    EXPECT_EQ(fs::path(cp932::ToUtf8(Background()->GetPath())).filename(), "b-portrait.png");
    ClickPhoto("c-card.bmp");
    EXPECT_EQ(Background()->GetFitMode(), 0) << "the card's own proportions fit the height";
    ClickPhoto("a-landscape.jpg");
    EXPECT_EQ(Background()->GetFitMode(), 1) << "3:2 is narrower than the card";
    Undo();
    EXPECT_EQ(fs::path(cp932::ToUtf8(Background()->GetPath())).filename(), "c-card.bmp") << "one step each";

    // An edit of the card of its own, then the pane again on the card's photo.
    view->ClearHistory();
    auto* figure = new CVxFigParts;
    figure->SetRectPoints(DRect{100, 100, 300, 200});
    figure->RecalcPoints();
    ASSERT_EQ(view->InsertPartCentred(figure), 1);
    frame.RunCommand(cmd::kSelectNone);
    frame.RunCommand(cmd::kDesign);
    QApplication::processEvents();
    ASSERT_NE(Sheet(), nullptr);
    WaitForFolder();

    // The same photo again and adjustments change the same object.
    const CVxBackGround* shown = Background();
    // Clicking the photo that is already shown keeps the same background object, and the edge
    // radios change it in place rather than replacing it.
    ClickPhoto("c-card.bmp");
    EXPECT_EQ(Background(), shown);
    StyleControl<QRadioButton>(2059)->click(); // 中
    EXPECT_EQ(Background(), shown);
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 10);
    // Coming from no soft edge, 中 checks all four side boxes, 2083 to 2086, as well as setting the
    // blur to 10. 強 sets 15.
    EXPECT_EQ(Background()->GetBlockEffect().edgeFlags & edgeAll, edgeAll) << "中 from なし checks all sides";
    for (int id : {2083, 2084, 2085, 2086})
        EXPECT_TRUE(StyleControl<QCheckBox>(id)->isChecked());
    StyleControl<QRadioButton>(2050)->click(); // 強
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 15);
    EXPECT_EQ(Background(), shown);

    // Each change one step back, and the figure inserted before is still
    // undoable.
    Undo();
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 10);
    Undo();
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 0);
    Undo();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    Undo();
    EXPECT_EQ(Card()->GetPartCount(), 0) << "the edit before the photo changes";
}

TEST_F(PhotoPaneScenario, RemovingThePhotoKeepsTheAdjustmentsInTheEditedBackground)
{
    ClickPhoto("a-landscape.jpg");
    StyleControl<QRadioButton>(1920)->click(); // 中くらい
    ASSERT_EQ(Effect().fade, 2);
    Sheet()->setCurrentWidget(Files());
    // The card loses its background, but the sheet's edited background keeps fade 2 with no fill,
    // so the adjustment is still there for the next photo.
    QTest::mouseClick(control_id::Find<QPushButton>(Files(), CPhotoFilePage::kRemove), Qt::LeftButton);
    EXPECT_EQ(Background(), nullptr);
    const CVxBackGround* edited = Sheet()->Logic().Edited();
    EXPECT_EQ(edited->GetFill().mode, int32_t(fillNone));
    EXPECT_EQ(ImageEffect::Unpack(edited->GetPictureBlock()).fade, 2);
    Undo();
    ASSERT_NE(Background(), nullptr) << "removing was one step";
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
}

TEST_F(PhotoPaneScenario, CropFrameRotationAndAnotherPhoto)
{
    ClickPhoto("c-card.bmp");
    // Choosing 切り抜き switches the fit mode to 4 and the style page into trimming.
    StyleControl<QRadioButton>(2056)->click(); // 切り抜き
    ASSERT_EQ(Background()->GetFitMode(), 4);
    ASSERT_TRUE(Style()->IsTrimming());
    const TrimPreview& trim = Style()->Trim();
    // A photo of the card's proportions: the reference box is the picture.
    EXPECT_EQ(trim.reference.left, trim.picture.left);
    EXPECT_EQ(trim.reference.right, trim.picture.right);

    QWidget* preview = StyleControl<QWidget>(2058);
    const RECT frame = trim.frame;
    // The bottom-right handle keeps the proportions.
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(frame.right, frame.bottom));
    QTest::mouseMove(preview, QPoint(frame.right - 40, frame.bottom - 10));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(frame.right - 40, frame.bottom - 10));
    const RECT smaller = trim.frame;
    const double ratio = double(frame.right - frame.left) / (frame.bottom - frame.top);
    EXPECT_NEAR(double(smaller.right - smaller.left) / (smaller.bottom - smaller.top), ratio, 0.05);
    EXPECT_LT(Effect().cutoutWidth, 100);
    EXPECT_EQ(Effect().cutoutWidth, Effect().cutoutHeight);

    // The top middle handle widens to the right: the left side stays.
    const RECT before = trim.frame;
    // Dragging the top-middle handle up 10 makes the frame taller. With the proportions kept it
    // also gets wider, and only the right side moves.
    const int mid = before.left + (before.right - before.left) / 2;
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(mid, before.top));
    QTest::mouseMove(preview, QPoint(mid, before.top - 10));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(mid, before.top - 10));
    EXPECT_EQ(trim.frame.left, before.left);
    EXPECT_GT(trim.frame.right, before.right);

    // The rotation: "400" becomes 359 on leaving, an empty text 0.
    auto* rotation = StyleControl<QLineEdit>(1106);
    rotation->setFocus();
    rotation->clear();
    QTest::keyClicks(rotation, "400");
    Style()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(rotation->text(), "359");
    EXPECT_EQ(Effect().rotation, 359.0);
    rotation->setFocus();
    rotation->clear();
    Style()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(rotation->text(), "0");
    QTest::keyClicks(rotation, "30");
    EXPECT_EQ(Effect().rotation, 30.0);

    // The same photo again keeps the crop; another resets crop and rotation.
    const int32_t cut = Effect().cutoutWidth;
    ClickPhoto("c-card.bmp");
    EXPECT_EQ(Effect().cutoutWidth, cut);
    EXPECT_EQ(Effect().rotation, 30.0);
    ClickPhoto("a-landscape.jpg");
    EXPECT_EQ(Effect().cutoutWidth, 100);
    EXPECT_EQ(Effect().cutoutOffsetX, 0);
    EXPECT_EQ(Effect().rotation, 0.0);
}

TEST(PhotoCrop, AFrameTwiceTheFullWidthStores200)
{
    TrimPreview trim;
    trim.frameProportions = true;
    // The preview box is 200×121 and the card is 910×550. A frame twice the reference box's width
    // and height, centred on it, is stored as 200 in both directions.
    trim.Reset(RECT{10, 10, 210, 131}, 910, 550, TrimPercent{});
    ASSERT_GT(trim.reference.right - trim.reference.left, 0);
    const int32_t w = trim.reference.right - trim.reference.left, h = trim.reference.bottom - trim.reference.top;
    trim.frame = RECT{trim.reference.left - w / 2, trim.reference.top - h / 2, trim.reference.left - w / 2 + 2 * w,
                      trim.reference.top - h / 2 + 2 * h};
    EXPECT_EQ(trim.Store().width, 200);
    EXPECT_EQ(trim.Store().height, 200);
    // Without a card the frame stays, and a frame dragged to nothing keeps 3 pixels.
    TrimPreview none;
    // With a card size of 0×0, a resize returns the saved frame unchanged.
    none.Reset(RECT{10, 10, 210, 131}, 0, 0, TrimPercent{});
    EXPECT_EQ(none.Resize(4, POINT{50, 50}, RECT{0, 0, 260, 170}).right, none.saved.right);
    trim.saved = trim.frame = trim.reference;
    // Dragging a corner onto the frame's own top-left point collapses it, but at least 3 pixels of
    // width remain.
    const RECT tiny = trim.Resize(4, POINT{trim.saved.left, trim.saved.top}, RECT{0, 0, 260, 170});
    EXPECT_GE(tiny.right - tiny.left, 3);
}

TEST_F(PhotoPaneScenario, FavouritePhotoAppliedFromItsPage)
{
    ClickPhoto("b-portrait.png");
    Sheet()->setCurrentWidget(Files());
    // The portrait photo is kept as a favourite, and another photo replaces it on the card.
    // Clicking 20 pixels inside the first favourite's cell must bring back the portrait photo with
    // its fit mode, 1.
    QTest::mouseClick(control_id::Find<QPushButton>(Files(), CPhotoFilePage::kAddFavorite), Qt::LeftButton);
    ClickPhoto("a-landscape.jpg");
    CFavoriteImagePage* favorites = Sheet()->FavoritePhotoPage();
    ASSERT_EQ(favorites->List().Count(), 1);
    Sheet()->setCurrentWidget(favorites);
    QApplication::processEvents();
    const RECT cell = thumb_grid::CellBox(favorites->GridLayout(), favorites->ThumbSize(), 0);
    QWidget* grid = control_id::Find<QWidget>(favorites, CFavoriteImagePage::kFrame);
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(cell.left + 20, cell.top + 20));
    EXPECT_EQ(fs::path(cp932::ToUtf8(Background()->GetPath())).filename(), "b-portrait.png");
    EXPECT_EQ(Background()->GetFitMode(), 1);
}

TEST_F(PhotoPaneScenario, HistoryScrollAndShots)
{
    // 31 photos at small size: one row to scroll; the wheel moves it.
    const fs::path many = test_support::FreshFolder("photo-pane-many");
    // 31 small photos leave one row to scroll at the small thumbnail size. One wheel notch down (a
    // delta of -120) moves the bar to its maximum, 1.
    for (int i = 0; i < 31; ++i)
        ASSERT_NO_FATAL_FAILURE(WritePhoto(many / ("p" + std::to_string(100 + i) + ".png"), 40, 30, QColor(i * 8, 90, 200)));
    Files()->OpenFolder(many);
    WaitForFolder();
    EXPECT_EQ(Files()->History()->count(), 2);
    EXPECT_EQ(Files()->History()->itemText(0).toStdString(), many.string());
    Files()->SetThumbSize(0);
    EXPECT_EQ(Files()->ScrollBar()->maximum(), 1);
    EXPECT_TRUE(Files()->ScrollBar()->isEnabled());
    QWidget* grid = Files()->Grid();
    QWheelEvent wheel(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
    EXPECT_EQ(Files()->ScrollBar()->value(), 1);
    Shot(Files(), "photo-pane-1-files.png");
    // Without p130 the folder holds 30 photos. Emitting activated(1) twice switches to the older
    // folder, moving it to the top, and back again. The 30 photos then fill the small grid
    // exactly, leaving a scroll maximum of 0.
    fs::remove(many / "p130.png");
    Files()->History()->activated(1); // the older folder: to the top
    WaitForFolder();
    EXPECT_EQ(Files()->History()->itemText(0).toStdString(), photos.string());
    Files()->History()->activated(1);
    WaitForFolder();
    EXPECT_EQ(Files()->Entries().size(), 30u);
    QScrollBar* bar = Files()->ScrollBar();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isVisible() && bar->isEnabled()) << "30 photos fill the small grid: nothing to scroll";

    Files()->OpenFolder(photos);
    WaitForFolder();
    ClickPhoto("c-card.bmp");
    control_id::Find<QPushButton>(Files(), CPhotoFilePage::kAddFavorite)->click();
    StyleControl<QRadioButton>(2056)->click();
    StyleControl<QRadioButton>(2047)->click();
    Shot(Sheet()->FavoritePhotoPage(), "photo-pane-2-favourites.png");
    Shot(Style(), "photo-pane-5-adjust.png");
}

// Clicks the first favourite of the page.
void PickFirstFavorite(CFavoriteImagePage* favorites)
{
    QApplication::processEvents();
    const RECT cell = thumb_grid::CellBox(favorites->GridLayout(), favorites->ThumbSize(), 0);
    QWidget* grid = control_id::Find<QWidget>(favorites, CFavoriteImagePage::kFrame);
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(cell.left + 20, cell.top + 20));
}

TEST_F(PhotoPaneScenario, FrameFromTheFavouritesRecolouredLockedAndRemoved)
{
    // A 1-bit frame kept as a favourite frame, chosen before the fill page
    // was ever shown.
    const fs::path file = fs::path(KADRI_TEST_PROGRAM_DATA) / "FRAME" / "yoko" / "一本線.bmp";
    CNewAlbumObj entry;
    ASSERT_EQ(entry.LoadFromFile(file), CNewAlbumObj::adopted);
    entry.SetPath(cp932::FromUtf8(file.string()));
    Sheet()->AddFavoriteFrame(entry);
    CFavoriteImagePage* frames = Sheet()->FavoriteFramePage();
    Sheet()->setCurrentWidget(frames);
    ASSERT_NO_FATAL_FAILURE(PickFirstFavorite(frames));
    CVxImageParts* frame = Sheet()->GetCurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(frame->GetFrameFill().mode, int32_t(fillSolid));
    EXPECT_EQ(frame->GetFrameFill().faceColor, 0x000000u) << "black: the frame fill default";
    const DRect box = frame->GetRectPoints(), shown = view->GetShownRect();
    EXPECT_NEAR(box.Width(), shown.Width(), 2.0) << "the frame lies over the whole card";
    EXPECT_NEAR(box.Height(), shown.Height(), 2.0);
    EXPECT_TRUE(Card()->GetSelection().empty());

    // The fill page recolours it.
    Sheet()->setCurrentWidget(Sheet()->FillPage());
    QApplication::processEvents();
    // Row 3, column 7 of the palette, counted from zero. A click at that cell's centre must give
    // the frame PaletteColour of the same index.
    const int32_t cell = 3 * kPaletteColumns + 7;
    QTest::mouseClick(Sheet()->FillPage(), Qt::LeftButton, {}, Sheet()->FillPage()->Palette().grid.CellRect(cell).center());
    EXPECT_EQ(frame->GetFrameFill().faceColor, PaletteColour(cell));
    Shot(Sheet()->FillPage(), "photo-pane-6-frame-fill.png");
    Shot(frames, "photo-pane-4-favourite-frames.png");
    Undo();
    frame = Sheet()->GetCurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameFill().faceColor, 0x000000u) << "recolouring was one step";

    // A locked frame stays, with the update message.
    frame->SetLocked(1);
    std::vector<std::string> told;
    {
        message_box::ScopedAnswerer answer([&told](const message_box::Request& request) {
            told.push_back(cp932::ToUtf8(request.text));
            return int32_t(message_box::idOk);
        });
        Sheet()->setCurrentWidget(frames);
        ASSERT_NO_FATAL_FAILURE(PickFirstFavorite(frames));
        Sheet()->setCurrentWidget(Sheet()->FramePage());
        QApplication::processEvents();
        control_id::Find<QPushButton>(Sheet()->FramePage(), CPhotoFramePage::kNoFrame)->click(); // 枠なし
    }
    EXPECT_EQ(told, (std::vector<std::string>{"飾り枠はロックされているため更新できません。",
                                              "飾り枠はロックされているため削除できません。"}));
    EXPECT_EQ(Sheet()->GetCurrentFrame(), frame);

    // A frame drawn upright, chosen for this landscape card, is turned to
    // lie over it and replaces the one there.
    frame->SetLocked(0);
    // This upright frame comes from the tate folder and sits in the second favourite cell. On the
    // landscape card it is turned by 90 or 270 degrees, its longer side matches the card's width,
    // and it replaces the frame there.
    const fs::path upright = fs::path(KADRI_TEST_PROGRAM_DATA) / "FRAME" / "tate" / "一本線.bmp";
    CNewAlbumObj tall;
    ASSERT_EQ(tall.LoadFromFile(upright), CNewAlbumObj::adopted);
    tall.SetPath(cp932::FromUtf8(upright.string()));
    Sheet()->AddFavoriteFrame(tall);
    Sheet()->setCurrentWidget(frames);
    QApplication::processEvents();
    const RECT second = thumb_grid::CellBox(frames->GridLayout(), frames->ThumbSize(), 1);
    QTest::mouseClick(control_id::Find<QWidget>(frames, CFavoriteImagePage::kFrame), Qt::LeftButton, {},
                      QPoint(second.left + 20, second.top + 20));
    frame = Sheet()->GetCurrentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(int(frame->GetAngle()) % 180, 90) << "turned by 90 or 270 degrees";
    const DRect turned = frame->GetRectPoints();
    EXPECT_NEAR(std::max(turned.Width(), turned.Height()), shown.Width(), 2.0);

    // 枠なし removes it; without a frame it does nothing.
    Sheet()->FramePage()->OnNoFrame();
    EXPECT_EQ(Card()->GetPartCount(), 0);
    // After the history is cleared and the modified flag reset, 枠なし on a card with no frame adds
    // no undo step and leaves the document unmodified.
    view->ClearHistory();
    doc.SetModifiedFlag(0);
    Sheet()->FramePage()->OnNoFrame();
    EXPECT_EQ(view->CanUndoNow(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PhotoPaneScenario, FrameChosenOnTheFramePageReplacesTheCardsFrame)
{
    Sheet()->setCurrentWidget(Sheet()->FramePage());
    QApplication::processEvents();
    // The frame page loads its list when shown, and needs at least two entries so the second
    // choice can replace the first.
    ASSERT_TRUE(Sheet()->FramePage()->IsLoaded());
    ASSERT_GE(Sheet()->FramePage()->Frames().Entries().size(), 2u);
    Sheet()->FramePage()->SelectEntry(0);
    CVxImageParts* first = Sheet()->GetCurrentFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsDecoFrame());
    Sheet()->FramePage()->SelectEntry(1);
    EXPECT_EQ(Card()->GetPartCount(), 1) << "the new frame replaces the old one";
    EXPECT_NE(Sheet()->GetCurrentFrame(), nullptr);
    Shot(Sheet()->FramePage(), "photo-pane-3-frames.png");
    // お気に入りに追加 keeps the chosen frame on the frame favourites page.
    control_id::Find<QPushButton>(Sheet()->FramePage(), CPhotoFramePage::kAddFavorite)->click();
    EXPECT_EQ(Sheet()->FavoriteFramePage()->List().Count(), 1);

    // Choosing the frame on the card brings the frame page forward.
    Sheet()->setCurrentWidget(Style());
    // Reporting the frame as the selection brings the frame page forward from the style page.
    Sheet()->SelectionChanged(Sheet()->GetCurrentFrame());
    EXPECT_EQ(Sheet()->currentWidget(), Sheet()->FramePage());
}

// Colours that a person would call the same: every channel within 48.
bool Alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 48 && std::abs(qGreen(a) - qGreen(b)) <= 48 &&
           std::abs(qBlue(a) - qBlue(b)) <= 48;
}

TEST_F(PhotoPaneScenario, CroppedTurnedSoftEdgedPhotoWithAFramePrintsAsShown)
{
    // The page is rasterised with pdftoppm, so without it the test is skipped rather than failed.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (poppler-utils: scripts/install-deps.sh)";
    // The photo cropped to its right part, turned by 90 degrees, soft on all
    // sides, under a frame.
    ClickPhoto("a-landscape.jpg");
    StyleControl<QRadioButton>(2056)->click(); // 切り抜き
    QWidget* preview = StyleControl<QWidget>(2058);
    const RECT frame = Style()->Trim().frame;
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(frame.right, frame.bottom));
    QTest::mouseMove(preview, QPoint(frame.right - 30, frame.bottom - 20));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(frame.right - 30, frame.bottom - 20));
    auto* rotation = StyleControl<QLineEdit>(1106);
    rotation->setFocus();
    rotation->clear();
    QTest::keyClicks(rotation, "90");
    Style()->setFocus();
    StyleControl<QRadioButton>(2059)->click(); // 中
    ASSERT_EQ(Effect().rotation, 90.0);
    ASSERT_LT(Effect().cutoutWidth, 100);
    Shot(Style(), "photo-pane-5-adjust-cropped.png");
    Sheet()->setCurrentWidget(Sheet()->FramePage());
    QApplication::processEvents();
    Sheet()->FramePage()->SelectEntry(0);
    ASSERT_NE(Sheet()->GetCurrentFrame(), nullptr);

    QApplication::processEvents();
    view->InvalidateAll(true);
    // The screen image is copied after a full invalidation, so it matches the card as it now
    // stands.
    const QImage screen = view->RenderBuffer().copy();
    const fs::path folder = test_support::FreshFolder("photo-pane-pdf");
    screen.save(QString::fromStdString((folder / "screen.png").string()));
    const fs::path pdf = folder / "photo.pdf";
    {
        // A second view on the same document prints from the first card into a PDF, and is
        // destroyed before the PDF is read.
        CKadri7View printer(doc, nullptr, Profile::User());
        printer.ResetToFirstCard(0);
        PrintOutput output;
        PrinterEntry destination;
        destination.pdf = true;
        ASSERT_TRUE(OpenPrintOutput(doc, SelectionForDocument(doc, destination), pdf, output));
        ASSERT_GE(printer.PrintDocument(output, 1, {}), 1);
        ASSERT_TRUE(output.End());
    }
    // At 254 dpi one pixel is a tenth of a millimetre: a document unit.
    const std::string prefix = (folder / "page").string();
    ASSERT_TRUE(test_support::RunChecked("pdftoppm", {"-f", "1", "-l", "1", "-r", "254", "-singlefile", "-png",
                                                      QString::fromStdString(pdf.string()), QString::fromStdString(prefix)})
                    .Succeeded());
    const QImage page(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(page.isNull());
    // The first label's place on the paper, in tenths of a millimetre, which at 254 dpi is also
    // the pixel box on the rendered page.
    const LabelPlace place = CollectSheetLabels(doc.Paper(), 1).front().place;
    page.copy(int(place.x), int(place.y), int(place.w), int(place.h))
        .save(QString::fromStdString((test_support::OutputFolder() / "photo-pane-printed-card.png").string()));
    screen.save(QString::fromStdString((test_support::OutputFolder() / "photo-pane-screen-card.png").string()));

    // A grid of points over the card: the printed colour is the one shown.
    const DRect card = view->GetShownRect();
    int alike = 0, total = 0, red = 0;
    // This is an 11×19 grid of 209 interior points. Card coordinates are centred on the origin, so
    // on the page a point lies at the label's centre plus x and y. On screen it goes through
    // LogicalToDevice.
    for (int row = 1; row < 12; ++row)
        for (int column = 1; column < 20; ++column) {
            const double x = card.left + card.Width() * column / 20, y = card.top + card.Height() * row / 12;
            const POINT shown = view->LogicalToDevice(POINT{int32_t(x), int32_t(y)});
            const QRgb onScreen = screen.pixel(shown.x, shown.y);
            const QRgb printed = page.pixel(int(place.x + place.w / 2 + x), int(place.y + place.h / 2 + y));
            ++total;
            alike += Alike(onScreen, printed);
            red += qRed(printed) > 150 && qGreen(printed) < 100;
        }
    // At least 90% of the points must match. More than a third must be the photo's red (200,40,40)
    // for the photo to cover the middle. Not all may be red, since the soft edges and the frame
    // change the outside.
    EXPECT_GE(alike * 10, total * 9) << alike << " of " << total << " points alike";
    EXPECT_GT(red * 3, total) << "the photo covers the card's middle";
    EXPECT_LT(red, total) << "soft edges and the frame";
}

} // namespace

TEST_F(PhotoPaneScenario, ATypedRotationIsOneUndoStepAndThePaneShowsTheCardAfterUndo)
{
    ClickPhoto("a-landscape.jpg");
    StyleControl<QRadioButton>(2056)->click(); // 切り抜き turns the rotation on
    // The undo count is taken after the crop is chosen, so only the typing's own steps are
    // counted.
    const std::size_t start = view->Event().History().UndoCount();
    // "400" typed key by key, then the focus leaves: 4 and 40 show on the
    // card as they are typed, the edit is corrected to 359 on leaving, and
    // all of it is one step.
    auto* rotation = StyleControl<QLineEdit>(CBackGroundStylePage::kRotation);
    ASSERT_NE(rotation, nullptr);
    rotation->setFocus();
    rotation->selectAll();
    // Typed characters reach the card one by one, and the edit is clamped only when focus leaves.
    // Despite that, all of it adds one undo step, and the main window's undo action becomes
    // enabled.
    QTest::keyClick(rotation, Qt::Key_4);
    EXPECT_EQ(Effect().rotation, 4.0);
    QTest::keyClicks(rotation, QStringLiteral("00"));
    StyleControl<QSlider>(CBackGroundStylePage::kTrackbar)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(rotation->text(), QStringLiteral("359"));
    EXPECT_EQ(Effect().rotation, 359.0);
    EXPECT_EQ(view->Event().History().UndoCount(), start + 1);
    EXPECT_TRUE(frame.Action(cmd::kUndo)->isEnabled()) << "the undo button follows the pane's change";

    // Ctrl+Z on the card: the card and the pane are back at 0 together, and
    // the next adjustment builds on the card's values.
    view->setFocus();
    // Ctrl+Z goes to the view, not the pane. The pane must still follow, showing 0 in the edit and
    // on the slider.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Effect().rotation, 0.0);
    EXPECT_EQ(rotation->text(), QStringLiteral("0"));
    EXPECT_EQ(StyleControl<QSlider>(CBackGroundStylePage::kTrackbar)->value(), 0);
    // The next adjustment starts from the card's undone values, so the rotation stays 0. The undo
    // count is start plus one, with the undone step replaced by the fade step.
    StyleControl<QRadioButton>(CBackGroundStylePage::kFadeIds[1])->click();
    EXPECT_EQ(Effect().fade, 1);
    EXPECT_EQ(Effect().rotation, 0.0) << "the undone rotation stays undone";
    EXPECT_EQ(view->Event().History().UndoCount(), start + 1);
}
