// The background pane driven like a hand would: opening it gives the card a
// white background without an undo step; a collection thumbnail makes a
// picture background fitted by aspect, a palette cell a solid one and a
// style cell a gradient, each one undo step.
#include "app/mainframe/CommandIds.h"
#include "app/panes/BackGroundColorPage.h"
#include "app/panes/BackGroundGradPage.h"
#include "app/panes/BackGroundSheet.h"
#include "app/panes/FavoritePage.h"
#include "app/panes/ViewBackGround.h"
#include "app/panes/ViewerPage.h"
#include "app/ui/controls/GradientPicker.h"
#include "framework/bitmap/Dib.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/ColorPalette.h"

#include <QAbstractButton>
#include <QTest>

namespace {

class BackgroundPaneScenario : public MainWindowScenario {
protected:
    CBackGroundSheet* Sheet()
    {
        auto* pane = dynamic_cast<CViewBackGround*>(frame.GetSidePane());
        EXPECT_NE(pane, nullptr);
        return pane ? pane->Sheet() : nullptr;
    }
    const CVxBackGround* Background() { return Card()->GetBackGround(); }
    QImage Render()
    {
        QApplication::processEvents();
        view->InvalidateAll(true);
        return view->RenderBuffer().copy();
    }
    void SaveShot(QWidget* page, const char* name)
    {
        Sheet()->setCurrentWidget(page);
        QApplication::processEvents();
        std::filesystem::create_directories(test_support::OutputFolder());
        EXPECT_TRUE(frame.GetSidePane()->grab().toImage().save(
            QString::fromStdString((test_support::OutputFolder() / name).string())));
    }
};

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
    CViewerPage* collection = Sheet()->CollectionPage();
    Sheet()->setCurrentWidget(collection);
    ASSERT_EQ(collection->Reinitialise(), 1);
    collection->OpenLocation(cp932::FromUtf8("全面,横長"));
    ASSERT_FALSE(collection->Entries().empty());
    collection->SelectEntry(0);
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

    SaveShot(Sheet()->FilePage(), "background_files.png");
    SaveShot(Sheet()->FavoritePage(), "background_favourites.png");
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

} // namespace
