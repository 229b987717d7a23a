#pragma once
// The application's windows as widgets: the splash kept on screen for its
// minimum time while the start-up works behind it, the start guide, the
// open dialog with preview, the save dialog and the main window.
#include "app/startup/AppShell.h"

#include <QElapsedTimer>
#include <memory>

class CMainFrame;
class CProfileStore;
class PrintOutput;
class PrinterBackEnd;
class QWidget;
struct PrinterSelection;
class ProfileStoreFields;
class COpeningDialog;
class CStartGuideDlg;

class WidgetShell final : public AppShell {
public:
    // The splash stays at least this long.
    static constexpr int kSplashMilliseconds = 1500;

    explicit WidgetShell(std::filesystem::path helpFile);
    ~WidgetShell();

    CMainFrame* MainFrame() const { return m_frame.get(); }

    void ShowSplash() override;
    void CloseSplash() override;
    std::optional<StartGuideChoice> RunStartGuide(int32_t openFileMode) override;
    std::optional<OpenFileChoice> BrowseDocumentFile(const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path& proposed,
                                                        const std::string& filter, const std::string& extension,
                                                        const std::filesystem::path& folder) override;
    int32_t RunPersonEditor(PersonData& store, int32_t severalPersons) override;
    int32_t RunPersonChooser(PersonData& persons, int32_t severalPersons) override;
    int32_t RunPaperSelection(SelectFormLogic& choice) override;
    void CreateMainWindow(CKadri7Doc& document) override;
    bool HasMainWindow() const override { return m_frame != nullptr; }
    void ShowMainWindow() override;
    void SetMainWindowTitle(const std::string& title) override;
    void DocumentReplaced() override;
    int32_t IsFrontSideShown() const override;
    void SwitchSide() override;
    // WidgetShellPrinting.cpp.
    int32_t PrintDocument(CKadri7Doc& document, const ShellCommand& command) override;
    // Follows the printer's metrics into the editing view (WidgetShellPrinting.cpp).
    void SetPrinter(PrinterBackEnd* printer) override;
    void SetPostalDictionary(const PostalDictionary* dictionary) override { m_postal = dictionary; }
    // The persons merge frames show and print (may be null).
    void SetPersonStore(CProfileStore* store) { m_store = store; }

private:
    // A job on the selection; for the PDF destination into a file the user
    // names (WidgetShellPrinting.cpp).
    bool OpenPrinter(const PrinterSelection& selection, PrintOutput& output);
    // The printer set-up dialog; true when a printer was chosen with OK.
    bool RunPrinterSetup(QWidget* parent);
    // The editing view takes the printer's printable area.
    void ShowPrinterMetrics();

    std::filesystem::path m_helpFile;
    std::unique_ptr<COpeningDialog> m_splash;
    // The start guide of the start-up, made while the splash is up.
    std::unique_ptr<CStartGuideDlg> m_startUpGuide;
    QElapsedTimer m_splashShown;
    std::unique_ptr<CMainFrame> m_frame;
    CKadri7Doc* m_document = nullptr;
    CProfileStore* m_store = nullptr;
    PrinterBackEnd* m_printer = nullptr;
    const PostalDictionary* m_postal = nullptr;
    std::unique_ptr<ProfileStoreFields> m_personFields;
};
