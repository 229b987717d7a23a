// The shell's dialogs offscreen: their controls by id, keys and clicks, and
// pictures of each for people to look at.
#include "AppTestSupport.h"

#include "app/dialogs/OpeningDialog.h"
#include "app/dialogs/OverWriteChkDlg.h"
#include "app/dialogs/StartGuideDlg.h"
#include "app/dialogs/ViewFileDialog.h"
#include "app/dialogs/WaitDlg.h"
#include "app/WidgetShell.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace app_test;

namespace {
// Each call grabs the widget as it is drawn now and saves it under the output folder's "app"
// subfolder, creating that folder first. Qt picks the image format from the name's suffix. A
// failed save is a non-fatal expectation, so the test goes on.
void SavePicture(QWidget& widget, const std::string& name)
{
    const auto folder = test_support::OutputFolder() / "app";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(widget.grab().save(QString::fromStdString((folder / name).string())));
}

// The lines of a file dialog's type list, as the user reads them.
QStringList TypeList(const QDialog& dialog)
{
    // The dialog holds its file types in a combo box named "fileTypeCombo". A dialog without that
    // box gives an empty list, so a comparison fails instead of crashing.
    QStringList lines;
    if (const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < list->count(); ++i)
            lines << list->itemText(i);
    return lines;
}
} // namespace

TEST(StartGuideDlgTest, KeysMoveTheHotAreaAndChoose)
{
    // The help path names a file that is never written, so a help request finds no file and raises
    // the missing-file message.
    CStartGuideDlg guide(1, test_support::OutputFolder() / "no-help.chm");
    EXPECT_EQ(guide.windowTitle(), QStringLiteral("名刺作成方法選択"));
    EXPECT_EQ(guide.size(), QSize(602, 395));
    ASSERT_NE(control_id::Find<QPushButton>(&guide, 1), nullptr);
    EXPECT_FALSE(control_id::Find<QPushButton>(&guide, 1)->isVisible());
    guide.show();
    // Four Right presses leave hot area 4. Space then accepts the dialog with kind 1 and without
    // person data.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&guide, Qt::Key_Right);
    EXPECT_EQ(guide.Model().HotArea(), 4);
    SavePicture(guide, "start-guide.png");
    QTest::keyClick(&guide, Qt::Key_Space);
    EXPECT_EQ(guide.result(), QDialog::Accepted);
    EXPECT_EQ(guide.Model().Kind(), 1);
    EXPECT_EQ(guide.Model().WithoutPersonData(), 1);
}

TEST(StartGuideDlgTest, EscapeLeavesHelpStaysAndTheNewDesignFormSkipsOpening)
{
    {
        CStartGuideDlg guide(1, test_support::OutputFolder() / "no-help.chm");
        guide.show();
        QTest::keyClick(&guide, Qt::Key_Escape);
        EXPECT_EQ(guide.result(), QDialog::Rejected);
    }
    {
        Messages messages;
        CStartGuideDlg guide(1, test_support::OutputFolder() / "no-help.chm");
        guide.show();
        // Area 7 asks for help. The dialog stays open and exactly one message appears. rfind(text,
        // 0) == 0 checks that the message starts with the expected words, whatever follows them.
        QTest::mouseClick(&guide, Qt::LeftButton, {}, StartGuideModel::Areas()[7].rect.center());
        EXPECT_TRUE(guide.isVisible());
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0].rfind("Not Exist Html Help File", 0), 0u);
    }
    {
        // With 0 as the first argument, a click on area 5 leaves the dialog open. Return on area 6
        // ends it rejected, not accepted.
        CStartGuideDlg guide(0, test_support::OutputFolder() / "no-help.chm");
        guide.show();
        // Moving the pointer over an area makes it the hot one without a click.
        QTest::mouseMove(&guide, StartGuideModel::Areas()[2].rect.center());
        EXPECT_EQ(guide.Model().HotArea(), 2);
        QTest::mouseClick(&guide, Qt::LeftButton, {}, StartGuideModel::Areas()[5].rect.center());
        EXPECT_TRUE(guide.isVisible());
        QTest::keyClick(&guide, Qt::Key_Right);
        QTest::keyClick(&guide, Qt::Key_Right);
        QTest::keyClick(&guide, Qt::Key_Right);
        EXPECT_EQ(guide.Model().HotArea(), 6);
        SavePicture(guide, "start-guide-new-design.png");
        QTest::keyClick(&guide, Qt::Key_Return);
        EXPECT_EQ(guide.result(), QDialog::Rejected);
    }
}

TEST(OpeningDialogTest, SplashIsThePictureWithoutCaption)
{
    COpeningDialog splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("カドリ７"));
    // The splash has a window title but is drawn without a frame.
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    SavePicture(splash, "splash.png");
}

TEST(ViewFileDialogTest, PreviewAndSidesFollowTheSelectedDocument)
{
    // These are three documents: one with both sides (kind 3), one with the front only (kind 2),
    // and a 0x300 file with no preview block.
    const auto folder = test_support::FreshFolder("open-dialog");
    const auto front = Picture(90, 55, 0xFF2080C0);
    const auto back = Picture(55, 90, 0xFFC08020);
    WriteBytes(folder / "both.kd5", DocumentHead(0x7500, 3, front.get(), back.get()));
    WriteBytes(folder / "front.kd2", DocumentHead(0x1000, 2, front.get(), nullptr));
    WriteBytes(folder / "old.kd1", DocumentHead(0x300, 0, nullptr, nullptr, {2, 0, 0, 0}));

    // The filter is "description|patterns" pairs ending in "||". The type list shows only the
    // description.
    CViewFileDialog dialog(1, 0, Sjis("カドリTenra形式(*.kd5,*.kd3,*.kd2,*.kd1)|*.kd5;*.kd3;*.kd2;*.kd1||"), folder);
    EXPECT_EQ(TypeList(dialog), QStringList{QStringLiteral("カドリTenra形式(*.kd5,*.kd3,*.kd2,*.kd1)")});
    auto* check = control_id::Find<QCheckBox>(&dialog, CViewFileDialog::kPreviewCheck);
    auto* frontButton = control_id::Find<QRadioButton>(&dialog, CViewFileDialog::kFront);
    auto* backButton = control_id::Find<QRadioButton>(&dialog, CViewFileDialog::kBack);
    ASSERT_TRUE(check && frontButton && backButton);
    ASSERT_NE(control_id::Find<QFrame>(&dialog, CViewFileDialog::kPreviewFrame), nullptr);
    EXPECT_EQ(check->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&V):"));
    EXPECT_TRUE(check->isChecked());
    // The dialog is resized so the preview pane is big enough to show in the saved pictures.
    dialog.resize(900, 500);
    dialog.show();

    dialog.selectFile(QString::fromStdString((folder / "both.kd5").string()));
    // The test emits currentChanged itself instead of waiting for the dialog to report the
    // selection. The pause below lets pending events run.
    emit dialog.currentChanged(QString::fromStdString((folder / "both.kd5").string()));
    QTest::qWait(300);
    SavePicture(dialog, "open-dialog-front.png");
    EXPECT_TRUE(frontButton->isEnabled());
    EXPECT_TRUE(backButton->isEnabled());
    backButton->click();
    EXPECT_EQ(dialog.Side(), 1);
    SavePicture(dialog, "open-dialog-back.png");

    // A front-only document disables the back button and moves the side back to 0, although the
    // back was chosen before.
    emit dialog.currentChanged(QString::fromStdString((folder / "front.kd2").string()));
    SavePicture(dialog, "open-dialog-front-only.png");
    EXPECT_FALSE(backButton->isEnabled());
    EXPECT_TRUE(frontButton->isChecked());
    EXPECT_EQ(dialog.Side(), 0);

    // A 0x300 document gives no preview, so neither side can be chosen and the side is 0.
    emit dialog.currentChanged(QString::fromStdString((folder / "old.kd1").string()));
    SavePicture(dialog, "open-dialog-no-preview.png");
    EXPECT_EQ(dialog.Preview().Side(), 0);
    EXPECT_FALSE(frontButton->isEnabled());

    // Unchecking the preview box turns the preview off in the model as well.
    check->click();
    EXPECT_EQ(dialog.Preview().PreviewOn(), 0);
}

TEST(ViewFileDialogTest, PictureModeHasItsFilterAndNoSides)
{
    const auto folder = test_support::FreshFolder("picture-dialog");
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(0xFF3366CC);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "photo.png").string()), "PNG"));
    // An empty filter in picture mode gives the built-in picture list. Its first entry has its
    // patterns added, and the second argument 1 leaves out the metafile entry.
    CViewFileDialog dialog(0, 1, {}, folder);
    EXPECT_EQ(TypeList(dialog), (QStringList{QStringLiteral("全てのイメージ (*.BMP *.JPG *.PNG *.TIF *.GIF *.PCD)"),
                                             QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)"), QStringLiteral("JPEG (*.JPG)"),
                                             QStringLiteral("PNG (*.PNG)"), QStringLiteral("TIFF (*.TIF)"),
                                             QStringLiteral("Photo CD (*.PCD)")}));
    dialog.resize(900, 500);
    dialog.show();
    // The side buttons exist in picture mode but stay hidden after show().
    EXPECT_FALSE(control_id::Find<QRadioButton>(&dialog, CViewFileDialog::kFront)->isVisible());
    emit dialog.currentChanged(QString::fromStdString((folder / "photo.png").string()));
    // The file list fills in the background.
    QTest::qWait(300);
    SavePicture(dialog, "open-dialog-picture.png");
    // The preview holds the picture at its full 120 pixel width, not scaled to the pane.
    EXPECT_EQ(dialog.Preview().ShownPicture()->Width(), 120);
}

// The save dialogs of the PDF destination and of documents list their type
// with its pattern once, as the type's text names it.
TEST(SaveDialogTest, TypeListShowsThePatternOnce)
{
    WidgetShell shell({});
    const auto folder = test_support::FreshFolder("save-dialog");
    // Each description already names its pattern, and the list must show it as it is. By contrast,
    // a bare description such as the picture filter's first entry gets its patterns added.
    for (const auto& [filter, shown] : {std::pair{"PDF (*.pdf)|*.pdf|", "PDF (*.pdf)"},
                                        std::pair{"カドリTenra5形式(*.kd5)|*.kd5|", "カドリTenra5形式(*.kd5)"}}) {
        QStringList listed;
        // While the answerer is in scope, it stands in for the user on each modal dialog. It
        // records the type list and rejects, so ChooseSavePath returns no path.
        const modal_dialog::ScopedAnswerer answer([&listed](QDialog& dialog) {
            listed = TypeList(dialog);
            return int32_t(QDialog::Rejected);
        });
        EXPECT_EQ(shell.ChooseSavePath(Sjis("名刺.pdf"), Sjis(filter), "pdf", folder), std::nullopt);
        EXPECT_EQ(listed, QStringList{QString::fromUtf8(shown)});
    }
}

TEST(OverWriteChkDlgTest, AllFollowingWithCancelGivesChoiceOne)
{
    COverWriteChkDlg dialog;
    dialog.SetVerb(Sjis("保存"));
    dialog.SetDesignName(Sjis("青い名刺"));
    // No choice is made until the dialog has run, so the choice reads -1.
    EXPECT_EQ(dialog.OverwriteChoice(), -1);
    // A zero-delay timer fires once exec() has started its event loop, so the checks and clicks
    // run while the modal dialog is up. Clicking "all following" ends exec() accepted.
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_EQ(control_id::Find<QLabel>(&dialog, COverWriteChkDlg::kMessage)->text(),
                  QStringLiteral("デザイン「青い名刺」は保存先に既にあります。\n上書き方法を選択してください。"));
        EXPECT_TRUE(control_id::Find<QRadioButton>(&dialog, COverWriteChkDlg::kOverwrite)->isChecked());
        // Picking the cancel-copy option is what turns the choice from the default overwrite into
        // 1.
        control_id::Find<QRadioButton>(&dialog, COverWriteChkDlg::kCancelCopy)->click();
        SavePicture(dialog, "overwrite-check.png");
        control_id::Find<QPushButton>(&dialog, COverWriteChkDlg::kAllFollowing)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.OverwriteChoice(), 1);
    EXPECT_EQ(dialog.AllFollowing(), 1);
}

TEST(WaitDlgTest, ShowsItsTextAtOnce)
{
    QWidget parent;
    parent.resize(400, 300);
    CWaitDlg wait(&parent);
    // The wait dialog shows itself when it is built, without a call to show().
    EXPECT_TRUE(wait.isVisible());
    // The new text is in the label straight away, with no event loop turn in between.
    wait.SetText(Sjis("用紙情報を読込み中です."));
    EXPECT_EQ(control_id::Find<QLabel>(&wait, CWaitDlg::kText)->text(), QStringLiteral("用紙情報を読込み中です."));
    SavePicture(wait, "wait.png");
}
