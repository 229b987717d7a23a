#pragma once
// CKadri7App: the one application object. It brings the program up in a
// fixed order (profile, system check, folders, splash, document, palette,
// person data, lists, holiday table, the first document from the command
// line or the start guide, the main window), creates and opens documents
// for the rest of the run and holds the state the program shares: folders,
// new-document settings, the person store, the lists, the holiday table.
// The windows it needs come through AppShell, so its rules run without any.
#include "app/document/DocumentAppServices.h"
#include "app/print/PrinterBackEnd.h"
#include "app/startup/AppFolders.h"
#include "platform/outside/PostalDictionary.h"
#include "app/startup/AppShell.h"
#include "app/startup/ShellCommand.h"
#include "codes/HolidayTable.h"
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CKadri7Doc;
class PersonData;

// The four choices a new document takes over.
struct NewDocumentSettings {
    int32_t sameDesign = 1;
    int32_t severalPersons = 0;
    int32_t withoutPersonData = 0;
    int32_t photoMode = 0;
};

// Side-pane layout in pixels, read by every side pane and the main frame.
struct SidePaneMetrics {
    int32_t leftMargin = 11;
    int32_t rightMargin = 11;
    int32_t topMargin = 9;
    int32_t gapUnderButton = 9;
    int32_t buttonWidth = 102;
    int32_t buttonHeight = 23;
};

// Whether the program runs on a system it supports (Linux).
bool IsSupportedSystem(const std::string& kernelType);

class CKadri7App final : public DocumentAppServices {
public:
    CKadri7App(AppShell& shell, std::unique_ptr<PersonData> persons);
    ~CKadri7App();
    CKadri7App(const CKadri7App&) = delete;
    CKadri7App& operator=(const CKadri7App&) = delete;

    // The application object of the run, or null.
    static CKadri7App* Instance();

    // The start-up; 0 ends the program before its event loop.
    int32_t InitInstance(const ShellCommand& command);
    // The shut-down; answers the exit code.
    int32_t ExitInstance();
    // The exit code when InitInstance answered 0: 1 when the command line's
    // file could not be opened or printed, else 0.
    int32_t GetFailureExitCode() const { return m_failureExitCode; }

    // --- New designs and opening ---------------------------------------------
    // The start-guide loop: 1 when a document was created or opened (the
    // current one may go: document_release::SaveModified).
    int32_t RunStartGuide();
    // Command 57600: a new design through the guide in its new-design form.
    void OnFileNew();
    // Command 57601: the open dialog, then the document.
    void OnFileOpen();
    // The paper of a new design: 1 with the paper and its orientation.
    int32_t SelectPaper(NewDocumentRecord& paper, int32_t hasOld, const NewDocumentRecord* old);
    int32_t GetDefaultPaper(NewDocumentRecord& paper);
    // The open dialog: the chosen file and the side wanted, or nothing.
    std::optional<OpenFileChoice> BrowseDocumentFile();
    // Opens a document in place of the current one, once that may go
    // (document_release::SaveModified); null when the current one was kept,
    // or the file was refused or could not be read (the current one stays).
    CKadri7Doc* OpenDocumentFile(const std::filesystem::path& path);
    // Commands 57616 ... 57625: the recent file of that index (0 the
    // newest); a file that is gone is taken off the list with a message.
    void OpenRecentFile(int32_t index);
    // A file dropped on the main window: a document of a format the command
    // line opens goes through OpenDocumentFile; any other file is refused
    // with a message before the current document is touched.
    void OpenDroppedFile(const std::filesystem::path& path);
    // The person-data editor over the persons; after OK the card-data file
    // is saved (a failure is reported). 1 after OK.
    int32_t EditPersonData();

    // --- Shared state ----------------------------------------------------------
    const AppFolders& Folders() const { return m_folders; }
    const NewDocumentSettings& GetNewDocumentSettings() const { return m_settings; }
    CKadri7Doc* GetDocument() const { return m_document.get(); }
    PersonData& Persons() { return *m_persons; }
    const CMediaDataList& MediaList() const { return m_mediaList; }
    const CRollPaperList& RollPaperList() const { return m_rollPapers; }
    const CPhotoPaperList& PhotoPaperList() const { return m_photoPapers; }
    const HOLIDAY_TABLE& HolidayTable() const { return m_holidays; }
    // Reads the user's holiday list from the profile again; the calendars
    // draw with it.
    void ReloadHolidayTable();
    // The application's printer: the editing view, the print pane and the
    // printer set-up use it.
    PrinterBackEnd& Printer() { return m_printer; }
    // Captions 42163, 42201 and 42248 (CP932), empty until start-up loads them.
    const std::array<std::string, 3>& Captions() const { return m_captions; }
    const SidePaneMetrics& PaneMetrics() const { return m_paneMetrics; }
    int32_t IsStarted() const { return m_started; }
    int32_t IsOpenedFromShell() const { return m_openedFromShell; }
    int32_t GetHandleFrameView() const { return m_handleFrameView; }
    int32_t IsPrinting() const { return m_printing; }
    void SetPrinting(int32_t printing) { m_printing = printing; }
    // Dots per inch of pictures rendered for print: 2400 with
    // "Config"/"PrintResolution" 1, else 400.
    static int32_t GetPrintResolution();
    // The help of the program: the index page of its help folder.
    static std::filesystem::path HelpFile();

    // --- DocumentAppServices ---------------------------------------------------
    const NewDocumentRecord* GetNewDocumentRecord() override;
    int32_t GetSeveralPersonsSetting() override { return m_settings.severalPersons; }
    int32_t GetWithoutPersonDataSetting() override { return m_settings.withoutPersonData; }
    int32_t GetPhotoModeSetting() override { return m_settings.photoMode; }
    void SetupPrinterForDocument(CKadri7Doc& document) override;
    // The faces installed on this computer (the one list of this run):
    // saved documents carry it, and opened ones have their faces fixed by it.
    const CFontFaceList* GetInstalledFaces() override;
    std::filesystem::path GetDocumentsFolder() override { return m_folders.documents; }
    std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path& proposed,
                                                        const std::string& filter, const std::string& extension,
                                                        const std::filesystem::path& folder) override;
    // The saved file heads the recent files and names the window.
    void DocumentSaved(CKadri7Doc& document) override;
    void SetToolButtonChecked(int32_t, int32_t) override {}
    int32_t GetPersonCount() override;
    int32_t AnyPersonSelected() override;
    int32_t HasCurrentPerson() override;
    int32_t SelectPersonRecord() override;
    int32_t GetBackEndKind() override { return m_printer.GetBackEndKind(); }
    int32_t IsRollPaper(const FORMDATA& paper) override { return m_rollPapers.Contains(paper); }
    int32_t IsPhotoPaper(const FORMDATA& paper) override { return m_photoPapers.Contains(paper); }
    int32_t ExtensionPrintsRoll() override { return 0; }
    int32_t ExtensionPhotoPaper(const FORMDATA&) override { return 0; }

private:
    void LoadStartupData();
    void OpenPostalDictionary();
    int32_t RunShellCommand(const ShellCommand& command);
    // Reads a document into the application's document (no window); 0
    // after the reader's message or when a shell-opened file is refused.
    int32_t LoadDocumentFile(const std::filesystem::path& path);
    // The guide's choices become the new-document settings (photo mode off).
    void TakeGuideChoice(const StartGuideChoice& choice);
    // The person steps of a new design: 0 when the chooser was cancelled.
    int32_t RunPersonSteps();
    void OfferPersonEditor();
    // Once the current document may go: publishes the paper, creates the
    // new document and withdraws the paper. 0 when the current one was kept.
    int32_t CreateNewDocument(const NewDocumentRecord& paper);
    // The main window's title: the document's title ("無題" for a new
    // one), the read-only mark, and the program's title.
    void ShowDocumentTitle();

    AppShell& m_shell;
    std::unique_ptr<PersonData> m_persons;
    std::unique_ptr<CKadri7Doc> m_document;
    std::optional<PostalDictionary> m_postal;
    AppFolders m_folders;
    NewDocumentSettings m_settings;
    const NewDocumentRecord* m_newPaper = nullptr;
    CMediaDataList m_mediaList;
    CRollPaperList m_rollPapers;
    CPhotoPaperList m_photoPapers;
    HOLIDAY_TABLE m_holidays;
    PrinterBackEnd m_printer;
    std::array<std::string, 3> m_captions;
    SidePaneMetrics m_paneMetrics;
    int32_t m_started = 0;
    int32_t m_openedFromShell = 0;
    int32_t m_handleFrameView = 1;
    int32_t m_printing = 0;
    int32_t m_failureExitCode = 0;
    int32_t m_paletteLoaded = 0;
};
