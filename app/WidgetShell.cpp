/*
 * Brings the program's dialogs and main window together behind one object. It covers the splash
 * and start guide at startup, the open and save file choosers, the person editor and chooser, and
 * paper selection. It also creates the CMainFrame and wires the application's commands and two
 * side-pane factories into it. The frame is owned here and is the parent of most later dialogs.
 * The pane factories reach the document, profile store and printer through the captured this, so
 * they see these members as they are when a pane is made.
 */
#include "app/WidgetShell.h"

#include "app/AppCommands.h"
#include "app/MainFrame.h"
#include "app/files/RecentFileList.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"
#include "app/panes/print/ViewPrint.h"
#include "app/panes/persons/ViewSelectPerson.h"
#include "app/dialogs/NameSelectDialog.h"
#include "resources/CommandIds.h"
#include "app/print/PrinterBackEnd.h"
#include "app/startup/Kadri7App.h"
#include "app/dialogs/OpeningDialog.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/dialogs/SelectForm.h"
#include "app/dialogs/StartGuideDlg.h"
#include "app/dialogs/ViewFileDialog.h"
#include "resources/AppStrings.h"
#include "app/startup/PersonData.h"
#include "platform/core/Cp932.h"
#include "platform/ui/FileFilters.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QApplication>
#include <QStatusBar>
#include <QEventLoop>
#include <QTimer>

WidgetShell::WidgetShell(std::filesystem::path helpFile) : m_helpFile(std::move(helpFile)) {}

WidgetShell::~WidgetShell() = default;

void WidgetShell::ShowSplash()
{
    // The explicit repaint and event pass get the splash on screen before startup work blocks the
    // loop; user input is excluded so clicks are not handled yet. The timer measures the splash's
    // minimum display time.
    m_splash = std::make_unique<COpeningDialog>();
    m_splash->show();
    m_splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_splashShown.start();
}

void WidgetShell::CloseSplash()
{
    if (!m_splash)
        return;
    // The start guide is made while the splash is still up, so that it
    // appears as the splash goes. The rest of the minimum time passes in the
    // event loop, so the splash stays painted.
    m_startUpGuide = std::make_unique<CStartGuideDlg>(1, m_helpFile);
    // Polishing the guide and creating its native window now leaves less to do when it is finally
    // shown.
    m_startUpGuide->ensurePolished();
    m_startUpGuide->winId();
    // Only the rest of kSplashMilliseconds is waited; if the splash has already been up that long,
    // there is no wait at all.
    const qint64 left = kSplashMilliseconds - m_splashShown.elapsed();
    if (left > 0) {
        QEventLoop wait;
        QTimer::singleShot(int(left), &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_splash->hide();
    m_splash.reset();
}

std::optional<StartGuideChoice> WidgetShell::RunStartGuide(int32_t openFileMode)
{
    // The guide made during the splash has no parent and was built for mode 1, so it is reused
    // only for that mode and only once. Any other call builds a new guide owned by the frame.
    std::unique_ptr<CStartGuideDlg> guide = std::move(m_startUpGuide);
    if (!guide || openFileMode != 1)
        guide = std::make_unique<CStartGuideDlg>(openFileMode, m_helpFile, m_frame.get());
    if (guide->exec() != QDialog::Accepted)
        return std::nullopt;
    const StartGuideModel& model = guide->Model();
    // Cancelling returns nullopt; otherwise the model's four answers are copied out before the
    // dialog is destroyed.
    return StartGuideChoice{model.Kind(), model.SeveralPersons(), model.SameDesign(), model.WithoutPersonData()};
}

std::optional<OpenFileChoice> WidgetShell::BrowseDocumentFile(const std::filesystem::path& folder)
{
    CViewFileDialog dialog(1, 0, Sjis("カドリTenra形式(*.kd5,*.kd3,*.kd2,*.kd1)|*.kd5;*.kd3;*.kd2;*.kd1||"), folder,
                           m_frame.get());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The chosen side is mapped so that Side 0 gives 1 and any other value gives 0.
    return OpenFileChoice{dialog.SelectedPath(), dialog.Side() == 0 ? 1 : 0};
}

std::optional<std::filesystem::path> WidgetShell::ChooseSavePath(const std::filesystem::path& proposed,
                                                                 const std::string& filter,
                                                                 const std::string& extension,
                                                                 const std::filesystem::path& folder)
{
    QFileDialog dialog(m_frame.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    file_filter::Apply(dialog, filter);
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    dialog.setDirectory(path_text::ForQt(folder));
    dialog.selectFile(path_text::Shown(proposed.filename()));
    // Cancelling, or accepting with nothing selected, yields nullopt; in save mode the first
    // selected file is the answer.
    if (modal_dialog::Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return path_text::FromQt(dialog.selectedFiles().front());
}

int32_t WidgetShell::RunPersonEditor(PersonData& persons, int32_t severalPersons)
{
    // Without an editable store neither dialog is shown and the answer is 0.
    CProfileStore* live = persons.EditableStore();
    if (!live)
        return 0;
    // The editor works on a copy; the persons change only after OK.
    CProfileDataDialog dialog(m_helpFile, m_frame.get());
    dialog.Store().CopyFrom(*live);
    dialog.SetNoDefault(severalPersons);
    dialog.SetPostalDictionary(m_postal);
    dialog.Populate();
    // Cancelling leaves the live store as it was; 1 is returned only after the edited copy
    // replaces it.
    if (modal_dialog::Run(dialog) != message_box::idOk)
        return 0;
    live->CopyFrom(dialog.Store());
    return 1;
}

int32_t WidgetShell::RunPersonChooser(PersonData& persons, int32_t severalPersons)
{
    CProfileStore* live = persons.EditableStore();
    if (!live)
        return 0;
    // Unlike the editor, the chooser works on the live store directly. It receives a callback that
    // saves the persons and reports success when the save result is nonzero.
    CNameSelectDialog dialog(*live, [&persons] { return persons.Save(std::nullopt) != 0; }, m_helpFile, m_frame.get());
    dialog.SetSeveralPersons(severalPersons);
    dialog.OnInitDialog();
    modal_dialog::Run(dialog);
    // The answer comes from the dialog's own confirmation, not from how the modal run ended.
    return dialog.Confirmed();
}

int32_t WidgetShell::RunPaperSelection(SelectFormLogic& choice)
{
    CSelectForm dialog(choice, m_frame.get(), m_helpFile);
    // If the form files fail to load, the dialog is never shown and the answer is 0.
    if (!dialog.LoadFormFiles())
        return 0;
    return dialog.exec() == message_box::idOk ? 1 : 0;
}

void WidgetShell::CreateMainWindow(CKadri7Doc& document)
{
    m_document = &document;
    // Assigning a new frame destroys any frame made by an earlier call, along with its panes.
    m_frame = std::make_unique<CMainFrame>();
    m_frame->SetHelpFile(m_helpFile);
    // The commands of the application object.
    if (CKadri7App* app = CKadri7App::Instance()) {
        m_frame->SetCommandHandler(cmd::kFileNew, [app] { app->OnFileNew(); });
        m_frame->SetCommandHandler(cmd::kFileOpen, [app] { app->OnFileOpen(); });
        m_frame->SetCommandHandler(cmd::kGuideMenu, [app] { app->RunStartGuide(); });
        // Each recent-file command captures its own index by value; for example, kFirstCommand + 2
        // opens recent entry 2.
        for (int32_t index = 0; index < RecentFileList::kSize; ++index)
            m_frame->SetCommandHandler(RecentFileList::kFirstCommand + index, [app, index] { app->OpenRecentFile(index); });
        m_frame->SetDroppedFileHandler([app](const std::filesystem::path& file) { app->OpenDroppedFile(file); });
        InstallAppCommands(*m_frame, *app);
    }
    // Printer setup is wired whether or not the application object exists.
    m_frame->SetCommandHandler(cmd::kPrintSetup, [this] { RunPrinterSetup(m_frame.get()); });
    m_frame->RegisterSidePane("CViewSelectPerson", [this](QWidget* parent) -> CSidePane* {
        // With no document or profile store yet, the factory gives no pane.
        if (!m_document || !m_store)
            return nullptr;
        return new CViewSelectPerson(*m_document, *m_store, m_helpFile, parent);
    });
    m_frame->RegisterSidePane("CViewPrint", [this](QWidget* parent) -> CSidePane* {
        // The print pane needs the editing view, which exists only after ShowDocument has made it.
        CKadri7View* view = m_frame->GetKadriView();
        if (!view || !m_document)
            return nullptr;
        PrintDestination destination;
        // These callbacks read m_printer when they are called, so a printer set up later is seen;
        // with no printer they answer nullopt.
        destination.printer = [this] { return m_printer ? m_printer->Current() : std::nullopt; };
        destination.open = [this](const PrinterSelection& selection, PrintOutput& output) {
            return OpenPrinter(selection, output);
        };
        destination.setup = [this](QWidget* owner) { return RunPrinterSetup(owner); };
        destination.printableArea = [this] { return m_printer ? m_printer->PrintableArea() : std::nullopt; };
        destination.duplex = &PrinterBackEnd::PrintsBothSides;
        destination.pdfWritten = [this](const std::filesystem::path& pdf) {
            // The PDF's path fills the placeholder of the loaded status text.
            m_frame->statusBar()->showMessage(QString::fromStdString(string_table::LoadUtf8(own_string::kPdfWritten))
                                                  .arg(QString::fromStdString(pdf.string())));
        };
        return new CViewPrint(*m_document, *view, std::move(destination), m_store, m_helpFile, parent);
    });
}

void WidgetShell::ShowMainWindow()
{
    m_frame->show();
    m_frame->activateWindow();
}

void WidgetShell::SetMainWindowTitle(const std::string& title) { m_frame->setWindowTitle(cp932::ToQString(title)); }

void WidgetShell::DocumentReplaced()
{
    m_frame->ShowDocument(*m_document);
    if (CKadri7View* view = m_frame->GetKadriView(); view && m_store) {
        // The person-field source is made once, on the first replacement that has both a view and
        // a store, and each later view gets the same object.
        if (!m_personFields)
            m_personFields = std::make_unique<ProfileStoreFields>(*m_store);
        view->SetPersonFields(m_personFields.get());
    }
    ShowPrinterMetrics();
}

int32_t WidgetShell::IsFrontSideShown() const
{
    // Answers 1, the front, while there is no frame or editing view.
    return m_frame && m_frame->GetKadriView() ? m_frame->GetKadriView()->IsFrontSideShown() : 1;
}

void WidgetShell::SwitchSide()
{
    // Does nothing without a frame or an editing view.
    if (m_frame && m_frame->GetKadriView())
        m_frame->GetKadriView()->ToggleCardSide();
}
