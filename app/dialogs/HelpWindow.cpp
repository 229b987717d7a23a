/*
 * The help window is a browser over the help folder. Open picks the owner: the running modal
 * dialog first, else the caller's top-level window, else none. It reuses that owner's existing
 * help window, or creates one and places it over the owner. A window with no owner is remembered
 * in a static guarded pointer. Because the window deletes itself on close, that pointer and the
 * findChild lookup both come up empty afterwards, and the next Open builds a new window. ShowPage
 * splits a page into its file and its fragment, then hands the local file URL to the browser.
 */
#include "app/dialogs/HelpWindow.h"

#include "app/mainframe/WindowPlacement.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// The help window of no owner (none is shown yet).
QPointer<CHelpWindow>& Unowned()
{
    // QPointer turns null when the window is deleted on close, so Open never reuses a destroyed
    // window.
    static QPointer<CHelpWindow> window;
    return window;
}
} // namespace

CHelpWindow::CHelpWindow(const std::filesystem::path& index, QWidget* owner)
    : QWidget(owner, Qt::Window), m_index(index)
{
    setObjectName(QStringLiteral("CHelpWindow"));
    // Closing destroys the window. Any later Open therefore creates it again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Utf8(string_table::LoadUtf8(own_string::kHelpCaption)));
    resize(720, 600);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Each button is added to the bar in call order, which gives back, forward, contents, then
    // close after the stretch.
    const auto button = [this, bar](const char* text, const char* name) {
        auto* tool = new QToolButton(this);
        tool->setText(QString::fromUtf8(text));
        tool->setObjectName(QString::fromLatin1(name));
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(tool);
        return tool;
    };
    m_back = button("← 戻る", "back");
    m_forward = button("進む →", "forward");
    QToolButton* contents = button("目次", "contents");
    bar->addStretch(1);
    QToolButton* closeButton = button("閉じる", "close");
    layout->addLayout(bar);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    // Relative links and images in the pages resolve against the folder that holds the index page.
    m_browser->setSearchPaths({Utf8(index.parent_path().string())});
    layout->addWidget(m_browser, 1);

    // Both buttons start disabled. The browser's availability signals below then drive them.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // The contents button reloads the index page by its file name, through the same path as any
    // other page.
    connect(contents, &QToolButton::clicked, this, [this] { ShowPage(m_index.filename().string()); });
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    // Each new page's title prefixes the caption, as in "Title - caption". A page without a title
    // shows the caption alone.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        const QString caption = Utf8(string_table::LoadUtf8(own_string::kHelpCaption));
        setWindowTitle(title.isEmpty() ? caption : title + QStringLiteral(" - ") + caption);
    });
}

void CHelpWindow::ShowPage(const std::string& page)
{
    const std::size_t mark = page.find('#');
    // The path is split at the first '#'. For "persons.html#sort" the file is the folder's
    // persons.html and the fragment is "sort". With no '#', substr(0, npos) keeps the whole name
    // and no fragment is set.
    QUrl url = QUrl::fromLocalFile(Utf8((m_index.parent_path() / page.substr(0, mark)).string()));
    if (mark != std::string::npos)
        url.setFragment(Utf8(page.substr(mark + 1)));
    m_browser->setSource(url);
}

void CHelpWindow::PlaceOver(const QWidget& owner)
{
    // Over the window it helps with, not wherever the system puts a new
    // window, but wholly on the owner's screen: a tall dialog's centre may
    // lie too near an edge for the help window to be centred on it.
    QRect wanted = frameGeometry();
    // The window keeps its current size and is centred on the owner's frame centre.
    wanted.moveCenter(owner.frameGeometry().center());
    const QScreen* screen = owner.screen();
    // With no screen known, the centred rectangle is used as it stands.
    const QRect placed = screen ? window_rules::BringOnScreen(wanted, {screen->availableGeometry()}) : wanted;
    // The placed rectangle covers the frame, so the frame's margins are subtracted to get the
    // client size that resize expects.
    resize(placed.size() - (frameGeometry().size() - size()));
    move(placed.topLeft());
}

CHelpWindow* CHelpWindow::Open(const std::filesystem::path& index, const std::string& page, QWidget* owner)
{
    // While a modal dialog runs, only its own windows take input.
    if (QWidget* modal = QApplication::activeModalWidget())
        owner = modal;
    else if (owner)
        owner = owner->window();
    // Only direct children are searched, so each owner has at most one help window of its own, and
    // a nested dialog's window is not reused.
    CHelpWindow* window = owner ? owner->findChild<CHelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : Unowned().data();
    if (!window) {
        window = new CHelpWindow(index, owner);
        if (!owner)
            Unowned() = window;
        else
            window->PlaceOver(*owner);
    }
    // The page is loaded before showing, and the window is then raised and activated so that it
    // comes to the front even when it is reused.
    window->ShowPage(page);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
