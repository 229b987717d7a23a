// The figure pane in the main window offscreen: a rectangle drawn with the
// line page's button takes a colour and a width with one undo step each and
// none for a colour it already has; with nothing selected the next figure
// takes what the pane shows; a freehand drawing of two strokes takes a new
// width in every stroke and keeps their styles and colours.
#include "resources/CommandIds.h"
#include "app/panes/figure/ViewFigure.h"
#include "app/panes/figure/FigFreePage.h"
#include "app/panes/figure/FigLineGroup.h"
#include "app/panes/figure/FigLinePage.h"
#include "app/panes/figure/FigShapePage.h"
#include "app/panes/figure/FigureSheet.h"
#include "app/ui/controls/PaletteDialog.h"
#include "framework/parts/GroupParts.h"
#include "framework/tools/ToolInput.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ModalRun.h"
#include "shapes/FigParts.h"
#include "shapes/PolyParts.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/Kadri7Event.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

class FigurePaneScenario : public MainWindowScenario {
protected:
    void SetUp() override
    {
        // The undo setting is written before the base set-up opens the window, and removed only
        // after the window is torn down.
        Profile::User().WriteInt("Config", "Undo", 50);
        MainWindowScenario::SetUp();
    }
    void TearDown() override
    {
        MainWindowScenario::TearDown();
        Profile::User().Remove("Config", "Undo");
    }

    // Null when another pane is shown; Sheet() dereferences it without a check.
    CViewFigure* Pane() { return dynamic_cast<CViewFigure*>(frame.GetSidePane()); }
    CFigureSheet* Sheet() { return Pane()->Sheet(); }
    // Counts entries in the view's undo history; tests compare it with a start value, not with an
    // absolute count.
    std::size_t UndoSteps() { return view->Event().History().UndoCount(); }

    // The colour chosen in the palette opened by the page's colour button.
    void ChooseColour(QWidget* page, COLORREF colour)
    {
        // The palette the colour button opens is answered here: the dialog gets the colour and 1
        // as its result. The answerer lasts until this function returns.
        modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) {
            auto* palette = dynamic_cast<CPaletteDialog*>(&dialog);
            EXPECT_NE(palette, nullptr);
            if (palette)
                palette->m_colour = colour;
            return int32_t(1);
        });
        control_id::Find<QPushButton>(page, CFigLineGroup::kColourId)->click();
    }

    void TypeWidth(QWidget* page, const char* millimetres)
    {
        // The edit takes millimetres and the part stores tenths: "1.5" becomes 15.0, "2" becomes
        // 20.0, "1.2" becomes 12.0. Return commits the typed text. The ASSERT here ends only this
        // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        auto* edit = control_id::Find<QLineEdit>(page, CFigLineGroup::kWidthEditId);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(millimetres));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QImage Render(CVxParts& part)
    {
        // The origin sits at pixel (400,300), so a point at logical x is drawn at column 400 + x;
        // the edge check below uses this.
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetViewportOrg(400, 300);
        part.Draw(dc, nullptr);
        return image;
    }
};

TEST_F(FigurePaneScenario, ARectangleTakesColourAndWidthWithOneUndoStepEach)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Pane(), nullptr);
    QWidget* linePage = Sheet()->LinePage();
    ASSERT_EQ(Sheet()->Tabs()->count(), 6);
    const QStringList titles = {"図形", "図形部品", "落書き", "塗り色", "形状", "ブロック効果"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Sheet()->Tabs()->tabText(i), titles[i]);

    // The rectangle button, then a drag on the card.
    control_id::Find<QPushButton>(linePage, CFigLinePage::kDrawButtonIds[1])->click();
    // The drag is centred on the card's origin, so the rectangle's vertical middle falls on row
    // 300 of Render().
    DragOnCard({-300, -150}, {300, 150});
    ASSERT_EQ(Card()->GetPartCount(), 1);
    auto* rectangle = dynamic_cast<CVxFigParts*>(Card()->GetPartAt(0));
    ASSERT_NE(rectangle, nullptr);
    SelectOnly(rectangle);
    ASSERT_EQ(Sheet()->GetBoundPart(), rectangle);
    const QImage before = Render(*rectangle);

    const std::size_t start = UndoSteps();
    // COLORREF holds red in its low byte, so 0x0000FF is the red the pixel check below expects.
    ChooseColour(linePage, 0x0000FF);
    EXPECT_EQ(rectangle->GetLine().color, 0x0000FFu);
    EXPECT_EQ(UndoSteps(), start + 1);
    ASSERT_NO_FATAL_FAILURE(TypeWidth(linePage, "1.5"));
    EXPECT_DOUBLE_EQ(rectangle->GetLine().width, 15.0);
    EXPECT_EQ(UndoSteps(), start + 2);
    const QImage after = Render(*rectangle);
    EXPECT_NE(before, after);
    // The left edge, a 1.5 mm red band, in the fresh render.
    const DRect box = rectangle->GetRectPoints();
    // Row 300 is the rectangle's vertical middle, and column 400 + box.left is its left edge,
    // which the 1.5 mm red line covers.
    EXPECT_EQ(after.pixel(400 + int(box.left), 300), qRgb(255, 0, 0));

    // The colour it already has: no undo step, the document stays unmodified.
    doc.SetModifiedFlag(0);
    ChooseColour(linePage, 0x0000FF);
    EXPECT_EQ(UndoSteps(), start + 2);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_NO_FATAL_FAILURE(TypeWidth(linePage, "1.5"));
    EXPECT_EQ(UndoSteps(), start + 2);

    // A rounded rectangle's rounding goes through the shape page.
    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kShapePage);
    auto* rounding = control_id::Find<QLineEdit>(Sheet()->ShapePage(), CFigShapePage::kRoundingXEdit);
    ASSERT_TRUE(rounding->isEnabled());
    rounding->setFocus();
    rounding->selectAll();
    // A typed 150 comes back as 100, both in the shape's point and in the edit. The page caps the
    // rounding and shows the capped value, and that is one undo step.
    QTest::keyClicks(rounding, QStringLiteral("150"));
    QTest::keyClick(rounding, Qt::Key_Return);
    EXPECT_EQ(rectangle->GetShape().point1.x, 100.0);
    EXPECT_EQ(rounding->text(), QStringLiteral("100"));
    EXPECT_EQ(UndoSteps(), start + 3);
    QApplication::processEvents();
    EXPECT_TRUE(Pane()->grab().save(
        QString::fromStdString((test_support::OutputFolder() / "figure_shape_page.png").string())));

    // Nothing selected: the values shown go to the next figure.
    Card()->Deselect(nullptr);
    // The view is told of the change by hand so the sheet drops its bound part.
    view->OnSelectionChanged();
    EXPECT_EQ(Sheet()->GetBoundPart(), nullptr);
    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kLinePage);
    ChooseColour(linePage, 0x00FF00);
    ASSERT_NO_FATAL_FAILURE(TypeWidth(linePage, "2"));
    control_id::Find<QPushButton>(linePage, CFigLinePage::kDrawButtonIds[2])->click(); // ellipse
    DragOnCard({-200, -100}, {200, 100});
    ASSERT_EQ(Card()->GetPartCount(), 2);
    // The card's part order is not assumed; whichever part is not the rectangle is the ellipse.
    auto* ellipse = dynamic_cast<CVxFigParts*>(Card()->GetPartAt(0) == rectangle ? Card()->GetPartAt(1) : Card()->GetPartAt(0));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetLine().color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(ellipse->GetLine().width, 20.0);
}

TEST_F(FigurePaneScenario, AWidthChangeReachesEveryStrokeOfAFreehandDrawing)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Pane(), nullptr);
    CFigFreePage* freePage = Sheet()->FreePage();
    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kFreePage);

    // Two strokes in a row, the second after a colour change.
    ChooseColour(freePage, 0x0000FF);
    control_id::Find<QPushButton>(freePage, CFigFreePage::kStartId)->click();
    DragOnCard({-300, -100}, {-100, 50});
    ChooseColour(freePage, 0xFF0000);
    DragOnCard({0, -100}, {200, 50});
    control_id::Find<QPushButton>(freePage, CFigFreePage::kEndId)->click();
    QApplication::processEvents();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    auto* drawing = dynamic_cast<CVxGroupParts*>(Card()->GetPartAt(0));
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->GetChildren().size(), 2u);
    SelectOnly(drawing);
    ASSERT_EQ(Sheet()->GetBoundPart(), drawing);
    auto stroke = [&](std::size_t i) { return dynamic_cast<CVxPolyParts*>(drawing->GetChildren()[i].get()); };
    ASSERT_TRUE(stroke(0) && stroke(1));
    // Each stroke holds its own drag's points only: nothing joins them.
    for (const DPoint& point : stroke(1)->GetStoredPoints())
        EXPECT_GE(point.x, -1.0) << "a point of the first stroke in the second";
    for (const DPoint& point : stroke(0)->GetStoredPoints())
        EXPECT_LE(point.x, -99.0);
    EXPECT_EQ(stroke(0)->GetLine().color, 0x0000FFu);
    EXPECT_EQ(stroke(1)->GetLine().color, 0xFF0000u);
    // The line page stands aside; the freehand page edits the strokes.
    EXPECT_FALSE(control_id::Find<QWidget>(Sheet()->LinePage(), CFigLineGroup::kStyleId)->isEnabled());
    EXPECT_TRUE(control_id::Find<QWidget>(freePage, CFigLineGroup::kStyleId)->isEnabled());

    const std::size_t start = UndoSteps();
    // One typed width is one undo step, even though it changes both strokes.
    ASSERT_NO_FATAL_FAILURE(TypeWidth(freePage, "1.2"));
    EXPECT_EQ(UndoSteps(), start + 1);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_DOUBLE_EQ(stroke(i)->GetLine().width, 12.0) << i;
        EXPECT_EQ(stroke(i)->GetLine().style, lineSolid) << i;
    }
    EXPECT_EQ(stroke(0)->GetLine().color, 0x0000FFu);
    EXPECT_EQ(stroke(1)->GetLine().color, 0xFF0000u);

    // Opened again with the drawing selected, the pane shows the freehand page.
    frame.RunCommand(cmd::kText);
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Sheet()->Tabs()->currentIndex(), int(CFigureSheet::kFreePage));
    QApplication::processEvents();
    EXPECT_TRUE(Pane()->grab().save(QString::fromStdString((test_support::OutputFolder() / "figure_free_page.png").string())));
}

} // namespace

TEST_F(FigurePaneScenario, ClosingAPolylineTakesItsArrowheadsAway)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Pane(), nullptr);
    QWidget* linePage = Sheet()->LinePage();
    // Index 5 is the polyline tool. Each corner gets a press and a release, and a double click on
    // the last corner ends the line.
    control_id::Find<QPushButton>(linePage, CFigLinePage::kDrawButtonIds[5])->click(); // polyline
    for (POINT corner : {POINT{-300, -100}, POINT{0, 100}, POINT{300, -100}}) {
        // The view's mouse handlers take device points, so the card coordinates go through its
        // mapping first.
        const POINT at = view->Mapping().LogicalToDevice(corner);
        view->OnLButtonDown(MK_LBUTTON, at);
        view->OnLButtonUp(0, at);
    }
    const POINT last = view->Mapping().LogicalToDevice(POINT{300, -100});
    view->OnLButtonDblClk(MK_LBUTTON, last);
    QApplication::processEvents();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    auto* polyline = dynamic_cast<CVxPolyParts*>(Card()->GetPartAt(0));
    ASSERT_NE(polyline, nullptr);
    SelectOnly(polyline);
    ASSERT_EQ(Sheet()->GetBoundPart(), polyline);
    auto* firstHead = control_id::Find<QAbstractButton>(linePage, CFigLinePage::kHeadKindId);
    EXPECT_TRUE(firstHead->isEnabled());
    EXPECT_FALSE(firstHead->icon().isNull()) << "each kind shows its head";

    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kShapePage);
    // The check is on the shape page; the head button is read after returning to the line page.
    control_id::Find<QAbstractButton>(Sheet()->ShapePage(), CFigShapePage::kClosedCheck)->click();
    EXPECT_TRUE(polyline->IsClosed());
    Sheet()->Tabs()->setCurrentIndex(CFigureSheet::kLinePage);
    EXPECT_FALSE(firstHead->isEnabled()) << "a closed polyline has no ends for arrowheads";
    QApplication::processEvents();
    EXPECT_TRUE(Pane()->grab().save(
        QString::fromStdString((test_support::OutputFolder() / "figure_closed_polyline.png").string())));
    // Opened again, it stays so.
    control_id::Find<QAbstractButton>(Sheet()->ShapePage(), CFigShapePage::kClosedCheck)->click();
    // The second click happens while the line page is current, and the head button is enabled
    // again without a tab change.
    EXPECT_FALSE(polyline->IsClosed());
    EXPECT_TRUE(firstHead->isEnabled());
}

TEST_F(FigurePaneScenario, TheLinePageCaptionsWithAKeyNameTheirControls)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Pane(), nullptr);
    // A caption without a control shows its '&' as it is written.
    for (QLabel* label : Sheet()->LinePage()->findChildren<QLabel*>())
        if (label->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
}

TEST_F(FigurePaneScenario, TheWidthSliderAnswersKeysTheWheelAndADragOneStepEach)
{
    frame.RunCommand(cmd::kFigure);
    ASSERT_NE(Pane(), nullptr);
    QWidget* linePage = Sheet()->LinePage();
    control_id::Find<QPushButton>(linePage, CFigLinePage::kDrawButtonIds[1])->click();
    DragOnCard({-300, -150}, {300, 150});
    auto* rectangle = dynamic_cast<CVxFigParts*>(Card()->GetPartAt(0));
    ASSERT_NE(rectangle, nullptr);
    SelectOnly(rectangle);
    ASSERT_EQ(Sheet()->GetBoundPart(), rectangle);
    auto* slider = control_id::Find<QSlider>(linePage, CFigLineGroup::kWidthSliderId);
    auto* edit = control_id::Find<QLineEdit>(linePage, CFigLineGroup::kWidthEditId);
    ASSERT_TRUE(slider && edit);
    // The slider counts tenths of a millimetre: 0 is the rectangle's starting width and 20 is 2.0
    // mm.
    ASSERT_EQ(slider->value(), 0);
    const QImage thin = Render(*rectangle);

    // → twenty times: the handle, the edit and the figure at 2.0 mm, one
    // undo step a key.
    const std::size_t start = UndoSteps();
    slider->setFocus();
    // Each Right key is one slider step of 0.1 mm and is applied at once, so twenty keys make
    // twenty undo steps.
    for (int key = 0; key < 20; ++key)
        ASSERT_TRUE(TapKey(slider, Qt::Key_Right));
    QApplication::processEvents();
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(edit->text(), QStringLiteral("2.0"));
    EXPECT_DOUBLE_EQ(rectangle->GetLine().width, 20.0);
    EXPECT_EQ(UndoSteps(), start + 20);
    const QImage wide = Render(*rectangle);
    const DRect box = rectangle->GetRectPoints();
    // The column 8 units inside the left edge is covered by the 2.0 mm line but stays white at the
    // starting width.
    EXPECT_NE(wide.pixel(400 + int(box.left) + 8, 300), qRgb(255, 255, 255)) << "1 mm of line inside the left edge";
    EXPECT_EQ(thin.pixel(400 + int(box.left) + 8, 300), qRgb(255, 255, 255));

    // A wheel step down.
    QWheelEvent wheel(QPointF(slider->rect().center()), slider->mapToGlobal(QPointF(slider->rect().center())), {},
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    QApplication::processEvents();
    // The edit shows the slider value in tenths with one decimal, e.g. 19 as "1.9"; the part's
    // width equals the slider value.
    EXPECT_EQ(edit->text(), QString::asprintf("%.1f", slider->value() / 10.0));
    EXPECT_DOUBLE_EQ(rectangle->GetLine().width, double(slider->value()));
    EXPECT_LT(slider->value(), 20);
    EXPECT_EQ(UndoSteps(), start + 21);

    // A value the program sets applies nothing.
    slider->setValue(5);
    EXPECT_NE(rectangle->GetLine().width, 5.0);
}
