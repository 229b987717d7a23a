// The main window offscreen: menus against the command table, keys in a
// side pane's edit field, side-pane switching, the placement across starts.
#include "app/document/Kadri7Doc.h"
#include "app/mainframe/AuxSplitterWnd.h"
#include "resources/CommandIds.h"
#include "app/mainframe/SidePane.h"
#include "app/mainframe/ToolButtonBar.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "tests/mainframe/MainFrameTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSplitterHandle>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes each tab as \t, so that "開く(&O)...<tab>Ctrl+O" stays on one line as "開く(&O)...\tCtrl+O"
// in the expected list.
QString Escaped(QString text) { return text.replace(QLatin1Char('\t'), QStringLiteral("\\t")); }

// Every shown item of the menu bar: "path | id | text | keys".
void ListMenu(const QList<QAction*>& actions, const QString& path, QStringList& lines)
{
    for (QAction* action : actions) {
        // Separators and hidden actions are skipped. This keeps the hidden recent-file slots out
        // of the list, while their visible placeholder stays in.
        if (action->isSeparator() || !action->isVisible())
            continue;
        // A submenu is not listed itself. Its items are listed under its path, with the parts
        // joined by " > ".
        if (QMenu* menu = action->menu()) {
            ListMenu(menu->actions(), path.isEmpty() ? action->text() : path + " > " + action->text(), lines);
            continue;
        }
        QStringList keys;
        // The shortcuts are written in PortableText form and sorted, so their order on the action
        // does not matter; Undo gives "Alt+Backspace, Ctrl+Z".
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
        keys.sort();
        // The action's data holds its command id as an int. This is the number in the second
        // column.
        lines << QStringLiteral("%1 | %2 | %3 | %4")
                     .arg(path)
                     .arg(action->data().toInt())
                     .arg(Escaped(action->text()), keys.join(QStringLiteral(", ")));
    }
}

// A text pane with one edit field, as the text pane's issue will build it.
CSidePane* TextPaneWithEdit(QWidget* parent)
{
    // Builds a side pane with one QLineEdit named "edit" under the class name "CViewText", so
    // tests can focus the field through findChild.
    auto* pane = new CSidePane("CViewText", parent);
    auto* layout = new QVBoxLayout(pane);
    auto* edit = new QLineEdit(pane);
    edit->setObjectName(QStringLiteral("edit"));
    layout->addWidget(edit);
    return pane;
}

// Clears the stored placement before each test, so that no test's window geometry depends on one
// run before it.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ForgetPlacement(); }
};

} // namespace

TEST_F(MainFrameTest, MenusFollowTheCommandTable)
{
    CMainFrame frame;
    QStringList lines;
    // An empty path is used for the top level, so first-level items start with the menu title
    // alone.
    ListMenu(frame.menuBar()->actions(), {}, lines);
    const QString F = "ファイル(&F)", E = "編集(&E)", V = "表示(&V)", L = "レイアウト(&L)", P = "設定(&P)", H = "ヘルプ(&H)";
    const QString save = F + " > ユーザーデータを保存(&I)...", load = F + " > ユーザーデータを取り込む(&J)...";
    const QString zoom = V + " > 表示倍率(&V)", grid = V + " > グリッド(&G)", guide = V + " > ガイドライン(&L)",
                  frames = V + " > ブロック枠表示(&B)";
    const QString order = L + " > 重ね順(&O)", rotate = L + " > 回転(&R)", align = L + " > 配置(&A)";
    const QStringList expected = {
        F + " | 57600 | 新規作成(&N)\\tCtrl+N | Ctrl+N",
        F + " | 57601 | 開く(&O)...\\tCtrl+O | Ctrl+O",
        F + " | 57603 | 上書き保存(&S)\\tCtrl+S | Ctrl+S",
        F + " | 57604 | 名前を付けて保存(&A)... | ",
        F + " | 32961 | デザイン登録(&D)... | ",
        F + " | 32977 | 用紙の設定(&H)... | ",
        F + " | 32777 | 印刷(&P)...\\tCtrl+P | Ctrl+P",
        F + " | 57606 | プリンタの設定(&R)... | ",
        save + " | 32978 | 名刺データ(&M) | ",
        save + " | 32980 | ユーザーシート(&U) | ",
        save + " | 32983 | ユーザーデザイン(&G) | ",
        load + " | 32979 | 名刺データ(&E) | ",
        load + " | 32981 | ユーザーシート(&T) | ",
        load + " | 32984 | ユーザーデザイン(&L) | ",
        F + " | 57616 | 最近使ったﾌｧｲﾙ | ",
        F + " | 57665 | カドリTenra5の終了(&X) | ",
        E + " | 57643 | 元に戻す(&U)\\tCtrl+Z | Alt+Backspace, Ctrl+Z",
        E + " | 57644 | やり直す(&R)\\tCtrl+Y | Ctrl+Y",
        E + " | 32795 | 全体選択(&A)\\tCtrl+A | Ctrl+A",
        E + " | 32796 | 選択解除(&N) | ",
        E + " | 32785 | 削除(&D)\\tDelete | Del",
        E + " | 57635 | 切り取り(&T)\\tCtrl+X | Ctrl+X, Shift+Del",
        E + " | 57634 | コピー(&C)\\tCtrl+C | Ctrl+C, Ctrl+Ins",
        E + " | 57637 | 貼り付け(&P)\\tCtrl+V | Ctrl+V, Shift+Ins",
        E + " | 57856 | オブジェクトの挿入(&J)... | ",
        E + " | 32985 | 印刷するデータを指定(&S) | ",
        E + " | 32972 | 名刺データ(&E)... | ",
        E + " | 32953 | 印鑑の追加／変更 | ",
        E + " | 32996 | カレンダーオブジェクトの追加／変更(&K) | ",
        E + " | 33000 | バーコードの追加／変更(&B) | ",
        zoom + " | 32925 |  25%(&1) | ",
        zoom + " | 32926 |  50%(&2) | ",
        zoom + " | 32927 |  75%(&3) | ",
        zoom + " | 32928 | 100%(&4) | ",
        zoom + " | 32929 | 150%(&5) | ",
        zoom + " | 32930 | 200%(&6) | ",
        zoom + " | 32931 | 300%(&7) | ",
        zoom + " | 32932 | 400%(&8) | ",
        V + " | 32911 | 全体表示(&A) | ",
        V + " | 32933 | 再表示(&R)\\tCtrl+R | Ctrl+R",
        V + " | 32938 | 用紙を中央に配置(&C)\\tCtrl+Shift+R | Ctrl+Shift+R",
        V + " | 32940 | シート表示(&Q)\\tCtrl+W | Ctrl+W",
        grid + " | 32963 | 表示(&D) | ",
        grid + " | 32964 | 吸着(&F) | ",
        grid + " | 32965 | 設定(&S)... | ",
        guide + " | 32967 | 追加(&A) | ",
        guide + " | 32968 | 全削除(&D) | ",
        guide + " | 32969 | 吸着(&F) | ",
        frames + " | 32991 | 全て表示(&Z) | ",
        frames + " | 32992 | 流し込み枠のみ表示(&Y) | ",
        frames + " | 32993 | 非表示(&X) | ",
        V + " | 32976 | ウラ面表示(&F) | ",
        V + " | 33003 | ラベル切り替え | ",
        V + " | 32987 | 編集オブジェクトの表示(&O) | ",
        V + " | 32988 | 背景の表示(&K) | ",
        V + " | 32989 | 飾り枠の表示(&W) | ",
        order + " | 32842 | 一番前へ(&T) | ",
        order + " | 32841 | 前へ(&F) | ",
        order + " | 32839 | 後ろへ(&B) | ",
        order + " | 32840 | 一番後ろへ(&G) | ",
        rotate + " | 32846 | 右 90度(&R) | ",
        rotate + " | 32845 | 左 90度(&L) | ",
        rotate + " | 32843 | 任意角度(&A) | ",
        rotate + " | 32844 | 回転の解除(&N) | ",
        align + " | 32835 | 左右中央(&Y) | ",
        align + " | 32849 | 上下中央(&T) | ",
        align + " | 32837 | 水平等間隔(&H) | ",
        align + " | 32851 | 垂直等間隔(&V) | ",
        align + " | 32832 | 位置合わせ(&P)... | ",
        align + " | 32831 | ブロック合わせ(&B)... | ",
        L + " | 32838 | ロック(&L)\\tCtrl+L | Ctrl+L",
        L + " | 32848 | ロック解除(&F) | ",
        L + " | 32834 | グループ化(&G)\\tCtrl+G | Ctrl+G",
        L + " | 32847 | グループ解除(&X) | ",
        P + " | 32862 | 環境設定(&E)... | ",
        P + " | 32864 | スキャナ設定(&T)... | ",
        P + " | 32863 | パレットの設定(&P)... | ",
        P + " | 32865 | ユーザーシ－ト作成(&S)... | ",
        H + " | 57667 | トピックの検索(&H) | ",
        H + " | 32970 | 開発元のホームページ(&W) | ",
        H + " | 32971 | 販売元のホームページ(&B) | ",
        H + " | 57664 | カドリTenra5のバージョン情報(&A)... | ",
    };
    // Both lists are joined into one string, so a mismatch is printed as a readable block of
    // lines.
    EXPECT_EQ(lines.join('\n'), expected.join('\n'));
    const QStringList bar = {F, E, V, L, P, H};
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions())
        titles << action->text();
    // Checks the top-level menu titles and their order, separately from their contents.
    EXPECT_EQ(titles, bar);
}

TEST_F(MainFrameTest, CommandsWithoutTheirPartArePresentAndDisabled)
{
    CMainFrame frame;
    FakeEditView* view = new FakeEditView;
    view->facts.hasCard = true;
    frame.SetEditView(view, view);
    // Refreshes each action's enabled state from its handler and from the view's facts.
    frame.UpdateCommands();
    // Tool-only commands exist too, and the keys of the frame.
    for (int32_t id : {cmd::kCalendar, cmd::kBarcode, cmd::kStamp, cmd::kGuideMenu, cmd::kFlipH, cmd::kFlipV,
                       cmd::kStandardRatio, cmd::kProperties, cmd::kShowObjects, cmd::kCopyWhole, cmd::kCancelTool,
                       cmd::kNextPane})
        ASSERT_NE(frame.Action(id), nullptr) << id;
    // Their handlers come with the parts that build them.
    for (int32_t id : {cmd::kOptions, cmd::kAbout, cmd::kCardData,
                       cmd::kRestorePersons, cmd::kGuideMenu, cmd::kLabelSwitch, cmd::kFileNew})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    // Setting a handler enables its action at once, without another UpdateCommands.
    frame.SetCommandHandler(cmd::kFileNew, [] {});
    EXPECT_TRUE(frame.Action(cmd::kFileNew)->isEnabled());
    // The view's commands go to the view.
    view->facts.objectCount = 2;
    // With two objects on the card, select-all is enabled and reaches the view, which records the
    // command.
    frame.RunCommand(cmd::kSelectAll);
    EXPECT_EQ(view->executed, std::vector<int32_t>{cmd::kSelectAll});
    // canUndo was never set, so undo is disabled and RunCommand passes nothing to the view.
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(view->executed.size(), 1u) << "nothing to undo: disabled";
}

TEST_F(MainFrameTest, EditFieldOfSidePaneKeepsTheEditingKeys)
{
    CMainFrame frame;
    auto* view = new FakeEditView;
    // Every fact is set, so each editing command would be enabled for the card. Any editing key
    // that reached the view would then show up in executed.
    view->facts = EditFacts{.hasCard = true, .objectCount = 2, .selectedCount = 1, .clipboardHasParts = true,
                            .canUndo = true, .canRedo = true};
    frame.SetEditView(view, view);
    frame.RegisterSidePane("CViewText", TextPaneWithEdit);
    ASSERT_TRUE(ShowActive(frame));
    frame.RunCommand(cmd::kText);
    auto* edit = frame.GetSidePane()->findChild<QLineEdit*>(QStringLiteral("edit"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    // While an edit field of a side pane has the focus, the frame uses the editing accelerators
    // and reports side-pane editing. For the same reason, Delete is disabled for the card even
    // though one object is selected.
    EXPECT_TRUE(frame.UsesEditAccelerators());
    EXPECT_EQ(frame.IsSidePaneEditing(), 1);
    EXPECT_FALSE(frame.Action(cmd::kDelete)->isEnabled());

    // Ctrl+Z, Ctrl+Y, Ctrl+A and Ctrl+X act on the field's own text: the typing is undone, redone,
    // then selected and cut. Alt+Backspace, Ctrl+V and Delete follow, and none of them may reach
    // the view.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString()) << "Ctrl+Z undid the typing";
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("abc")) << "Ctrl+Y redid it";
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_TRUE(view->executed.empty()) << "no editing key reached the card";

    // Keys the field has no use for still run their commands.
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
    // Ctrl+R has no use in the field, so it still reaches the view as kRefresh.
    EXPECT_EQ(view->executed, std::vector<int32_t>{cmd::kRefresh});

    // With the view focused the card gets the keys.
    view->setFocus();
    // The focus change is processed before the accelerators are checked.
    QApplication::processEvents();
    EXPECT_FALSE(frame.UsesEditAccelerators());
    view->executed.clear();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Delete);
    // With the view focused, Ctrl+Z and Delete reach it, in the order they were pressed.
    EXPECT_EQ(view->executed, (std::vector<int32_t>{cmd::kUndo, cmd::kDelete}));
}

TEST_F(MainFrameTest, SidePaneSwitching)
{
    CMainFrame frame;
    ASSERT_TRUE(ShowActive(frame));
    // At start the frame shows the design pane, and its tool counts as the current one.
    EXPECT_EQ(frame.GetSidePane()->objectName(), QStringLiteral("CViewDesign"));
    EXPECT_TRUE(frame.IsSidePaneOf(cmd::kDesign, 0));

    // A pane the program does not have never replaces the pane shown, and
    // its button is disabled.
    QPointer<CSidePane> first = frame.GetSidePane();
    // No factory is registered for the QR code pane, so switching to it returns 0.
    EXPECT_EQ(frame.ShowQrCodePane(), 0);
    QApplication::processEvents();
    EXPECT_EQ(frame.GetSidePane(), first.data());
    frame.UpdateCommands();
    EXPECT_FALSE(frame.Action(cmd::kQrCode)->isEnabled());

    // Every pane has its switcher.
    for (const SidePaneKind& kind : SidePaneKinds())
        frame.RegisterSidePane(kind.className,
                               [name = kind.className](QWidget* parent) { return new CSidePane(name, parent); });
    // Once the factories are registered, UpdateCommands enables the QR code button that was
    // disabled before.
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Action(cmd::kQrCode)->isEnabled());
    EXPECT_TRUE(frame.MainBar()->IsButtonChecked(cmd::kDesign));
    using Switch = int32_t (CMainFrame::*)();
    // Each switch member is paired with the object name its pane must have. The list ends with the
    // design pane.
    const std::pair<Switch, const char*> switches[] = {
        {&CMainFrame::ShowBackgroundPane, "CViewBackGround"}, {&CMainFrame::ShowTextPane, "CViewText"},
        {&CMainFrame::ShowArtTextPane, "CViewArtText"},       {&CMainFrame::ShowFigurePane, "CViewFigure"},
        {&CMainFrame::ShowStampPane, "CViewStamp"},           {&CMainFrame::ShowFramePane, "CViewFrame"},
        {&CMainFrame::ShowSheetPane, "CViewSheet"},           {&CMainFrame::ShowPrintPane, "CViewPrint"},
        {&CMainFrame::ShowSelectPersonPane, "CViewSelectPerson"}, {&CMainFrame::ShowPhotoPane, "CViewPhoto"},
        {&CMainFrame::ShowQrCodePane, "CViewQrCode"},         {&CMainFrame::ShowCalendarPane, "CViewCalendar"},
        {&CMainFrame::ShowBarcodePane, "CViewBarcode"},       {&CMainFrame::ShowPartsListPane, "CViewPartsList"},
        {&CMainFrame::ShowDesignPane, "CViewDesign"},
    };
    for (const auto& [show, className] : switches) {
        // Each switch returns 1 and replaces the pane. The splitter still holds exactly two
        // widgets, which shows the old pane was taken out.
        EXPECT_EQ((frame.*show)(), 1);
        QApplication::processEvents();
        EXPECT_EQ(frame.GetSidePane()->objectName(), QString::fromLatin1(className));
        EXPECT_EQ(frame.Splitter()->count(), 2);
    }
    // ShowImagePane takes an argument, so it is checked apart from the table.
    EXPECT_EQ(frame.ShowImagePane(0), 1);

    // The tool button of the pane shown is latched, the others not.
    frame.RunCommand(cmd::kPrint);
    // The tool button of the shown pane is checked, and so is the menu action with the same id.
    EXPECT_TRUE(frame.MainBar()->IsButtonChecked(cmd::kPrint));
    EXPECT_FALSE(frame.MainBar()->IsButtonChecked(cmd::kImage));
    EXPECT_TRUE(frame.Action(cmd::kPrint)->isChecked());

    // Choosing the tool of the pane shown keeps the pane.
    QPointer<CSidePane> print = frame.GetSidePane();
    // Running the tool of the pane already shown keeps that pane object, so the QPointer still
    // matches it.
    frame.RunCommand(cmd::kPrint);
    QApplication::processEvents();
    EXPECT_EQ(frame.GetSidePane(), print.data());

    // A switch keeps the width of the side column.
    frame.Splitter()->setSizes({frame.width() - 250, 250});
    const int side = frame.Splitter()->sizes()[1];
    frame.RunCommand(cmd::kPartsList);
    QApplication::processEvents();
    EXPECT_EQ(frame.Splitter()->sizes()[1], side);
    // The old pane goes through deferred deletion. The QPointer only becomes null once the posted
    // DeferredDelete events have run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(print.isNull()) << "the old pane is gone";

    QRect rect;
    // GetButtonRect fills rect for a button on the main bar.
    EXPECT_TRUE(frame.MainBar()->GetButtonRect(cmd::kPrint, rect));
    EXPECT_FALSE(frame.MainBar()->GetButtonRect(cmd::kFileNew, rect)) << "a button of the other bar";
    // The failed lookup clears rect, which still held the print button's rectangle from the call
    // before.
    EXPECT_TRUE(rect.isEmpty());
    // An id with no button gives 0.
    EXPECT_EQ(frame.SetToolButtonChecked(12345, 1), 0);
}

TEST_F(MainFrameTest, PlacementAndPaneWidthPersistAcrossStarts)
{
    const QRect placed(60, 50, 700, 480);
    int32_t sideWidth = 0;
    {
        CMainFrame frame;
        ASSERT_TRUE(ShowActive(frame));
        // The pane width is stored on the first run already, before any drag.
        EXPECT_TRUE(Profile::User().HasValue("Settings", "RightPaneWidth")) << "written on the first run";
        frame.setGeometry(placed);
        QApplication::processEvents();
        // Drag the bar 90 pixels to the left.
        QSplitterHandle* handle = frame.Splitter()->handle(1);
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        const int before = frame.Splitter()->sizes()[1];
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // Moving the bar 90 pixels to the left widens the right-hand side pane by exactly 90.
        QTest::mouseMove(handle, grip - QPoint(90, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(90, 0));
        const QList<int> widths = frame.Splitter()->sizes();
        sideWidth = widths[1];
        EXPECT_EQ(sideWidth, before + 90);
        EXPECT_EQ(Profile::User().GetInt("Settings", "RightPaneWidth", 0), sideWidth);
        // The stored bar width is what is left of the frame after both panes. A frame 700 wide
        // with panes of 430 and 264 stores 6.
        EXPECT_EQ(Profile::User().GetInt("Settings", "BarWidth", 0), frame.width() - widths[0] - widths[1]);

        // Resizing the window keeps the side pane and writes nothing.
        frame.resize(760, 480);
        QApplication::processEvents();
        EXPECT_EQ(frame.Splitter()->sizes()[1], sideWidth);
        EXPECT_EQ(Profile::User().GetInt("Settings", "RightPaneWidth", 0), sideWidth);
        // The window is set back to the placed size before closing, so the saved placement equals
        // placed.
        frame.resize(placed.size());
        frame.close();
    }
    CMainFrame again;
    ASSERT_TRUE(ShowActive(again));
    // A new frame reads back the stored geometry and the side width.
    EXPECT_EQ(again.geometry(), placed);
    EXPECT_EQ(again.Splitter()->sizes()[1], sideWidth);
}

TEST_F(MainFrameTest, SavedPositionOffEveryScreenComesBack)
{
    // The last four numbers give a rectangle from (5000,4000) to (5600,4450). That is 600x450 and
    // lies off every screen.
    Profile::User().WriteString("Settings", "WindowsPosition", "0,1,-1,-1,-1,-1,5000,4000,5600,4450");
    CMainFrame frame;
    ASSERT_TRUE(ShowActive(frame));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame is moved onto the screen, and the size from the stored rectangle is kept.
    EXPECT_TRUE(screen.contains(frame.geometry())) << frame.geometry().x() << "," << frame.geometry().y();
    EXPECT_EQ(frame.size(), QSize(600, 450));

    // Nine numbers count as nothing stored: the first-run placement.
    ForgetPlacement();
    // With a number missing, nothing counts as stored, so the frame takes 9/10 of the screen's
    // width; a 1920 wide area gives 1728.
    Profile::User().WriteString("Settings", "WindowsPosition", "0,1,-1,-1,-1,-1,5000,4000,5600");
    CMainFrame firstRun;
    EXPECT_EQ(firstRun.width(), screen.width() * 9 / 10);

    // A placement stored minimised is not applied.
    ForgetPlacement();
    Profile::User().WriteString("Settings", "WindowsPosition", "0,2,-1,-1,-1,-1,10,10,410,310");
    CMainFrame minimised;
    // The 400x300 stored here (410-10 by 310-10) must not be applied, and the window must not
    // start minimised.
    EXPECT_NE(minimised.size(), QSize(400, 300));
    EXPECT_FALSE(minimised.isMinimized());
}

TEST_F(MainFrameTest, HelpWithoutHelpFileSaysWhereItWasLooked)
{
    CMainFrame frame;
    // The file is named in a freshly created folder, so it does not exist.
    frame.SetHelpFile(test_support::FreshFolder("mainframe-help") / "kadri.chm");
    std::vector<std::string> texts;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        texts.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    frame.RunCommand(cmd::kHelpIndex);
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the text given.
    EXPECT_EQ(texts[0].rfind("Not Exist Html Help File\n\n   File Path [ ", 0), 0u) << texts[0];
    // The message must end its path with the folder and the file name, followed by " ]".
    EXPECT_NE(texts[0].find("mainframe-help/kadri.chm ]"), std::string::npos);
}

TEST_F(MainFrameTest, ReleaseWithoutDragWritesNothing)
{
    CMainFrame frame;
    ASSERT_TRUE(ShowActive(frame));
    // The value is removed first, so that any write from the clicks below would show.
    Profile::User().Remove("Settings", "RightPaneWidth");
    QSplitterHandle* handle = frame.Splitter()->handle(1);
    // A release without a press, and then a click with no movement in between: neither counts as a
    // drag.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(1, 10));
    EXPECT_FALSE(Profile::User().HasValue("Settings", "RightPaneWidth"));
}

TEST_F(MainFrameTest, Screenshot)
{
    CMainFrame frame;
    frame.resize(1100, 700);
    frame.RegisterSidePane("CViewText", TextPaneWithEdit);
    ASSERT_TRUE(ShowActive(frame));
    frame.RunCommand(cmd::kText);
    QApplication::processEvents();
    const auto path = test_support::OutputFolder() / "main_frame.png";
    ASSERT_TRUE(frame.grab().save(QString::fromStdString(path.string())));
    // The drop-downs side by side.
    frame.UpdateCommands();
    std::vector<QPixmap> menus;
    for (QAction* action : frame.menuBar()->actions()) {
        // The menus have never been shown, so adjustSize gives each one its size before the grab.
        action->menu()->adjustSize();
        menus.push_back(action->menu()->grab());
    }
    int width = 0, height = 0;
    for (const QPixmap& menu : menus) {
        // Each menu takes its width plus an 8-pixel gap. The sheet is as tall as the tallest menu.
        width += menu.width() + 8;
        height = std::max(height, menu.height());
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 0;
    for (const QPixmap& menu : menus) {
        painter.drawPixmap(x, 0, menu);
        x += menu.width() + 8;
    }
    painter.end();
    ASSERT_TRUE(sheet.save(QString::fromStdString((test_support::OutputFolder() / "main_menus.png").string())));
}

TEST_F(MainFrameTest, ButtonPicturesOfEveryState)
{
    // One row per button, one column per state, for people to look at.
    CMainFrame frame;
    // The id and size of every button on both bars, main bar first.
    std::vector<std::pair<int32_t, QSize>> buttons;
    for (const CToolButton* button : frame.MainBar()->Buttons())
        buttons.emplace_back(button->Id(), button->size());
    for (const CToolButton* button : frame.SubBar()->Buttons())
        buttons.emplace_back(button->Id(), button->size());
    // Five columns of 54 pixels plus an 8-pixel margin give 278 pixels of width. The height allows
    // 52 pixels a row and is cropped afterwards.
    QImage sheet(5 * 54 + 8, int(buttons.size()) * 52 + 8, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 4;
    for (const auto& [id, size] : buttons) {
        // Make gives five pictures for the button, indexed by state 0 to 4, at the button's own
        // size.
        const auto pictures = tool_pictures::Make(id, size);
        for (int state = 0; state < 5; ++state) {
            ASSERT_FALSE(pictures[state].isNull());
            painter.drawPixmap(4 + state * 54, y, pictures[state]);
        }
        // The five states differ from one another.
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                EXPECT_NE(pictures[a].toImage(), pictures[b].toImage()) << id << " states " << a << " " << b;
        // Each row moves down by the button's height plus 3, which can use less height than the 52
        // per row that was allowed for.
        y += size.height() + 3;
    }
    painter.end();
    // The sheet is cropped to the rows actually drawn, with a 4-pixel margin below.
    sheet = sheet.copy(0, 0, sheet.width(), y + 4);
    ASSERT_TRUE(sheet.save(QString::fromStdString((test_support::OutputFolder() / "tool_buttons.png").string())));
}

// The exit command, the close button (the window system's close request)
// and the end of the desktop session each ask before a modified document
// goes; the placement is saved whatever the answer.
TEST_F(MainFrameTest, EveryWayOfClosingAsksBeforeAModifiedDocumentGoes)
{
    CKadri7Doc document;
    document.ResetCards(0);
    // The title is given in Shift-JIS. The question quotes it back, and the answerer compares it
    // after converting to UTF-8.
    document.SetTitle(Sjis("名刺.kd5"));
    CMainFrame frame;
    frame.ShowDocument(document);
    ASSERT_TRUE(ShowActive(frame));
    // Sends a close event to the native window, as the window system does when its close button is
    // used.
    const auto closeButton = [&] {
        QCloseEvent request;
        QCoreApplication::sendEvent(frame.windowHandle(), &request);
    };
    std::vector<std::string> asked;
    int32_t answer = message_box::idCancel;
    // The answerer returns the answer variable by reference, so later changes to it change the
    // reply to the question.
    const message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        asked.push_back(cp932::ToUtf8(request.text));
        return answer;
    });
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"exit command", [&] { frame.RunCommand(cmd::kAppExit); }},
        {"close button", closeButton},
        {"end of the session", [&] { EXPECT_FALSE(frame.OnQueryEndSession()); }},
    };
    document.SetModifiedFlag(1);
    for (const auto& [what, close] : roads) {
        SCOPED_TRACE(what);
        // The stored position is removed before each attempt, which shows that every way of
        // closing saves it even when the user cancels.
        Profile::User().Remove("Settings", "WindowsPosition");
        asked.clear();
        close();
        EXPECT_EQ(asked, std::vector<std::string>{"名刺.kd5 への変更を保存しますか？"});
        // The answer is Cancel, so the window stays open after each of the three ways.
        EXPECT_TRUE(frame.isVisible()) << "the user kept the document";
        EXPECT_TRUE(Profile::User().HasValue("Settings", "WindowsPosition"));
    }
    answer = message_box::idNo;
    // Answering No closes the window without saving, so the document still counts as modified.
    closeButton();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(document.IsModified(), 1) << "nothing was saved";

    // An unmodified document lets the window close without a question.
    ASSERT_TRUE(ShowActive(frame));
    document.SetModifiedFlag(0);
    asked.clear();
    // With nothing to save, ending the session is allowed and the window closes without asking.
    EXPECT_TRUE(frame.OnQueryEndSession());
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(asked.empty());
}

TEST_F(MainFrameTest, FrontBackAndSheetButtonsFollowTheView)
{
    CMainFrame frame;
    auto* view = new FakeEditView;
    frame.SetEditView(view, view);
    CToolButton* side = frame.SubBar()->Find(cmd::kCardSide);
    CToolButton* sheet = frame.MainBar()->Find(cmd::kSheetView);
    // The pictures are taken before any facts change, as the baseline to compare against.
    const QImage frontPicture = side->grab().toImage(), cardPicture = sheet->grab().toImage();
    view->facts.frontShown = false;
    view->facts.sheetView = true;
    // Once the back side and the sheet view are set, both buttons look different, and the menu
    // text switches to the front side.
    frame.UpdateCommands();
    EXPECT_NE(side->grab().toImage(), frontPicture);
    EXPECT_NE(sheet->grab().toImage(), cardPicture);
    EXPECT_EQ(frame.Action(cmd::kCardSide)->text(), QStringLiteral("オモテ面表示(&F)"));
    view->facts.frontShown = true;
    view->facts.sheetView = false;
    frame.UpdateCommands();
    // Setting the facts back restores both pictures exactly.
    EXPECT_EQ(side->grab().toImage(), frontPicture);
    EXPECT_EQ(sheet->grab().toImage(), cardPicture);
    EXPECT_EQ(frame.Action(cmd::kCardSide)->text(), QStringLiteral("ウラ面表示(&F)"));
}

TEST_F(MainFrameTest, SelectionServicesOfTheObjectList)
{
    CMainFrame frame;
    // With no view set, nothing counts as selected. The lock call that follows has no view to
    // reach; the executed list below holds only later commands.
    EXPECT_EQ(frame.HasUnlockedSelection(), 0) << "no view";
    frame.LockFromPartsList();
    auto* view = new FakeEditView;
    view->facts = EditFacts{.hasCard = true, .objectCount = 3, .selectedCount = 2, .lockedSelected = 1};
    frame.SetEditView(view, view);
    EXPECT_EQ(frame.HasUnlockedSelection(), 1);
    EXPECT_EQ(frame.HasLockedSelection(), 1);
    // A locked object is in the selection, so grouping is not allowed.
    EXPECT_EQ(frame.CanGroupSelection(), 0) << "a locked object is selected";
    frame.UnlockFromPartsList();
    frame.LockFromPartsList();
    frame.DeleteSelection(); // disabled: a locked object is selected
    // Unlock and lock reach the view. Delete does not, because a locked object is selected.
    EXPECT_EQ(view->executed, (std::vector<int32_t>{cmd::kUnlock, cmd::kLock}));
    view->facts.lockedSelected = 0;
    EXPECT_EQ(frame.CanGroupSelection(), 1);
    // In sheet view, grouping from the object list runs nothing, even though grouping is otherwise
    // allowed.
    view->facts.sheetView = true;
    frame.GroupFromPartsList();
    EXPECT_EQ(view->executed.size(), 2u) << "nothing in sheet view";
}

TEST_F(MainFrameTest, SaveRunsTheDocumentsSave)
{
    CKadri7Doc document;
    document.ResetCards(0);
    const auto path = test_support::FreshFolder("mainframe-save") / "card.kd5";
    // The file first holds three bytes, so a larger size shows that the save wrote the document
    // over it.
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>{'o', 'l', 'd'}));
    document.SetPathName(path);
    CMainFrame frame;
    // Save is disabled until a document is shown.
    EXPECT_FALSE(frame.Action(cmd::kFileSave)->isEnabled()) << "no document yet";
    frame.ShowDocument(document);
    frame.RunCommand(cmd::kFileSave);
    EXPECT_GT(std::filesystem::file_size(path), 3u) << "the document's own file was replaced";
    // After saving, the document no longer counts as modified.
    EXPECT_FALSE(document.IsModified());
}
