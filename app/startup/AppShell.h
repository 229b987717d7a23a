#pragma once
// The windows the application object drives while it starts and creates or
// opens documents: the splash, the start guide, the open dialog, the person
// dialogs and the main window. The program implements it with widgets;
// tests answer it without any.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class CKadri7Doc;
class PersonData;
class PostalDictionary;
class PrinterBackEnd;
class SelectFormLogic;
struct ShellCommand;

// The start guide's choice after OK (values as the guide sets them).
struct StartGuideChoice {
    int32_t kind = 0; // 0 a design, 1 a design without person data, 2 open a file
    int32_t severalPersons = 0;
    int32_t sameDesign = 1;
    int32_t withoutPersonData = 0;
};

// The open dialog's answer: the file and the side, as the profile's
// "ToBack" stores it: 1 when the front side was chosen, 0 for the back.
struct OpenFileChoice {
    std::filesystem::path path;
    int32_t toBack = 1;
};

class AppShell {
public:
    // Shows and paints the splash; the work of the start-up goes on behind it.
    virtual void ShowSplash() = 0;
    // Closes the splash once it has been shown for its minimum time.
    virtual void CloseSplash() = 0;
    // The start guide (open-file mode 1 at start-up, 0 for a new design);
    // nothing when the user left it.
    virtual std::optional<StartGuideChoice> RunStartGuide(int32_t openFileMode) = 0;
    // The open dialog in document mode, starting in the folder; nothing when cancelled.
    virtual std::optional<OpenFileChoice> BrowseDocumentFile(const std::filesystem::path& folder) = 0;
    // The save-as dialog: the proposed name, the filter ("text|pattern|",
    // CP932) and its extension, the initial folder; nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path& proposed,
                                                                const std::string& filter,
                                                                const std::string& extension,
                                                                const std::filesystem::path& folder) = 0;
    // The person-data editor over the store; 1 after OK (the store then
    // holds the edited persons).
    virtual int32_t RunPersonEditor(PersonData& store, int32_t severalPersons) = 0;
    // The person chooser; 0 when cancelled.
    virtual int32_t RunPersonChooser(PersonData& persons, int32_t severalPersons) = 0;
    // The paper dialog over the choice: loads the paper definitions into it
    // (0 after the catalogue's message when that fails), then 1 after OK
    // with the choice holding the chosen record and flags.
    virtual int32_t RunPaperSelection(SelectFormLogic& choice) = 0;

    // The main window over the document, created with the first document.
    virtual void CreateMainWindow(CKadri7Doc& document) = 0;
    virtual bool HasMainWindow() const = 0;
    virtual void ShowMainWindow() = 0;
    // Title in CP932.
    virtual void SetMainWindowTitle(const std::string& title) = 0;
    // The document changed as a whole (new, opened): show it again.
    virtual void DocumentReplaced() = 0;
    // Which side the main window shows (1 front), and the front/back switch.
    virtual int32_t IsFrontSideShown() const = 0;
    virtual void SwitchSide() = 0;
    // Prints the opened document as the command line asks ("/p", "/pt")
    // without the main window; 1 when every sheet was printed.
    virtual int32_t PrintDocument(CKadri7Doc& document, const ShellCommand& command) = 0;
    // The postal dictionary opened at start-up, for the person editor's
    // address lookup (null: it could not be opened).
    virtual void SetPostalDictionary(const PostalDictionary*) {}
    // The application's printer, for the print pane, the printer set-up,
    // printing from the command line and the editing view's printable area.
    virtual void SetPrinter(PrinterBackEnd*) {}

protected:
    ~AppShell() = default;
};
