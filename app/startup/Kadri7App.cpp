/*
 * Implements the application object. InitInstance runs the start-up, then either the start guide
 * or the command line's open or print produces the first document. Later commands replace that
 * single document. Every replacement calls document_release::SaveModified before touching the
 * document. A new design's paper reaches the document through m_newPaper only while OnNewDocument
 * runs. A static pointer lets Instance reach the object.
 */
#include "app/startup/Kadri7App.h"

#include "app/document/Kadri7Doc.h"
#include "app/files/RecentFileList.h"
#include "resources/AppStrings.h"
#include "app/startup/DocumentOpening.h"
#include "app/startup/DocumentRelease.h"
#include "app/startup/PaletteStartUp.h"
#include "app/startup/PersonData.h"
#include "framework/dc/FontFaceList.h"
#include "paper/FormLoader.h"
#include "paper/SelectFormLogic.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/UserDataLock.h"
#include "platform/outside/Twain.h"
#include "platform/ui/MessageBox.h"
#include "codes/CalendarParts.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "app/ui/ColorPalette.h"
#include "platform/core/PathText.h"

#include <QtGlobal>
#include <QSysInfo>

namespace {
// A function-local static, so the pointer exists before the first object is constructed. The
// constructor sets it.
CKadri7App*& TheApp()
{
    static CKadri7App* app = nullptr;
    return app;
}

void Report(uint32_t message, uint32_t style = message_box::ok | message_box::iconExclamation)
{
    message_box::Show(string_table::Load(message), style);
}

constexpr int32_t kListCacheKept = 9999;
// The command line's document "%1" was not printed.
constexpr uint32_t kDocumentNotPrinted = 60676;

// The path from the current folder when it is relative (as it stands when
// the current folder cannot be read).
std::filesystem::path AbsolutePath(const std::filesystem::path& path)
{
    std::error_code error;
    // An empty path stays empty, so RunShellCommand's emptiness test still sees that no file was
    // named.
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, error);
    // When the current folder cannot be read, the relative path comes back unchanged rather than a
    // partial result.
    return error ? path : absolute;
}
} // namespace

bool IsSupportedSystem(const std::string& kernelType) { return kernelType == "linux"; }

CKadri7App::CKadri7App(AppShell& shell, std::unique_ptr<PersonData> persons)
    : m_shell(shell), m_persons(std::move(persons))
{
    TheApp() = this;
}

CKadri7App::~CKadri7App()
{
    // The pointer is cleared only while it still names this object, so destroying an older object
    // does not unset a newer one.
    if (TheApp() == this)
        TheApp() = nullptr;
    // The calendar parts hold a pointer to m_holidays once ReloadHolidayTable has run. It is
    // unregistered here before the member goes away.
    if (&CVxCalendarParts::HolidayTable() == &m_holidays)
        CVxCalendarParts::SetHolidayTable(nullptr);
}

const CFontFaceList* CKadri7App::GetInstalledFaces()
{
    return &InstalledFaceList();
}

CKadri7App* CKadri7App::Instance() { return TheApp(); }

void CKadri7App::ReloadHolidayTable()
{
    // The member is filled before it is registered, so the calendar parts never see a table that
    // is half loaded.
    LoadHolidayTable(m_holidays);
    CVxCalendarParts::SetHolidayTable(&m_holidays);
}

// --- Start-up and shut-down ----------------------------------------------------

int32_t CKadri7App::InitInstance(const ShellCommand& command)
{
    Profile& profile = Profile::User();
    // The open dialog hands the side to the opening through the profile; a
    // run that ended between the two must not leave the next start armed.
    if (profile.GetInt("Config", "ToBackEnable", 0) != 0)
        profile.WriteInt("Config", "ToBackEnable", 0);

    // The system check runs before any printer, folder or document is set up, so an unsupported
    // system ends with only its message.
    if (!IsSupportedSystem(QSysInfo::kernelType().toStdString())) {
        Report(app_string::kUnsupportedSystem);
        return 0;
    }
    // The default printer and its metrics come first; the paper lists are
    // filled before the first document asks for them.
    m_printer.SetPaperLists(PrinterPaperLists{&m_rollPapers, &m_photoPapers, &m_mediaList});
    m_printer.ReadPrinterMetrics(1);
    m_shell.SetPrinter(&m_printer);
    // The folders come before the person store and the lock, because both work inside the user
    // data folder.
    m_folders = AppFolders::Choose();
    m_persons->SetUserDataFolder(m_folders.userData);
    // The user data is written by the first instance only; a second one
    // that shows its window says so once.
    const bool ownsUserData = user_data_lock::Take(m_folders.userData);

    // The splash greets a person starting the program; a print started from
    // a script or a file manager shows only its progress.
    const bool printing = command.IsPrint();
    if (!printing)
        m_shell.ShowSplash();
    // The document exists before the start-up data and the command line run. RunShellCommand and
    // the new-document paths use m_document without a null check.
    m_document = std::make_unique<CKadri7Doc>();
    m_document->SetAppServices(this);
    m_document->SetLocksFile(1);
    LoadStartupData();
    if (!printing) {
        // Only the person editor looks addresses up; a print never opens it.
        OpenPostalDictionary();
        // The splash closes only after the start-up data and the dictionary are loaded. The
        // messages below appear after it has gone.
        m_shell.CloseSplash();
    }
    if (!ownsUserData && !printing)
        Report(own_string::kUserDataInUse, message_box::ok | message_box::iconInformation);
    if (!m_postal && !printing)
        Report(own_string::kNoPostalDictionary);

    // After a command-line print, no main window has been created, so the check below ends the
    // run. The start-guide path also ends here, with exit code 0, when it produced nothing.
    if (!RunShellCommand(command))
        return 0;
    if (!m_shell.HasMainWindow())
        return 0;

    m_handleFrameView = profile.GetInt("Config", "HandleFrameView", 1);
    m_shell.ShowMainWindow();
    // The default printer takes the first document's paper.
    m_printer.SetMainWindowReady(true);
    m_printer.SyncPaperToPrinter();

    // Any value other than the default rebuilds the list caches from their texts.
    if (profile.GetInt("Config", "MakeRollPap", kListCacheKept) != kListCacheKept)
        CRollPaperList().Rebuild();
    if (profile.GetInt("Config", "MakePhotoPap", kListCacheKept) != kListCacheKept)
        CPhotoPaperList().Rebuild();
    // Set only after every start-up step has succeeded.
    m_started = 1;
    return 1;
}

void CKadri7App::LoadStartupData()
{
    // The built-in palette is in place first, so a failed load still leaves a complete palette in
    // use.
    ResetPaletteToDefault();
    // A palette file that could not be read and not be kept aside is not
    // written over at exit.
    m_paletteLoaded = LoadPaletteAtStartUp();
    // A damaged person file is set aside with a message; the store keeps
    // what could be read. One that cannot be read is told and never saved over.
    m_persons->RemoveAll();
    // RemoveAll runs first, so the store holds only what this load reads.
    m_persons->Load(std::nullopt);
    // The order matches Captions(): index 0 is the file caption, 1 the fill colour and 2 the photo
    // adjust.
    m_captions = {string_table::Load(app_string::kFileCaption), string_table::Load(app_string::kFillColourCaption),
                  string_table::Load(app_string::kPhotoAdjustCaption)};
    // All three lists are read from the program folder, not from the user data folder.
    m_mediaList.Load(m_folders.program);
    m_rollPapers.Load(m_folders.program);
    m_photoPapers.Load(m_folders.program);
    ReloadHolidayTable();
}

void CKadri7App::OpenPostalDictionary()
{
    // Without the postal dictionary the start says so once and the address
    // lookups say so when asked.
    std::string reason;
    // A failure shows as an empty optional. The reason text goes only to the log.
    m_postal = PostalDictionary::Open(m_folders.program / PostalDictionary::FileName, &reason);
    if (!m_postal)
        qWarning("postal dictionary: %s", reason.c_str());
    // The shell gets a pointer into m_postal, which stays valid as long as m_postal is not
    // replaced.
    m_shell.SetPostalDictionary(m_postal ? &*m_postal : nullptr);
}

int32_t CKadri7App::RunShellCommand(const ShellCommand& command)
{
    // A new-design command goes to the guide without path handling, so m_openedFromShell stays 0
    // and the failure exit code is not set.
    if (command.kind == ShellCommand::fileNew)
        return RunStartGuide();

    // The document keeps the file it was opened from, wherever the program
    // is later asked to save it.
    ShellCommand absolute = command;
    absolute.file = AbsolutePath(command.file);
    // The flag is 1 only for the duration of this open or print. LoadDocumentFile therefore
    // refuses unknown extensions only for files named on the command line.
    m_openedFromShell = 1;
    int32_t done = 0;
    if (command.kind == ShellCommand::fileOpen) {
        done = OpenDocumentFile(absolute.file) ? 1 : 0;
    } else if (command.file.empty()) {
        Report(own_string::kNoFileToPrint);
    } else {
        // Printed without the main window; the program then ends.
        done = LoadDocumentFile(absolute.file) && m_shell.PrintDocument(*m_document, absolute) ? 1 : 0;
        if (!done)
            message_box::Show(string_table::LoadWith(kDocumentNotPrinted, path_text::ToCp932(absolute.file)),
                              message_box::ok | message_box::iconStop);
    }
    m_openedFromShell = 0;
    if (!done)
        m_failureExitCode = 1;
    return done;
}

int32_t CKadri7App::ExitInstance()
{
    // A start that ended before the palette was loaded must not write the
    // built-in palette over the user's.
    if (m_paletteLoaded)
        SavePaletteFile();
    // The persons chosen for printing stay chosen for the next run; only
    // the instance that owns the user data writes them.
    m_persons->SaveChangedMarks();
    // The lock is released only after the person marks are written.
    user_data_lock::Release();
    CTwain::CloseAll();
    return 0;
}

// --- New designs ------------------------------------------------------------------

void CKadri7App::TakeGuideChoice(const StartGuideChoice& choice)
{
    m_settings.severalPersons = choice.severalPersons;
    m_settings.sameDesign = choice.sameDesign;
    m_settings.withoutPersonData = choice.withoutPersonData;
    // Photo mode is reset on every guide choice, because the guide does not set it.
    m_settings.photoMode = 0;
}

int32_t CKadri7App::RunStartGuide()
{
    const NewDocumentSettings before = m_settings;
    // Each pass shows the guide again. A cancelled open dialog, paper dialog or person step
    // returns the user to the guide instead of ending.
    for (;;) {
        const std::optional<StartGuideChoice> choice = m_shell.RunStartGuide(1);
        if (!choice)
            return 0;
        // Kind 2 opens a file. An empty or cancelled choice goes back to the guide.
        if (choice->kind == 2) {
            const std::optional<OpenFileChoice> file = BrowseDocumentFile();
            if (!file || file->path.empty())
                continue;
            // Armed just before OpenDocumentFile, which takes it at once.
            ToBackHandOver::Arm(Profile::User(), file->toBack);
            return OpenDocumentFile(file->path) ? 1 : 0;
        }
        TakeGuideChoice(*choice);
        NewDocumentRecord paper;
        // A value of 1 takes the default paper without the dialog. Any other value shows the
        // dialog with no old record, so SelectPaper seeds it from the current document.
        const int32_t chosen = Profile::User().GetInt("Config", "NotSelectForm", 0) == 1
                                   ? GetDefaultPaper(paper)
                                   : SelectPaper(paper, 1, nullptr);
        if (!chosen || !RunPersonSteps())
            continue;
        // This reads sameDesign after SelectPaper, which may have changed it from the guide's
        // value.
        paper.oneCardPerBlock = m_settings.sameDesign;
        if (CreateNewDocument(paper))
            return 1;
        // The current document was kept: so are the choices it was made with.
        m_settings = before;
        return 0;
    }
}

void CKadri7App::OnFileNew()
{
    const NewDocumentSettings before = m_settings;
    const std::optional<StartGuideChoice> choice = m_shell.RunStartGuide(0);
    if (!choice)
        return;
    TakeGuideChoice(*choice);
    // The old record copies the current document's paper and orientation so the dialog starts from
    // them.
    NewDocumentRecord old;
    old.paper.CopyFrom(m_document->Paper());
    old.horizontal = m_document->GetHorizontal();
    old.oneCardPerBlock = m_settings.sameDesign;
    NewDocumentRecord paper;
    // Here only the value 0 shows the paper dialog; any other value takes the default paper.
    const int32_t chosen = Profile::User().GetInt("Config", "NotSelectForm", 0) == 0 ? SelectPaper(paper, 1, &old)
                                                                                     : GetDefaultPaper(paper);
    // Any cancelled step, or a kept current document, restores the settings from before the guide.
    if (chosen && RunPersonSteps() && CreateNewDocument(paper))
        return;
    m_settings = before;
}

int32_t CKadri7App::RunPersonSteps()
{
    if (m_settings.withoutPersonData)
        return 1;
    // An empty store first offers the editor. If the store is still empty afterwards, the design
    // goes ahead without persons.
    if (m_persons->GetCount() == 0)
        OfferPersonEditor();
    // The chooser runs only when there are persons and either several are wanted or none is
    // current.
    if (m_persons->GetCount() > 0 && (m_settings.severalPersons || m_persons->FindCurrent() < 0))
        return SelectPersonRecord();
    return 1;
}

int32_t CKadri7App::SelectPersonRecord()
{
    return m_shell.RunPersonChooser(*m_persons, m_settings.severalPersons) != 0 ? 1 : 0;
}

void CKadri7App::OfferPersonEditor()
{
    // Only Yes opens the editor; No and closing the box leave the store empty.
    if (message_box::Show(string_table::Load(app_string::kAskCreatePersonData),
                          message_box::yesNo | message_box::iconQuestion) != message_box::idYes)
        return;
    EditPersonData();
}

int32_t CKadri7App::EditPersonData()
{
    if (!m_shell.RunPersonEditor(*m_persons, m_settings.severalPersons))
        return 0;
    // The edited persons stay in memory even when the save fails, and the answer is still 1.
    if (!m_persons->Save(std::nullopt))
        Report(app_string::kCannotSavePersonData);
    return 1;
}

int32_t CKadri7App::CreateNewDocument(const NewDocumentRecord& paper)
{
    // A kept document returns 0 before m_newPaper is set.
    if (!document_release::SaveModified(*m_document))
        return 0;
    // OnNewDocument reads the record through GetNewDocumentRecord. Resetting the pointer right
    // afterwards keeps it from outliving the caller's local record.
    m_newPaper = &paper;
    m_document->OnNewDocument();
    m_newPaper = nullptr;
    // Only the first document creates the main window; later ones reuse it.
    if (!m_shell.HasMainWindow())
        m_shell.CreateMainWindow(*m_document);
    ShowDocumentTitle();
    m_shell.DocumentReplaced();
    return 1;
}

void CKadri7App::ShowDocumentTitle()
{
    if (!m_shell.HasMainWindow())
        return;
    const std::string readOnly = m_document->IsReadOnly() ? string_table::Load(own_string::kReadOnlyTitle) : "";
    // For example, a title of "無題" gives "無題" followed by the read-only mark when it applies, then
    // " - " and the program's title.
    m_shell.SetMainWindowTitle(m_document->GetTitle() + readOnly + " - " +
                               string_table::Load(string_id::kApplicationTitle));
}

const NewDocumentRecord* CKadri7App::GetNewDocumentRecord() { return m_newPaper; }

int32_t CKadri7App::SelectPaper(NewDocumentRecord& paper, int32_t hasOld, const NewDocumentRecord* old)
{
    SelectFormLogic choice(Profile::User());
    if (m_document) {
        // An old record takes precedence over the current document, so OnFileNew's snapshot seeds
        // the dialog.
        choice.work.CopyFrom(old ? old->paper : m_document->Paper());
        choice.orientationFlag = old ? old->horizontal : m_document->GetHorizontal();
    }
    choice.selectGiven = hasOld;
    choice.takeDocument = 1;
    choice.sameDesignFlag = m_settings.sameDesign;
    // designChoice is the inverse of sameDesign: sameDesign 1 gives designChoice 0.
    choice.designChoice = m_settings.sameDesign ? 0 : 1;
    choice.personsChoice = m_settings.severalPersons;
    choice.personsLocked = m_settings.withoutPersonData;
    if (!m_shell.RunPaperSelection(choice))
        return 0;
    paper.paper.CopyFrom(choice.work);
    paper.horizontal = choice.orientationFlag;
    paper.oneCardPerBlock = choice.sameDesignFlag;
    // The dialog's design and persons choices replace the guide's, so later steps read the
    // dialog's values.
    m_settings.sameDesign = choice.sameDesignFlag;
    m_settings.severalPersons = choice.personsChoice;
    return 1;
}

int32_t CKadri7App::GetDefaultPaper(NewDocumentRecord& paper)
{
    // The value starts at 1 and stays 1 unless ChooseDefaultPaper changes it.
    int32_t horizontal = 1;
    if (!ChooseDefaultPaper(paper.paper, horizontal))
        return 0;
    paper.horizontal = horizontal;
    paper.oneCardPerBlock = m_settings.sameDesign;
    return 1;
}

// --- Opening ----------------------------------------------------------------------

void CKadri7App::OnFileOpen()
{
    const std::optional<OpenFileChoice> file = BrowseDocumentFile();
    if (!file || file->path.empty())
        return;
    ToBackHandOver::Arm(Profile::User(), file->toBack);
    OpenDocumentFile(file->path);
}

std::optional<OpenFileChoice> CKadri7App::BrowseDocumentFile()
{
    // An empty "DefaultFolder" falls back to the documents folder that Choose built.
    std::filesystem::path folder = path_text::FromCp932(Profile::User().GetString("Config", "DefaultFolder", ""));
    if (folder.empty())
        folder = m_folders.documents;
    return m_shell.BrowseDocumentFile(folder);
}

int32_t CKadri7App::LoadDocumentFile(const std::filesystem::path& path)
{
    const std::string extension = ExtensionForOpening(path);
    // "KD5" counts as known here. Files from the dialog, the recent list or a drop are not refused
    // by this test.
    if (!IsOtherFormatExtension(extension, 1) && m_openedFromShell) {
        Report(app_string::kNotKadriFile);
        return 0;
    }
    if (!m_document->OnOpenDocument(path))
        return 0;
    // Only older formats get the reduced title: "x.kd3" gives "KD3" and is reduced, while "x.kd5"
    // is not.
    if (IsOtherFormatExtension(extension, 0))
        m_document->ReduceTitleToName();
    return 1;
}

CKadri7Doc* CKadri7App::OpenDocumentFile(const std::filesystem::path& path)
{
    // The hand-over is taken before anything can fail, so a kept document or a failed read still
    // disarms it.
    const ToBackHandOver handOver = ToBackHandOver::Take(Profile::User());
    if (!document_release::SaveModified(*m_document) || !LoadDocumentFile(path))
        return nullptr;
    if (!m_shell.HasMainWindow())
        m_shell.CreateMainWindow(*m_document);
    ShowDocumentTitle();
    m_shell.DocumentReplaced();
    // toBack is 1 for the front side, which matches IsFrontSideShown. For example, front shown (1)
    // with toBack 0 switches to the back.
    if (handOver.enabled && m_shell.IsFrontSideShown() != handOver.toBack)
        m_shell.SwitchSide();
    // The path is added only after a successful open.
    RecentFileList(Profile::User()).Add(path);
    return m_document.get();
}

void CKadri7App::OpenRecentFile(int32_t index)
{
    RecentFileList recent(Profile::User());
    const std::vector<std::filesystem::path> entries = recent.Entries();
    // A negative or too-large index does nothing.
    if (index < 0 || size_t(index) >= entries.size())
        return;
    // The path is copied, so it stays valid while Remove changes the list.
    const std::filesystem::path file = entries[size_t(index)];
    std::error_code error;
    // An error, a directory or a missing file all count as gone.
    if (!std::filesystem::is_regular_file(file, error)) {
        recent.Remove(file);
        message_box::Show(string_table::LoadWith(own_string::kRecentFileMissing, path_text::ToCp932(file)),
                          message_box::ok | message_box::iconExclamation);
        return;
    }
    OpenDocumentFile(file);
}

void CKadri7App::OpenDroppedFile(const std::filesystem::path& path)
{
    // This passes includeCurrent 1 so "KD5" is accepted. The refusal comes before SaveModified, so
    // the current document is untouched.
    if (!IsOtherFormatExtension(ExtensionForOpening(path), 1)) {
        message_box::Show(string_table::LoadWith(own_string::kDroppedFileRefused,
                                                 path_text::ToCp932(path.filename())),
                          message_box::ok | message_box::iconExclamation);
        return;
    }
    OpenDocumentFile(path);
}

void CKadri7App::DocumentSaved(CKadri7Doc& document)
{
    // Saves of any document other than the application's own leave the recent list and the title
    // alone.
    if (&document != m_document.get())
        return;
    RecentFileList(Profile::User()).Add(document.GetPathName());
    ShowDocumentTitle();
}

// --- Services ---------------------------------------------------------------------

int32_t CKadri7App::GetPrintResolution()
{
    // Any value other than 1, including a missing entry, gives 400.
    return Profile::User().GetInt("Config", "PrintResolution", 0) == 1 ? 2400 : 400;
}

// This reads ProgramFolders directly rather than m_folders, so it works before InitInstance.
std::filesystem::path CKadri7App::HelpFile() { return ProgramFolders::ProgramDataFolder() / "help" / "index.html"; }

void CKadri7App::SetupPrinterForDocument(CKadri7Doc& document) { m_printer.SetupPrinterForDocument(document); }

std::optional<std::filesystem::path> CKadri7App::ChooseSavePath(const std::filesystem::path& proposed,
                                                                const std::string& filter,
                                                                const std::string& extension,
                                                                const std::filesystem::path& folder)
{
    return m_shell.ChooseSavePath(proposed, filter, extension, folder);
}

int32_t CKadri7App::GetPersonCount() { return m_persons->GetCount(); }

int32_t CKadri7App::AnyPersonSelected()
{
    // A linear scan, which gives 0 for an empty store.
    for (int32_t n = 0; n < m_persons->GetCount(); ++n)
        if (m_persons->IsSelected(n))
            return 1;
    return 0;
}

// A negative index from FindCurrent means that no person is current.
int32_t CKadri7App::HasCurrentPerson() { return m_persons->FindCurrent() >= 0 ? 1 : 0; }
