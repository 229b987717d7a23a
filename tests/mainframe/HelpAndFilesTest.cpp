// The program's help (the topic table against the shipped pages, F1, the
// index, a dialog's ヘルプ button) and the main window's recent files and
// dropped files.
#include "app/MainFrame.h"
#include "app/dialogs/DialogHelpKey.h"
#include "app/dialogs/FormFind.h"
#include "app/dialogs/HelpTopics.h"
#include "app/dialogs/HelpWindow.h"
#include "app/dialogs/Import.h"
#include "app/dialogs/NameSelectDialog.h"
#include "app/dialogs/ProfSortDialog.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/dialogs/SelectForm.h"
#include "app/dialogs/StartGuideDlg.h"
#include "app/dialogs/TextFind.h"
#include "app/dialogs/UserSheet.h"
#include "app/dialogs/UserSheetEdit.h"
#include "app/files/RecentFileList.h"
#include "resources/CommandIds.h"
#include "app/mainframe/SidePane.h"
#include "app/startup/Kadri7App.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "tests/mainframe/MainFrameTestSupport.h"
#include "tests/support/TestSupport.h"
#include "app/ui/ArrangeDlg.h"
#include "app/ui/GradDetailDlg.h"
#include "app/ui/GridDialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// The help file's folder. Every page, anchor and picture the tests check is looked up here, and
// link targets are taken as relative to it.
std::filesystem::path HelpFolder() { return CKadri7App::HelpFile().parent_path(); }

// Reads the whole file into a string through its stream buffer. Callers check that the file is a
// regular file first, so the text is that of a file that exists.
std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page's file exists and, for "file#part", the file has that anchor.
::testing::AssertionResult PageExists(const std::string& page)
{
    // The page is resolved to a file through help_topics::FileOf, and that file must be a regular
    // file before any anchor is looked for.
    const std::filesystem::path file = HelpFolder() / help_topics::FileOf(page);
    if (!std::filesystem::is_regular_file(file))
        return ::testing::AssertionFailure() << file << " is missing";
    // The anchor is everything after the first '#'. For "main.html#menu", mark is 9 and the part
    // is "menu". A page with no '#' needs only its file.
    const std::size_t mark = page.find('#');
    if (mark != std::string::npos) {
        const std::string part = page.substr(mark + 1);
        const std::string text = ReadText(file);
        // A plain substring search that accepts either an id="part" or a name="part" attribute, on
        // any element of the page.
        if (text.find("id=\"" + part + "\"") == std::string::npos && text.find("name=\"" + part + "\"") == std::string::npos)
            return ::testing::AssertionFailure() << file << " has no anchor " << part;
    }
    return ::testing::AssertionSuccess();
}

// Gives the page the window shows as its file name, plus "#fragment" when the URL has one, so that
// ".../pane-text.html" compares as "pane-text.html". A null window gives an empty string, so a
// failed findChild makes the EXPECT_EQ fail instead of crashing.
QString ShownPage(const CHelpWindow* window)
{
    return window ? window->Browser()->source().fileName() + (window->Browser()->source().hasFragment()
                                                                   ? "#" + window->Browser()->source().fragment()
                                                                   : QString())
                  : QString();
}

// Builds a side pane with one QLineEdit named "edit", so a test can find the field with findChild
// and give it focus. The layout and the field belong to the pane through their Qt parents.
CSidePane* PaneWithEdit(const char* className, QWidget* parent)
{
    auto* pane = new CSidePane(className, parent);
    auto* layout = new QVBoxLayout(pane);
    auto* edit = new QLineEdit(pane);
    edit->setObjectName(QStringLiteral("edit"));
    layout->addWidget(edit);
    return pane;
}

// Grabs the widget's own rendering into a PNG in the test output folder. The result of save is not
// checked, so a failed write does not fail the test.
void SaveShot(QWidget& window, const char* name)
{
    window.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}
} // namespace

TEST(HelpTest, EveryTopicAndEveryLinkOpensAPageThatExists)
{
    // Asserted first, because without the help file every later check would only report missing
    // pages.
    ASSERT_TRUE(std::filesystem::is_regular_file(CKadri7App::HelpFile())) << CKadri7App::HelpFile();
    // On a failure, the topic's context is printed in hex to say which entry of the table is at
    // fault.
    for (const help_topics::Topic& topic : help_topics::Topics())
        EXPECT_TRUE(PageExists(topic.page)) << "context " << std::hex << topic.context;
    // The pages' links among themselves and the pictures they show.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    // This only matches img tags whose first attribute is src.
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pages = 0;
    // directory_iterator is not recursive, so only pages in the help folder itself are checked,
    // and only files ending in .html.
    for (const auto& entry : std::filesystem::directory_iterator(HelpFolder())) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const QString text = QString::fromStdString(ReadText(entry.path()));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << entry.path();
        // The link back must be the literal attribute href="index.html".
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"index.html\""))) << entry.path() << " has no way back to the index";
        // Every href found goes through PageExists, so a link such as "page.html#part" also needs
        // its anchor to be in the target page.
        for (const QRegularExpressionMatch& match : link.globalMatch(text))
            EXPECT_TRUE(PageExists(match.captured(1).toStdString())) << "linked from " << entry.path();
        for (const QRegularExpressionMatch& match : picture.globalMatch(text))
            EXPECT_TRUE(std::filesystem::is_regular_file(HelpFolder() / match.captured(1).toStdString()))
                << match.captured(1).toStdString() << " shown by " << entry.path();
    }
    // Guards against an empty or wrong folder, which would let the loop above pass without
    // checking anything.
    EXPECT_GT(pages, 0);
    // An unknown context opens the index.
    EXPECT_EQ(help_topics::PageOf(0x2FFFF), help_topics::kIndexPage);
}

TEST(HelpTest, EveryHelpButtonAndEveryBuiltSidePaneHasItsOwnPage)
{
    using help_topics::kDialogBase;
    // A dialog's template id plus kDialogBase gives its help context. The first two entries are
    // used as they are, and the last is a literal.
    const uint32_t dialogs[] = {
        CStartGuideDlg::kHelpContext,
        CTextFind::kHelpContext,
        kDialogBase + CSelectForm::kTemplateId,
        kDialogBase + CFormFind::kTemplateId,
        kDialogBase + CProfileDataDialog::kTemplate,
        kDialogBase + CImport::kTemplate,
        kDialogBase + CProfSortDialog::kTemplate,
        kDialogBase + CNameSelectDialog::kTemplate,
        kDialogBase + CUserSheet::kTemplateId,
        kDialogBase + CUserSheetEdit::kTemplateId,
        kDialogBase + CArrangeDlg::kTemplateId,
        kDialogBase + CGridDialog::kTemplateId,
        kDialogBase + CGradDetailDlg::kTemplateId,
        0x20213, // the palette editor
    };
    // Each context needs a page of its own, not the index that unknown contexts fall back to, and
    // that page must exist.
    for (uint32_t context : dialogs) {
        EXPECT_NE(help_topics::PageOf(context), help_topics::kIndexPage) << std::hex << context;
        EXPECT_TRUE(PageExists(help_topics::PageOf(context)));
    }
    // Every side pane has a page of its own.
    for (const SidePaneKind& kind : SidePaneKinds()) {
        // OfSidePane maps a pane's class name to a context. kMainWindow is the fallback for
        // unknown names, as the last check of this test shows.
        const uint32_t context = help_topics::OfSidePane(kind.className);
        EXPECT_NE(context, help_topics::kMainWindow) << kind.className;
        EXPECT_TRUE(PageExists(help_topics::PageOf(context))) << kind.className;
    }
    EXPECT_EQ(help_topics::OfSidePane("CViewUnknown"), help_topics::kMainWindow);
}

TEST(HelpTest, F1TheIndexAndAHelpButtonOpenTheirPagesInTheHelpWindow)
{
    // The stored placement is cleared so that one saved by an earlier test does not decide the
    // frame's geometry.
    ForgetPlacement();
    CMainFrame frame;
    auto* view = new FakeEditView;
    frame.SetEditView(view, view);
    // The factory for the text pane is registered so that kText below builds a pane with an edit
    // field to press F1 in.
    frame.RegisterSidePane("CViewText", [](QWidget* parent) { return PaneWithEdit("CViewText", parent); });
    // As large as the screen: the help window fits centred over it.
    frame.setGeometry(frame.screen()->availableGeometry());
    // The window must be shown and active, or the focus and key clicks below go nowhere.
    ASSERT_TRUE(ShowActive(frame));
    frame.RunCommand(cmd::kText);
    auto* edit = frame.GetSidePane()->findChild<QLineEdit*>(QStringLiteral("edit"));
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_F1);
    // The help window is a child of the frame, which is why findChild on the frame finds it.
    auto* help = frame.findChild<CHelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(ShownPage(help), QStringLiteral("pane-text.html"));
    EXPECT_TRUE(help->windowTitle().startsWith(QStringLiteral("文字の作業ウィンドウ"))) << help->windowTitle().toStdString();
    // Centred over the main window.
    const QPoint offset = help->frameGeometry().center() - frame.frameGeometry().center();
    // A tolerance of 4 pixels, Manhattan, allows for the rounding of frame sizes when the window
    // is centred.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
    SaveShot(*help, "help-pane-text.png");

    // F1 after a click in the editing view: the main window's page, in the
    // same window; back returns.
    QTest::mouseClick(view, Qt::LeftButton);
    QApplication::processEvents();
    frame.RunCommand(cmd::kContextHelp);
    // Exactly one help window exists: the one already open is reused for the new page.
    EXPECT_EQ(frame.findChildren<CHelpWindow*>().size(), 1);
    EXPECT_EQ(ShownPage(help), QStringLiteral("main.html"));
    SaveShot(*help, "help-main.png");
    // The button named "back" steps back through the window's history, to the page F1 showed
    // first.
    help->findChild<QAbstractButton*>(QStringLiteral("back"))->click();
    EXPECT_EQ(ShownPage(help), QStringLiteral("pane-text.html"));

    frame.RunCommand(cmd::kHelpIndex);
    EXPECT_EQ(ShownPage(help), QStringLiteral("index.html"));
    help->close();

    // A dialog's ヘルプ button: its page, in a window the dialog owns.
    CGridDialog grid(&frame, CKadri7App::HelpFile());
    grid.show();
    QApplication::processEvents();
    // The ヘルプ button is found by its control id. It is asserted to exist first so that the click
    // below does not dereference null.
    ASSERT_NE(control_id::Find<QAbstractButton>(&grid, 57670), nullptr);
    control_id::Find<QAbstractButton>(&grid, 57670)->click();
    // The help window is searched for under the dialog, not the frame, since the dialog owns it.
    EXPECT_EQ(ShownPage(grid.findChild<CHelpWindow*>()), QStringLiteral("grid.html"));

    // F1 in a dialog presses its ヘルプ button.
    DialogHelpKey::Install();
    CArrangeDlg arrange(QStringLiteral("位置合わせ"), &frame, CKadri7App::HelpFile());
    arrange.show();
    QApplication::processEvents();
    QTest::keyClick(&arrange, Qt::Key_F1);
    EXPECT_EQ(ShownPage(arrange.findChild<CHelpWindow*>()), QStringLiteral("arrange.html"));
}

TEST(HelpTest, TheHelpWindowOpensWhollyOnTheScreenOverATallDialogAndClosesByEscapeOrItsButton)
{
    QDialog tall;
    const QRect area = tall.screen()->availableGeometry();
    // Its centre so high that the help window centred on it would hang
    // over the top edge.
    tall.setGeometry(area.left() + 20, area.top(), 360, area.height() * 3 / 4);
    tall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
    // A QPointer, so that a window deleted on closing reads as null instead of dangling.
    QPointer<CHelpWindow> help = CHelpWindow::Open(CKadri7App::HelpFile(), "index.html", &tall);
    ASSERT_FALSE(help.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help.data()));
    EXPECT_TRUE(area.contains(help->frameGeometry()))
        << help->frameGeometry().x() << "," << help->frameGeometry().y() << " " << help->frameGeometry().width() << "x"
        << help->frameGeometry().height() << " on " << area.width() << "x" << area.height();
    // Centred, it would hang over the left and top edges: moved in just so far.
    EXPECT_LE((help->frameGeometry().topLeft() - area.topLeft()).manhattanLength(), 4);
    // Both windows on the screen, as the user sees them.
    tall.screen()->grabWindow(0).save(
        QString::fromStdString((test_support::OutputFolder() / "help-over-tall-dialog.png").string()));

    // The help window is made active first, so that the Escape key goes to its browser.
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help.data()));
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    QApplication::processEvents();
    // A hidden window and a deleted one both count as closed.
    EXPECT_TRUE(help.isNull() || !help->isVisible()) << "Escape";

    // The same QPointer is reused for a second window, opened after the first one closed.
    help = CHelpWindow::Open(CKadri7App::HelpFile(), "index.html", &tall);
    auto* close = help->findChild<QAbstractButton*>(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    close->click();
    QApplication::processEvents();
    EXPECT_TRUE(help.isNull() || !help->isVisible()) << "the close button";
}

TEST(HelpTest, AMissingPageSaysSoAndOpensTheIndex)
{
    const auto folder = test_support::FreshFolder("help-partial");
    // The folder holds only a copy of the index, so every other page is missing.
    std::filesystem::copy_file(CKadri7App::HelpFile(), folder / "index.html");
    ForgetPlacement();
    CMainFrame frame;
    frame.SetHelpFile(folder / "index.html");
    std::vector<std::string> texts;
    // Every message box is caught here. Its text is converted from CP932 to UTF-8 and collected,
    // and the box is answered with OK.
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        texts.push_back(cp932::ToUtf8(request.text));
        return int32_t(message_box::idOk);
    });
    // The main window's page is missing. This should give exactly one message that names it, and
    // then the index.
    frame.WinHelp(help_topics::kMainWindow, 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("main.html"), std::string::npos) << texts[0];
    EXPECT_EQ(ShownPage(frame.findChild<CHelpWindow*>()), QStringLiteral("index.html"));
}

TEST(FrameFilesTest, RecentFilesInTheFileMenuAndDroppedFilesReachTheirHandlers)
{
    ForgetPlacement();
    // The user's recent-file list is emptied first, so the menu starts empty whatever earlier runs
    // left in the profile.
    RecentFileList recent(Profile::User());
    for (const std::filesystem::path& file : recent.Entries())
        recent.Remove(file);
    CMainFrame frame;
    std::vector<int32_t> opened;
    // One handler per recent-file command id, each recording its slot index, so the test can see
    // which entry a trigger reached.
    for (int32_t index = 0; index < RecentFileList::kSize; ++index)
        frame.SetCommandHandler(RecentFileList::kFirstCommand + index, [&opened, index] { opened.push_back(index); });
    // Empty: the placeholder, disabled.
    frame.UpdateCommands();
    // The kRecentFiles action is the first slot. It also serves as the placeholder when the list
    // is empty.
    QAction* first = frame.Action(cmd::kRecentFiles);
    EXPECT_EQ(first->text(), QStringLiteral("最近使ったﾌｧｲﾙ"));
    EXPECT_FALSE(first->isEnabled());
    // The action for the second slot stays hidden while there are no entries.
    EXPECT_FALSE(frame.findChild<QAction*>(QStringLiteral("command57617"))->isVisible());

    recent.Add("/docs/a.kd5");
    recent.Add("/docs/b.kd5");
    frame.UpdateCommands();
    // The newest entry comes first: b was added last, so it becomes &1.
    EXPECT_EQ(first->text(), QStringLiteral("&1 /docs/b.kd5"));
    EXPECT_TRUE(first->isEnabled());
    QAction* second = frame.findChild<QAction*>(QStringLiteral("command57617"));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->text(), QStringLiteral("&2 /docs/a.kd5"));
    EXPECT_FALSE(frame.findChild<QAction*>(QStringLiteral("command57618"))->isVisible());
    // Triggering the second slot records 1. Running kRecentFiles records 0, which shows that it is
    // the command of the first slot.
    second->trigger();
    frame.RunCommand(cmd::kRecentFiles);
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 0}));
    // The test entries are removed so that they do not stay in the user's profile.
    recent.Remove("/docs/a.kd5");
    recent.Remove("/docs/b.kd5");

    // A dropped file reaches the handler once the drop has ended.
    std::vector<std::filesystem::path> dropped;
    frame.SetDroppedFileHandler([&dropped](const std::filesystem::path& file) { dropped.push_back(file); });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/docs/名刺.kd5"))});
    // The frame must accept the drag enter with a file URL, or no drop would follow.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &drop);
    // The handler is not called inside the drop event. It only runs once the event loop has
    // turned.
    EXPECT_TRUE(dropped.empty());
    QApplication::processEvents();
    EXPECT_EQ(dropped, std::vector<std::filesystem::path>{"/docs/名刺.kd5"});
    // Text that is not a file is not taken.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The event's accepted flag is cleared first. The check below then shows that the frame left
    // it refused, rather than reading a flag that was already set.
    textEnter.setAccepted(false);
    QCoreApplication::sendEvent(&frame, &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
}
