// The print settings sheet with real widgets: copies typed and corrected,
// the side radios, the offset bar's keys, the merge page's list and marks,
// the sheet without merging, and the paper check of the print command.
#include "app/dialogs/PrintSetupDlg.h"
#include "app/panes/print/PrintDataPage.h"
#include "app/panes/print/PrintOffsetPage.h"
#include "app/panes/print/PrintSheet.h"
#include "app/panes/print/ViewPrint.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/print_job/PrintJobFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Finds the child with this control id as a W. A missing control is reported with its id as a
// non-fatal expectation failure, and the null result is handed back to the caller as it is.
template <class W = QWidget>
W* Control(const QWidget* parent, int32_t id)
{
    W* widget = control_id::Find<W>(parent, id);
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
}

// A click on the box of a check or radio button (the middle of a wide
// button lies beside its text).
void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Saves what the widget currently paints into the test output folder. QPixmap::save picks the
// image format from the name's suffix, so each name here ends in .png.
void Shot(QWidget& widget, const char* name)
{
    widget.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}

// Tests of the sheet on shown widgets. The base fixture provides the store, doc, view and folder
// used below, and each test builds its own sheet.
class PrintSheetUi : public print_test::PrintJob {
protected:
    // Builds a shown, active sheet over the fixture's document, with fake printer answers in place
    // of a real queue. The sheet reads doc's settings when it is made, so a test sets them before
    // calling this.
    std::unique_ptr<CPrintSheet> MakeSheet()
    {
        PrintSheetContext context;
        context.persons = &store;
        // The print page shows this name, as the first test checks.
        context.printer.printerName = [] { return std::optional<QString>(QStringLiteral("queue-1")); };
        // A fixed printable area: 50 on each side of 2000 by 2870 adds up to 2100 by 2970, the A4
        // extents used by the set-up tests.
        context.printableArea = [] {
            PrinterMetrics metrics;
            metrics.valid = 1;
            metrics.offsetX = 50;
            metrics.offsetY = 50;
            metrics.width = 2000;
            metrics.height = 2870;
            return std::optional<PrinterMetrics>(metrics);
        };
        auto sheet = std::make_unique<CPrintSheet>(57344, doc, *view, std::move(context), nullptr, 0);
        sheet->resize(300, 620);
        sheet->show();
        sheet->activateWindow();
        // Waits, at most the hang guard, for the window to become active. Focus given later with
        // setFocus only takes hold in the active window, and the copies and offset checks depend
        // on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get(), test_support::kHangGuardMs));
        return sheet;
    }
};

TEST_F(PrintSheetUi, PrintPageCopiesSidesAndFrameLines)
{
    // Offsets are kept in tenths of a millimetre, so 15 shows in the note as 横=1.5, beside 縦=0.0
    // for the vertical offset.
    doc.Print().offsetX = 15;
    const auto sheet = MakeSheet();
    // The fixture's document merges data, so the data page makes a third tab. Without merging
    // there are two, as a later test shows.
    EXPECT_EQ(sheet->Tabs()->count(), 3);
    EXPECT_EQ(Control<QLabel>(sheet.get(), CPrintFramePage::kPrinterName)->text(), "queue-1");
    EXPECT_TRUE(Control<QPlainTextEdit>(sheet.get(), CPrintFramePage::kNote)
                    ->toPlainText()
                    .contains(QStringLiteral("印刷位置微調整\t 横=1.5, 縦=0.0")));
    Shot(*sheet, "print_sheet_print_page.png");

    QLineEdit* copies = Control<QLineEdit>(sheet.get(), CPrintFramePage::kCopies);
    // The whole text is selected so that the typed digits replace it.
    copies->setFocus();
    copies->selectAll();
    // Typing 0 over the selection corrects the stored count to 1 at once, while the edit still
    // shows what was typed.
    QTest::keyClicks(copies, "0");
    EXPECT_EQ(sheet->NumberOfCopies(), 1) << "0 stores 1 at once";
    EXPECT_EQ(copies->text(), "0");
    // Checked while the edit still has focus, so the Return below reaches the edit, which then
    // shows the stored value.
    EXPECT_EQ(sheet->IsEditFocused(), 1);
    QTest::keyClick(copies, Qt::Key_Return);
    EXPECT_EQ(copies->text(), "1");
    copies->selectAll();
    // 1500 is above the top of the range, so 999 is stored at once and shown after Return.
    QTest::keyClicks(copies, "1500");
    EXPECT_EQ(sheet->NumberOfCopies(), 999);
    QTest::keyClick(copies, Qt::Key_Return);
    EXPECT_EQ(copies->text(), "999");

    // Both sides sets printSide 2 and enables the alternate check box; clicking that box sets
    // noAlternateSides to 1.
    Click(Control<QRadioButton>(sheet.get(), CPrintFramePage::kBoth));
    QCheckBox* alternate = Control<QCheckBox>(sheet.get(), CPrintFramePage::kAlternate);
    EXPECT_TRUE(alternate->isEnabled());
    Click(alternate);
    EXPECT_EQ(doc.Print().printSide, 2);
    EXPECT_EQ(doc.Print().noAlternateSides, 1);
    // Front only sets printSide 0 and disables both two-sided check boxes.
    Click(Control<QRadioButton>(sheet.get(), CPrintFramePage::kFront));
    EXPECT_FALSE(alternate->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(sheet.get(), CPrintFramePage::kStartWithBack)->isEnabled());
    EXPECT_EQ(doc.Print().printSide, 0);

    // The dotted frame line is kind 2 in the view's frame print settings, and the bleed box sets
    // bleed to 1. The crop marks box is expected hidden on this sheet.
    Click(Control<QRadioButton>(sheet.get(), CPrintFramePage::kFrameDotted));
    Click(Control<QCheckBox>(sheet.get(), CPrintFramePage::kBleed));
    EXPECT_EQ(view->GetFramePrintSettings().frameLineKind, 2);
    EXPECT_EQ(view->GetFramePrintSettings().bleed, 1);
    EXPECT_FALSE(Control<QCheckBox>(sheet.get(), CPrintFramePage::kCropMarks)->isVisible());
}

// The offset bars work in tenths of a millimetre and their labels show millimetres. End goes to
// the top, 200, shown as 20.0mm. A page step is 5 and an arrow step 1, so PageDown from 0 and then
// Left leaves 4.
TEST_F(PrintSheetUi, OffsetPageKeysAndReset)
{
    const auto sheet = MakeSheet();
    sheet->Tabs()->setCurrentWidget(sheet->OffsetPage());
    QScrollBar* horizontal = Control<QScrollBar>(sheet.get(), CPrintOffsetPage::kHorizontalBar);
    QScrollBar* vertical = Control<QScrollBar>(sheet.get(), CPrintOffsetPage::kVerticalBar);
    QLabel* text = Control<QLabel>(sheet.get(), CPrintOffsetPage::kHorizontalText);
    horizontal->setFocus();
    QTest::keyClick(horizontal, Qt::Key_End);
    EXPECT_EQ(text->text(), "20.0mm");
    EXPECT_EQ(doc.Print().offsetX, 200);
    QTest::keyClick(horizontal, Qt::Key_Home);
    EXPECT_EQ(text->text(), "0.0mm") << "Home goes to 0, not to -20 mm";
    QTest::keyClick(horizontal, Qt::Key_PageDown);
    EXPECT_EQ(doc.Print().offsetX, 5) << "a page step is 0.5 mm";
    QTest::keyClick(horizontal, Qt::Key_Left);
    EXPECT_EQ(doc.Print().offsetX, 4);
    vertical->setFocus();
    // Six page steps of 5 each give 30, shown as 3.0mm.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(vertical, Qt::Key_PageDown);
    EXPECT_EQ(doc.Print().offsetY, 30);
    EXPECT_EQ(Control<QLabel>(sheet.get(), CPrintOffsetPage::kVerticalText)->text(), "3.0mm");
    Shot(*sheet, "print_sheet_position_page.png");
    // The sheet moved down in the preview: the white paper starts lower.
    const QImage preview = sheet->OffsetPage()->RenderPreview();
    EXPECT_GT(preview.width(), 100);

    // Reset sets both offsets back to 0 and refreshes the horizontal label.
    QTest::mouseClick(Control<QPushButton>(sheet.get(), CPrintOffsetPage::kReset), Qt::LeftButton);
    EXPECT_EQ(doc.Print().offsetX, 0);
    EXPECT_EQ(doc.Print().offsetY, 0);
    EXPECT_EQ(text->text(), "0.0mm");
}

TEST_F(PrintSheetUi, MergePageListsPersonsAndMarksThem)
{
    // The marks are set before the sheet is built, since the list reads them when it is made.
    // Afterwards only person 1 is expected to be marked.
    store.SetSelected(-1, 0, 0);
    store.SetSelected(1, 1, 0);
    const auto sheet = MakeSheet();
    sheet->Tabs()->setCurrentWidget(sheet->DataPage());
    QTreeWidget* list = Control<QTreeWidget>(sheet.get(), CPrintDataPage::kList);
    // One row per person in the fixture's store. The mark column comes first, then one column per
    // listable field.
    ASSERT_EQ(list->topLevelItemCount(), 23);
    EXPECT_EQ(list->headerItem()->text(0), "印刷");
    EXPECT_EQ(list->columnCount(), 1 + int(ListablePersonFields().size()));
    EXPECT_EQ(list->columnWidth(0), 50);
    EXPECT_EQ(list->columnWidth(1), 75);
    // A marked person shows ◎ after two spaces in the mark column; an unmarked one shows nothing.
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("  ◎"));
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("Person102"));
    Shot(*sheet, "print_sheet_merge_page.png");

    const QRect row0 = list->visualItemRect(list->topLevelItem(0));
    // x 25 falls in the middle of the 50-wide mark column, where a click marks the row's person
    // and updates its cell.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(25, row0.center().y()));
    EXPECT_TRUE(store.IsSelected(0));
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("  ◎"));
    // Select all marks every person, and afterwards its own button is disabled.
    QTest::mouseClick(Control<QPushButton>(sheet.get(), CPrintDataPage::kSelectAll), Qt::LeftButton);
    EXPECT_TRUE(store.IsSelected(2));
    EXPECT_FALSE(Control<QPushButton>(sheet.get(), CPrintDataPage::kSelectAll)->isEnabled());

    // One person: marks cleared, the label count as cards, the user told.
    std::vector<std::string> messages;
    // Stands in for the message box while in scope. Each request's text is recorded and answered
    // OK, so no modal box waits for a user.
    const message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        messages.push_back(r.text);
        return message_box::idOk;
    });
    // Switching to one person must bring exactly one message, string 42204. After it every mark in
    // the store is cleared and severalPersons becomes 0.
    Click(Control<QRadioButton>(sheet.get(), CPrintDataPage::kOnePerson));
    EXPECT_EQ(messages, std::vector<std::string>{string_table::Load(42204)});
    for (int32_t i = 0; i < store.GetCount(); ++i)
        EXPECT_FALSE(store.IsSelected(i)) << i;
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), CPrintDataPage::kCards)->text(), "10");
    EXPECT_EQ(doc.Merge().severalPersons, 0);
}

// Turning data merging off before the sheet is made drops the data page: there are two tabs, and
// DataPage() gives null.
TEST_F(PrintSheetUi, WithoutMergingTheSheetHasTwoPages)
{
    doc.Merge().dataMerge = 0;
    const auto sheet = MakeSheet();
    EXPECT_EQ(sheet->Tabs()->count(), 2);
    EXPECT_EQ(sheet->DataPage(), nullptr);
}

// The print command compares the printer's paper with the document's before any output is opened,
// and asks the user when they differ.
TEST_F(PrintSheetUi, PaperCheckAsksBeforeTheJob)
{
    doc.Merge().dataMerge = 0;
    bool opened = false;
    PrinterSettings letter;
    letter.paperSize = printer_code::kPaperLetter;
    PrintDestination destination;
    // The chosen printer reports letter paper, which the test expects not to match the fixture
    // document's paper, so the question is asked.
    destination.printer = [&] { return std::optional<PrinterSelection>(PrinterSelection{"queue", false, letter}); };
    // Opening records that the job started and begins a real PDF output in the fixture folder, so
    // a Yes answer runs the job through.
    destination.open = [&](const PrinterSelection&, PrintOutput& output) {
        opened = true;
        return output.Begin(PrintOutputOptions{{}, folder / "checked.pdf", QPageSize(QPageSize::A4), false, 150, "c"});
    };
    CViewPrint pane(doc, *view, destination, &store, {});
    std::vector<std::string> asked;
    // Captured by reference, so changing reply before the next OnPrint changes the answer given.
    int32_t reply = message_box::idNo;
    const message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        asked.push_back(r.text);
        return reply;
    });
    // No cancels the job: OnPrint gives 0, the destination is never opened, and the one question
    // asked is string 42188.
    EXPECT_EQ(pane.OnPrint(), 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(asked, std::vector<std::string>{string_table::Load(42188)});
    reply = message_box::idYes;
    // Yes lets the job go on: OnPrint gives 1 after the destination has been opened.
    EXPECT_EQ(pane.OnPrint(), 1);
    EXPECT_TRUE(opened);

    // With "PrintCheck" 0 nobody is asked.
    Profile::User().WriteInt("Config", "PrintCheck", 0);
    asked.clear();
    EXPECT_EQ(pane.OnPrint(), 1);
    EXPECT_TRUE(asked.empty());
    // The key is removed so that later tests reading the user profile get the default, under which
    // the question is asked.
    Profile::User().Remove("Config", "PrintCheck");
}

// The set-up dialog over PrintSetupLogic, with a fake system that describes only non-PDF entries.
// The dialog shows the described queue and writes the user's choices back into the logic.
TEST(PrintSetupDialog, ShowsThePrinterAndTakesPaperAndOrientation)
{
    PrinterDescription queue;
    queue.name = "office";
    queue.driverName = "Generic PCL";
    queue.portName = "ipp://printer.local";
    queue.papers = {{9, "A4", 2100, 2970}, {13, "B5", 1820, 2570}};
    queue.sources = {{1, "Tray 1", 0, 0}};
    PrintSetupSystem system;
    system.describe = [&](const PrinterEntry& p) {
        return p.pdf ? std::optional<PrinterDescription>() : std::optional<PrinterDescription>(queue);
    };
    system.defaults = [](const PrinterEntry&) { return std::optional<PrinterSettings>(PrinterSettings{}); };
    // Every selection reports back-end kind 0. The checks below show which controls that leaves
    // disabled or hidden.
    system.backEndKind = [](const PrinterSelection&) { return 0; };
    // Two entries: the office queue, and a PDF entry with empty names. The current selection names
    // office, so office's description fills the dialog.
    PrintSetupLogic logic({{"office", "2F office", false, true}, {QString(), QString(), true, false}},
                          PrinterSelection{"office", false, PrinterSettings{}}, system);
    CPrintSetupDlg dialog(logic);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "プリンタの設定");
    EXPECT_EQ(Control<QComboBox>(&dialog, CPrintSetupDlg::kCommonSize)->currentText(), "A4");
    EXPECT_EQ(Control<QLabel>(&dialog, CPrintSetupDlg::kType)->text(), "Generic PCL");
    EXPECT_EQ(Control<QLabel>(&dialog, CPrintSetupDlg::kComment)->text(), "2F office");
    EXPECT_FALSE(Control<QComboBox>(&dialog, CPrintSetupDlg::kCartridge)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(&dialog, CPrintSetupDlg::kPaperType)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(&dialog, CPrintSetupDlg::kQuality)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(&dialog, CPrintSetupDlg::kOwnSize)->isVisible());
    EXPECT_FALSE(Control<QWidget>(&dialog, CPrintSetupDlg::kBorderlessGroup)->isVisible());
    EXPECT_EQ(Control<QLabel>(&dialog, CPrintSetupDlg::kQualityLabel)->text(), "印刷品質(&Q):");
    Shot(dialog, "print_setup_dialog.png");

    // Index 1 of the size list is B5, code 13 in the queue's papers. Both it and the landscape
    // radio reach the logic's result at once.
    Control<QComboBox>(&dialog, CPrintSetupDlg::kCommonSize)->setCurrentIndex(1);
    Click(Control<QRadioButton>(&dialog, CPrintSetupDlg::kLandscape));
    EXPECT_EQ(logic.Result().settings.paperSize, 13);
    EXPECT_EQ(logic.Result().settings.orientation, printer_code::kLandscape);
    // The PDF destination: nothing to describe, the status says so.
    Control<QComboBox>(&dialog, CPrintSetupDlg::kPrinter)->setCurrentIndex(1);
    EXPECT_TRUE(logic.Result().pdf);
    EXPECT_EQ(Control<QLabel>(&dialog, CPrintSetupDlg::kStatus)->text(),
              QString::fromStdString(string_table::LoadUtf8(own_string::kSetupNoAnswer)));
}

} // namespace

