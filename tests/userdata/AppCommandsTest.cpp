// The application's commands in the main window: enabled as the rules say
// once their handlers are installed, the web page's failure reported, and
// the user-sheet manager opened.
#include "app/AppCommands.h"
#include "app/MainFrame.h"
#include "app/dialogs/UserSheet.h"
#include "app/mainframe/SidePane.h"
#include "app/startup/Kadri7App.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "tests/app/AppTestSupport.h"
#include "tests/mainframe/MainFrameTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <map>
#include <tuple>
#include <gtest/gtest.h>

namespace {

TEST(AppCommands, AreWiredIntoTheMainWindow)
{
    std::filesystem::remove_all(ProgramFolders::UserDataFolder() / "TempUser");
    app_test::FakeShell shell;
    CKadri7App app(shell, std::make_unique<app_test::FakePersons>());
    CMainFrame frame;
    // Before InstallAppCommands these actions have no handler and stay disabled.
    for (const int32_t id : {cmd::kOptions, cmd::kAbout, cmd::kMakerPage, cmd::kRestorePersons})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id << " has no handler yet";
    InstallAppCommands(frame, app);
    for (const int32_t id : {cmd::kOptions, cmd::kAbout, cmd::kMakerPage, cmd::kSellerPage, cmd::kRestorePersons,
                             cmd::kRestoreUserSheets, cmd::kRestoreDesigns, cmd::kUserSheets})
        EXPECT_TRUE(frame.Action(id)->isEnabled()) << id;
    // Install alone does not enable registering a design: it needs a card, and the frame has no
    // view.
    EXPECT_FALSE(frame.Action(cmd::kRegisterDesign)->isEnabled()) << "no card to register";

    // Saving designs is offered once a design exists.
    EXPECT_FALSE(frame.Action(cmd::kBackupDesigns)->isEnabled());
    // One byte written at a user design path is enough to count as an existing design.
    // UpdateCommands must run for the enabled state to be re-evaluated.
    const auto design = CKadri7Doc::GetUserDesignPath("x", 0);
    std::filesystem::create_directories(design.parent_path());
    ASSERT_TRUE(WriteFileAtomically(design, {1}));
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Action(cmd::kBackupDesigns)->isEnabled());

    // No address installed: the browser cannot be started.
    doc_test::MessageLog messages;
    frame.RunCommand(cmd::kMakerPage);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"ブラウザプログラムの起動ができませんでした。"});

    // The user-sheet manager, on the program's DEFAULT.LLI while the user has no sheets.
    std::filesystem::remove(ProgramFolders::UserDataFolder() / "USER.LLI");
    std::vector<QString> listed;
    // The zero-delay timer fires only once RunCommand has entered the manager's modal loop. It
    // records the listed names and rejects the manager so RunCommand can return.
    QTimer::singleShot(0, [&] {
        auto* manager = qobject_cast<CUserSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(manager, nullptr);
        for (const auto& sheet : manager->Logic().Sheets())
            listed.push_back(cp932::ToQString(sheet->ProductName));
        manager->reject();
    });
    frame.RunCommand(cmd::kUserSheets);
    EXPECT_EQ(listed, std::vector<QString>{QStringLiteral("名刺10面")});
    // A rejected manager writes nothing, so USER.LLI is still absent.
    EXPECT_FALSE(std::filesystem::exists(ProgramFolders::UserDataFolder() / "USER.LLI")) << "cancelled: nothing saved";
}

TEST(AppCommands, CardDataCancelsTheToolAndRebuildsAPaneThatListsPersons)
{
    app_test::FakeShell shell;
    CKadri7App app(shell, std::make_unique<app_test::FakePersons>());
    CMainFrame frame;
    auto* view = new FakeEditView;
    // The same FakeEditView serves as both views. Its cancels record shows whether kCardData
    // cancels the tool before opening the editor.
    frame.SetEditView(view, view);
    InstallAppCommands(frame, app);
    std::map<std::string, int32_t> made;
    for (const char* pane : {"CViewPrint", "CViewSelectPerson", "CViewText"})
        frame.RegisterSidePane(pane, [&made, pane](QWidget* parent) -> CSidePane* {
            ++made[pane];
            return new CSidePane(pane, parent);
        });
    // Each row gives the command whose pane is shown, the pane class and how many times that pane
    // must be rebuilt after an OK. The print and person panes list persons; the text pane does
    // not.
    for (const auto& [command, pane, remade] : {std::tuple{cmd::kPrint, "CViewPrint", 1},
                                                std::tuple{cmd::kSelectPerson, "CViewSelectPerson", 1},
                                                std::tuple{cmd::kText, "CViewText", 0}}) {
        SCOPED_TRACE(pane);
        frame.ShowPaneOfClass(pane);
        const int32_t madeBefore = made[pane];
        // Cleared per row so the check counts only this pane's cancel.
        view->cancels.clear();
        // Cancelled in the editor: nothing is made anew.
        shell.editorResult = 0;
        frame.RunCommand(cmd::kCardData);
        EXPECT_EQ(view->cancels.size(), 1u) << "the tool action is cancelled first";
        EXPECT_EQ(made[pane], madeBefore);
        // OK: a pane listing persons is made anew from the edited ones.
        shell.editorResult = 1;
        frame.RunCommand(cmd::kCardData);
        EXPECT_EQ(made[pane], madeBefore + remade);
        EXPECT_TRUE(frame.IsSidePaneOf(command, 0)) << "the same pane is shown";
    }
}

} // namespace
