/*
 * Runs the main window: two toolbars, a status bar and a splitter whose left part is the editing
 * view and whose right part is a side pane swapped by class name. Commands are QActions built from
 * the command table. Each one goes through OnCommand, which sends pane commands to the pane
 * switch, view commands to the current EditCommandTarget, and the rest to handlers registered by
 * id. After that, UpdateCommands recomputes each action's state from FrameFacts and the target's
 * EditFacts through CommandRules. ShowDocument creates the editing view and registers one factory
 * per pane class, and a pane requested before its factory existed is built when the factory
 * arrives. Window placement and pane widths are read from and written to the user profile.
 */
#include "app/MainFrame.h"

#include "app/dialogs/HelpTopics.h"
#include "app/dialogs/HtmlHelp.h"
#include "app/dialogs/ScannerDialogs.h"
#include "app/dialogs/SelectForm.h"
#include "app/files/RecentFileList.h"
#include "app/document/Kadri7Doc.h"
#include "app/mainframe/AuxSplitterWnd.h"
#include "resources/CommandIds.h"
#include "view/EditCommandTarget.h"
#include "app/mainframe/SidePane.h"
#include "app/mainframe/ToolButtonBar.h"
#include "app/mainframe/WindowPlacement.h"
#include "app/panes/partslist/PartsListPage.h"
#include "app/panes/partslist/PartsListSheet.h"
#include "app/panes/background/ViewBackGround.h"
#include "app/panes/photo/ViewPhoto.h"
#include "app/panes/codes/ViewBarcode.h"
#include "app/panes/calendar/ViewCalendar.h"
#include "app/panes/figure/ViewFigure.h"
#include "app/panes/codes/ViewQrCode.h"
#include "app/panes/arttext/ViewArtText.h"
#include "app/panes/stamp/ViewStamp.h"
#include "app/panes/frame/ViewFrame.h"
#include "app/panes/picture/ViewImage.h"
#include "app/panes/partslist/ViewPartsList.h"
#include "app/panes/sheet/ViewSheet.h"
#include "app/panes/design/ViewDesign.h"
#include "app/panes/text/ViewText.h"
#include "app/startup/DocumentRelease.h"
#include "app/startup/Kadri7App.h"
#include "app/startup/UserDataBackup.h"
#include "app/ui/ArrangeDlg.h"
#include "app/ui/GridDialog.h"
#include "app/ui/controls/PaletteConfigDlg.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "view/Kadri7View.h"
#include "resources/CommandTable.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
// Profile section holding the window placement and the pane widths.
const std::string kSettings = "Settings";

// Command and menu texts in the tables are UTF-8.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The available area of each screen, used to bring a restored window back onto a screen that
// exists.
std::vector<QRect> AvailableScreens()
{
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    return screens;
}

// A status-bar pane as wide as count spaces.
QLabel* StatusPane(QWidget* parent, int32_t spaces)
{
    auto* pane = new QLabel(parent);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    // The minimum width is the width of that many spaces in the label's font, so 0 sets no
    // minimum.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString(spaces, QLatin1Char(' '))));
    return pane;
}

// The empty pane of a class whose pane is not part of the program yet.
CSidePane* EmptyPane(const char* className, QWidget* parent)
{
    auto* pane = new CSidePane(className, parent);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pane->setPalette(palette);
    return pane;
}
} // namespace

// Order matters here. CreateMenus and the bars look actions up by id, so CreateActions runs first.
// UpdateCommands touches the bars, so it is only reached once they exist. RestorePlacement
// computes the left width that showEvent later gives the splitter.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_labelSwitch(*this, Profile::User())
{
    setWindowTitle(QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle)));
    setMinimumSize(kMinWidth, kMinHeight);
    setAcceptDrops(true);
    m_helpFile = CKadri7App::HelpFile();
    // Read once: the option takes effect at the next start.
    CVxImageParts::SetUseSmallImage(Profile::User().GetInt("Config", "UseSmallImage", 0) != 0);

    CreateActions();
    CreateMenus();
    const auto action = [this](int32_t id) { return Action(id); };
    // Both bars get the lookup, so their buttons share the QActions and states of the menus.
    m_mainBar = new CMainBar(action, this);
    addToolBar(Qt::TopToolBarArea, m_mainBar);
    // The break puts the sub bar on its own row below the main bar.
    addToolBarBreak(Qt::TopToolBarArea);
    m_subBar = new CSubBar(action, this);
    addToolBar(Qt::TopToolBarArea, m_subBar);
    CreateStatusBar();
    CreateClient();
    RestorePlacement();

    // Each focus change can swap the shortcut set and change command states; see OnFocusChanged.
    connect(qApp, &QApplication::focusChanged, this, [this] { OnFocusChanged(); });
    // Where the user works: the clicks anywhere in the window.
    qApp->installEventFilter(this);
    // Paste follows what the clipboard holds.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateCommands(); });
    // The desktop session asks before it ends; without leave to ask the
    // user, nothing can be saved or kept.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            return;
        // close() asks about saving a modified document, and a refused close cancels the end of
        // the session. release() lets the session manager go on in both cases.
        if (!OnQueryEndSession())
            manager.cancel();
        manager.release();
    });
    // Starts with the full accelerator table, since no side-pane editing is under way yet.
    UseEditAccelerators(0);
    UpdateCommands();
}

CMainFrame::~CMainFrame()
{
    // The children go after this part of the frame: focus changes while they
    // are destroyed must not reach it.
    disconnect(qApp, nullptr, this, nullptr);
    // The application-wide filter installed by the constructor is removed along with the
    // connections.
    qApp->removeEventFilter(this);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
}

// --- Commands -------------------------------------------------------------------

void CMainFrame::CreateActions()
{
    // Makes one action per table command, named command<id> and carrying the id as data. The menus
    // set the texts later. Shortcuts are scoped to this window.
    for (const command_table::Command& command : command_table::Commands()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("command%1").arg(command.id));
        action->setData(command.id);
        action->setToolTip(Utf8(command.tip));
        action->setStatusTip(Utf8(command.tip));
        action->setShortcutContext(Qt::WindowShortcut);
        // Every action runs through OnCommand with its id, so a single path decides how a command
        // is carried out.
        connect(action, &QAction::triggered, this, [this, id = command.id] { OnCommand(id); });
        addAction(action);
        m_actions[command.id] = action;
    }
    // The frame's own commands.
    m_handlers[cmd::kAppExit] = [this] { close(); };
    m_handlers[cmd::kNextPane] = [this] { FocusNextPane(); };
    m_handlers[cmd::kPrevPane] = [this] { FocusNextPane(); };
    // WinHelp treats any command other than 1 as the index, so these two open topic 0.
    m_handlers[cmd::kHelpIndex] = [this] { WinHelp(0, 11); };
    m_handlers[cmd::kDefaultHelp] = [this] { WinHelp(0, 11); };
    m_handlers[cmd::kContextHelp] = [this] { WinHelp(ContextHelpTopic(), 1); };
    m_handlers[cmd::kHelpMode] = [this] { WinHelp(ContextHelpTopic(), 1); };
    m_handlers[cmd::kCancelTool] = [this] { CancelToolAction(0); };
    // The palette editor; Cancel keeps the edits made in it.
    m_handlers[cmd::kPalette] = [this] { CPaletteConfigDlg(this).DoModal(); };
    // The document's save, from the editing view as the active view.
    m_handlers[cmd::kFileSave] = [this] {
        // Focusing the editing view also cancels its tool action before the save runs.
        ActivateEditView();
        if (m_document)
            document_release::DoFileSave(*m_document);
    };
    m_handlers[cmd::kFileSaveAs] = [this] {
        ActivateEditView();
        if (m_document)
            m_document->DoSave({}, 1);
    };
}

void CMainFrame::CreateMenus()
{
    // open[d] is the menu at depth d. Resizing to a line's depth drops the deeper submenus that
    // have ended, so open.back() is the line's parent. For example, a depth-1 item after a depth-2
    // submenu shrinks open to one menu.
    std::vector<QMenu*> open; // the menu of each depth
    for (const command_table::MenuLine& line : command_table::MainMenu()) {
        open.resize(size_t(line.depth));
        if (line.id == command_table::kSubMenu) {
            QMenu* menu = line.depth == 0 ? menuBar()->addMenu(Utf8(line.text)) : open.back()->addMenu(Utf8(line.text));
            // Command states are refreshed just before a menu opens.
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
            open.push_back(menu);
        } else if (line.id == command_table::kSeparator) {
            open.back()->addSeparator();
        } else {
            QAction* action = m_actions.at(line.id);
            action->setText(Utf8(line.text));
            open.back()->addAction(action);
            if (line.id == cmd::kRecentFiles) {
                // The table's item holds the newest file; the others follow it.
                m_recentActions.push_back(action);
                // The table's text is kept so it can be shown in place of an empty list.
                m_recentPlaceholder = action->text();
                // Slots 1 to kSize-1 get ids kFirstCommand+index, for example kFirstCommand+2 for
                // slot 2. They start hidden, and UpdateRecentFileItems labels and shows them.
                for (int32_t index = 1; index < RecentFileList::kSize; ++index) {
                    const int32_t id = RecentFileList::kFirstCommand + index;
                    auto* entry = new QAction(this);
                    entry->setObjectName(QStringLiteral("command%1").arg(id));
                    entry->setData(id);
                    entry->setVisible(false);
                    connect(entry, &QAction::triggered, this, [this, id] { OnCommand(id); });
                    open.back()->addAction(entry);
                    m_recentActions.push_back(entry);
                }
            }
        }
    }
}

// Refreshes the states first, so each item copies the current enabled state of its command.
// Triggering an item triggers that command's action, so the command runs through OnCommand. The
// returned menu is parented to parent.
QMenu* CMainFrame::CreateContextMenu(int32_t resourceId, QWidget* parent)
{
    UpdateCommands();
    auto* menu = new QMenu(parent);
    for (const command_table::MenuLine& line : command_table::ContextMenu(resourceId)) {
        if (line.id == command_table::kSeparator) {
            menu->addSeparator();
            continue;
        }
        // The context menus name some commands differently from the main menu.
        QAction* item = menu->addAction(Utf8(line.text));
        QAction* command = m_actions.at(line.id);
        item->setEnabled(command->isEnabled());
        connect(item, &QAction::triggered, command, &QAction::trigger);
    }
    return menu;
}

// Returns nullptr for an id that is not in the command table.
QAction* CMainFrame::Action(int32_t id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// A later handler for the same id replaces the earlier one. States are recomputed at once, so the
// command can become enabled right away.
void CMainFrame::SetCommandHandler(int32_t id, std::function<void()> handler)
{
    m_handlers[id] = std::move(handler);
    UpdateCommands();
}

// Pane commands are always runnable, view commands only while an edit target exists, and other
// commands only once a handler is registered. CommandRules adds its own conditions in
// UpdateCommands.
bool CMainFrame::IsAvailable(int32_t id) const
{
    if (CommandRules::IsPaneCommand(id))
        return true;
    if (CommandRules::IsViewCommand(id))
        return m_target != nullptr;
    return m_handlers.count(id) != 0;
}

// Gathers the window-level state that CommandRules needs. Facts that depend on the document keep
// their defaults when there is none. cardPositions is 1 on plain paper and 2 otherwise.
FrameFacts CMainFrame::CollectFrameFacts() const
{
    FrameFacts facts;
    facts.hasDocument = m_document != nullptr;
    if (m_document) {
        facts.photoMode = m_document->GetPhotoMode() != 0;
        facts.mergesPersons = m_document->Merge().dataMerge != 0;
        facts.cardPositions = m_document->Paper().IsPlain() ? 1 : 2;
    }
    // The photo pane is the design command's pane in photo mode.
    if (m_sidePaneClass == "CViewPhoto")
        facts.sidePane = cmd::kDesign;
    else if (const SidePaneKind* kind = FindSidePaneKind(m_sidePaneClass.c_str()))
        facts.sidePane = kind->command;
    facts.sidePaneEditing = IsSidePaneEditing() != 0;
    facts.labelDialogOpen = m_labelSwitch.IsOpen();
    // With error passed, exists reports false instead of throwing when the folder cannot be read.
    std::error_code error;
    const auto data = ProgramFolders::UserDataFolder();
    facts.hasPersonDataFile = std::filesystem::exists(data / "KADRI.PFD", error);
    facts.hasUserSheetFile = std::filesystem::exists(data / "USER.LLI", error);
    facts.hasUserDesigns = UserDataBackup::HasUserDesigns(data) != 0;
    facts.hasRecentFiles = !RecentFileList(Profile::User()).Entries().empty();
    // A pane command of these four is listed as missing when the class it inserts is not found in
    // the class registry.
    for (int32_t id : {cmd::kStamp, cmd::kArtText, cmd::kCalendar, cmd::kBarcode})
        if (!class_registry::Find(CommandRules::InsertedClassOfPane(id)))
            facts.panesOfMissingKinds.push_back(id);
    // A button whose pane the program does not have would change nothing.
    for (const SidePaneKind& kind : SidePaneKinds())
        if (kind.command != 0 && !m_paneFactories.contains(kind.className))
            facts.panesOfMissingKinds.push_back(kind.command);
    return facts;
}

void CMainFrame::UpdateCommands()
{
    const FrameFacts frame = CollectFrameFacts();
    EditFacts editFacts;
    if (m_target)
        editFacts = m_target->GetEditFacts();
    const EditFacts* edit = m_target ? &editFacts : nullptr;
    // An action is enabled only when its rule allows it and IsAvailable finds a way to run it.
    for (const auto& [id, action] : m_actions) {
        const CommandUi ui = CommandRules::Update(id, frame, edit);
        const bool enabled = ui.enabled && IsAvailable(id);
        action->setEnabled(enabled);
        // An action that has once been checked stays checkable, and setChecked(false) then clears
        // its mark.
        action->setCheckable(ui.checked || action->isCheckable());
        action->setChecked(ui.checked);
        // A rule can rename an item by string id; MenuText turns the loaded string into menu text.
        if (ui.textId)
            action->setText(QString::fromStdString(CommandRules::MenuText(string_table::LoadUtf8(ui.textId))));
        // A toolbar button shows checked only while its command is also enabled.
        SetToolButtonChecked(id, enabled && ui.checked);
    }
    // Without an edit target, the sheet and side buttons keep their last images.
    if (edit) {
        SetSheetButtonImage(edit->sheetView);
        SetSideButtonImage(edit->frontShown);
    }
    m_mainBar->SetDesignButtonImages(frame.photoMode ? 1 : 0);
    UpdateRecentFileItems();
}

void CMainFrame::UpdateRecentFileItems()
{
    // Nothing to do when the menu had no recent-files item.
    if (m_recentActions.empty())
        return;
    const std::vector<std::filesystem::path> entries = RecentFileList(Profile::User()).Entries();
    // Slot i shows entry i when that entry exists, and is enabled only if a handler for
    // kFirstCommand+i is registered. With no entry, slot 0 shows the table's text and the other
    // slots are hidden.
    for (size_t index = 0; index < m_recentActions.size(); ++index) {
        QAction* action = m_recentActions[index];
        if (index < entries.size()) {
            action->setText(RecentFileList::MenuText(int32_t(index), entries[index]));
            action->setVisible(true);
            action->setEnabled(m_handlers.count(RecentFileList::kFirstCommand + int32_t(index)) != 0);
        } else if (index == 0) {
            action->setText(m_recentPlaceholder);
        } else {
            action->setVisible(false);
        }
    }
}

// States are refreshed first, so the enabled check sees the current selection. An unknown or
// disabled command is ignored.
void CMainFrame::RunCommand(int32_t id)
{
    UpdateCommands();
    if (QAction* action = Action(id); action && action->isEnabled())
        action->trigger();
}

// States are refreshed after each command, because the command can change what is selected, shown
// or open.
void CMainFrame::OnCommand(int32_t id)
{
    if (CommandRules::IsPaneCommand(id)) {
        OnToolCommand(id);
    } else if (CommandRules::IsViewCommand(id)) {
        if (!m_target)
            return;
        // The sheet view is entered only after any tool action is cancelled, and the editing view
        // takes focus afterwards.
        if (id == cmd::kSheetView)
            m_target->CancelToolAction(false);
        m_target->ExecuteCommand(id);
        if (id == cmd::kSheetView)
            ActivateEditView();
    } else if (const auto it = m_handlers.find(id); it != m_handlers.end()) {
        it->second();
    }
    UpdateCommands();
}

// Nothing happens when the pane for id is already shown. Otherwise the view's tool action is
// cancelled first, forced only for the parts list, and then the pane is switched. In photo mode
// the design command shows the photo pane.
void CMainFrame::OnToolCommand(int32_t id)
{
    const bool photo = IsPhotoMode() != 0;
    if (IsSidePaneOf(id, photo))
        return;
    if (m_target)
        m_target->CancelToolAction(id == cmd::kPartsList);
    switch (id) {
    case cmd::kDesign: photo ? ShowPhotoPane() : ShowDesignPane(); break;
    case cmd::kBackground: ShowBackgroundPane(); break;
    case cmd::kText: ShowTextPane(); break;
    case cmd::kArtText: ShowArtTextPane(); break;
    case cmd::kImage: ShowImagePane(0); break;
    case cmd::kFigure: ShowFigurePane(); break;
    case cmd::kStamp: ShowStampPane(); break;
    case cmd::kFrame: ShowFramePane(); break;
    case cmd::kQrCode: ShowQrCodePane(); break;
    case cmd::kCalendar: ShowCalendarPane(); break;
    case cmd::kBarcode: ShowBarcodePane(); break;
    case cmd::kPartsList: ShowPartsListPane(); break;
    case cmd::kSelectPerson: ShowSelectPersonPane(); break;
    case cmd::kPrint: ShowPrintPane(); break;
    default: break;
    }
}

// --- Selection services ---------------------------------------------------------

EditFacts CMainFrame::ViewFacts() const { return m_target ? m_target->GetEditFacts() : EditFacts{}; }

int32_t CMainFrame::IsSheetView() const { return ViewFacts().sheetView; }

void CMainFrame::CancelToolAction(int32_t force)
{
    if (m_target)
        m_target->CancelToolAction(force != 0);
}

// True when a card is current and at least one selected part is unlocked. For example, 3 selected
// with 2 locked gives true.
int32_t CMainFrame::HasUnlockedSelection() const
{
    const EditFacts facts = ViewFacts();
    return facts.hasCard && facts.selectedCount > facts.lockedSelected;
}

int32_t CMainFrame::HasLockedSelection() const { return ViewFacts().lockedSelected > 0; }

// Uses the same rule as the Group command, so the answer matches that command's enabled state.
int32_t CMainFrame::CanGroupSelection() const
{
    const EditFacts facts = ViewFacts();
    return m_target && CommandRules::Update(cmd::kGroup, CollectFrameFacts(), &facts).enabled;
}

int32_t CMainFrame::CanUngroupSelection() const
{
    const EditFacts facts = ViewFacts();
    return m_target && CommandRules::Update(cmd::kUngroup, CollectFrameFacts(), &facts).enabled;
}

// Runs id only while an edit target exists and the sheet view is not shown.
void CMainFrame::RunOutsideSheetView(int32_t id)
{
    if (m_target && !IsSheetView())
        RunCommand(id);
}

// --- Client area and panes -------------------------------------------------------

void CMainFrame::CreateClient()
{
    m_splitter = new CAuxSplitterWnd(this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setHandleWidth(6);
    // Until a view is set, pane (0,0) shows the desk in its default colour.
    auto* placeholder = new QWidget(m_splitter);
    placeholder->setObjectName(QStringLiteral("CKadri7View"));
    placeholder->setAutoFillBackground(true);
    QPalette desk = placeholder->palette();
    desk.setColor(QPalette::Window, QColor(0xE0, 0xFF, 0xFF));
    placeholder->setPalette(desk);
    m_editView = placeholder;
    m_splitter->addWidget(placeholder);
    // Pane 0, the editing area, takes any extra width when the window grows; pane 1 is the side
    // column.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    setCentralWidget(m_splitter);
    // No factory is registered yet, so an empty design pane stands in. RegisterSidePane replaces
    // it once ShowDocument registers the design factory.
    SwitchSidePane("CViewDesign");
    // From here on, pane switches refresh the command states.
    m_panesCreated = true;
}

// A new view and a new set of pane factories are made only when the current view shows a different
// document. The factories capture this view or document, so panes built later refer to them.
void CMainFrame::ShowDocument(CKadri7Doc& document)
{
    m_document = &document;
    if (!m_view || &m_view->Document() != &document) {
        m_view = new CKadri7View(document, this, Profile::User());
        // The new view is both the widget in pane 0 and the command target.
        SetEditView(m_view, m_view);
        SetCommandHandler(cmd::kZoomDialog, [this] { OpenZoomPopup(); });
        CKadri7View* view = m_view;
        RegisterSidePane("CViewText", [view](QWidget* parent) -> CSidePane* { return new CViewText(*view, parent); });
        RegisterSidePane("CViewFigure",
                         [&document](QWidget* parent) -> CSidePane* { return new CViewFigure(document, parent); });
        RegisterSidePane("CViewArtText",
                         [&document](QWidget* parent) -> CSidePane* { return new CViewArtText(document, parent); });
        RegisterSidePane("CViewStamp",
                         [&document](QWidget* parent) -> CSidePane* { return new CViewStamp(document, parent); });
        RegisterSidePane("CViewFrame", [view](QWidget* parent) -> CSidePane* { return new CViewFrame(*view, parent); });
        RegisterSidePane("CViewCalendar",
                         [&document](QWidget* parent) -> CSidePane* { return new CViewCalendar(document, parent); });
        RegisterSidePane("CViewPartsList", [this, view](QWidget* parent) -> CSidePane* { return new CViewPartsList(*this, *view, parent); });
        RegisterSidePane("CViewBarcode",
                         [&document](QWidget* parent) -> CSidePane* { return new CViewBarcode(document, parent); });
        RegisterSidePane("CViewQrCode",
                         [&document](QWidget* parent) -> CSidePane* { return new CViewQrCode(document, parent); });
        RegisterSidePane("CViewSheet", [view](QWidget* parent) -> CSidePane* { return new CViewSheet(*view, parent); });
        RegisterSidePane("CViewDesign", [view](QWidget* parent) -> CSidePane* { return new CViewDesign(*view, parent); });
        RegisterSidePane("CViewBackGround",
                         [view](QWidget* parent) -> CSidePane* { return new CViewBackGround(*view, parent); });
        RegisterSidePane("CViewPhoto", [view](QWidget* parent) -> CSidePane* { return new CViewPhoto(*view, parent); });
        // The image pane reads m_imageEditFlag when it is built, which is why ShowImagePane sets
        // the flag before switching.
        RegisterSidePane("CViewImage", [this, &document](QWidget* parent) -> CSidePane* {
            return new CViewImage(document, m_imageEditFlag, parent);
        });
        SetCommandHandler(cmd::kLabelSwitch, [this] { m_labelSwitch.Toggle(m_view); });
    }
    // On each call, with a new view or not, the view goes to the first card and the label switch
    // state is restored.
    m_view->ResetToFirstCard(1);
    m_labelSwitch.Restore(m_view);
    UpdateCommands();
}

// Puts view in pane 0 and keeps the splitter widths. m_view is cleared when another widget takes
// its place. The old widget goes through deleteLater, so it lives until control returns to the
// event loop.
void CMainFrame::SetEditView(QWidget* view, EditCommandTarget* target)
{
    QWidget* old = m_editView;
    if (view != m_view)
        m_view = nullptr;
    const QList<int> widths = m_splitter->sizes();
    m_splitter->replaceWidget(0, view);
    m_splitter->setSizes(widths);
    m_editView = view;
    m_target = target;
    if (old && old != view)
        old->deleteLater();
    UpdateCommands();
}

void CMainFrame::OpenZoomPopup()
{
    if (!m_view)
        return;
    // Under the zoom button of the bar that has it (its rectangle is on the
    // screen already), else under the pointer.
    QRect button;
    if (!m_subBar->GetButtonRect(cmd::kZoomDialog, button) && !m_mainBar->GetButtonRect(cmd::kZoomDialog, button))
        button = QRect(QCursor::pos(), QSize(1, 1));
    // Converted to a left, top, right, bottom RECT. For example, a 24x24 button at (100,50) gives
    // {100,50,124,74}.
    m_view->OpenZoomPopup(RECT{button.left(), button.top(), button.left() + button.width(), button.top() + button.height()});
}

void CMainFrame::RegisterSidePane(const char* className, SidePaneFactory factory)
{
    m_paneFactories[className] = std::move(factory);
    // A pane shown before its kind was known (the design pane at start) is
    // made now.
    if (m_sidePane && m_sidePaneClass == className)
        SwitchSidePane(className);
}

// Returns 0 and keeps the shown pane when className has no factory. Otherwise it builds the pane,
// or an empty one when nothing is shown yet, puts it in slot 1 and returns 1.
int32_t CMainFrame::SwitchSidePane(const char* className)
{
    const QList<int> widths = m_splitter->sizes();
    const auto factory = m_paneFactories.find(className);
    CSidePane* old = m_sidePane;
    // A class without a pane never takes the place of a pane that is shown.
    if (factory == m_paneFactories.end() && old)
        return 0;
    // Made without parent: the splitter takes the pane in place of the old one.
    CSidePane* pane = factory != m_paneFactories.end() ? factory->second(nullptr) : nullptr;
    // A factory that returns null also gets an empty pane.
    if (!pane)
        pane = EmptyPane(className, nullptr);
    if (old) {
        m_splitter->replaceWidget(1, pane);
        // The switch may start inside the old pane's own slot.
        old->hide();
        old->deleteLater();
    } else {
        m_splitter->addWidget(pane);
    }
    m_sidePane = pane;
    m_sidePaneClass = className;
    // Switching counts as working in the side pane, which makes the pane's help topic the context
    // topic.
    m_workingInPane = true;
    // Every pane takes the width of the side column as it is.
    if (widths.size() == 2)
        m_splitter->setSizes(widths);
    // A kind with a start message gets it posted through a zero-delay timer, so the pane receives
    // it after the switch has finished. The timer is tied to the pane, so the message is dropped
    // if the pane goes first. An image pane opened with m_imageEditFlag set gets no message.
    if (const SidePaneKind* kind = FindSidePaneKind(className); kind && kind->message != 0) {
        const bool imageEdit = std::string(className) == "CViewImage" && m_imageEditFlag != 0;
        if (!imageEdit)
            QTimer::singleShot(0, pane, [pane, message = kind->message] { pane->OnPaneMessage(message); });
    }
    if (m_panesCreated)
        UpdateCommands();
    return 1;
}

// No pane counts as shown before the panes exist. The design command matches the photo or design
// pane depending on photo, other commands match their kind's class, and an unknown command gives
// 0.
int32_t CMainFrame::IsSidePaneOf(int32_t command, int32_t photo) const
{
    if (!m_panesCreated)
        return 0;
    if (command == cmd::kDesign)
        return m_sidePaneClass == (photo ? "CViewPhoto" : "CViewDesign");
    for (const SidePaneKind& kind : SidePaneKinds())
        if (kind.command == command)
            return m_sidePaneClass == kind.className;
    return 0;
}

int32_t CMainFrame::IsPhotoMode() const { return m_document ? m_document->GetPhotoMode() : 0; }

int32_t CMainFrame::ShowDesignPane() { return SwitchSidePane("CViewDesign"); }
int32_t CMainFrame::ShowBackgroundPane() { return SwitchSidePane("CViewBackGround"); }
int32_t CMainFrame::ShowTextPane() { return SwitchSidePane("CViewText"); }
int32_t CMainFrame::ShowArtTextPane() { return SwitchSidePane("CViewArtText"); }
// insert is kept for the image pane's factory and for the start-message check in SwitchSidePane.
int32_t CMainFrame::ShowImagePane(int32_t insert)
{
    m_imageEditFlag = insert;
    return SwitchSidePane("CViewImage");
}
int32_t CMainFrame::ShowFigurePane() { return SwitchSidePane("CViewFigure"); }
int32_t CMainFrame::ShowStampPane() { return SwitchSidePane("CViewStamp"); }
int32_t CMainFrame::ShowFramePane() { return SwitchSidePane("CViewFrame"); }
int32_t CMainFrame::ShowSheetPane() { return SwitchSidePane("CViewSheet"); }
int32_t CMainFrame::ShowPrintPane() { return SwitchSidePane("CViewPrint"); }
int32_t CMainFrame::ShowSelectPersonPane() { return SwitchSidePane("CViewSelectPerson"); }
int32_t CMainFrame::ShowPhotoPane() { return SwitchSidePane("CViewPhoto"); }
int32_t CMainFrame::ShowQrCodePane() { return SwitchSidePane("CViewQrCode"); }
int32_t CMainFrame::ShowCalendarPane() { return SwitchSidePane("CViewCalendar"); }
int32_t CMainFrame::ShowBarcodePane() { return SwitchSidePane("CViewBarcode"); }
int32_t CMainFrame::ShowPartsListPane() { return SwitchSidePane("CViewPartsList"); }

// Null unless the shown side pane is the parts list.
CPartsListPage* CMainFrame::PartsList() const
{
    const auto* pane = qobject_cast<const CViewPartsList*>(m_sidePane);
    return pane ? pane->Sheet()->Page() : nullptr;
}

PartsListEdits* CMainFrame::ShownPartsList() const { return PartsList(); }

std::string CMainFrame::SidePaneClass() const
{
    // Read from the shown pane's object name; empty when no pane is shown.
    return m_sidePane ? m_sidePane->objectName().toStdString() : std::string();
}

void CMainFrame::SetSidePanePart(CVxParts* part)
{
    if (m_sidePane)
        m_sidePane->SetPart(part);
}

bool CMainFrame::ChoosePaper(SelectFormLogic& choice, QWidget* parent)
{
    CSelectForm dialog(choice, parent, m_helpFile);
    // The dialog is not shown when its form files fail to load, and the result is then false.
    return dialog.LoadFormFiles() && dialog.exec() == message_box::idOk;
}

DibBlock CMainFrame::AcquireFromScanner(QWidget* parent) { return ::AcquireFromScanner(parent); }

void CMainFrame::ChooseScanner(QWidget* parent) { ::ChooseScanner(parent); }

// pitch is both input and output: the dialog starts from it, and it changes only on OK.
bool CMainFrame::ChooseGridPitch(int32_t& pitch, QWidget* parent)
{
    CGridDialog dialog(parent, m_helpFile);
    dialog.Logic().pitch = pitch;
    if (dialog.exec() != message_box::idOk)
        return false;
    pitch = dialog.Logic().pitch;
    return true;
}

bool CMainFrame::ChooseAlignment(bool block, int32_t& horizontal, int32_t& vertical, QWidget* parent)
{
    // The title differs for block alignment; the two outputs are written only when the dialog is
    // accepted.
    CArrangeDlg dialog(block ? QStringLiteral("ブロック合わせ") : QStringLiteral("位置合わせ"), parent, m_helpFile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    horizontal = dialog.horizontal;
    vertical = dialog.vertical;
    return true;
}

// --- Focus and keys ----------------------------------------------------------------

int32_t CMainFrame::IsEditViewFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    // True when the focus widget is the editing view or lies inside it.
    return focus && m_editView && (focus == m_editView || m_editView->isAncestorOf(focus));
}

int32_t CMainFrame::IsSidePaneEditing() const
{
    // A side pane counts as editing only while focus is outside the editing view, and then the
    // pane itself decides.
    if (IsEditViewFocused() || !m_sidePane)
        return 0;
    return m_sidePane->IsEditing();
}

void CMainFrame::ActivateEditView()
{
    if (m_editView)
        m_editView->setFocus(Qt::OtherFocusReason);
    CancelToolAction(0);
}

void CMainFrame::FocusNextPane()
{
    // Toggles between the two areas: from the editing view to the side pane when one exists,
    // otherwise back to the editing view.
    m_workingInPane = IsEditViewFocused() && m_sidePane;
    if (m_workingInPane)
        m_sidePane->setFocus(Qt::TabFocusReason);
    else
        ActivateEditView();
}

// Rebuilds each action's shortcuts from the accelerator table: all keys normally, but only those
// marked inEditTable while side-pane text is being edited. The other keys then reach the focused
// control instead of firing commands.
void CMainFrame::UseEditAccelerators(int32_t textEditing)
{
    m_editAccelerators = textEditing != 0;
    std::map<int32_t, QList<QKeySequence>> keys;
    for (const command_table::Accelerator& accelerator : command_table::Accelerators())
        if (!m_editAccelerators || accelerator.inEditTable)
            keys[accelerator.id].append(QKeySequence(QString::fromLatin1(accelerator.key)));
    for (const auto& [id, action] : m_actions) {
        const auto it = keys.find(id);
        action->setShortcuts(it == keys.end() ? QList<QKeySequence>() : it->second);
    }
}

void CMainFrame::OnFocusChanged()
{
    const bool editing = IsSidePaneEditing() != 0;
    // The shortcut set is rebuilt only when editing starts or stops; the states are refreshed on
    // every focus change.
    if (editing != m_editAccelerators)
        UseEditAccelerators(editing);
    UpdateCommands();
}

// --- Bars and status bar ---------------------------------------------------------

int32_t CMainFrame::SetToolButtonChecked(int32_t id, int32_t checked)
{
    // The main bar is tried first; 0 means neither bar has a button for id.
    if (m_mainBar->HasButton(id))
        return m_mainBar->SetButtonChecked(id, checked != 0);
    if (m_subBar->HasButton(id))
        return m_subBar->SetButtonChecked(id, checked != 0);
    return 0;
}

void CMainFrame::RedrawMainBarButton(int32_t id) { m_mainBar->RedrawButton(id); }

// Image 0 while the front is shown, 1 for the back.
void CMainFrame::SetSideButtonImage(int32_t frontShown) { m_subBar->SetSideButtonImages(frontShown ? 0 : 1); }

void CMainFrame::SetSheetButtonImage(int32_t sheetView) { m_mainBar->SetSheetButtonImages(sheetView ? 1 : 0); }

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    m_patternPane = StatusPane(bar, 16);
    m_positionPane = StatusPane(bar, 32);
    bar->addPermanentWidget(m_patternPane);
    bar->addPermanentWidget(m_positionPane);
    // Kana, caps lock, num lock and scroll lock: the lock states are not
    // known to the program under X11 or Wayland, so the panes stay empty.
    for (const char* indicator : {"KANA", "CAP", "NUM", "SCRL"}) {
        QLabel* pane = StatusPane(bar, 0);
        pane->setObjectName(QString::fromLatin1(indicator));
        // Sized to the indicator name plus 8 pixels, since the label itself shows no text to size
        // by.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromLatin1(indicator)) + 8);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::SetPatternText(const QString& text) { m_patternPane->setText(text); }
void CMainFrame::SetPositionText(const QString& text) { m_positionPane->setText(text); }

// --- Placement --------------------------------------------------------------------

void CMainFrame::RestorePlacement()
{
    // No stored placement means first run. The window is then placed by FirstRunPlacement on the
    // primary screen's available area, or on a 1024x768 area when there is no screen.
    Profile& profile = Profile::User();
    const std::optional<WindowPlacement> stored =
        WindowPlacement::Parse(profile.GetString(kSettings, "WindowsPosition", ""));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    m_firstRun = !stored;
    // A placement stored minimised is not applied: the window opens where a
    // new one would.
    const bool apply = stored && stored->showCmd != WindowPlacement::kShowMinimized;
    const WindowPlacement placement = apply ? *stored : window_rules::FirstRunPlacement(screen);
    // The normal rectangle passes through BringOnScreen with the available area of each screen
    // before it is applied.
    setGeometry(window_rules::BringOnScreen(placement.Normal(), AvailableScreens()));
    if (placement.showCmd == WindowPlacement::kShowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // On first run the left part leaves kFirstSidePaneWidth plus 37 pixels for the side column;
    // otherwise it takes half the width. A stored WndPaneSize overrides both, and the result is at
    // least 11. For example, width 1000 and a side width of 300 give 663.
    int32_t left = m_firstRun ? width() - kFirstSidePaneWidth - 37 : width() / 2;
    if (const auto paneSize = window_rules::ParsePaneSize(profile.GetString(kSettings, "WndPaneSize", "")))
        left = *paneSize;
    m_initialLeftWidth = std::max(left, 11);
}

void CMainFrame::showEvent(QShowEvent* event)
{
    // Does its work only at the first show, when the splitter has real sizes. Pane 0 gets the
    // initial left width and pane 1 the rest, at least 1.
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    const QList<int> widths = m_splitter->sizes();
    m_splitter->setSizes({m_initialLeftWidth, std::max(1, widths.value(0) + widths.value(1) - m_initialLeftWidth)});
    if (m_firstRun) {
        const QList<int> laidOut = m_splitter->sizes();
        Profile& profile = Profile::User();
        profile.WriteInt(kSettings, "RightPaneWidth", laidOut[1]);
        // BarWidth is what the window width leaves beyond both panes. For example, width 1000 with
        // panes of 660 and 330 stores 10.
        profile.WriteInt(kSettings, "BarWidth", width() - laidOut[0] - laidOut[1]);
    } else {
        RestorePaneWidths();
    }
}

void CMainFrame::RestorePaneWidths()
{
    // Needs both panes. When LeftPaneWidth gives no width from the window width and the stored
    // side and bar widths, the sizes stay as they are.
    if (!m_splitter || m_splitter->count() != 2)
        return;
    const Profile& profile = Profile::User();
    const auto left = window_rules::LeftPaneWidth(width(), profile.GetInt(kSettings, "RightPaneWidth", 0),
                                                  profile.GetInt(kSettings, "BarWidth", 0));
    if (!left)
        return;
    const QList<int> widths = m_splitter->sizes();
    m_splitter->setSizes({*left, std::max(1, widths[0] + widths[1] - *left)});
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The stored widths are applied again on every resize.
    RestorePaneWidths();
}

void CMainFrame::SavePlacement()
{
    WindowPlacement placement;
    // Only maximised or normal is stored, together with the normal rectangle, so a maximised
    // window also gets back its normal size.
    placement.showCmd = isMaximized() ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
    placement.SetNormal(normalGeometry().isValid() ? normalGeometry() : geometry());
    Profile& profile = Profile::User();
    profile.WriteString(kSettings, "WindowsPosition", placement.Format());
    const QList<int> widths = m_splitter->sizes();
    char paneSize[40];
    // Stores the left width and the splitter height. For example, 660 and 540 give "660,540", and
    // Sync then writes the profile out.
    std::snprintf(paneSize, sizeof paneSize, "%d,%d", widths.value(0), m_splitter->height());
    profile.WriteString(kSettings, "WndPaneSize", paneSize);
    profile.Sync();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Saved before the save question, so the placement is kept even when the close is then
    // refused.
    SavePlacement();
    // A declined or failed save keeps the window open, and close() returns false.
    if (m_document && !document_release::SaveModified(*m_document)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// True only if the window actually closed.
bool CMainFrame::OnQueryEndSession() { return close(); }

// --- Dropped files -------------------------------------------------------------------

namespace {
std::optional<std::filesystem::path> FirstLocalFile(const QMimeData* data)
{
    // Only the first URL that is a local file counts; no such URL gives nullopt.
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return path_text::FromLocalUrl(url);
    return std::nullopt;
}
} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags are accepted only when a drop handler is set and the data carries a local file.
    if (m_dropHandler && FirstLocalFile(event->mimeData()))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const std::optional<std::filesystem::path> file = FirstLocalFile(event->mimeData());
    if (!file || !m_dropHandler)
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended: the save question is a modal dialog.
    QTimer::singleShot(0, this, [this, path = *file] { m_dropHandler(path); });
}

// --- Help ----------------------------------------------------------------------------

void CMainFrame::WinHelp(uint32_t data, uint32_t command)
{
    // Context help opens the context's topic; the contents and the index
    // open the index page.
    ShowHtmlHelp(m_helpFile, command == 1 ? data : 0, this);
}

uint32_t CMainFrame::ContextHelpTopic() const
{
    // The side pane's topic while the user works in it, otherwise the main window topic.
    return m_sidePane && m_workingInPane ? help_topics::OfSidePane(m_sidePaneClass) : help_topics::kMainWindow;
}

void CMainFrame::NoteWorkingSide(const QWidget* widget)
{
    // A press inside the side pane marks work there, and one inside the editing view marks work
    // there; elsewhere the flag is left unchanged.
    const auto within = [widget](const QWidget* area) {
        return widget && area && (widget == area || area->isAncestorOf(widget));
    };
    if (within(m_sidePane))
        m_workingInPane = true;
    else if (within(m_editView))
        m_workingInPane = false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only clicks count, not the focus: a pane's tabs and empty area take
    // none, and the focus that leaves a page hidden by a tab goes wherever
    // the chain leads.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        NoteWorkingSide(static_cast<QWidget*>(watched));
    // The event is never consumed; the filter only notes where the click landed.
    return QMainWindow::eventFilter(watched, event);
}
