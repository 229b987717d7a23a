#pragma once
// The main window: the editing view and the side pane in a splitter, the
// two tool-button bars, the status bar, and the command table as actions
// keyed by command id.
#include "resources/CommandIds.h"
#include "app/mainframe/CommandRules.h"
#include "app/mainframe/LabelSwitch.h"
#include "view/MainWindowServices.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CAuxSplitterWnd;
class CKadri7Doc;
class CKadri7View;
class CMainBar;
class CPartsListPage;
class CSidePane;
class CSubBar;
class EditCommandTarget;
class QAction;
class QLabel;
class QMenu;

class CMainFrame : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    // The side pane's width on the first run, before the user sized it.
    static constexpr int32_t kFirstSidePaneWidth = 320;
    // The smallest size of the window.
    static constexpr int32_t kMinWidth = 400, kMinHeight = 256;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- Document and view ---------------------------------------------------
    // Shows the document; the commands follow its state from now on. Until
    // the editing view exists, pane (0,0) shows the document's sheet.
    void ShowDocument(CKadri7Doc& document);
    CKadri7Doc* Document() const { return m_document; }
    // Puts the editing view into pane (0,0) with the target of its commands
    // (null: the view's commands are disabled).
    void SetEditView(QWidget* view, EditCommandTarget* target);
    QWidget* GetEditView() const { return m_editView; }
    // The document's editing view in pane (0,0), made by ShowDocument; null before.
    CKadri7View* GetKadriView() const { return m_view; }
    CSidePane* GetSidePane() const { return m_sidePane; }
    std::string SidePaneClass() const override;
    void SetSidePanePart(CVxParts* part) override;
    bool ChoosePaper(SelectFormLogic& choice, QWidget* parent) override;
    DibBlock AcquireFromScanner(QWidget* parent) override;
    void ChooseScanner(QWidget* parent) override;
    bool ChooseGridPitch(int32_t& pitch, QWidget* parent) override;
    bool ChooseAlignment(bool block, int32_t& horizontal, int32_t& vertical, QWidget* parent) override;
    CAuxSplitterWnd* Splitter() const { return m_splitter; }
    CMainBar* MainBar() const { return m_mainBar; }
    CSubBar* SubBar() const { return m_subBar; }

    // --- Commands -------------------------------------------------------------
    QAction* Action(int32_t id) const override;
    // A command of another part of the program; a command with no handler
    // (and no view for the view's commands) stays disabled.
    void SetCommandHandler(int32_t id, std::function<void()> handler);
    // Runs a command as its menu item would (nothing when it is disabled).
    void RunCommand(int32_t id) override;
    // Enables, checks and names every command anew; after every document or
    // selection change and whenever a menu opens.
    void UpdateCommands() override;
    // The facts the frame knows about the document, its panes and files.
    FrameFacts CollectFrameFacts() const;
    // A context menu (103, 140, 106) over the commands.
    QMenu* CreateContextMenu(int32_t resourceId, QWidget* parent);

    // --- Selection services of the object list ---------------------------------
    // Without an editing view each does nothing and answers 0.
    int32_t IsSheetView() const;
    void CancelToolAction(int32_t force);
    int32_t HasUnlockedSelection() const;
    int32_t HasLockedSelection() const;
    int32_t CanGroupSelection() const;
    int32_t CanUngroupSelection() const;
    void DeleteSelection() { RunCommand(cmd::kDelete); }
    // Outside sheet view: the Lock, Unlock, Group or Ungroup command.
    void LockFromPartsList() { RunOutsideSheetView(cmd::kLock); }
    void UnlockFromPartsList() { RunOutsideSheetView(cmd::kUnlock); }
    void GroupFromPartsList() { RunOutsideSheetView(cmd::kGroup); }
    void UngroupFromPartsList() { RunOutsideSheetView(cmd::kUngroup); }

    // --- Side panes -----------------------------------------------------------
    using SidePaneFactory = std::function<CSidePane*(QWidget* parent)>;
    // The pane of a class (as the table names it); classes without one show
    // an empty pane.
    void RegisterSidePane(const char* className, SidePaneFactory factory);
    int32_t IsSidePaneOf(int32_t command, int32_t photo) const override;
    int32_t IsPhotoMode() const;
    int32_t ShowDesignPane() override;
    int32_t ShowBackgroundPane() override;
    int32_t ShowTextPane() override;
    int32_t ShowArtTextPane();
    // insert: 0 the picture pane inserts a new picture, else it edits the
    // selected one (ImagePaneEditFlag tells the pane).
    int32_t ShowImagePane(int32_t insert) override;
    int32_t ImagePaneEditFlag() const override { return m_imageEditFlag; }
    int32_t ShowFigurePane();
    int32_t ShowStampPane();
    int32_t ShowFramePane();
    int32_t ShowSheetPane() override;
    int32_t ShowPrintPane() override;
    int32_t ShowSelectPersonPane() override;
    int32_t ShowPhotoPane() override;
    int32_t ShowQrCodePane();
    int32_t ShowCalendarPane();
    int32_t ShowBarcodePane();
    int32_t ShowPartsListPane();
    // The object list's page while the list is the side pane, else null.
    CPartsListPage* PartsList() const;
    PartsListEdits* ShownPartsList() const override;
    // The pane of a class ("CViewText" ...), as the Show operations do.
    int32_t ShowPaneOfClass(const char* className) override { return SwitchSidePane(className); }

    // --- Focus and keys -------------------------------------------------------
    int32_t IsSidePaneEditing() const;
    int32_t IsEditViewFocused() const override;
    void ActivateEditView() override;
    // Table 105 while an edit field of the side pane has the focus (the
    // standard editing keys then belong to the field), else table 104.
    void UseEditAccelerators(int32_t textEditing) override;
    bool UsesEditAccelerators() const { return m_editAccelerators; }

    // --- Bars and status bar --------------------------------------------------
    int32_t SetToolButtonChecked(int32_t id, int32_t checked);
    void RedrawMainBarButton(int32_t id);
    void SetSideButtonImage(int32_t frontShown) override;
    void SetSheetButtonImage(int32_t sheetView) override;
    // The design pattern and the pointer position panes of the status bar.
    void SetPatternText(const QString& text) override;
    void SetPositionText(const QString& text) override;

    // --- Closing ---------------------------------------------------------------
    // The window closes (command 57665, its close button) once the placement
    // is saved and the document may go (document_release::SaveModified).
    // The end of the desktop session closes it the same way; false when the
    // user kept the document, and the session should not end.
    bool OnQueryEndSession();

    // --- Files ------------------------------------------------------------------
    // Who opens a file dropped on the window (after the drop has ended).
    void SetDroppedFileHandler(std::function<void(const std::filesystem::path&)> handler)
    {
        m_dropHandler = std::move(handler);
    }

    // --- Help -------------------------------------------------------------------
    void SetHelpFile(const std::filesystem::path& helpFile) { m_helpFile = helpFile; }
    // command 1: context help on the topic data; else the index.
    void WinHelp(uint32_t data, uint32_t command);
    // F1's topic: the side pane's while the user works in it (since it was
    // shown, clicked anywhere, its tabs and empty area too, or reached by
    // F6), the main window's once the editing view was clicked or reached
    // by F6.
    uint32_t ContextHelpTopic() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunOutsideSheetView(int32_t id);
    void OpenZoomPopup();
    EditFacts ViewFacts() const;
    void CreateActions();
    void CreateMenus();
    // The recent files under command 57616 and the nine commands after it.
    void UpdateRecentFileItems();
    void CreateStatusBar();
    void CreateClient();
    void RestorePlacement();
    void SavePlacement();
    void RestorePaneWidths();
    void OnCommand(int32_t id);
    void OnToolCommand(int32_t id);
    void OnFocusChanged();
    // Notes whether the widget the user clicked lies in the side pane or in
    // the editing view (elsewhere changes nothing).
    void NoteWorkingSide(const QWidget* widget);
    int32_t SwitchSidePane(const char* className);
    void FocusNextPane();
    bool IsAvailable(int32_t id) const;

    CAuxSplitterWnd* m_splitter = nullptr;
    CMainBar* m_mainBar = nullptr;
    CSubBar* m_subBar = nullptr;
    QWidget* m_editView = nullptr;
    CKadri7View* m_view = nullptr; // the editing view, when it is the one shown
    LabelSwitch m_labelSwitch;
    CSidePane* m_sidePane = nullptr;
    std::string m_sidePaneClass;
    bool m_workingInPane = true; // else in the editing view
    EditCommandTarget* m_target = nullptr;
    CKadri7Doc* m_document = nullptr;
    std::map<int32_t, QAction*> m_actions;
    std::map<int32_t, std::function<void()>> m_handlers;
    std::map<std::string, SidePaneFactory> m_paneFactories;
    QLabel* m_patternPane = nullptr;
    QLabel* m_positionPane = nullptr;
    bool m_editAccelerators = false;
    bool m_firstRun = false;
    bool m_panesCreated = false;
    bool m_shown = false;
    int32_t m_initialLeftWidth = 0;
    int32_t m_imageEditFlag = 0;
    std::filesystem::path m_helpFile;
    std::vector<QAction*> m_recentActions; // 57616 ... 57625
    QString m_recentPlaceholder;           // 57616's text while the list is empty
    std::function<void(const std::filesystem::path&)> m_dropHandler;
};
