// No caption shows an ampersand: every page of every side pane and the
// dialogs the panes and the options command open. A caption's "&" marks
// the letter its key reaches, which the style underlines; only a caption
// that handles it (buttons, group boxes, tabs, a label with a buddy) hides
// it, and "&&" shows one "&".
#include "app/mainframe/SidePane.h"
#include "app/options/EnvSettings.h"
#include "app/options/EnvSheet.h"
#include "app/panes/persons/ViewSelectPerson.h"
#include "app/panes/print/ViewPrint.h"
#include "app/panes/sheet/SheetCopyDialog.h"
#include "app/ui/ArrangeDlg.h"
#include "app/ui/GradDetailDlg.h"
#include "app/ui/GridDialog.h"
#include "app/ui/controls/PaletteConfigDlg.h"
#include "persons/ProfileStore.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/MainWindowOnPaper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a caption shows of its text: with mnemonics a single "&" is hidden
// (its letter underlined) and "&&" shows as "&"; without, the text as it is.
QString Shown(const QString& text, bool mnemonic)
{
    if (!mnemonic)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            shown += text[i];
        else if (i + 1 < text.size() && text[i + 1] == u'&')
            shown += text[++i];
    }
    return shown;
}

// Where a widget is, for the message: its class, its name (a control's
// name holds its id) and the window it belongs to.
std::string Where(const QWidget& widget)
{
    std::string where = widget.metaObject()->className();
    if (!widget.objectName().isEmpty())
        where += " " + widget.objectName().toStdString();
    return where + " in " + widget.window()->metaObject()->className();
}

// Every caption under root that shows an "&", as "where: text".
std::vector<std::string> VisibleAmpersands(const QWidget& root)
{
    std::vector<std::string> found;
    const auto check = [&found](const QWidget& widget, const QString& text, bool mnemonic) {
        if (Shown(text, mnemonic).contains(u'&'))
            found.push_back(Where(widget) + ": " + text.toStdString());
    };
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&root));
    for (const QWidget* widget : widgets) {
        if (widget->isWindow())
            check(*widget, widget->windowTitle(), false);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (!rich)
                check(*label, label->text(), label->buddy() != nullptr);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            check(*button, button->text(), true);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            check(*group, group->title(), true);
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int index = 0; index < tabs->count(); ++index)
                check(*tabs, tabs->tabText(index), true);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int index = 0; index < combo->count(); ++index)
                check(*combo, combo->itemText(index), false);
        } else if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            for (int column = 0; column < tree->columnCount(); ++column)
                check(*tree, tree->headerItem()->text(column), false);
        } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int row = 0; row < list->count(); ++row)
                check(*list, list->item(row)->text(), false);
        }
    }
    return found;
}

TEST(CaptionAmpersand, TheCheckSeesWhatEachKindOfCaptionShows)
{
    QWidget page;
    auto* edit = new QWidget(&page);
    auto* withBuddy = new QLabel(QStringLiteral("水平(&H)"), &page);
    withBuddy->setBuddy(edit);
    new QLabel(QStringLiteral("垂直(&V)"), &page);
    new QLabel(QStringLiteral("<b>太字</b> &amp; 細字"), &page);
    new QGroupBox(QStringLiteral("ロック && 解除(&L)"), &page);
    auto* box = new QGroupBox(QStringLiteral("枠(&W)"), &page);
    box->setObjectName(QStringLiteral("box"));
    const std::vector<std::string> found = VisibleAmpersands(page);
    EXPECT_EQ(found, (std::vector<std::string>{"QLabel in QWidget: 垂直(&V)", "QGroupBox in QWidget: ロック && 解除(&L)"}));
    // The style underlines the letter after "&".
    EXPECT_TRUE(page.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &page));
}

class PaneCaptions : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        // Without the program's discs some panes say their data is missing.
        answerer = message_box::SetAnswerer([](const message_box::Request&) { return int32_t(message_box::idOk); });
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1152, 720));
    }
    void TearDown() override { message_box::SetAnswerer(answerer); }

    message_box::Answerer answerer;
};

TEST_F(PaneCaptions, NoPageOfAnyPaneAndNoDialogTheyOpenShowsAnAmpersand)
{
    std::vector<std::string> found;
    const auto add = [&found](const std::vector<std::string>& more) { found.insert(found.end(), more.begin(), more.end()); };
    // The panes the program's shell makes, as it makes them.
    CProfileStore persons;
    frame.RegisterSidePane("CViewSelectPerson", [&](QWidget* parent) -> CSidePane* {
        return new CViewSelectPerson(doc, persons, {}, parent);
    });
    frame.RegisterSidePane("CViewPrint", [&](QWidget* parent) -> CSidePane* {
        PrintDestination destination;
        destination.printer = [] { return std::optional<PrinterSelection>(); };
        return new CViewPrint(doc, *view, std::move(destination), &persons, {}, parent);
    });
    int panes = 0;
    for (const SidePaneKind& kind : SidePaneKinds()) {
        ASSERT_TRUE(frame.ShowPaneOfClass(kind.className)) << kind.className;
        QApplication::processEvents();
        ASSERT_NE(frame.GetSidePane(), nullptr) << kind.className;
        add(VisibleAmpersands(*frame.GetSidePane()));
        ++panes;
    }
    EXPECT_EQ(panes, int(SidePaneKinds().size()));
    const EnvSettings settings;
    const std::function<std::unique_ptr<QWidget>()> dialogs[] = {
        [&] { return std::make_unique<CGridDialog>(&frame); },
        [&] { return std::make_unique<CArrangeDlg>(QStringLiteral("位置合わせ"), &frame); },
        [&] { return std::make_unique<CGradDetailDlg>(&frame); },
        [&] { return std::make_unique<CPaletteConfigDlg>(&frame); },
        [&] { return std::make_unique<CSheetCopyDialog>(*view, &frame); },
        [&] { return std::make_unique<CEnvSheet>(settings, &frame); },
    };
    for (const auto& make : dialogs)
        add(VisibleAmpersands(*make()));
    for (const std::string& caption : found)
        ADD_FAILURE() << caption;
}

} // namespace
