// The sheet view's label operations, the sheet-copy pane, the label picker
// and the label switch dialog.
#include "app/MainFrame.h"
#include "app/dialogs/LabelChangeDlg.h"
#include "app/dialogs/LabelSheetPreview.h"
#include "app/dialogs/SelectLblDlg.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/panes/sheet/SheetCopyDialog.h"
#include "app/panes/sheet/SheetCopyLogic.h"
#include "app/panes/sheet/ViewSheet.h"
#include "app/panes/design/DesignSheet.h"
#include "app/panes/design/ViewDesign.h"
#include "app/ui/controls/ImgTextButton.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "paper/FormLoader.h"
#include "pictures/ImageParts.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/SheetLabelRules.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Expects labels to count across each row first: label 7 on 2 columns by 5 rows is 7 % 2 = column
// 1, 7 / 2 = row 3, and label 4 on 3 by 2 is column 1, row 1. A sheet with zero columns or zero
// rows must still give a place and not fail: label 7 with no columns lands at 0, 0, and with no
// rows at column 1, row 0.
TEST(SheetLabelRules, ColumnsRowsAndWhenLabelsCopy)
{
    const struct {
        int32_t label, columns, rows, column, row;
    } cases[] = {{7, 2, 5, 1, 3}, {0, 2, 5, 0, 0}, {4, 3, 2, 1, 1}, {7, 0, 5, 0, 0}, {7, 2, 0, 1, 0}};
    for (const auto& c : cases) {
        const sheet_labels::ColumnRow place = sheet_labels::ColumnRowOf(c.label, c.columns, c.rows);
        EXPECT_EQ(place.column, c.column) << c.label << " of " << c.columns << "x" << c.rows;
        EXPECT_EQ(place.row, c.row) << c.label << " of " << c.columns << "x" << c.rows;
    }
    // A fixed layout allows copying only when the second argument is 0, a free layout allows it
    // even with 1, and a plain layout refuses it even with 0.
    FORMDATA paper;
    paper.LayoutKind = kFormLayoutFixed;
    EXPECT_TRUE(sheet_labels::CanCopyLabels(paper, 0));
    EXPECT_FALSE(sheet_labels::CanCopyLabels(paper, 1));
    paper.LayoutKind = kFormLayoutFree;
    EXPECT_TRUE(sheet_labels::CanCopyLabels(paper, 1));
    paper.LayoutKind = kFormLayoutPlain;
    EXPECT_FALSE(sheet_labels::CanCopyLabels(paper, 0));
}

// Decide's first argument turns off copying and deleting altogether, and its second turns off
// copying only. The dialog test below shows the same caption and text ids when one design per
// block is set or several persons are merged. String ids are compared as numbers, so the test does
// not depend on the text they hold.
TEST(SheetCopyLogic, PaneStatesAndThePicker)
{
    const sheet_copy::PaneState perCard = sheet_copy::Decide(0, 0);
    EXPECT_TRUE(perCard.copyEnabled);
    EXPECT_EQ(perCard.copyCaption, 42214u);
    EXPECT_EQ(perCard.deleteText, 42167u);
    EXPECT_TRUE(perCard.deleteEnabled && perCard.deleteAllShown);
    const sheet_copy::PaneState severalPersons = sheet_copy::Decide(0, 1);
    EXPECT_FALSE(severalPersons.copyEnabled);
    EXPECT_EQ(severalPersons.copyCaption, 42213u);
    const sheet_copy::PaneState oneDesign = sheet_copy::Decide(1, 0);
    EXPECT_FALSE(oneDesign.copyEnabled || oneDesign.deleteEnabled || oneDesign.deleteAllShown);
    EXPECT_EQ(oneDesign.deleteText, 42168u);

    // Flag 2 marks the source label, so SourceIndex is 1. Toggling the source is refused and
    // returns false. Toggling label 2 is accepted and sets its flag to 1. Fills gives unchosen
    // labels the colour passed in, and gives the source and chosen labels fixed colours of their
    // own. ChooseAll sets or clears every label except the source.
    sheet_copy::LabelPick pick({0, 2, 0, 0}, false);
    EXPECT_EQ(pick.SourceIndex(), 1);
    EXPECT_FALSE(pick.Toggle(1));
    EXPECT_TRUE(pick.Toggle(2));
    EXPECT_EQ(pick.Flags(), (std::vector<uint32_t>{0, 2, 1, 0}));
    EXPECT_EQ(pick.Fills(7), (std::vector<COLORREF>{7, 0xFF00FF, 0xFFFF00, 7}));
    pick.ChooseAll(true);
    EXPECT_EQ(pick.Flags(), (std::vector<uint32_t>{1, 2, 1, 1}));
    pick.ChooseAll(false);
    EXPECT_EQ(pick.Flags(), (std::vector<uint32_t>{0, 2, 0, 0}));
    // With true as the second argument, the 2 flag is not taken as a source and the toggle of
    // label 0 is refused.
    sheet_copy::LabelPick plain({0, 2}, true);
    EXPECT_EQ(plain.SourceIndex(), -1);
    EXPECT_FALSE(plain.Toggle(0));
}

// A document on the default 2 x 5 sheet with a card per label, in the
// sheet view of the main window.
class SheetLabels : public ::testing::Test {
protected:
    // Default paper with one card per label, so the copy and drag operations are allowed. Label 0
    // gets a 100-wide mark before the sheet view opens. The modified flag is cleared last, so
    // every test starts unmodified.
    void SetUp() override
    {
        int32_t orientation = 0;
        ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
        doc.SetOneCardPerBlock(0);
        doc.ResetCards(0);
        frame.resize(1100, 760);
        frame.show();
        frame.ShowDocument(doc);
        view = frame.GetKadriView();
        ASSERT_NE(view, nullptr);
        Mark(0, 100);
        view->ToggleSheetView();
        ASSERT_TRUE(view->IsSheetView());
        doc.SetModifiedFlag(0);
    }

    // A raw pointer into the document's front cards; the document keeps the card.
    CVxPartsPage* Card(int32_t label) { return doc.FrontCards()[std::size_t(label)].get(); }
    // A box whose width tells the designs apart.
    void Mark(int32_t label, double width) { Card(label)->AddPart(new CVxRectParts(DRect{0, 0, width, 10})); }
    // Reads the right edge of the card's first part, which is the second stored point, so a card
    // marked with width 30 reads 30. An empty card reads 0.
    double MarkOf(int32_t label)
    {
        CVxPartsPage* card = Card(label);
        return card->GetPartCount() ? card->GetPartAt(0)->GetStoredPoints()[1].x : 0.0;
    }
    // One entry per card in card order, for comparison against whole-sheet expectations.
    std::vector<double> Marks()
    {
        std::vector<double> marks;
        for (int32_t label = 0; label < doc.GetCardCount(); ++label)
            marks.push_back(MarkOf(label));
        return marks;
    }
    // Where the view shows the middle of a label.
    QPoint LabelPoint(int32_t label, BOOL front = 1)
    {
        DRect box;
        // The label rectangle is in paper coordinates. Subtracting half the paper's width and
        // height moves the origin to the paper's middle before mapping to device pixels. A label
        // centred on the sheet maps from logical 0, 0.
        EXPECT_TRUE(doc.Paper().GetLabelRect(label, box, nullptr, front));
        const DPoint middle{(box.left + box.right) / 2 - doc.Paper().Width / 2,
                            (box.top + box.bottom) / 2 - doc.Paper().Height / 2};
        const POINT device = view->Mapping().LogicalToDevice(middle.ToPoint());
        return {device.x, device.y};
    }
    // Cleared before each step, so the next IsModified check sees only that step's change.
    void Clear() { doc.SetModifiedFlag(0); }
    // A user's sheet may give the back a row more than the front: twelve labels over ten.
    void GiveTheBackAnotherRow()
    {
        // The new row is one average row pitch past the last. With rows at 0, 10, 20, 30 and 40,
        // the pitch is (40 - 0) / 4 = 10, so the new row is at 50. On two columns that turns ten
        // labels into twelve.
        FORMDATA& paper = doc.Paper();
        ASSERT_EQ(paper.Back.blocks.size(), 1u);
        std::vector<double>& rows = paper.Back.blocks.front().rows;
        rows.push_back(rows.back() + (rows.back() - rows.front()) / double(rows.size() - 1));
        ASSERT_EQ(paper.Labels(0).size(), 12u);
    }
    // A point of the preview on the label, (-1, -1) when none is.
    static QPoint PointOnLabel(const LabelSheetPreview& preview, int32_t label)
    {
        // Scans row by row and returns the first pixel the preview reports as the label. It is
        // offset by 2 in each direction so a click lands inside the label rather than on its edge.
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                if (preview.LabelAt(QPoint(x, y)) == label)
                    return QPoint(x + 2, y + 2);
        return QPoint(-1, -1);
    }
    int32_t DarkPixelsAround(QPoint middle)
    {
        // Counts pixels with a grey level under 100 in the 31 by 31 square around the point, at
        // most 961. Tests compare this count before and after a change to see whether something
        // was drawn.
        const QImage& shown = view->RenderBuffer();
        int32_t dark = 0;
        for (int y = middle.y() - 15; y <= middle.y() + 15; ++y)
            for (int x = middle.x() - 15; x <= middle.x() + 15; ++x)
                dark += qGray(shown.pixel(x, y)) < 100;
        return dark;
    }

    // Members are destroyed in reverse order, so the frame and its view go before the document
    // they show.
    CKadri7Doc doc;
    CMainFrame frame;
    CKadri7View* view = nullptr;
    // Records the text of every message box, in order, so tests can check which questions were
    // asked and how many.
    std::vector<std::string> asked;
    // Answers Yes to every message box while the fixture lives. Tests that need refusals install a
    // No answerer in an inner scope.
    message_box::ScopedAnswerer yes{[this](const message_box::Request& request) {
        asked.push_back(request.text);
        return int32_t(message_box::idYes);
    }};
};

} // namespace

TEST_F(SheetLabels, CopyClearAndDropMarkTheDocumentModified)
{
    // Label 0 to every label.
    view->CopyLabelToAll();
    EXPECT_EQ(Marks(), std::vector<double>(10, 100));
    EXPECT_TRUE(doc.IsModified());

    // Label 3 (column 1, row 1) with a design of its own, to its row only.
    view->SelectCard(3);
    EXPECT_EQ(view->GetCurrentCard(), Card(3));
    EXPECT_FALSE(view->Event().CanUndo());
    Card(3)->RemoveAll();
    Mark(3, 30);
    Clear();
    // On two columns, label 3 is in row 3 / 2 = 1, and that row holds labels 2 and 3, so only
    // indices 2 and 3 change to 30.
    view->CopyLabelToRow();
    EXPECT_EQ(Marks(), (std::vector<double>{100, 100, 30, 30, 100, 100, 100, 100, 100, 100}));
    EXPECT_TRUE(doc.IsModified());
    // And to its column: labels 1, 5, 7, 9.
    view->CopyLabelToColumn();
    EXPECT_EQ(Marks(), (std::vector<double>{100, 30, 30, 30, 100, 30, 100, 30, 100, 30}));

    // Clearing the current label asks first.
    Clear();
    asked.clear();
    // A single question is asked before the current card is emptied; with Yes the card ends up
    // with no parts.
    view->ClearLabel();
    EXPECT_EQ(asked, std::vector<std::string>{string_table::Load(42166)});
    EXPECT_EQ(Card(3)->GetPartCount(), 0);
    EXPECT_TRUE(doc.IsModified());

    // Label 0 dragged onto label 4: a move, asked twice since 4 holds a design.
    view->SelectCard(0);
    Clear();
    asked.clear();
    QWidget* viewport = view->viewport();
    // A press on the current label starts a label drag, not a selection.
    QTest::mousePress(viewport, Qt::LeftButton, {}, LabelPoint(0));
    EXPECT_TRUE(view->IsDraggingLabel());
    // The baseline is taken before the move, so the hatching drawn over the target can be measured
    // as a rise of more than 20 dark pixels.
    const int32_t darkBefore = DarkPixelsAround(LabelPoint(4));
    QTest::mouseMove(viewport, LabelPoint(4));
    EXPECT_GT(DarkPixelsAround(LabelPoint(4)), darkBefore + 20); // the target is hatched
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, LabelPoint(4));
    EXPECT_EQ(asked, (std::vector<std::string>{string_table::Load(own_string::kAskMoveLabel),
                                               string_table::Load(own_string::kAskMoveOverLabel)}));
    // A move takes label 0's mark to 4 and leaves 0 empty, unlike the Ctrl copy below, which keeps
    // the source.
    EXPECT_EQ(MarkOf(4), 100);
    EXPECT_EQ(Card(0)->GetPartCount(), 0);
    EXPECT_TRUE(doc.IsModified());

    // Label 5 onto the empty label 3 with Ctrl held: a copy, one question.
    view->SelectCard(5);
    Clear();
    asked.clear();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, LabelPoint(5));
    // Ctrl is held on both press and release. Label 3 is empty after the clear, so no overwrite
    // question follows the copy question.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ControlModifier, LabelPoint(3));
    EXPECT_EQ(asked, std::vector<std::string>{string_table::Load(own_string::kAskCopyLabel)});
    EXPECT_EQ(MarkOf(3), 30);
    EXPECT_EQ(MarkOf(5), 30);
    EXPECT_TRUE(doc.IsModified());

    // No leaves everything as it was.
    message_box::ScopedAnswerer no([](const message_box::Request&) { return int32_t(message_box::idNo); });
    Clear();
    const std::vector<double> before = Marks();
    view->ClearChosenLabels(nullptr);
    view->DropLabel(Card(8), Card(5), 1);
    EXPECT_EQ(Marks(), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SheetLabels, AllLabelsClearedAndCopiesRefusedForOneDesign)
{
    view->CopyLabelToAll();
    asked.clear();
    // With no chosen list, every label is cleared after one question, and all ten marks read 0.
    view->ClearChosenLabels(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{string_table::Load(42198)});
    EXPECT_EQ(Marks(), std::vector<double>(10, 0));
    EXPECT_TRUE(doc.IsModified());

    // One design for every label: nothing is copied, dragged or emptied.
    Mark(0, 100);
    // With one design per block, the copy, clear and drag below are all no-ops. Label 1 keeps 0
    // and the document stays unmodified.
    doc.SetOneCardPerBlock(1);
    Clear();
    view->CopyLabelToAll();
    view->ClearChosenLabels(nullptr);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, LabelPoint(0));
    EXPECT_FALSE(view->IsDraggingLabel());
    EXPECT_EQ(MarkOf(0), 100);
    EXPECT_EQ(MarkOf(1), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SheetLabels, SheetCopyPaneButtonsAndThePicker)
{
    // In sheet view the side pane is the sheet-copy pane.
    auto* pane = qobject_cast<CViewSheet*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr);
    CSheetCopyDialog* page = pane->Page();
    const auto button = [&](int32_t id) { return control_id::Find<CImgTextButton>(page, id); };
    // Per-card mode with one person: every copy and delete button is enabled, matching Decide(0,
    // 0).
    for (int32_t id : {CSheetCopyDialog::kAllId, CSheetCopyDialog::kRowId, CSheetCopyDialog::kColumnId,
                       CSheetCopyDialog::kChosenId, CSheetCopyDialog::kDeleteId})
        EXPECT_TRUE(button(id)->isEnabled()) << id;
    EXPECT_TRUE(button(CSheetCopyDialog::kAllId)->InBitmapMode());
    EXPECT_TRUE(button(CSheetCopyDialog::kDeleteAllId)->isVisible());
    // Pending events are handled before grabbing the window, so the screenshot shows the laid-out
    // pane.
    QCoreApplication::processEvents();
    const std::string shot = std::string(KADRI_TEST_OUTPUT_DIR) + "/sheet-copy-pane.png";
    EXPECT_TRUE(frame.grab().save(QString::fromStdString(shot)));

    // The picker: labels 2 and 9 chosen by clicks, the source never.
    std::vector<uint32_t> shownFlags;
    {
        // Stands in for the user while the picker runs modally. Returning 1 ends it so the copy
        // takes place; returning 2 below ends it with nothing copied.
        modal_dialog::ScopedAnswerer pickTwo([&](QDialog& dialog) {
            auto& picker = static_cast<CSelectLblDlg&>(dialog);
            auto* preview = control_id::Find<LabelSheetPreview>(&picker, LabelSheetPreview::kControlId);
            picker.resize(picker.sizeHint());
            // Samples every second pixel and clicks the first one the preview reports as the
            // label. The test fails if the label is never found.
            const auto clickLabel = [&](int32_t label) {
                for (int y = 0; y < preview->height(); y += 2)
                    for (int x = 0; x < preview->width(); x += 2)
                        if (preview->LabelAt(QPoint(x, y)) == label) {
                            QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(x, y));
                            return;
                        }
                ADD_FAILURE() << "no point on label " << label;
            };
            // Label 0 is the source, so this click must leave its flag at 2.
            clickLabel(0); // the source: unchanged
            clickLabel(2);
            clickLabel(9);
            shownFlags = picker.Pick()->Flags();
            const std::string picture = std::string(KADRI_TEST_OUTPUT_DIR) + "/label-picker.png";
            EXPECT_TRUE(picker.grab().save(QString::fromStdString(picture)));
            return 1;
        });
        button(CSheetCopyDialog::kChosenId)->click();
    }
    // The flags are read inside the dialog, before it closes. Labels 2 and 9 receive label 0's
    // 100; the rest stay 0 because SetUp marked only label 0.
    EXPECT_EQ(shownFlags, (std::vector<uint32_t>{2, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Marks(), (std::vector<double>{100, 0, 100, 0, 0, 0, 0, 0, 0, 100}));
    EXPECT_TRUE(doc.IsModified());
    // Cancelled, the picker copies nothing.
    Clear();
    {
        modal_dialog::ScopedAnswerer all([&](QDialog& dialog) {
            // Choosing every label and then cancelling must still copy nothing.
            control_id::Find<QPushButton>(&dialog, CSelectLblDlg::kChooseAllId)->click();
            return 2;
        });
        button(CSheetCopyDialog::kChosenId)->click();
    }
    EXPECT_EQ(MarkOf(1), 0);
    EXPECT_FALSE(doc.IsModified());
    button(CSheetCopyDialog::kAllId)->click();
    EXPECT_EQ(Marks(), std::vector<double>(10, 100));

    // Several persons: the copy buttons are disabled, the caption says so.
    doc.Merge().severalPersons = 1;
    // A new pane page is built, so it reads the several-persons state at construction. The caption
    // id matches Decide(0, 1).
    CSheetCopyDialog several(*view);
    EXPECT_FALSE(control_id::Find<CImgTextButton>(&several, CSheetCopyDialog::kAllId)->isEnabled());
    EXPECT_EQ(control_id::Find<QGroupBox>(&several, CSheetCopyDialog::kCopyGroupId)->title().toStdString(),
              string_table::LoadUtf8(42213));
    doc.Merge().severalPersons = 0;
    doc.SetOneCardPerBlock(1);
    // One design per block: delete is disabled, the text id matches Decide(1, 0), and delete-all
    // is hidden.
    CSheetCopyDialog oneDesign(*view);
    EXPECT_FALSE(control_id::Find<CImgTextButton>(&oneDesign, CSheetCopyDialog::kDeleteId)->isEnabled());
    EXPECT_EQ(control_id::Find<QLabel>(&oneDesign, CSheetCopyDialog::kDeleteTextId)->text().toStdString(),
              string_table::LoadUtf8(42168));
    EXPECT_TRUE(control_id::Find<CImgTextButton>(&oneDesign, CSheetCopyDialog::kDeleteAllId)->isHidden());
}

TEST_F(SheetLabels, LabelSwitchDialogPicksCardsAndRemembersHowItClosed)
{
    // SetUp left the sheet view on; this returns to the card view for the switch dialog.
    view->ToggleSheetView();
    const std::filesystem::path folder = test_support::FreshFolder("label-switch");
    // A profile in a fresh folder, so ShowLabelDlg is unset until the dialog writes it. The
    // QPointer shows when the dialog has been deleted.
    Profile profile(folder / "user.ini", false);
    QPointer<CLabelChangeDlg> dialog = new CLabelChangeDlg(profile, &frame);
    dialog->SetView(view);
    dialog->show();
    LabelSheetPreview* preview = dialog->Preview();
    QPoint onLabel4(-1, -1);
    // The break leaves only the inner loop; the outer condition stops once a point is found.
    for (int y = 0; y < preview->height() && onLabel4.x() < 0; ++y)
        for (int x = 0; x < preview->width(); ++x)
            if (preview->LabelAt(QPoint(x, y)) == 4) {
                onLabel4 = QPoint(x + 2, y + 2);
                break;
            }
    ASSERT_GE(onLabel4.x(), 0);
    // An undo step is pushed first, so the test can see that picking another card clears the
    // history.
    view->Event().PushUndo();
    QTest::mouseClick(preview, Qt::LeftButton, {}, onLabel4);
    EXPECT_EQ(view->GetCurrentCardIndex(), 4);
    EXPECT_EQ(view->GetCurrentCard(), Card(4));
    EXPECT_FALSE(view->Event().CanUndo());
    // The current card again: no new pick, the history stays.
    view->Event().PushUndo();
    QTest::mouseClick(preview, Qt::LeftButton, {}, onLabel4);
    EXPECT_TRUE(view->Event().CanUndo());
    const std::string shot = std::string(KADRI_TEST_OUTPUT_DIR) + "/label-switch.png";
    EXPECT_TRUE(dialog->grab().save(QString::fromStdString(shot)));

    // Closed by hand: stays closed at the next start.
    control_id::Find<QPushButton>(dialog, CLabelChangeDlg::kCloseId)->click();
    // Runs the deleteLater queued by closing, so the QPointer turns null and the profile write has
    // happened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(profile.GetInt("Settings", "ShowLabelDlg", -1), 0);
    // Destroyed with its parent: opens again at the next start.
    {
        // A dialog owned by a local parent is destroyed at the end of the block without being
        // closed, and in that case it records 1.
        QWidget parent;
        new CLabelChangeDlg(profile, &parent);
    }
    EXPECT_EQ(profile.GetInt("Settings", "ShowLabelDlg", -1), 1);
}

// Opened from the main window: hidden while the view shows the sheet, back
// with the card view; the first card of a document shown again is current.
TEST_F(SheetLabels, LabelSwitchDialogIsHiddenInSheetViewAndStartsAtTheFirstCard)
{
    // SetUp left the sheet view on, so this command switches back to the card view.
    frame.RunCommand(cmd::kSheetView);
    ASSERT_FALSE(view->IsSheetView());
    frame.RunCommand(cmd::kLabelSwitch);
    auto* dialog = frame.findChild<CLabelChangeDlg*>();
    ASSERT_NE(dialog, nullptr);
    // Processed twice after each switch, so work queued during the first round also runs before
    // the check.
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isHidden()) << "card view";
    frame.RunCommand(cmd::kSheetView);
    ASSERT_TRUE(view->IsSheetView());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isHidden()) << "sheet view";
    frame.RunCommand(cmd::kSheetView);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isHidden()) << "card view again";

    view->SelectCard(4);
    ASSERT_EQ(view->GetCurrentCardIndex(), 4);
    // Showing the document again must reset the current card to the first one.
    frame.ShowDocument(doc);
    EXPECT_EQ(view->GetCurrentCardIndex(), 0);
    EXPECT_EQ(view->GetCurrentCard(), Card(0));
    frame.RunCommand(cmd::kLabelSwitch);
}

TEST_F(SheetLabels, FirstCardAgainLetsThePanesGoOfTheCardBefore)
{
    view->ToggleSheetView();
    view->SelectCard(4);
    // A decorative frame part selected on card 4 becomes the design pane's bound part.
    auto* decoFrame = new CVxImageParts;
    decoFrame->SetRectPoints({-100, -100, 100, 100});
    decoFrame->SetDecoFrame(1);
    Card(4)->AddPart(decoFrame);
    Card(4)->Select(decoFrame, 0);
    // No frame collection here: the frame page asks for its disc.
    message_box::ScopedAnswerer noDisc([](const message_box::Request&) { return int32_t(message_box::idNo); });
    frame.ShowDesignPane();
    view->OnSelectionChanged();
    auto* pane = qobject_cast<CViewDesign*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->Sheet()->GetBoundPart(), decoFrame);

    // A new start on the first card: a frame chosen now goes to that card, not to card 4.
    view->ResetToFirstCard(1);
    EXPECT_EQ(view->GetCurrentCard(), Card(0));
    ASSERT_EQ(frame.GetSidePane(), pane) << "the design pane stays";
    EXPECT_EQ(pane->Sheet()->GetBoundPart(), nullptr);
}

TEST_F(SheetLabels, LabelDialogsShowABackSideWithMoreLabelsThanTheFront)
{
    // The back now has twelve labels while the document keeps ten cards per side.
    GiveTheBackAnotherRow();
    view->ToggleCardSide();
    ASSERT_FALSE(view->IsFrontSideShown());
    view->SelectCard(9);
    // Counts only exact pure-red pixels; the switch dialog's preview must show more than 20 of
    // them for the current card.
    const auto redPixels = [](const QImage& image) {
        int32_t red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };

    // The switch dialog: the back's labels with the current card marked; a click picks a card.
    view->ToggleSheetView();
    Profile profile(test_support::FreshFolder("label-switch-back") / "user.ini", false);
    QPointer<CLabelChangeDlg> dialog = new CLabelChangeDlg(profile, &frame);
    dialog->SetView(view);
    dialog->show();
    LabelSheetPreview* preview = dialog->Preview();
    EXPECT_GT(redPixels(preview->grab().toImage()), 20);
    EXPECT_TRUE(dialog->grab().save(QString::fromStdString((test_support::OutputFolder() / "label-switch-back.png").string())));
    // Label 11 exists only on the back, so finding it shows the preview uses the back's layout.
    EXPECT_GE(PointOnLabel(*preview, 11).x(), 0) << "the back's last label is found under the mouse";
    const QPoint onLabel2 = PointOnLabel(*preview, 2);
    ASSERT_GE(onLabel2.x(), 0);
    QTest::mouseClick(preview, Qt::LeftButton, {}, onLabel2);
    EXPECT_EQ(view->GetCurrentCardIndex(), 2);
    // The click picks the back side's card 2, because the back is shown.
    EXPECT_EQ(view->GetCurrentCard(), doc.BackCards()[2].get());
    delete dialog;
    view->ToggleSheetView();

    // The picker on the back side: drawn, and a label chosen on it is copied to.
    auto* pane = qobject_cast<CViewSheet*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr);
    std::vector<uint32_t> shownFlags;
    {
        // Clicks label 7 and records the flags, then returns 2, so nothing is copied. The source
        // flag sits on card 2, which the switch dialog made current.
        modal_dialog::ScopedAnswerer pickOne([&](QDialog& dialog) {
            auto& picker = static_cast<CSelectLblDlg&>(dialog);
            auto* pickerPreview = control_id::Find<LabelSheetPreview>(&picker, LabelSheetPreview::kControlId);
            picker.resize(picker.sizeHint());
            EXPECT_FALSE(pickerPreview->grab().isNull());
            for (int y = 0; y < pickerPreview->height(); y += 2)
                for (int x = 0; x < pickerPreview->width(); x += 2)
                    if (pickerPreview->LabelAt(QPoint(x, y)) == 7) {
                        QTest::mouseClick(pickerPreview, Qt::LeftButton, {}, QPoint(x, y));
                        shownFlags = picker.Pick()->Flags();
                        return 2;
                    }
            ADD_FAILURE() << "no point on label 7";
            return 2;
        });
        control_id::Find<CImgTextButton>(pane->Page(), CSheetCopyDialog::kChosenId)->click();
    }
    EXPECT_EQ(shownFlags, (std::vector<uint32_t>{0, 0, 2, 0, 0, 0, 0, 1, 0, 0}));
}

TEST_F(SheetLabels, ABackLabelPastTheFrontsCountHasItsOwnCard)
{
    // A document saved when only the front's ten labels had cards, on a sheet
    // whose back has twelve: opened, both sides have a card for all twelve.
    GiveTheBackAnotherRow();
    // Adding the row does not add cards, so the saved file holds ten per side.
    ASSERT_EQ(doc.GetCardCount(), 10);
    const std::filesystem::path folder = test_support::FreshFolder("label-switch-back-cards");
    // A non-ASCII file name, so saving and opening also go through a Unicode path.
    const std::filesystem::path older = folder / std::filesystem::path(u8"裏面①ラベル.kd5");
    ASSERT_EQ(doc.DoSave(older), 1);
    CKadri7Doc opened;
    ASSERT_EQ(opened.OnOpenDocument(older), 1);
    ASSERT_EQ(opened.FrontCards().size(), 12u);
    ASSERT_EQ(opened.BackCards().size(), 12u);
    EXPECT_EQ(opened.FrontCards()[0]->GetPartCount(), 1) << "the stored cards are kept";
    EXPECT_EQ(opened.PrintFlags().size(), 12u);
    // LabelPoint reads doc's paper, so doc takes the opened document's sheet to find the back's
    // extra labels.
    doc.Paper() = opened.Paper();
    frame.ShowDocument(opened);
    view = frame.GetKadriView();
    ASSERT_NE(view, nullptr);
    // Whether ShowDocument keeps the sheet view is not checked here, so it is switched on only
    // when needed.
    if (!view->IsSheetView())
        view->ToggleSheetView();
    view->ToggleCardSide();
    ASSERT_FALSE(view->IsFrontSideShown());
    EXPECT_EQ(opened.GetCardAt(11), opened.BackCards()[11].get());
    // Index 12 is past the back's twelve cards and yields null.
    EXPECT_EQ(opened.GetCardAt(12), nullptr);

    // ラベル切替 on the back: the last label is picked and becomes the current card.
    view->ToggleSheetView();
    {
        Profile profile(folder / "user.ini", false);
        CLabelChangeDlg dialog(profile, &frame);
        dialog.SetView(view);
        dialog.show();
        const QPoint onLabel11 = PointOnLabel(*dialog.Preview(), 11);
        ASSERT_GE(onLabel11.x(), 0);
        QTest::mouseClick(dialog.Preview(), Qt::LeftButton, {}, onLabel11);
    }
    view->ToggleSheetView();
    EXPECT_EQ(view->GetCurrentCardIndex(), 11);
    ASSERT_EQ(view->GetCurrentCard(), opened.BackCards()[11].get());

    // Its card is drawn on that label of the sheet.
    view->InvalidateAll(true);
    const int32_t before = DarkPixelsAround(LabelPoint(11, 0));
    view->GetCurrentCard()->AddPart(new CVxRectParts(DRect{-30, -30, 30, 30}));
    view->InvalidateAll(true);
    EXPECT_GT(DarkPixelsAround(LabelPoint(11, 0)), before + 20);

    // Saved and opened again, the card is there.
    const std::filesystem::path saved = folder / std::filesystem::path(u8"裏面①ラベル2.kd5");
    // Saving again and reopening must keep the card that exists only for the back's twelfth label.
    ASSERT_EQ(opened.DoSave(saved), 1);
    CKadri7Doc again;
    ASSERT_EQ(again.OnOpenDocument(saved), 1);
    ASSERT_EQ(again.BackCards().size(), 12u);
    EXPECT_EQ(again.BackCards()[11]->GetPartCount(), 1);
    // The frame goes back to the fixture's document before `opened`, a local, goes out of scope.
    frame.ShowDocument(doc);
}
