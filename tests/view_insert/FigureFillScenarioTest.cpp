// The figure pane's fill page driven like a hand would: a rectangle drawn
// with the line page's button takes a gradient from a style cell and a
// colour sample; the stored fill and the rendered card follow, each change
// is one undo step, and with nothing selected the next figure takes the
// fill the page shows.
#include "resources/CommandIds.h"
#include "app/panes/figure/ViewFigure.h"
#include "app/panes/figure/FigLinePage.h"
#include "app/panes/figure/FigPaintPage.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/ui/controls/GradientPicker.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "app/ui/GradButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Helpers reach the figure sheet, its fill page and their controls by id, draw with the mouse,
// render the card and read fills back from the part; each needs the figure command to have opened
// the pane first.
class FigureFillScenario : public MainWindowScenario {
protected:
    CFigureSheet* Sheet()
    {
        // Any other pane, or none, is recorded as a failure and gives null, so tests ASSERT on
        // Sheet() before going on.
        auto* pane = dynamic_cast<CViewFigure*>(frame.GetSidePane());
        EXPECT_NE(pane, nullptr);
        return pane ? pane->Sheet() : nullptr;
    }
    // Sheet() is dereferenced as it comes, so this needs the figure pane shown.
    CFigPaintPage* Page() { return Sheet()->PaintPage(); }
    template <class W>
    W* Control(QWidget* in, int32_t id)
    {
        // A control missing from the widget is recorded with its id and comes back null.
        W* widget = control_id::Find<W>(in, id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    void DrawRectangle(QPoint from, QPoint to)
    {
        // Index 1 of the line page's draw buttons picks the rectangle tool; the drag then runs on
        // the view's viewport in device pixels.
        Control<QAbstractButton>(Sheet()->LinePage(), CFigLinePage::kDrawButtonIds[1])->click();
        QWidget* port = view->viewport();
        QTest::mouseMove(port, from);
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
        // Four moves split the drag into quarters, so the tool sees a drag and not a jump: from
        // (150,150) to (400,330), step 2 lands on (275,240) and step 4 on the end point.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(port, from + (to - from) * step / 4);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
        // Work posted by the release runs before the caller looks at the card.
        QApplication::processEvents();
    }
    QImage Render()
    {
        // Pending events run first and the whole view is invalidated; the copy keeps a kept image
        // apart from later renders into the same buffer.
        QApplication::processEvents();
        view->InvalidateAll(true);
        return view->RenderBuffer().copy();
    }
    FILL_PARAM StoredFill(CVxParts* part)
    {
        // The fill is read from the part's stored blocks, not from the page, so checks see what
        // was written to the figure.
        FigureBlocks blocks;
        figure_blocks::Load(*part, blocks);
        return blocks.fill;
    }
    // A click in the middle of a style cell of the picker.
    void ClickCell(int32_t cell)
    {
        // CellAt takes picker coordinates, hence the mapTo. Grid pixels are scanned row by row
        // from the top, and the first one in the cell gets a click 6 px right and down from it.
        GradientPicker* picker = Page()->Picker();
        auto* grid = Control<QWidget>(picker, GradientPicker::kStyleGrid);
        for (int y = 0; y < grid->height(); ++y)
            for (int x = 0; x < grid->width(); ++x)
                if (picker->CellAt(grid->mapTo(picker, QPoint(x, y))) == cell) {
                    const QPoint centre(x + 6, y + 6);
                    QTest::mouseClick(grid, Qt::LeftButton, {}, centre);
                    return;
                }
        // Reached only when no pixel of the grid maps to the cell.
        ADD_FAILURE() << "cell " << cell << " not shown";
    }
};

TEST_F(FigureFillScenario, RectangleTakesAGradientFromACellAndASampleWithUndo)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Sheet(), nullptr);
    DrawRectangle(QPoint(150, 150), QPoint(400, 330));
    ASSERT_EQ(Card()->GetPartCount(), 1);
    CVxParts* rectangle = Card()->GetPartAt(0);
    ASSERT_EQ(doc.GetSingleSelectedPart(), rectangle);
    Sheet()->Tabs()->setCurrentWidget(Page());
    const QImage plain = Render();
    // Only the fill changes below count as undo steps.
    view->ClearHistory();

    Control<QRadioButton>(Page(), CFigPaintPage::kGradient)->click();
    // Picking the gradient radio already writes the mode to the part.
    EXPECT_EQ(StoredFill(rectangle).mode, int32_t(fillGradient));
    ASSERT_TRUE(Control<QWidget>(Page(), GradientPicker::kStyleGrid)->isVisible());
    const QImage linear = Render();
    EXPECT_NE(linear, plain);

    // A radial cell: the style changes, the stops stay.
    ClickCell(1);
    FILL_PARAM fill = StoredFill(rectangle);
    // Cell 1 sets gradient kind 1; the second stop keeps 0x0080FF.
    EXPECT_EQ(fill.gradientKind, 1);
    EXPECT_EQ(fill.stopColors[1], 0x0080FFu);
    const QImage radial = Render();
    EXPECT_NE(radial, linear);

    // The third sample: its colours, the radial style kept.
    const GRADIENT_PARAM sample = Page()->Fields().gradient.presets[2];
    Control<CGradButton>(Page(), GradientPicker::kFirstPreset + 2)->click();
    fill = StoredFill(rectangle);
    EXPECT_EQ(fill.gradientKind, 1);
    EXPECT_EQ(fill.stopCount, sample.stopCount);
    EXPECT_EQ(fill.stopColors[1], sample.stopColors[1]);
    EXPECT_EQ(Control<CGradButton>(Page(), GradientPicker::kFirstPreset + 2)->selected, 1);
    EXPECT_NE(Render(), radial);

    // Images of the pane and the card are saved for a person to look at; each save must succeed.
    std::filesystem::create_directories(test_support::OutputFolder());
    EXPECT_TRUE(frame.GetSidePane()->grab().toImage().save(
        QString::fromStdString((test_support::OutputFolder() / "figure_fill_page.png").string())));
    EXPECT_TRUE(Render().save(QString::fromStdString((test_support::OutputFolder() / "figure_fill_card.png").string())));

    // One undo step per change: back to the radial cell's stops.
    view->UndoLastChange();
    // The part is read again from the card after the undo rather than reusing the pointer held
    // from before it.
    rectangle = Card()->GetPartAt(0);
    EXPECT_EQ(StoredFill(rectangle).gradientKind, 1);
    EXPECT_EQ(StoredFill(rectangle).stopColors[1], 0x0080FFu);
    view->UndoLastChange();
    // The second undo reaches the state right after the gradient radio: kind 0, before any cell
    // was clicked.
    EXPECT_EQ(StoredFill(Card()->GetPartAt(0)).gradientKind, 0);
}

TEST_F(FigureFillScenario, WithNothingSelectedTheNextFigureTakesTheShownFill)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Sheet(), nullptr);
    // The sheet has no bound part, so page changes become the values the next figure is made with.
    Card()->Deselect(nullptr);
    QApplication::processEvents();
    Sheet()->Tabs()->setCurrentWidget(Page());
    Control<QRadioButton>(Page(), CFigPaintPage::kGradient)->click();
    // Cell 4 is stored as gradient kind 6, so a cell's number and the kind it sets differ.
    ClickCell(4);
    DrawRectangle(QPoint(150, 150), QPoint(400, 330));
    ASSERT_EQ(Card()->GetPartCount(), 1);
    const FILL_PARAM fill = StoredFill(Card()->GetPartAt(0));
    EXPECT_EQ(fill.mode, int32_t(fillGradient));
    EXPECT_EQ(fill.gradientKind, 6);
}

TEST_F(FigureFillScenario, AHatchedFigureShowsItsHiddenTypeAndAColourReplacesIt)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Sheet(), nullptr);
    DrawRectangle(QPoint(150, 150), QPoint(400, 330));
    ASSERT_EQ(Card()->GetPartCount(), 1);
    CVxParts* rectangle = Card()->GetPartAt(0);
    FigureBlocks blocks;
    figure_blocks::Load(*rectangle, blocks);
    // The hatch fill goes straight into the blocks and onto the part, past the page. LoadFromPart
    // then makes the sheet show what the part now holds.
    blocks.fill.mode = fillHatch, blocks.fill.hatchKind = 3;
    figure_blocks::Apply(blocks, *rectangle);
    Sheet()->LoadFromPart(rectangle);
    Sheet()->Tabs()->setCurrentWidget(Page());
    QApplication::processEvents();

    // The hatch radio stays checked but hidden: the page offers no hatch choice, yet shows the
    // pattern and background rows and the foreground caption.
    auto* hatch = Control<QRadioButton>(Page(), CFigPaintPage::kHatch);
    EXPECT_TRUE(hatch->isChecked());
    EXPECT_FALSE(hatch->isVisible());
    EXPECT_TRUE(Control<QWidget>(Page(), FillColourRows::kPatternBox)->isVisible());
    EXPECT_TRUE(Control<QWidget>(Page(), FillColourRows::kBackgroundButton)->isVisible());
    EXPECT_EQ(Control<QLabel>(Page(), CFigPaintPage::kColourLabel)->text(), QString::fromUtf8("前景色(&F)"));
    EXPECT_FALSE(Control<QWidget>(Page(), GradientPicker::kStyleGrid)->isVisible());

    Control<QRadioButton>(Page(), CFigPaintPage::kColour)->click();
    EXPECT_EQ(StoredFill(rectangle).mode, int32_t(fillSolid));
    EXPECT_EQ(Control<QLabel>(Page(), CFigPaintPage::kColourLabel)->text(), QString::fromUtf8("面色(&F)"));
    EXPECT_FALSE(Control<QWidget>(Page(), FillColourRows::kPatternBox)->isVisible());
}

} // namespace
