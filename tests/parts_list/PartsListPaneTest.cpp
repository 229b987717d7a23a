// The object list in the main window: rows dragged to restack the card,
// check boxes that hide objects, selection both ways, undo, and the rows
// rebuilt when the card's objects are replaced.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/panes/partslist/PartsListPage.h"
#include "app/panes/partslist/PartsListSheet.h"
#include "app/panes/partslist/ViewPartsList.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "platform/ui/ControlId.h"
#include "shapes/FigParts.h"
#include "tests/support/MainWindowOnPaper.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PaperChange.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

COLORREF ColourAt(const QImage& image, POINT device)
{
    const QRgb rgb = image.pixel(device.x, device.y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

class PartsListPane : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1100, 760));
        // Three overlapping squares, top first: blue, green, red.
        red = AddSquare(0x0000FF, -200);
        green = AddSquare(0x00FF00, -100);
        blue = AddSquare(0xFF0000, 0);
        frame.RunCommand(cmd::kPartsList);
        pane = qobject_cast<CViewPartsList*>(frame.GetSidePane());
        ASSERT_NE(pane, nullptr);
        page = pane->Sheet()->Page();
        list = page->List();
        list->show();
        QCoreApplication::processEvents();
    }

    CVxParts* AddSquare(COLORREF colour, double left)
    {
        auto* square = new CVxFigParts;
        square->SetRectPoints(DRect{left, -150, left + 300, 150});
        FILL_PARAM fill;
        fill.mode = fillSolid;
        fill.faceColor = colour;
        square->SetParam(propFill, &fill, 0);
        square->RecalcPoints();
        card->AddPart(square);
        return square;
    }

    // The colour the view shows at a point of the card.
    COLORREF ShownAt(double x, double y)
    {
        QCoreApplication::processEvents();
        return ColourAt(view->RenderBuffer(), view->Mapping().LogicalToDevice(DPoint{x, y}.ToPoint()));
    }

    QRect RowRect(int row) { return list->visualItemRect(list->item(row)); }

    void DragRow(int row, QPoint to)
    {
        QWidget* viewport = list->viewport();
        const QPoint from = RowRect(row).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(0, QApplication::startDragDistance()));
        EXPECT_TRUE(page->IsDragging());
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        EXPECT_FALSE(page->IsDragging());
    }

    std::vector<QString> RowNames()
    {
        std::vector<QString> names;
        for (int row = 0; row < list->count(); ++row)
            names.push_back(list->item(row)->text());
        return names;
    }

    CVxParts* red = nullptr;
    CVxParts* green = nullptr;
    CVxParts* blue = nullptr;
    CViewPartsList* pane = nullptr;
    CPartsListPage* page = nullptr;
    QListWidget* list = nullptr;
};

} // namespace

TEST_F(PartsListPane, DragHideSelectAndUndo)
{
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(RowNames(), (std::vector<QString>(3, QStringLiteral("四角形"))));
    EXPECT_EQ(ShownAt(50, 0), 0xFF0000u); // blue on top where all three overlap

    // Blue's row dropped below the last row: blue goes to the bottom.
    DragRow(0, RowRect(2).bottomLeft() + QPoint(5, 10));
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{green, red, blue}));
    EXPECT_EQ(card->GetSelection(), std::vector<CVxParts*>{blue});
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ShownAt(50, 0), 0x00FF00u);
    // Dropped on itself: nothing changes, no undo step.
    const auto order = card->GetPartList();
    view->Event().ClearHistory();
    DragRow(2, RowRect(2).center());
    EXPECT_EQ(card->GetPartList(), order);
    EXPECT_FALSE(view->Event().CanUndo());
    DragRow(1, RowRect(0).topLeft() + QPoint(5, 1)); // red to the top
    EXPECT_EQ(card->GetPartList(), (std::vector<CVxParts*>{red, green, blue}));

    // Red's box unchecked: red is hidden and deselected; its row cannot be picked.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(red->IsShown());
    EXPECT_FALSE(card->IsSelected(red));
    EXPECT_EQ(ShownAt(50, 0), 0x00FF00u);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowRect(0).center());
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(card->GetSelection().empty());

    // A click on green's row selects green on the card; the buttons follow.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowRect(1).center());
    EXPECT_EQ(card->GetSelection(), std::vector<CVxParts*>{green});
    EXPECT_TRUE(control_id::Find<QPushButton>(page, CPartsListPage::kLockId)->isEnabled());
    EXPECT_FALSE(control_id::Find<QPushButton>(page, CPartsListPage::kUnlockId)->isEnabled());
    // Selecting on the card shows in the list.
    card->Deselect(nullptr);
    card->Select(blue, 0);
    view->OnSelectionChanged();
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_FALSE(list->item(1)->isSelected());

    const std::string shot = std::string(KADRI_TEST_OUTPUT_DIR) + "/parts-list-pane.png";
    EXPECT_TRUE(frame.grab().save(QString::fromStdString(shot)));

    // Undo brings red back, then the order before red's move; the rows follow.
    frame.RunCommand(cmd::kUndo);
    QCoreApplication::processEvents();
    card = view->GetCurrentCard();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(page->Rows().Matches(*card));
    EXPECT_EQ(ShownAt(-150, 0), 0x0000FFu); // red shown again, on top
    frame.RunCommand(cmd::kUndo);
    QCoreApplication::processEvents();
    card = view->GetCurrentCard();
    EXPECT_TRUE(page->Rows().Matches(*card));
    EXPECT_EQ(ShownAt(50, 0), 0x00FF00u); // green over red over blue
    EXPECT_EQ(ShownAt(-50, 0), 0x00FF00u);
    EXPECT_EQ(ShownAt(-150, 0), 0x0000FFu);
}

TEST_F(PartsListPane, DeleteKeyAndRebuildAfterThePaperChanges)
{
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowRect(0).center());
    QTest::keyClick(list, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(card->GetPartCount(), 2);
    EXPECT_EQ(list->count(), 2);

    // The paper changes: every card is new; the list shows the new card,
    // then undo (nothing left to undo) and a row drag work on it.
    PaperChange change(doc, PaperChoice{doc.Paper(), doc.GetHorizontal(), 0, 0});
    change.Apply();
    view->ShowChangedPaper();
    QCoreApplication::processEvents();
    card = view->GetCurrentCard();
    ASSERT_EQ(card->GetPartCount(), 2);
    EXPECT_TRUE(page->Rows().Matches(*card));
    frame.RunCommand(cmd::kUndo);
    DragRow(0, RowRect(1).bottomLeft() + QPoint(5, 10));
    EXPECT_EQ(card->GetPartList().back()->GetSerial(), page->Rows().Get().back().serial);
    frame.RunCommand(cmd::kUndo);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->Rows().Matches(*view->GetCurrentCard()));
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(view->GetCurrentCard()->GetPartList().front()->IsShown());
}

TEST_F(PartsListPane, StackingInsertingAndDeletingMoveTheRows)
{
    const auto rowOf = [&](CVxParts* part) { return page->Rows().IndexOf(part->GetSerial()); };
    // The list has the focus: the view's commands leave the pane in place.
    list->setFocus();
    card->Deselect(nullptr);
    card->Select(red, 0);
    view->OnSelectionChanged();
    view->ExecuteCommand(cmd::kBringToFront);
    EXPECT_EQ(rowOf(red), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    view->ExecuteCommand(cmd::kSendBackward);
    EXPECT_EQ(rowOf(red), 1);
    view->ExecuteCommand(cmd::kSendToBack);
    EXPECT_EQ(rowOf(red), 2);
    view->ExecuteCommand(cmd::kBringForward);
    EXPECT_EQ(rowOf(red), 1);
    EXPECT_TRUE(page->Rows().Matches(*card));

    // A new object's row comes first; a deleted one's row goes.
    auto* added = new CVxFigParts;
    added->SetRectPoints(DRect{0, 0, 50, 50});
    view->InsertPartCentred(added);
    EXPECT_EQ(rowOf(added), 0);
    EXPECT_EQ(list->count(), 4);
    view->ExecuteCommand(cmd::kDelete);
    EXPECT_EQ(list->count(), 3);
    EXPECT_TRUE(page->Rows().Matches(*card));
}
