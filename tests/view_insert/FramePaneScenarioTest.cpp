// The merge-frame pane in the main window offscreen: the page lists the
// fields with the values of the persons chosen for printing, inserts a
// frame bound to the chosen field, rebinds a selected frame with one undo
// step, and its hidden assign command turns a bound frame into free text.
#include "resources/CommandIds.h"
#include "app/panes/frame/FrameInsertDialog.h"
#include "app/panes/frame/FrameSheet.h"
#include "app/panes/frame/ViewFrame.h"
#include "platform/core/Cp932.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class FramePaneScenario : public MainWindowScenario {
protected:
    CViewFrame* Pane() { return dynamic_cast<CViewFrame*>(frame.GetSidePane()); }
    void ClickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    CVxFrameParts* FrameAt(int i) { return dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(i)); }
};

TEST_F(FramePaneScenario, InsertsRebindsAndAssigns)
{
    frame.RunCommand(cmd::kFrame);
    ASSERT_NE(Pane(), nullptr);
    auto* items = PaneControl<QListWidget>(CFrameInsertDialog::kItems);
    auto* values = PaneControl<QListWidget>(CFrameInsertDialog::kValues);
    auto* insert = PaneControl<QPushButton>(CFrameInsertDialog::kInsert);
    auto* assign = PaneControl<QPushButton>(CFrameInsertDialog::kAssign);
    EXPECT_TRUE(PaneControl<QRadioButton>(CFrameInsertDialog::kPersonal)->isChecked());
    EXPECT_TRUE(PaneControl<QRadioButton>(CFrameInsertDialog::kLanguageJa)->isChecked());
    ASSERT_EQ(items->count(), 16);
    EXPECT_EQ(items->currentRow(), 0);
    ASSERT_EQ(values->count(), 1);
    EXPECT_EQ(values->item(0)->text(), QStringLiteral("山田　太郎"));
    EXPECT_TRUE(insert->isEnabled());
    EXPECT_FALSE(assign->isVisible());

    ClickRow(items, 8); // 個人TEL
    ASSERT_EQ(values->count(), 1);
    EXPECT_EQ(values->item(0)->text(), QStringLiteral("03-1234-5678"));
    EXPECT_EQ(Card()->GetPartCount(), 0) << "choosing a field without a frame inserts nothing";
    QApplication::processEvents();
    const QImage shot = Pane()->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString((test_support::OutputFolder() / "frame_insert_page.png").string())));
    insert->click();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    CVxFrameParts* tel = FrameAt(0);
    EXPECT_EQ(tel->GetItemGroup(), framePersonalJapanese);
    EXPECT_EQ(tel->GetItemIndex(), 3);
    EXPECT_EQ(cp932::ToUtf8(tel->GetItemText()), "03-1234-5678");

    // Selected, the frame is rebound by a new choice: one undo step.
    Card()->Select(tel, 0);
    Pane()->SetPart(tel);
    EXPECT_EQ(items->currentRow(), 8);
    const std::size_t undoBefore = view->Event().History().UndoCount();
    ClickRow(items, 6); // 住所1
    EXPECT_EQ(FrameAt(0)->GetItemIndex(), 1);
    EXPECT_EQ(cp932::ToUtf8(FrameAt(0)->GetItemText()), "東京都千代田区丸の内1-1");
    EXPECT_EQ(view->Event().History().UndoCount(), std::min<std::size_t>(undoBefore + 1, 4));
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(FrameAt(0)->GetItemIndex(), 3);
    EXPECT_EQ(Pane()->Sheet()->SelectedFrame(), FrameAt(0)) << "the sheet holds the restored frame";
    EXPECT_EQ(items->currentRow(), 8);

    // The assign command (its button is hidden) frees a bound frame.
    assign->click();
    EXPECT_EQ(FrameAt(0)->GetItemGroup(), frameFreeText);
    EXPECT_EQ(cp932::ToUtf8(FrameAt(0)->GetFreeText()), "03-1234-5678");
    EXPECT_FALSE(assign->isVisible());
}

} // namespace
