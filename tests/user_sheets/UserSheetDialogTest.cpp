// The manager's buttons and questions, and the editor's preview with free
// labels edited by the mouse: handles drawn, the dotted drag outline drawn
// and erased, the label stored on release.
#include "app/dialogs/UserSheet.h"
#include "app/dialogs/UserSheetEdit.h"
#include "app/dialogs/UserSheetPreview.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"
#include "tests/support/TestSupport.h"
#include "tests/user_sheets/UserSheetSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using namespace user_sheet_test;
using Logic = UserSheetEditLogic;

TEST(UserSheetManager, DeleteAsksAndCancelAfterAChangeAsks)
{
    CUserSheet dialog;
    FORMDATA sheet = FreeSheet({{10, 10, 40, 20}});
    dialog.Logic().ChangeSheetList(sheet, UserSheetList::kAppend);
    dialog.Logic().modified = 0;
    dialog.show();
    auto* edit = control_id::Find<QPushButton>(&dialog, CUserSheet::kEdit);
    auto* remove = control_id::Find<QPushButton>(&dialog, CUserSheet::kDelete);
    EXPECT_TRUE(edit->isEnabled());
    {
        Messages no(message_box::idNo);
        remove->click();
        EXPECT_EQ(no.texts, std::vector<std::string>{"選択されている用紙を削除します。よろしいですか？"});
        EXPECT_EQ(dialog.Logic().Sheets().size(), 1u);
    }
    {
        Messages yes;
        remove->click();
    }
    EXPECT_TRUE(dialog.Logic().Sheets().empty());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(control_id::Find<QListWidget>(&dialog, CUserSheet::kList)->count(), 0);
    {
        Messages no(message_box::idNo);
        dialog.reject();
        EXPECT_EQ(no.texts, std::vector<std::string>{"情報が更新されています。変更は保存されませんが、よろしいですか？"});
        EXPECT_TRUE(dialog.isVisible());
    }
    Messages yes;
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(UserSheetEditor, FreeLabelsAreResizedAndMovedWithTheMouse)
{
    CUserSheetEdit editor;
    OpenOn(editor.Logic(), FreeSheet({{10, 10, 50, 50}, {100, 150, 60, 40}}));
    editor.Logic().createFlag = 0;
    editor.show();
    UserSheetPreview* preview = editor.Preview();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, test_support::kHangGuardMs));
    preview->repaint();
    const QImage before = preview->Shown();
    preview->grab().save(QString::fromStdString((test_support::OutputFolder() / "user_sheet_free_labels.png").string()));

    // The device point of a sheet point (mm), as the preview maps it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    GdiDC dc(scratch);
    const RECT target{5, 5, preview->width() - 5, preview->height() - 5};
    editor.Logic().record.SetupPreviewDC(dc, target, nullptr, 1);
    editor.Logic().record.SetOriginToSheetCorner(dc);
    const auto at = [&](int x, int y) {
        const POINT p = dc.LPtoDP(POINT{x, y});
        return QPoint(p.x, p.y);
    };
    // The eight black handles of the current label.
    EXPECT_EQ(qGray(before.pixel(at(60, 60))), 0);
    EXPECT_EQ(qGray(before.pixel(at(35, 10))), 0);

    // The pointer over a handle is the cross; beside the handles it is not.
    const auto hover = [&](QPoint point) {
        QMouseEvent over(QEvent::MouseMove, point, preview->mapToGlobal(point), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(preview, &over);
        return preview->cursor().shape();
    };
    EXPECT_EQ(hover(at(60, 60)), Qt::CrossCursor);
    EXPECT_EQ(hover(at(35, 10)), Qt::CrossCursor);
    EXPECT_NE(hover(at(30, 30)), Qt::CrossCursor) << "inside the label";
    EXPECT_EQ(hover(at(60, 60)), Qt::CrossCursor);

    // Bottom-right handle dragged by about (+20, +10) mm.
    QTest::mousePress(preview, Qt::LeftButton, {}, at(60, 60));
    QMouseEvent move(QEvent::MouseMove, at(80, 70), preview->mapToGlobal(at(80, 70)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(preview, &move);
    const QImage during = preview->Shown();
    EXPECT_NE(during, before); // the dotted outline is there
    const QString widthText = control_id::Find<QLineEdit>(&editor, CUserSheetEdit::kEdits[Logic::kLabelWidth])->text();
    QTest::mouseRelease(preview, Qt::LeftButton, {}, at(80, 70));
    EXPECT_FALSE(preview->Dragging());
    DRect box;
    editor.Logic().record.GetLabelRect(0, box);
    EXPECT_NEAR(box.right - box.left, 70, 1);
    EXPECT_NEAR(box.bottom - box.top, 60, 1);
    EXPECT_EQ(widthText.toDouble(), box.right - box.left); // the fields followed the drag
    EXPECT_EQ(control_id::Find<QLineEdit>(&editor, CUserSheetEdit::kEdits[Logic::kLabelWidth])->text().toDouble(),
              box.right - box.left);

    // A press on the second label picks it. Each move erases the outline
    // of the move before: back at the first place, the picture is as it was
    // there.
    QTest::mousePress(preview, Qt::LeftButton, {}, at(130, 170));
    EXPECT_EQ(editor.Logic().currentLabel, 1);
    std::vector<QImage> shown;
    for (const QPoint& to : {at(150, 180), at(110, 100), at(150, 180)}) {
        QMouseEvent step(QEvent::MouseMove, to, preview->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(preview, &step);
        shown.push_back(preview->Shown());
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, at(150, 180));
    editor.Logic().record.GetLabelRect(1, box);
    EXPECT_EQ(box, (DRect{120, 160, 180, 200}));
    preview->grab().save(QString::fromStdString((test_support::OutputFolder() / "user_sheet_free_labels_moved.png").string()));
    EXPECT_EQ(control_id::Find<QLineEdit>(&editor, CUserSheetEdit::kEdits[Logic::kLeftMargin])->text(),
              QStringLiteral("120.0"));
}

} // namespace
