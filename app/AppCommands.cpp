/*
 * Wires the main window's application commands to handlers: backup and restore of the user's data,
 * design registration, the options and user-sheet editors, the About box, person-data editing and
 * two web pages. InstallAppCommands builds one UserDataBackup and one FrameBackupUi, and each
 * backup handler holds both, so they live as long as the frame keeps its handlers. The backup
 * reaches the user through FrameBackupUi, which opens the folder chooser and the overwrite
 * question over the frame. After a restore, FrameBackupUi reloads the persons or remakes the
 * design pane, so the window shows the restored data.
 */
#include "app/AppCommands.h"

#include "app/MainFrame.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/DesignSaveDlg.h"
#include "app/dialogs/OverWriteChkDlg.h"
#include "app/dialogs/UserSheet.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/options/EnvSheet.h"
#include "app/startup/Kadri7App.h"
#include "app/startup/PersonData.h"
#include "app/startup/UserDataBackup.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"
#include "platform/core/PathText.h"

#include <QDesktopServices>
#include <QUrl>
#include <memory>

namespace {
// String-table id of the warning that OpenWebPage shows when no page can be opened.
constexpr uint32_t kBrowserFailed = 42207; // "ブラウザプログラムの起動ができませんでした。"

// The backup's windows over the main window.
class FrameBackupUi final : public BackupUi {
public:
    // Holds references only, so the frame and the application must outlive this object and the
    // handlers that share it.
    FrameBackupUi(CMainFrame& frame, CKadri7App& app) : m_frame(frame), m_app(app) {}

    // Returns nullopt when the chooser gives no folder; otherwise returns the chosen folder
    // converted from Qt text to a filesystem path.
    std::optional<std::filesystem::path> BrowseBackupFolder() override
    {
        const auto folder =
            ChooseFolder(&m_frame, QStringLiteral("フォルダの選択"), QStringLiteral("退避フォルダの選択"));
        if (!folder)
            return std::nullopt;
        return path_text::FromQt(*folder);
    }

    // A dialog that is not accepted returns a default-constructed answer. Otherwise the first
    // field is whether OverwriteChoice is 0, and the second is whether AllFollowing is non-zero.
    OverwriteAnswer AskOverwrite(const std::string& verb, const std::string& fileName) override
    {
        COverWriteChkDlg dialog(&m_frame);
        dialog.SetVerb(verb);
        dialog.SetDesignName(fileName);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {dialog.OverwriteChoice() == 0, dialog.AllFollowing() != 0};
    }

    // The in-memory person list is emptied and then reloaded through Load with no path. Every view
    // of the document is updated and the editing view is fully invalidated so the cards are drawn
    // from the new data.
    void PersonDataRestored() override
    {
        PersonData& persons = m_app.Persons();
        persons.RemoveAll();
        persons.Load(std::nullopt);
        if (CKadri7Doc* document = m_app.GetDocument())
            document->UpdateAllViews(0, nullptr);
        if (CKadri7View* view = m_frame.GetKadriView())
            view->InvalidateAll(true);
    }

    // CollectFrameFacts reports the photo pane as the design command's pane, so photoMode must
    // also be checked. Only a design pane that is already shown is remade, through its factory, so
    // that it lists the restored designs.
    void DesignsRestored() override
    {
        const FrameFacts facts = m_frame.CollectFrameFacts();
        if (facts.sidePane == cmd::kDesign && !facts.photoMode)
            m_frame.ShowDesignPane();
    }

private:
    CMainFrame& m_frame;
    CKadri7App& m_app;
};

// Does nothing without both a document and an editing view. The document gets the current card and
// its shown side, and calls back with the design, its horizontal value and the existing names. The
// save dialog stores the design under the chosen name through SaveAsUserDesign.
void RegisterDesign(CMainFrame& frame, CKadri7App& app)
{
    CKadri7Doc* document = app.GetDocument();
    CKadri7View* view = frame.GetKadriView();
    if (!document || !view)
        return;
    // The callback and the dialog run synchronously inside this call, so capturing frame and
    // design by reference stays valid.
    document->RegisterDesign(view->GetCurrentCard(), view->IsFrontSideShown(),
                             [&frame](CKadri7Doc& design, int32_t horizontal, const std::vector<std::string>& names) {
                                 CDesignSaveDlg dialog(
                                     names,
                                     [&design](const std::string& name) {
                                         return CKadri7Doc::SaveAsUserDesign(name, design);
                                     },
                                     horizontal, &frame);
                                 dialog.exec();
                             });
    // The command states are refreshed because CollectFrameFacts checks the disk for user designs,
    // and a new design can change that fact.
    view->InvalidateAll(true);
    frame.UpdateCommands();
}

// The address comes from the machine profile, section WebPage, under key. An empty entry and a
// failed openUrl both show the same warning over the frame.
void OpenWebPage(CMainFrame& frame, const char* key)
{
    const std::string address = Profile::Machine().GetString("WebPage", key, "");
    if (address.empty() || !QDesktopServices::openUrl(QUrl(QString::fromStdString(address))))
        message_box::Show(string_table::Load(kBrowserFailed), message_box::iconExclamation, {}, &frame);
}
} // namespace

void InstallAppCommands(CMainFrame& frame, CKadri7App& app)
{
    // UserDataBackup keeps a reference to *backupUi. Each handler therefore captures backupUi as
    // well as backup, which keeps the UI object alive while any handler can still run the backup.
    auto backupUi = std::make_shared<FrameBackupUi>(frame, app);
    auto backup = std::make_shared<UserDataBackup>(app.Folders().userData, *backupUi);
    // Turns a member function of UserDataBackup into a handler that calls it on the shared backup.
    // For example, run(&UserDataBackup::SavePersonData) yields a lambda that calls
    // backup->SavePersonData().
    const auto run = [backupUi, backup](void (UserDataBackup::*command)()) {
        return [backupUi, backup, command] { ((*backup).*command)(); };
    };
    frame.SetCommandHandler(cmd::kBackupPersons, run(&UserDataBackup::SavePersonData));
    frame.SetCommandHandler(cmd::kBackupUserSheets, run(&UserDataBackup::SaveUserSheets));
    frame.SetCommandHandler(cmd::kBackupDesigns, run(&UserDataBackup::SaveUserDesigns));
    frame.SetCommandHandler(cmd::kRestorePersons, run(&UserDataBackup::RestorePersonData));
    frame.SetCommandHandler(cmd::kRestoreUserSheets, run(&UserDataBackup::RestoreUserSheets));
    frame.SetCommandHandler(cmd::kRestoreDesigns, run(&UserDataBackup::RestoreUserDesigns));

    // Captured by reference, so the frame and app must outlive the handlers the frame stores.
    frame.SetCommandHandler(cmd::kRegisterDesign, [&frame, &app] { RegisterDesign(frame, app); });
    // The editing view rereads its settings only when CEnvSheet::Run returns true.
    frame.SetCommandHandler(cmd::kOptions, [&frame] {
        if (CEnvSheet::Run(Profile::User(), &frame))
            if (CKadri7View* view = frame.GetKadriView())
                view->LoadSettings();
    });
    frame.SetCommandHandler(cmd::kUserSheets, [&frame] {
        CUserSheet::RunEditing(ProgramFolders::UserDataFolder(), ProgramFolders::ProgramDataFolder(), &frame,
                               CKadri7App::HelpFile());
    });
    // The About lines get the document's paper when a document exists; otherwise nullptr is
    // passed.
    frame.SetCommandHandler(cmd::kAbout, [&frame, &app] {
        const CKadri7Doc* document = app.GetDocument();
        CAboutDlg dialog(CAboutDlg::Lines(Profile::Machine(), document ? &document->Paper() : nullptr), &frame);
        dialog.exec();
    });
    // Any tool action in the view is cancelled first. The card-data button shows checked while the
    // person editor runs and is unchecked afterwards whether or not anything changed. Only an edit
    // leads to the updates and the pane rebuild.
    frame.SetCommandHandler(cmd::kCardData, [&frame, &app] {
        frame.CancelToolAction(0);
        frame.SetToolButtonChecked(cmd::kCardData, 1);
        const bool edited = app.EditPersonData() != 0;
        frame.SetToolButtonChecked(cmd::kCardData, 0);
        if (!edited)
            return;
        if (CKadri7Doc* document = app.GetDocument())
            document->UpdateAllViews(0, nullptr);
        if (CKadri7View* view = frame.GetKadriView())
            view->InvalidateAll(true);
        // A pane that lists the persons is made anew from the edited ones.
        const int32_t pane = frame.CollectFrameFacts().sidePane;
        // The pane is compared as the command that shows it, not as a class name.
        if (pane == cmd::kSelectPerson)
            frame.ShowSelectPersonPane();
        else if (pane == cmd::kPrint)
            frame.ShowPrintPane();
    });
    // The key selects the entry under the WebPage section of the machine profile.
    frame.SetCommandHandler(cmd::kMakerPage, [&frame] { OpenWebPage(frame, "Maker"); });
    frame.SetCommandHandler(cmd::kSellerPage, [&frame] { OpenWebPage(frame, "Seller"); });
}
