/*
 * Plays a parsed drive script against the running application from a 50 ms timer.
 * StartFromEnvironment reads and parses the script named by KADRI_DRIVE_SCRIPT, exiting with
 * status 3 on any error, and parents a driver to the owner. Each tick runs the current step: Run
 * either returns wait, so the step is retried until the step timeout, or advances and posts the
 * step's input from a zero-delay single-shot timer. m_next, m_phase and the step clock are state
 * that Advance resets. A failure prints the step and the visible windows, saves a screenshot and
 * exits.
 */
#include "tests/drive/ScriptDriver.h"

#include "app/mainframe/ToolButtonBar.h"
#include "app/startup/Kadri7App.h"
#include "tests/drive/CardProbe.h"
#include "tests/drive/PrinterProbe.h"
#include "view/Kadri7View.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QPointer>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// Waiting steps are rechecked at this rate, and the step timeout is measured across these ticks.
constexpr int kTickMs = 50;
// How long a step may wait: KADRI_DRIVE_STEP_TIMEOUT_MS, else 120 s.
qint64 StepTimeoutMs()
{
    bool valid = false;
    // An unset, unparsable, zero or negative value falls back to 120000 ms; e.g. "5000" gives each
    // step 5 s.
    const qint64 ms = qEnvironmentVariable("KADRI_DRIVE_STEP_TIMEOUT_MS").toLongLong(&valid);
    return valid && ms > 0 ? ms : 120000;
}
// A combo box's list ignores a release that follows its opening too closely.
constexpr qint64 kPopupSettleMs = 600;

QString WithoutMarkers(QString text)
{
    // Removes an accelerator in parentheses together with the parentheses, e.g. "Save(&S)" becomes
    // "Save", then any other '&', so "&File" becomes "File".
    text.remove(QRegularExpression(QStringLiteral(R"(\(&.\))")));
    return text.remove(QLatin1Char('&'));
}

QString DemangledClassName(const QWidget* widget)
{
    int status = 0;
    // Demangling the dynamic type lets a selector name a class that inherits() cannot see, since
    // inherits() only knows meta-object classes; the unique_ptr frees the buffer __cxa_demangle
    // allocates.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*widget).name(), nullptr, nullptr, &status),
                                                 std::free);
    // A failed demangle gives an empty name.
    return status == 0 ? QString::fromLatin1(name.get()) : QString();
}

QString VisibleText(const QWidget* widget)
{
    // Buttons, labels and group boxes compare their text without markers, and a top-level window
    // its title as is; any other widget has no text, so a "Class:text" selector never matches it.
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return WithoutMarkers(button->text());
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return WithoutMarkers(label->text());
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return WithoutMarkers(group->title());
    return widget->isWindow() ? widget->windowTitle() : QString();
}

bool Matches(const QWidget* widget, const drive_script::Selector& selector)
{
    // Hidden widgets never match, so waits keep waiting until the widget is shown and wait-gone
    // treats a hidden widget as gone.
    if (!widget->isVisible())
        return false;
    // An object-name selector ignores class and text.
    if (!selector.objectName.isEmpty())
        return widget->objectName() == selector.objectName;
    // The class matches either through Qt's meta-object inheritance or by the exact demangled C++
    // name.
    if (!widget->inherits(selector.className.toLatin1().constData()) && DemangledClassName(widget) != selector.className)
        return false;
    return selector.text.isEmpty() || VisibleText(widget) == selector.text;
}

QWidget* FindIn(QWidget* root, const drive_script::Selector& selector)
{
    // A missing or hidden root is skipped along with everything under it.
    if (!root || !root->isVisible())
        return nullptr;
    // The root itself is tested first, then every descendant; the first match in findChildren's
    // order wins.
    if (Matches(root, selector))
        return root;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (Matches(child, selector))
            return child;
    return nullptr;
}

// The row whose text is the item, spaces around it left out (lists pad
// their columns with spaces).
QModelIndex RowOfText(const QAbstractItemModel& model, const QModelIndex& root, int column, const QString& item)
{
    // Only rows directly under root in the given column are searched; e.g. a cell " 12pt " matches
    // the item "12pt".
    for (int row = 0; row < model.rowCount(root); ++row) {
        const QModelIndex index = model.index(row, column, root);
        if (index.data().toString().trimmed() == item)
            return index;
    }
    return {};
}

QMainWindow* MainWindow()
{
    // The first visible QMainWindow among the top-level widgets; null while none is shown.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The menus from the menu bar down to the action: each level's menu and the
// action to click in it (the first level's "menu" is the bar).
struct MenuLevel {
    QWidget* menu;
    QAction* action;
};

// Depth-first search: a level is pushed for each submenu entered and popped when the target is not
// beneath it, so on success path holds one entry per menu from the top down to the target's own
// menu.
bool FindMenuPath(QMenu* menu, QAction* target, std::vector<MenuLevel>& path)
{
    for (QAction* action : menu->actions()) {
        if (action == target) {
            path.push_back({menu, action});
            return true;
        }
        if (QMenu* sub = action->menu()) {
            path.push_back({menu, action});
            if (FindMenuPath(sub, target, path))
                return true;
            path.pop_back();
        }
    }
    return false;
}

std::vector<MenuLevel> MenuPathTo(QMainWindow& window, QAction* target)
{
    for (QAction* top : window.menuBar()->actions()) {
        // Each top-level menu starts a fresh path whose first level is the bar; e.g. a target
        // inside File > Export gives three levels: bar/File, File menu/Export, Export menu/target.
        std::vector<MenuLevel> path{{window.menuBar(), top}};
        if (top->menu() && FindMenuPath(top->menu(), target, path))
            return path;
    }
    return {};
}

QRect ActionRect(const MenuLevel& level)
{
    // The bar and a menu each give the item's rectangle in their own coordinates, which is where
    // the click is aimed.
    if (auto* bar = qobject_cast<QMenuBar*>(level.menu))
        return bar->actionGeometry(level.action);
    return static_cast<QMenu*>(level.menu)->actionGeometry(level.action);
}

CToolButton* FindToolButton(int32_t command)
{
    // The first button for the command on a visible bar of a visible top-level window wins; hidden
    // windows and bars are skipped.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (CToolButtonBar* bar : top->isVisible() ? top->findChildren<CToolButtonBar*>() : QList<CToolButtonBar*>{})
            if (CToolButton* button = bar->isVisible() ? bar->Find(command) : nullptr)
                return button;
    return nullptr;
}

QString VisibleWindows()
{
    QStringList windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows << QStringLiteral("%1 \"%2\"").arg(DemangledClassName(widget), widget->windowTitle());
    return windows.join(QStringLiteral(", "));
}

} // namespace

ScriptDriver::ScriptDriver(std::vector<DriveStep> steps, QDir outputFolder)
    : m_steps(std::move(steps)), m_output(std::move(outputFolder))
{
    m_timer.setInterval(kTickMs);
    // Each timeout makes one attempt at the current step.
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

void ScriptDriver::Start()
{
    // The step clock measures how long the current step has waited, for sleep and for the timeout.
    m_stepClock.start();
    m_timer.start();
}

void ScriptDriver::StartFromEnvironment(QObject* owner)
{
    const QString script = qEnvironmentVariable("KADRI_DRIVE_SCRIPT");
    // Without the variable no driver is made and the application runs as usual.
    if (script.isEmpty())
        return;
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "drive: cannot read %s\n", qPrintable(script));
        // _Exit ends the process at once without exit handlers or destructors; every driver error
        // uses status 3.
        std::_Exit(3);
    }
    DriveScriptParse parse = drive_script::Parse(QString::fromUtf8(file.readAll()),
                                                 [](const QString& name) { return qEnvironmentVariable(name.toLatin1()); });
    if (!parse.error.isEmpty()) {
        std::fprintf(stderr, "drive: %s: %s\n", qPrintable(script), qPrintable(parse.error));
        std::_Exit(3);
    }
    // Pictures go to KADRI_DRIVE_OUTPUT, or the current folder when it is unset; the folder is
    // created if needed.
    const QString output = qEnvironmentVariable("KADRI_DRIVE_OUTPUT", QStringLiteral("."));
    QDir().mkpath(output);
    auto* driver = new ScriptDriver(std::move(parse.steps), QDir(output));
    // Parented to the owner, the driver is deleted with it.
    driver->setParent(owner);
    driver->Start();
}

void ScriptDriver::Tick()
{
    // Past the last step the timer stops and the application keeps running.
    if (m_next >= m_steps.size()) {
        m_timer.stop();
        return;
    }
    const DriveStep& step = m_steps[m_next];
    m_lastWait.clear();
    // The step counts as done before its action runs: an action that opens
    // a modal dialog returns only when the dialog closes, and the steps that
    // work in that dialog run meanwhile from this timer.
    const size_t index = m_next;
    if (Run(step) == Outcome::wait) {
        // Only a step that is still current after Run can time out. The clock restarts at each
        // Advance, so every step gets the full timeout.
        if (m_next == index && m_stepClock.elapsed() > StepTimeoutMs())
            Fail(step, m_lastWait.isEmpty() ? QStringLiteral("timed out") : m_lastWait);
        return;
    }
}

void ScriptDriver::Fail(const DriveStep& step, const QString& message)
{
    std::fprintf(stderr, "drive: line %d (%s %s): %s\n  windows: %s\n", step.line, qPrintable(step.verb),
                 qPrintable(step.args.join(QLatin1Char(' '))), qPrintable(message), qPrintable(VisibleWindows()));
    // The screenshot is saved as failure.png in the output folder before the exit.
    Screenshot(QStringLiteral("failure"));
    std::fflush(stderr);
    std::_Exit(3);
}

QWidget* ScriptDriver::FindWidget(const QString& text) const
{
    // "focus" names the widget with keyboard focus; when there is none the step waits.
    if (text == QLatin1String("focus"))
        return QApplication::focusWidget();
    const drive_script::Selector selector = drive_script::ParseSelector(text);
    // A popup or modal dialog takes the input; then the active window, then
    // any window.
    for (QWidget* root : {QApplication::activePopupWidget(), QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (QWidget* found = FindIn(root, selector))
            return found;
    // Null roots above are skipped by FindIn; if none of them holds a match, every top-level
    // widget is searched, so a selector can reach a window that is not active.
    for (QWidget* root : QApplication::topLevelWidgets())
        if (QWidget* found = FindIn(root, selector))
            return found;
    return nullptr;
}

ScriptDriver::Outcome ScriptDriver::Run(const DriveStep& step)
{
    const QString& verb = step.verb;
    const QStringList& args = step.args;
    if (verb == QLatin1String("sleep"))
        return m_stepClock.elapsed() >= args[0].toLongLong() ? Advance() : Outcome::wait;
    if (verb == QLatin1String("wait-window")) {
        // The argument is a regular expression matched anywhere in the title, so "Print" also
        // matches a longer title containing it.
        const QRegularExpression title(args[0]);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && title.match(widget->windowTitle()).hasMatch())
                return Advance();
        m_lastWait = QStringLiteral("no window titled like \"%1\"").arg(args[0]);
        return Outcome::wait;
    }
    if (verb == QLatin1String("wait-file")) {
        const QFileInfo file(args[0]);
        // An empty file counts as absent, so the step waits until something is written into it.
        if (file.exists() && file.size() > 0)
            return Advance();
        m_lastWait = QStringLiteral("no file %1").arg(args[0]);
        return Outcome::wait;
    }
    if (verb == QLatin1String("shot")) {
        Screenshot(args[0]);
        return Advance();
    }
    if (verb == QLatin1String("probe")) {
        QFile file(args[0]);
        // Fail never returns, since it ends with _Exit; the return after it only satisfies the
        // type.
        if (!file.open(QIODevice::WriteOnly) || !CKadri7App::Instance() || !CKadri7App::Instance()->GetDocument()) {
            Fail(step, QStringLiteral("cannot probe into %1").arg(args[0]));
            return Outcome::wait;
        }
        file.write(card_probe::Describe(*CKadri7App::Instance()->GetDocument()).toUtf8());
        return Advance();
    }
    if (verb == QLatin1String("probe-printer")) {
        QFile file(args[0]);
        // The editing view is any visible widget of class CKadri7View; until one is shown the step
        // waits.
        auto* view = dynamic_cast<CKadri7View*>(FindWidget(QStringLiteral("CKadri7View")));
        if (!view || !CKadri7App::Instance()) {
            m_lastWait = QStringLiteral("no editing view");
            return Outcome::wait;
        }
        if (!file.open(QIODevice::WriteOnly)) {
            Fail(step, QStringLiteral("cannot probe into %1").arg(args[0]));
            return Outcome::wait;
        }
        file.write(printer_probe::Describe(CKadri7App::Instance()->Printer(), *view).toUtf8());
        return Advance();
    }
    if (verb == QLatin1String("tool")) {
        CToolButton* button = FindToolButton(args[0].toInt());
        // A missing or disabled button keeps the step waiting.
        if (!button || !button->isEnabled()) {
            m_lastWait = QStringLiteral("no enabled tool button for command %1").arg(args[0]);
            return Outcome::wait;
        }
        // Advance comes before the click is posted, so a modal dialog the click opens finds the
        // next step already current.
        Advance();
        PostClick(button, button->rect().center());
        return Outcome::done;
    }
    if (verb == QLatin1String("menu"))
        return ClickMenuCommand(args[0]) == Outcome::done ? Outcome::done : Outcome::wait;
    if (verb == QLatin1String("close-window")) {
        QMainWindow* window = MainWindow();
        // The close event goes to the QWindow, so a main window without a native handle keeps the
        // step waiting.
        if (!window || !window->windowHandle()) {
            m_lastWait = QStringLiteral("no main window");
            return Outcome::wait;
        }
        Advance();
        // What the window system's close button asks of the window, as its
        // window receives it.
        Post(window, [](QWidget* target) {
            QCloseEvent request;
            QCoreApplication::sendEvent(target->windowHandle(), &request);
        });
        return Outcome::done;
    }
    if (verb == QLatin1String("drop")) {
        QMainWindow* window = MainWindow();
        if (!window) {
            m_lastWait = QStringLiteral("no main window");
            return Outcome::wait;
        }
        Advance();
        // What the window receives when a file manager drops the file on it.
        Post(window, [file = args[0]](QWidget* target) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            // As in a real drag, a window that refuses the enter event gets no drop.
            if (!enter.isAccepted())
                return;
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
        });
        return Outcome::done;
    }

    // Every remaining verb names a widget selector in its first argument.
    QWidget* widget = FindWidget(args[0]);
    if (verb == QLatin1String("wait-gone")) {
        // wait-gone ends as soon as no visible widget matches.
        if (!widget)
            return Advance();
        m_lastWait = QStringLiteral("%1 still shown").arg(args[0]);
        return Outcome::wait;
    }
    if (!widget) {
        m_lastWait = QStringLiteral("no widget %1").arg(args[0]);
        return Outcome::wait;
    }
    // A disabled widget keeps the step waiting rather than failing, until it is enabled or the
    // timeout ends it.
    if (!widget->isEnabled()) {
        m_lastWait = QStringLiteral("widget %1 is disabled").arg(args[0]);
        return Outcome::wait;
    }
    if (verb == QLatin1String("wait"))
        return Advance();
    if (verb == QLatin1String("choose"))
        return Choose(widget, args[1]);
    // A key sequence Qt cannot parse fails the script at once instead of waiting.
    if (verb == QLatin1String("key") && QKeySequence::fromString(args[1]).isEmpty()) {
        Fail(step, QStringLiteral("unknown key %1").arg(args[1]));
        return Outcome::wait;
    }
    Advance();
    // The step is captured by value because the action runs after Tick has returned.
    Post(widget, [this, step](QWidget* target) { Act(step, target); });
    return Outcome::done;
}

void ScriptDriver::Post(QWidget* widget, std::function<void(QWidget*)> action)
{
    // Run from a timer of its own: a timer's handler is not entered again
    // while it runs, so an action that waits in a modal dialog's loop would
    // stop the script's own timer.
    QTimer::singleShot(0, this, [target = QPointer<QWidget>(widget), action = std::move(action)] {
        // The widget may be deleted before the timer fires; then the action is dropped.
        if (target)
            action(target);
    });
}

void ScriptDriver::PostClick(QWidget* widget, QPoint at)
{
    Post(widget, [at](QWidget* target) { QTest::mouseClick(target, Qt::LeftButton, {}, at); });
}

void ScriptDriver::Act(const DriveStep& step, QWidget* target)
{
    const QString& verb = step.verb;
    const QStringList& args = step.args;
    // A scrolling view takes the mouse in its port.
    auto* scrolling = qobject_cast<QAbstractScrollArea*>(target);
    // Typed text and keys go to the scroll area itself; clicks and drags go to its viewport.
    QWidget* widget = scrolling && verb != QLatin1String("type") && verb != QLatin1String("key") ? scrolling->viewport() : target;
    // Any mouse event may close or delete the widget, so later events are sent only while it still
    // exists.
    const QPointer<QWidget> alive(widget);
    if (verb == QLatin1String("click") || verb == QLatin1String("double-click")) {
        // Coordinates are local to the widget; without them the click lands at its centre.
        const QPoint at = args.size() == 3 ? QPoint(args[1].toInt(), args[2].toInt()) : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        // A double-click sends a plain click first, then QTest's double-click at the same point.
        if (verb == QLatin1String("double-click") && alive)
            QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    } else if (verb == QLatin1String("drag")) {
        const QPoint from(args[1].toInt(), args[2].toInt());
        const QPoint to(args[3].toInt(), args[4].toInt());
        QTest::mouseMove(widget, from);
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        // The drag moves in eight equal steps; e.g. from (0,0) to (80,40) it passes (10,5),
        // (20,10) and so on up to (80,40) before the release.
        constexpr int kMoves = 8;
        for (int move = 1; move <= kMoves && alive; ++move)
            QTest::mouseMove(widget, from + (to - from) * move / kMoves);
        if (alive)
            QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    } else if (verb == QLatin1String("type")) {
        TypeText(widget, args[1]);
    } else if (verb == QLatin1String("key")) {
        // Keys reach the window a person types into: it is the active one
        // (without a window manager nothing activates it by itself).
        if (QApplication::activeWindow() != widget->window())
            QApplication::setActiveWindow(widget->window());
        // Only the first combination of the sequence is pressed; e.g. "Ctrl+S, Ctrl+Q" presses
        // Ctrl+S alone.
        const QKeyCombination key = QKeySequence::fromString(args[1])[0];
        QTest::keyClick(widget, key.key(), key.keyboardModifiers());
    }
}

ScriptDriver::Outcome ScriptDriver::ClickMenuCommand(const QString& command)
{
    // Read here because Fail reports it.
    const DriveStep& step = m_steps[m_next];
    QMainWindow* window = MainWindow();
    // The action is found by the object name "command" followed by the argument, e.g. "command57"
    // for "menu 57".
    QAction* action = window ? window->findChild<QAction*>(QStringLiteral("command") + command) : nullptr;
    const std::vector<MenuLevel> path = action ? MenuPathTo(*window, action) : std::vector<MenuLevel>{};
    if (path.empty()) {
        m_lastWait = QStringLiteral("no menu item for command %1").arg(command);
        return Outcome::wait;
    }
    // m_phase is the level clicked in this tick, capped at the last one; e.g. with three levels,
    // tick 0 clicks the bar title, tick 1 the submenu entry and tick 2 the target.
    const MenuLevel& level = path[size_t(std::min<int>(m_phase, int(path.size()) - 1))];
    // Each level waits until the previous click has shown its menu; the bar is visible from the
    // start.
    if (!level.menu->isVisible()) {
        m_lastWait = QStringLiteral("menu of command %1 not open").arg(command);
        return Outcome::wait;
    }
    const bool last = size_t(m_phase) + 1 == path.size();
    // Only the target's enabled state is checked; a disabled target fails the script.
    if (last && !action->isEnabled()) {
        Fail(step, QStringLiteral("command %1 is disabled").arg(command));
        return Outcome::wait;
    }
    QWidget* menu = level.menu;
    const QPoint at = ActionRect(level).center();
    if (!last) {
        // The step stays current with its clock running, so the whole path must open within one
        // step timeout.
        ++m_phase;
        PostClick(menu, at);
        return Outcome::wait;
    }
    Advance();
    PostClick(menu, at);
    return Outcome::done;
}

ScriptDriver::Outcome ScriptDriver::Advance()
{
    // Each finished step is logged to stderr with its script line.
    std::fprintf(stderr, "drive: line %d done\n", m_steps[m_next].line);
    ++m_next;
    m_phase = 0;
    // A fresh clock gives the next step a full timeout and a new start for sleep.
    m_stepClock.restart();
    return Outcome::done;
}

ScriptDriver::Outcome ScriptDriver::Choose(QWidget* widget, const QString& item)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The item is looked up in the combo box's own model column and root.
        const QModelIndex row = RowOfText(*combo->model(), combo->rootModelIndex(), combo->modelColumn(), item);
        if (!row.isValid()) {
            m_lastWait = QStringLiteral("no item \"%1\" in the list").arg(item);
            return Outcome::wait;
        }
        QAbstractItemView* list = combo->view();
        // A closed list is opened with a click, and the step waits; the settle clock starts when
        // that click is posted.
        if (!list->isVisible()) {
            PostClick(combo, combo->rect().center());
            m_popupClock.start();
            m_lastWait = QStringLiteral("the list did not open");
            return Outcome::wait;
        }
        // The choice is held until 600 ms after the opening click was posted.
        if (m_popupClock.elapsed() < kPopupSettleMs)
            return Outcome::wait;
        list->scrollTo(row);
        const QPoint at = list->visualRect(row).center();
        Advance();
        PostClick(list->viewport(), at);
        return Outcome::done;
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(widget)) {
        // A plain item view is searched in column 0 under its root; the row is scrolled into view
        // and clicked in the viewport.
        const QModelIndex found = RowOfText(*list->model(), list->rootIndex(), 0, item);
        if (!found.isValid()) {
            m_lastWait = QStringLiteral("no item \"%1\" in the list").arg(item);
            return Outcome::wait;
        }
        list->scrollTo(found);
        const QPoint at = list->visualRect(found).center();
        Advance();
        PostClick(list->viewport(), at);
        return Outcome::done;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Tab text is compared without markers, so a tab "&Text" is chosen as "Text".
            if (WithoutMarkers(tabs->tabText(tab)) == item) {
                const QPoint at = tabs->tabRect(tab).center();
                Advance();
                PostClick(tabs, at);
                return Outcome::done;
            }
        }
        m_lastWait = QStringLiteral("no tab \"%1\"").arg(item);
        return Outcome::wait;
    }
    // Any other kind of widget fails the script at once.
    Fail(m_steps[m_next], QStringLiteral("not a list, combo box or tab bar"));
    return Outcome::wait;
}

void ScriptDriver::TypeText(QWidget* widget, const QString& text)
{
    const QPointer<QWidget> target(widget);
    qsizetype from = 0;
    // Stops early if an earlier event deleted the widget.
    while (from < text.size() && target) {
        const QChar first = text[from];
        // ASCII characters go one at a time as key clicks; letters and digits carry the Qt key of
        // their upper case, other characters Key_unknown, each with the character itself as text.
        if (first.unicode() < 0x80) {
            const Qt::Key key = first.isLetterOrNumber() ? Qt::Key(first.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, widget, key, QString(first), Qt::NoModifier);
            ++from;
            continue;
        }
        // Text other than ASCII comes committed from the input method.
        qsizetype to = from;
        // A run of non-ASCII characters is committed as one string; e.g. "aé€b" sends a, one
        // commit of "é€", then b.
        while (to < text.size() && text[to].unicode() >= 0x80)
            ++to;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(from, to - from));
        QApplication::sendEvent(widget, &commit);
        from = to;
    }
}

void ScriptDriver::Screenshot(const QString& name) const
{
    // Grabs the whole primary screen, not only the application's windows, as name.png in the
    // output folder; without a screen nothing is saved.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(m_output.filePath(name + QStringLiteral(".png")));
}
