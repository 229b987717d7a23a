// The background pane driven like a hand would: opening it gives the card a
// white background without an undo step; a collection thumbnail makes a
// picture background fitted by aspect, a palette cell a solid one and a
// style cell a gradient, each one undo step.
#include "resources/CommandIds.h"
#include "app/panes/background/BackGroundColorPage.h"
#include "app/panes/background/BackGroundGradPage.h"
#include "app/panes/background/BackGroundSheet.h"
#include "app/panes/background/BackGroundStylePage.h"
#include "app/panes/picture/DibSheet.h"
#include "app/panes/background/TrimPreview.h"
#include "framework/bitmap/ImageEffect.h"
#include "platform/ui/ModalRun.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/background/ViewBackGround.h"
#include "app/panes/common/ViewerPage.h"
#include "app/ui/controls/GradientPicker.h"
#include "framework/bitmap/Dib.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "tests/view_insert/BackgroundPaneFixture.h"
#include "app/ui/ColorPalette.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace {

TEST(BackgroundFit, APictureCoversTheCardByAspect)
{
    const DRect card{0, 0, 910, 550};
    struct Case {
        int32_t w, h, mode;
    };
    for (const Case& c : {Case{300, 200, 1}, Case{200, 100, 0}, Case{910, 550, 0}, Case{100, 300, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(BackGroundSheetLogic::FitByAspect(card, c.w, c.h, 3), c.mode);
    }
    EXPECT_EQ(BackGroundSheetLogic::FitByAspect(DRect{}, 300, 200, 3), 3) << "no card: the fallback";
    EXPECT_EQ(BackGroundSheetLogic::FitByAspect(card, 0, 200, 3), 3);
}

TEST_F(BackgroundPaneScenario, PictureColourAndGradientBackgroundsEachOneUndoStep)
{
    ASSERT_EQ(Background(), nullptr);
    view->ClearHistory();
    doc.SetModifiedFlag(0);
    frame.RunCommand(cmd::kBackground);
    ASSERT_NE(Sheet(), nullptr);
    // A white background without an undo step; the document unchanged.
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillSolid));
    EXPECT_EQ(Background()->GetFill().faceColor, 0xFFFFFFu);
    EXPECT_EQ(view->CanUndoNow(), 0);
    EXPECT_FALSE(doc.IsModified());
    const QImage white = Render();

    // A thumbnail of the collection: the card's picture, fitted by aspect.
    ASSERT_NO_FATAL_FAILURE(ChooseCollectionPicture(0));
    CViewerPage* collection = Sheet()->CollectionPage();
    ASSERT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
    const CDIB* dib = Background()->GetImageItem()->GetDib();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(Background()->GetFitMode(),
              BackGroundSheetLogic::FitByAspect(view->GetShownRect(), dib->Width(), dib->Height(), 3));
    EXPECT_NE(Background()->GetFitMode(), 3);
    EXPECT_EQ(view->CanUndoNow(), 1);
    EXPECT_TRUE(doc.IsModified());
    const QImage picture = Render();
    EXPECT_NE(picture, white);
    SaveShot(collection, "background_collection.png");

    // One undo brings the white card back.
    view->UndoLastChange();
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillSolid));
    EXPECT_EQ(Render(), white);
    collection->SelectEntry(0);
    ASSERT_EQ(Background()->GetFill().mode, int32_t(fillPicture));

    // A palette cell: a solid background; the copy keeps the picture item.
    CBackGroundColorPage* colour = Sheet()->ColorPage();
    Sheet()->setCurrentWidget(colour);
    QApplication::processEvents();
    const int32_t cell = 5;
    QTest::mouseMove(colour, colour->Grid().CellRect(cell).center());
    QTest::mouseClick(colour, Qt::LeftButton, {}, colour->Grid().CellRect(cell).center());
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillSolid));
    EXPECT_EQ(Background()->GetFill().faceColor, PaletteColour(cell));
    EXPECT_NE(Background()->GetImageItem(), nullptr) << "kept, but neither drawn nor stored";
    EXPECT_EQ(collection->SelectedIndex(), -1) << "no collection picture stays chosen";
    EXPECT_EQ(colour->HotCell(), cell);
    SaveShot(colour, "background_colour.png");

    // A style cell: the solid background becomes a gradient with its stops.
    CBackGroundGradPage* grad = Sheet()->GradPage();
    Sheet()->setCurrentWidget(grad);
    QApplication::processEvents();
    const COLORREF lastStop = grad->Model().gradient.stopColors[1];
    GradientPicker* picker = grad->Picker();
    auto* grid = control_id::Find<QWidget>(picker, GradientPicker::kStyleGrid);
    ASSERT_NE(grid, nullptr);
    bool clicked = false;
    for (int y = 0; y < grid->height() && !clicked; ++y)
        for (int x = 0; x < grid->width() && !clicked; ++x)
            if (picker->CellAt(grid->mapTo(picker, QPoint(x, y))) == 1) {
                QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(x + 6, y + 6));
                clicked = true;
            }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillGradient));
    EXPECT_EQ(Background()->GetFill().gradientKind, 1);
    EXPECT_EQ(Background()->GetFill().stopColors[1], lastStop);
    SaveShot(grad, "background_gradient.png");

    // Reset keeps a picture background a picture.
    collection->SelectEntry(0);
    ASSERT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
    Sheet()->setCurrentWidget(grad);
    auto* reset = control_id::Find<QAbstractButton>(picker, GradientPicker::kReset);
    ASSERT_NE(reset, nullptr);
    reset->click();
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
    EXPECT_EQ(Background()->GetFill().gradientKind, 0);

    // A reset press released off the button resets nothing, and the next
    // style click makes a gradient that leaves the collection's picture.
    EXPECT_EQ(collection->SelectedIndex(), 0);
    QTest::mousePress(reset, Qt::LeftButton, {}, reset->rect().center());
    QTest::mouseRelease(reset, Qt::LeftButton, {}, reset->rect().center() + QPoint(0, reset->height() * 4));
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
    picker->ChooseCell(2);
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillGradient));
    EXPECT_EQ(Background()->GetFill().gradientKind, 2);
    EXPECT_EQ(collection->SelectedIndex(), -1);

    SaveShot(Sheet()->FilePage(), "background_files.png");
    SaveShot(Sheet()->FavoritePage(), "background_favourites.png");
}

// The colour tip of the 単色 page on a 1920 x 1080 screen right of another:
// a cell's tip kept between that screen's sides; the swatch's tip below the
// swatch, above it at the bottom of the screen, and never past its sides.
TEST(BackgroundColourTip, BelowTheCellOrSwatchAndOnTheScreen)
{
    const QRect screen(1920, 0, 1920, 1080);
    const QSize tip(100, 40);
    struct Case {
        const char* name;
        QRect at; // a cell, or the swatch when it is wider than high
        QPoint expected;
    };
    for (const Case& c : {
             Case{"cell at the right", QRect(3900, 100, 16, 16), QPoint(3740, 150)},
             Case{"cell off the left", QRect(1900, 100, 16, 16), QPoint(1920, 150)},
             Case{"swatch", QRect(2000, 100, 200, 24), QPoint(2050, 132)},
             Case{"swatch at the bottom", QRect(2000, 1030, 200, 24), QPoint(2050, 990)},
             Case{"swatch at the right", QRect(3780, 100, 200, 24), QPoint(3740, 132)},
         }) {
        SCOPED_TRACE(c.name);
        const QPoint place = c.at.width() > c.at.height()
                                 ? CBackGroundColorPage::SwatchTipPlace(c.at, 16, screen, tip)
                                 : PalettePicker::TipPlace(c.at, screen, tip);
        EXPECT_EQ(place, c.expected);
    }
}

// Hovering the page: a cell's tip shows the cell's colour below it, the
// swatch's tip the chosen colour below the swatch, elsewhere no tip.
TEST_F(BackgroundPaneScenario, TheColourTipFollowsTheMouse)
{
    frame.RunCommand(cmd::kBackground);
    ASSERT_NE(Sheet(), nullptr);
    CBackGroundColorPage* colour = Sheet()->ColorPage();
    Sheet()->setCurrentWidget(colour);
    QApplication::processEvents();
    const QRect screen = colour->screen()->geometry();
    const QPoint origin = colour->mapToGlobal(QPoint(0, 0));

    const int32_t cell = 30;
    QTest::mouseMove(colour, colour->Grid().CellRect(cell).center());
    ASSERT_NE(colour->Tip().Window(), nullptr);
    EXPECT_EQ(colour->Tip().Colour(), PaletteColour(cell));
    EXPECT_EQ(colour->Tip().Window()->pos(),
              PalettePicker::TipPlace(colour->Grid().CellRect(cell).translated(origin), screen, CColTip::Size()));

    QTest::mouseMove(colour, colour->SwatchRect().center());
    ASSERT_NE(colour->Tip().Window(), nullptr);
    EXPECT_EQ(colour->Tip().Colour(), colour->CurrentColour());
    EXPECT_EQ(colour->Tip().Window()->pos(),
              CBackGroundColorPage::SwatchTipPlace(colour->SwatchRect().translated(origin),
                                                   colour->Grid().cellHeight, screen, CColTip::Size()));

    QTest::mouseMove(colour, QPoint(2, colour->height() - 2));
    EXPECT_EQ(colour->Tip().Window(), nullptr);
}

// The style bar of the グラデーション page reaches two pixels past the
// last row; the figure pane's picker stops at it.
TEST_F(BackgroundPaneScenario, TheGradientStylesScrollTwoPixelsPastTheLastRow)
{
    frame.RunCommand(cmd::kBackground);
    ASSERT_NE(Sheet(), nullptr);
    Sheet()->setCurrentWidget(Sheet()->GradPage());
    QApplication::processEvents();
    GradientPickerModel figureModel;
    GradientPicker figurePicker(figureModel, nullptr);
    figurePicker.resize(Sheet()->GradPage()->Picker()->size());
    figurePicker.show();
    QApplication::processEvents();
    for (const auto& [picker, slack] : {std::pair{Sheet()->GradPage()->Picker(), 2}, {&figurePicker, 0}}) {
        SCOPED_TRACE(slack);
        auto* grid = control_id::Find<QFrame>(picker, GradientPicker::kStyleGrid);
        auto* bar = control_id::Find<QScrollBar>(picker, GradientPicker::kStyleScroll);
        ASSERT_TRUE(grid && bar);
        const QRect inner = grid->contentsRect().adjusted(1, 1, -1, -1);
        const int32_t total = GradientPickerModel::LayoutStyleGrid(inner.width(), inner.height()).contentHeight;
        ASSERT_GT(total, inner.height()) << "three rows, not all shown";
        EXPECT_EQ(bar->maximum(), total - inner.height() + slack);
    }
}

TEST_F(BackgroundPaneScenario, AMissingFileIsToldAndChangesNothing)
{
    frame.RunCommand(cmd::kBackground);
    ASSERT_NE(Sheet(), nullptr);
    view->ClearHistory();
    std::vector<std::string> told;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& r) {
        told.push_back(cp932::ToUtf8(r.text));
        return message_box::idOk;
    });
    Sheet()->ApplyImageFile(cp932::FromUtf8((test_support::OutputFolder() / "no-such-picture.png").string()));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "指定されたファイルは存在しません。");
    EXPECT_EQ(Background()->GetFill().mode, int32_t(fillSolid));
    EXPECT_EQ(view->CanUndoNow(), 0);
}

// The frame of a 91 x 55 mm card on a 200 x 100 picture rectangle: the
// reference box of the card's aspect, a corner drag that keeps it, a drag
// onto the left edge giving the smallest frame, and no card at all.
TEST(TrimPreviewGeometry, TheCardsAspectIsKept)
{
    TrimPreview trim;
    const RECT picture{10, 10, 210, 110};
    const RECT preview{2, 2, 218, 118};
    trim.Reset(picture, 910, 550, TrimPercent{});
    EXPECT_EQ(trim.reference.right - trim.reference.left, 165) << "100 x 91 / 55, rounded";
    EXPECT_EQ(trim.reference.bottom - trim.reference.top, 100);
    EXPECT_EQ(trim.Store().width, 100);
    EXPECT_EQ(trim.Store().offsetX, 0);

    struct Case {
        int32_t handle;
        POINT to;
        int32_t width, height;
    };
    const RECT f = trim.frame;
    for (const Case& c : {Case{4, POINT{f.left + 91, f.bottom}, 91, 55}, Case{4, POINT{f.left, f.top + 30}, 3, 2},
                          Case{4, POINT{f.left + 30, f.top}, 3, 2}, Case{0, POINT{f.right - 55, f.top}, 55, 33}}) {
        SCOPED_TRACE(c.handle);
        const RECT r = trim.Resize(c.handle, c.to, preview);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_GE(r.left, preview.left);
        EXPECT_LE(r.right, preview.right);
    }
    // Moved right of the centre: a positive x offset.
    trim.frame = trim.Move(POINT{100, 60}, POINT{120, 60});
    EXPECT_GT(trim.Store().offsetX, 0);

    TrimPreview noCard;
    noCard.frame = noCard.saved = RECT{5, 5, 50, 40};
    noCard.Reset(picture, 0, 0, TrimPercent{});
    EXPECT_EQ(noCard.frame, (RECT{5, 5, 50, 40})) << "no card: the frame stays";
    EXPECT_EQ(noCard.Resize(4, POINT{100, 100}, preview), noCard.saved);
}

TEST_F(BackgroundPaneScenario, AdjustmentPageSoftEdgeRotationTrimmingAndQuality)
{
    frame.RunCommand(cmd::kBackground);
    ASSERT_NE(Sheet(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseCollectionPicture(1));
    ASSERT_EQ(Background()->GetFill().mode, int32_t(fillPicture));
    CBackGroundStylePage* page = Sheet()->StylePage();
    Sheet()->setCurrentWidget(page);
    QApplication::processEvents();
    ClickAdjustButton(CBackGroundStylePage::kStrengthIds[2]); // 中
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 10);
    EXPECT_EQ(Background()->GetBlockEffect().edgeFlags & edgeAll, edgeAll) << "from none: every side";
    ClickAdjustButton(CBackGroundStylePage::kStrengthIds[3]); // 強
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 20);
    {
        std::vector<std::string> told;
        message_box::ScopedAnswerer answerer([&](const message_box::Request& r) {
            told.push_back(cp932::ToUtf8(r.text));
            return message_box::idOk;
        });
        for (int id : CBackGroundStylePage::kSideIds)
            ClickAdjustButton(id);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "どの辺も指定しない場合は、フチぼかしが無いのと同じになります。");
        EXPECT_EQ(Background()->GetBlockEffect().edgeFlags & edgeAll, 0);
        EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 20);
    }
    ClickAdjustButton(CBackGroundStylePage::kStrengthIds[0]);
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 0);
    EXPECT_FALSE(control_id::Find<QCheckBox>(page, CBackGroundStylePage::kSideIds[0])->isEnabled());
    ClickAdjustButton(CBackGroundStylePage::kStrengthIds[1]);
    EXPECT_EQ(Background()->GetBlockEffect().edgeBlur, 5);

    // Trimming: a drag of the bottom-right handle keeps the card's aspect.
    ClickAdjustButton(CBackGroundStylePage::kFitIds[3]);
    EXPECT_EQ(Background()->GetFitMode(), 4);
    ASSERT_TRUE(page->IsTrimming());
    ASSERT_NO_FATAL_FAILURE(DragTrimCorner(QPoint(-40, -10)));
    const RECT dragged = page->Trim().frame;
    const DRect card = view->GetShownRect();
    EXPECT_NEAR(double(dragged.right - dragged.left) / (dragged.bottom - dragged.top), card.Width() / card.Height(), 0.05);
    ImageEffect stored = ImageEffect::Unpack(Background()->GetPictureBlock());
    EXPECT_LT(stored.cutoutWidth, 100);
    const QImage trimmed = Render();
    std::filesystem::create_directories(test_support::OutputFolder());
    trimmed.save(QString::fromStdString((test_support::OutputFolder() / "background_trimmed_card.png").string()));

    // "400" in the rotation edit becomes 359 on leaving.
    QLineEdit* edit = TypeRotation(QStringLiteral("400"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ImageEffect::Unpack(Background()->GetPictureBlock()).rotation, 40.0) << "400 is left while typing";
    view->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("359"));
    EXPECT_EQ(ImageEffect::Unpack(Background()->GetPictureBlock()).rotation, 359.0);
    SaveShot(page, "background_adjust.png");

    // 画質調整: Cancel changes nothing; OK brings the dialog's record.
    const CVxBackGround* before = Background();
    const auto block = before->GetPictureBlock();
    view->ClearHistory();
    {
        modal_dialog::ScopedAnswerer answerer([](QDialog&) { return int32_t(QDialog::Rejected); });
        ClickAdjustButton(CBackGroundStylePage::kAdjust);
    }
    EXPECT_EQ(Background(), before);
    EXPECT_EQ(view->CanUndoNow(), 0);
    {
        modal_dialog::ScopedAnswerer answerer([](QDialog& dialog) {
            auto* quality = dynamic_cast<CDibQualityDialog*>(&dialog);
            EXPECT_NE(quality, nullptr);
            if (quality)
                quality->Sheet().Model().record.brightness = 40;
            return int32_t(QDialog::Accepted);
        });
        ClickAdjustButton(CBackGroundStylePage::kAdjust);
    }
    EXPECT_NE(Background()->GetPictureBlock(), block);
    EXPECT_EQ(ImageEffect::Unpack(Background()->GetPictureBlock()).brightness, 40);
    EXPECT_EQ(view->CanUndoNow(), 1);
}

} // namespace
