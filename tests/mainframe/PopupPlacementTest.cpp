// Questions and pop-ups open where the user looks: a question on the window
// that asks, the zoom pop-up at its button.
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/mainframe/ToolButtonBar.h"
#include "platform/ui/MessageBox.h"
#include "tests/mainframe/MainFrameTestSupport.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Runs show() and returns the geometry of the modal box or pop-up it opens,
// closing it at once.
template <typename Show>
QRect GeometryOfWhatOpens(Show show)
{
    QRect seen;
    QTimer::singleShot(0, [&seen] {
        QWidget* opened = QApplication::activePopupWidget();
        if (!opened)
            opened = QApplication::activeModalWidget();
        if (!opened)
            return;
        seen = opened->frameGeometry();
        if (auto* dialog = qobject_cast<QDialog*>(opened))
            dialog->reject();
        else
            opened->close();
    });
    show();
    return seen;
}
} // namespace

TEST(PopupPlacement, QuestionIsCentredOnTheWindowThatAsks)
{
    QDialog editor;
    editor.setGeometry(120, 90, 460, 380);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, test_support::kHangGuardMs));
    const QPoint centre = editor.frameGeometry().center();
    const message_box::ScopedAnswerer realBoxes(message_box::Answerer{});
    // A shown dialog asking, and a dialog asking while it is being set up,
    // before it is on the screen (as the import dialog asks about the last
    // assignment): both boxes are centred on the shown window.
    QDialog starting(&editor);
    QWidget* shownChild = new QWidget(&editor);
    for (QWidget* asker : {static_cast<QWidget*>(&editor), shownChild, static_cast<QWidget*>(&starting)}) {
        const QRect box = GeometryOfWhatOpens(
            [asker] { message_box::Show("question", message_box::yesNo | message_box::iconQuestion, {}, asker); });
        ASSERT_FALSE(box.isEmpty());
        EXPECT_LE((box.center() - centre).manhattanLength(), 4) << box.x() << "," << box.y();
    }
}

TEST(PopupPlacement, ZoomPopupOpensUnderItsButton)
{
    ForgetPlacement();
    CKadri7Doc document;
    document.ResetCards(0);
    CMainFrame frame;
    frame.ShowDocument(document);
    frame.setGeometry(40, 30, 700, 500);
    ASSERT_TRUE(ShowActive(frame));
    QRect button;
    ASSERT_TRUE(frame.SubBar()->GetButtonRect(cmd::kZoomDialog, button)
                || frame.MainBar()->GetButtonRect(cmd::kZoomDialog, button));
    const QRect popup = GeometryOfWhatOpens([&frame] { frame.RunCommand(cmd::kZoomDialog); });
    ASSERT_FALSE(popup.isEmpty());
    EXPECT_EQ(popup.left(), button.left());
    EXPECT_TRUE(popup.top() == button.bottom() + 1 || popup.bottom() + 1 == button.top())
        << "popup " << popup.y() << "-" << popup.bottom() << ", button " << button.y() << "-" << button.bottom();
}
