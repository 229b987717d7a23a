// F1 on every side pane and on every page of its sheet opens the pane's own
// help page in the help window. The picture each page shows is the real
// pane, drawn here into the help folder so that it stays current; the
// table of pane, page and help page is printed.
#include "app/dialogs/DialogHelpKey.h"
#include "app/dialogs/HelpTopics.h"
#include "app/dialogs/HelpWindow.h"
#include "resources/CommandIds.h"
#include "app/mainframe/SidePane.h"
#include "app/startup/Kadri7App.h"
#include "app/ui/GridDialog.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/MainWindowOnPaper.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <set>

namespace {

// The first widget in the window or page that can take the focus, else
// the window or page itself.
QWidget& FocusableIn(QWidget& parent)
{
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (child->isVisible() && child->isEnabled() && child->focusPolicy() != Qt::NoFocus)
            return *child;
    return parent;
}

class PaneHelp : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        // Without the program's discs some panes say their data is missing.
        answerer = message_box::SetAnswerer([](const message_box::Request&) { return int32_t(message_box::idOk); });
        frame.SetHelpFile(CKadri7App::HelpFile());
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1152, 720));
        auto* splitter = frame.findChild<QSplitter*>();
        ASSERT_NE(splitter, nullptr);
        const int left = frame.width() - CMainFrame::kFirstSidePaneWidth - 37;
        splitter->setSizes({left, splitter->sizes().value(0) + splitter->sizes().value(1) - left});
    }
    void TearDown() override { message_box::SetAnswerer(answerer); }

    // Presses F1 on the focus widget, after focusing the given one, with
    // the main window active, and answers the file the help window shows.
    std::string PageOfF1(QWidget* focus = nullptr)
    {
        // A help window of its own for each key: the last one goes, and the
        // main window is the active one again, as when the user comes back.
        delete frame.findChild<CHelpWindow*>();
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame))
            return "(the main window is not active)";
        if (focus)
            focus->setFocus();
        QApplication::processEvents();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
        QTest::keyClick(target, Qt::Key_F1);
        const CHelpWindow* help = frame.findChild<CHelpWindow*>();
        return help ? help->Browser()->source().fileName().toStdString() : std::string();
    }

    // Presses F1 on a widget of the page that can take the focus.
    std::string PageOfF1OnPage(QWidget& page) { return PageOfF1(&FocusableIn(page)); }

    // The user goes to the editing view by F6 from the pane.
    void FocusEditView()
    {
        FocusableIn(*frame.GetSidePane()).setFocus();
        frame.RunCommand(cmd::kNextPane);
        QApplication::processEvents();
    }

    message_box::Answerer answerer;
};

// The share of pixels in which two pictures differ over the area they
// share; 1 when their sizes differ by more than a line of pixels (the
// menu and tool bars' heights vary by a pixel with the fonts).
double ChangedShare(const QImage& before, const QImage& after)
{
    const QSize common = before.size().boundedTo(after.size());
    const QSize grown = before.size().expandedTo(after.size()) - common;
    if (common.isEmpty() || grown.width() > 2 || grown.height() > 2)
        return 1;
    const QImage a = before.convertToFormat(QImage::Format_RGB32), b = after.convertToFormat(QImage::Format_RGB32);
    int64_t changed = 0;
    for (int y = 0; y < common.height(); ++y)
        for (int x = 0; x < common.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return double(changed) / (int64_t(common.width()) * common.height());
}

// The pane's picture of the help, as the users' Japanese desktop shows it
// (the locale chooses the interface's fonts, so only a Japanese run draws
// it): written again when the pane looks different.
void KeepPicture(const QImage& picture, const std::filesystem::path& file)
{
    const QString name = QString::fromStdString(file.string());
    if (QLocale::system().language() != QLocale::Japanese) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        return;
    }
    const double changed = ChangedShare(QImage(name), picture);
    std::cout << "    " << file.filename().string() << ": " << int(changed * 1000) / 10.0 << "% of its pixels changed\n";
    if (changed > 0.02) {
        EXPECT_TRUE(picture.save(name)) << file;
    }
}

TEST_F(PaneHelp, F1OnEveryPaneAndEveryPageOpensThePanesOwnPage)
{
    const std::filesystem::path pictures = CKadri7App::HelpFile().parent_path() / "pictures";
    std::filesystem::create_directories(pictures);
    std::cout << "pane or page -> help page\n";
    int rows = 0;
    std::set<std::string> pagesSeen;
    for (const SidePaneKind& kind : SidePaneKinds()) {
        if (!frame.ShowPaneOfClass(kind.className)) {
            // The persons and print panes are made by the program's shell
            // (their pages are checked through the topic table).
            std::cout << "  " << kind.className << " -> "
                      << help_topics::PageOf(help_topics::OfSidePane(kind.className)) << " (by the topic table)\n";
            ++rows;
            continue;
        }
        QApplication::processEvents();
        QWidget* pane = frame.GetSidePane();
        ASSERT_NE(pane, nullptr) << kind.className;
        const std::string page = PageOfF1OnPage(*pane);
        EXPECT_FALSE(page.empty() || page == "main.html" || page == "index.html") << kind.className << ": " << page;
        EXPECT_EQ(page, help_topics::PageOf(help_topics::OfSidePane(kind.className))) << kind.className;
        EXPECT_TRUE(pagesSeen.insert(page).second) << kind.className << " shares " << page;
        std::cout << "  " << kind.className << " -> " << page << "\n";
        ++rows;
        // The picture of the pane as it first shows.
        const std::string stem = std::filesystem::path(page).stem().string();
        KeepPicture(pane->grab().toImage(), pictures / (stem + ".png"));
        for (QTabWidget* sheet : pane->findChildren<QTabWidget*>()) {
            if (!sheet->isVisible())
                continue;
            for (int index = 0; index < sheet->count(); ++index) {
                sheet->setCurrentIndex(index);
                const std::string onPage = PageOfF1OnPage(*sheet->currentWidget());
                EXPECT_EQ(onPage, page) << kind.className << " [" << sheet->tabText(index).toStdString() << "]";
                std::cout << "  " << kind.className << " [" << sheet->tabText(index).trimmed().toStdString() << "] -> "
                          << onPage << "\n";
                ++rows;
            }
            sheet->setCurrentIndex(0);
        }
    }
    EXPECT_GT(rows, int(SidePaneKinds().size()));
}

// A point of the pane on none of its controls: its empty area, or a page's
// or a group's; nothing when the controls fill it.
std::optional<QPoint> EmptyPoint(const QWidget& pane)
{
    for (int y = pane.height() - 4; y > 0; y -= 6)
        for (int x = 4; x < pane.width(); x += 6) {
            const QWidget* at = pane.childAt(x, y);
            if (!at || (at->focusPolicy() == Qt::NoFocus && !at->findChildren<QWidget*>().isEmpty() &&
                        !qobject_cast<const QAbstractScrollArea*>(at)))
                return QPoint(x, y);
        }
    return std::nullopt;
}

TEST_F(PaneHelp, F1HelpsWithThePaneShownAfterAClickOnItsTabOrEmptyAreaAndWithTheDialogInFront)
{
    std::set<std::string> clicked;
    for (const SidePaneKind& kind : SidePaneKinds()) {
        if (!frame.ShowPaneOfClass(kind.className))
            continue; // made by the program's shell
        QApplication::processEvents();
        QWidget* pane = frame.GetSidePane();
        const std::string want = help_topics::PageOf(help_topics::OfSidePane(kind.className));
        // Just shown by its command: the focus stayed in the editing view.
        EXPECT_EQ(PageOfF1(frame.GetEditView()), want) << kind.className << " shown";
        // Back in the editing view by F6: the main window's page.
        FocusEditView();
        EXPECT_EQ(PageOfF1(), "main.html") << kind.className << " with the editing view focused";
        // A click on a tab that takes no focus, or on the empty area.
        const QList<QTabBar*> bars = pane->findChildren<QTabBar*>();
        if (!bars.isEmpty() && bars.front()->isVisible() && bars.front()->count() > 1) {
            QTabBar* bar = bars.front();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bar->count() - 1).center());
            EXPECT_EQ(PageOfF1(), want) << kind.className << " after a click on a tab";
            bar->setCurrentIndex(0);
            clicked.insert("tab");
            FocusEditView();
        }
        if (const std::optional<QPoint> empty = EmptyPoint(*pane)) {
            QWidget* at = pane->childAt(*empty);
            QWidget* target = at ? at : pane;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(pane, *empty));
            EXPECT_EQ(PageOfF1(), want) << kind.className << " after a click on its empty area";
            clicked.insert("empty");
        }
    }
    EXPECT_EQ(clicked, (std::set<std::string>{"empty", "tab"}));

    // A dialog in front: its own page, not the pane's.
    DialogHelpKey::Install();
    ASSERT_TRUE(frame.ShowPaneOfClass("CViewText"));
    CGridDialog grid(&frame, CKadri7App::HelpFile());
    grid.show();
    QApplication::processEvents();
    QTest::keyClick(&grid, Qt::Key_F1);
    const CHelpWindow* help = grid.findChild<CHelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Browser()->source().fileName(), QStringLiteral("grid.html"));
}

} // namespace
