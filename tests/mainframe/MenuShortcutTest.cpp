// Every key of the menu bar is shown once, on the command it runs, whatever
// texts the commands' states put into the menus.
#include "app/mainframe/CommandRules.h"
#include "tests/mainframe/MainFrameTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <map>

namespace {
// The key each menu item shows in its key column: the text after a tab, or
// else the action's own shortcut (Qt shows it then).
void CollectKeys(const QList<QAction*>& actions, std::multimap<QString, QString>& shown, QStringList& faults)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (QMenu* menu = action->menu()) {
            CollectKeys(menu->actions(), shown, faults);
            continue;
        }
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const QString label = tab < 0 ? text : text.left(tab);
        for (const char* modifier : {"Ctrl+", "Shift+", "Alt+"})
            if (label.contains(QLatin1String(modifier)))
                faults << QStringLiteral("a key in the label: ") + text;
        const QString key = tab >= 0 ? text.mid(tab + 1)
                                     : action->shortcut().toString(QKeySequence::PortableText);
        if (!key.isEmpty())
            shown.emplace(QKeySequence(key).toString(QKeySequence::PortableText), label);
    }
}

QStringList Faults(CMainFrame& frame)
{
    for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>())
        emit menu->aboutToShow(); // as opening each menu does
    std::multimap<QString, QString> shown;
    QStringList faults;
    CollectKeys(frame.menuBar()->actions(), shown, faults);
    for (auto it = shown.begin(); it != shown.end(); it = shown.upper_bound(it->first))
        if (shown.count(it->first) > 1)
            faults << it->first + QStringLiteral(" shown more than once");
    return faults;
}
} // namespace

TEST(MenuShortcuts, NoKeyShownTwiceInTheMenuBar)
{
    ForgetPlacement();
    CMainFrame frame;
    auto* view = new FakeEditView;
    view->facts.hasCard = true;
    frame.SetEditView(view, view);
    for (const bool sheetView : {false, true, false}) {
        view->facts.sheetView = sheetView;
        const QStringList faults = Faults(frame);
        EXPECT_TRUE(faults.isEmpty()) << "sheet view " << sheetView << ": " << faults.join("; ").toStdString();
    }
    // Every command's keys belong to it alone.
    std::map<QString, int> owners;
    for (QAction* action : frame.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            ++owners[key.toString(QKeySequence::PortableText)];
    for (const auto& [key, count] : owners)
        EXPECT_EQ(count, 1) << key.toStdString();
}

TEST(MenuShortcuts, ReplacementTextsPutTheirKeyInTheKeyColumn)
{
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"名刺表示(&P) Ctrl+W", "名刺表示(&P)\tCtrl+W"},
        {"シート表示(&Q)\tCtrl+W", "シート表示(&Q)\tCtrl+W"},
        {"オモテ面表示(&F)", "オモテ面表示(&F)"},
        {" 25%(&1)", " 25%(&1)"},
        {"Ctrl+", "Ctrl+"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandRules::MenuText(c.text), c.shown) << c.text;
}
