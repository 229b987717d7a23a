// The main window offscreen: merge-field commands insert a name, an address
// and a phone frame, each centred on the card at its content size; undo
// takes them off one by one. The text pane follows the selection, lets go
// of deleted frames, and the window is saved as a picture.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/panes/text/TextSheet.h"
#include "app/panes/text/ViewText.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/MergeFieldRules.h"

#include <QApplication>
#include <QSplitter>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr int32_t kName = 33138;
constexpr int32_t kAddress = 33144;
constexpr int32_t kTel = 33146;
constexpr int32_t kReading = 33139;

class InsertScenario : public MainWindowScenario {
protected:
    // The box a new frame of the field gets: its content size, centred with
    // each half truncated toward zero.
    DRect ExpectedBox(int32_t command)
    {
        const FRAME_ITEM& row = *FindFrameItem(command);
        std::unique_ptr<CVxFrameParts> probe(merge_field::MakeFrame(row, merge_field::FindSample(&persons, row)));
        const DPoint size = probe->GetContentSize();
        const double left = std::trunc(-size.x / 2);
        const double top = std::trunc(-size.y / 2);
        return {left, top, left + size.x, top + size.y};
    }
};
} // namespace

TEST_F(InsertScenario, MergeFieldCommandsInsertCentredFramesThatUndoRemoves)
{
    std::vector<uint32_t> serials;
    for (const int32_t command : {kName, kAddress, kTel}) {
        const DRect expected = ExpectedBox(command);
        view->OnMergeFieldCommand(command);
        ASSERT_EQ(Card()->GetPartCount(), int32_t(serials.size() + 1)) << command;
        auto* inserted = dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(0));
        ASSERT_NE(inserted, nullptr);
        EXPECT_EQ(inserted->GetItemIndex(), FindFrameItem(command)->item);
        const DRect box = inserted->GetRectPoints();
        EXPECT_DOUBLE_EQ(box.left, expected.left) << command;
        EXPECT_DOUBLE_EQ(box.top, expected.top) << command;
        EXPECT_DOUBLE_EQ(box.right, expected.right) << command;
        EXPECT_DOUBLE_EQ(box.bottom, expected.bottom) << command;
        EXPECT_GT(box.Width(), 0);
        EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{inserted}) << "a new merge frame is selected";
        EXPECT_TRUE(doc.IsModified());
        serials.push_back(inserted->GetSerial());
        Card()->Deselect(nullptr); // the next command inserts instead of rebinding this frame
    }
    EXPECT_EQ(cp932::ToUtf8(dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(2))->GetItemText()), "山田　太郎");

    // Undo takes the phone frame, then the address frame, then the name frame.
    for (std::size_t left = serials.size(); left-- > 0;) {
        frame.RunCommand(cmd::kUndo);
        ASSERT_EQ(Card()->GetPartCount(), int32_t(left));
        for (CVxParts* part : Card()->GetPartList())
            EXPECT_NE(part->GetSerial(), serials[left]);
    }
}

TEST_F(InsertScenario, RebindingTheSelectedFrameIsOneUndoStep)
{
    view->OnMergeFieldCommand(kName);
    CVxParts* name = Card()->GetPartAt(0);
    Card()->Select(name, 0);
    view->OnMergeFieldCommand(kReading);
    ASSERT_EQ(Card()->GetPartCount(), 1) << "a bound frame is rebound, not added";
    auto* frameNow = dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(0));
    EXPECT_EQ(frameNow->GetItemIndex(), 1);
    EXPECT_EQ(cp932::ToUtf8(frameNow->GetItemText()), "やまだ　たろう");

    frame.RunCommand(cmd::kUndo); // only the rebinding goes
    ASSERT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(0))->GetItemIndex(), 0);
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(Card()->GetPartCount(), 0);

    view->OnMergeFieldCommand(CFrameItemInfo::kOtherItemsCommand);
    EXPECT_EQ(Card()->GetPartCount(), 0) << "その他の項目 changes nothing on the card";
}

TEST_F(InsertScenario, TextPaneFollowsTheSelectionAndLetsGoOfDeletedFrames)
{
    view->OnMergeFieldCommand(kName);
    CVxParts* name = Card()->GetPartAt(0);
    Card()->Select(name, 0);
    view->setFocus();
    QApplication::processEvents();
    view->OnSelectionChanged();
    auto* pane = dynamic_cast<CViewText*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr) << "a text frame selected in the focused view brings the text pane";
    EXPECT_EQ(pane->Sheet()->BoundFrame(), name);
    auto* text = pane->findChild<QPlainTextEdit*>(QStringLiteral("control%1").arg(CViewText::kTextBox));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("山田　太郎"));
    EXPECT_FALSE(text->isEnabled()) << "a person-data frame keeps its own text";

    // The picture with the side column at its first-run width (the profile
    // of the test run may hold another one).
    auto* splitter = frame.findChild<QSplitter*>(QStringLiteral("splitter"));
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total - CMainFrame::kFirstSidePaneWidth, CMainFrame::kFirstSidePaneWidth});
    view->ZoomFitWhole();
    QApplication::processEvents();
    const QImage shot = frame.grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString((test_support::OutputFolder() / "main_window_name_frame.png").string())));

    // Nothing selected: the pane lets go and shows the defaults.
    Card()->Deselect(nullptr);
    view->OnSelectionChanged();
    EXPECT_EQ(pane->Sheet()->BoundFrame(), nullptr);
    EXPECT_EQ(text->toPlainText(), QString());

    // A frame deleted for a pane unbinds the sheet that holds it.
    Card()->Select(name, 0);
    view->OnSelectionChanged();
    ASSERT_EQ(pane->Sheet()->BoundFrame(), name);
    EXPECT_EQ(view->DeletePart(name), 1);
    EXPECT_EQ(pane->Sheet()->BoundFrame(), nullptr);
    EXPECT_EQ(Card()->GetPartCount(), 0);
}

TEST_F(InsertScenario, BackgroundIsNeverDeletedByBeingSetAgain)
{
    auto* white = new CVxBackGround;
    FILL_PARAM fill = white->GetFill();
    fill.mode = fillSolid;
    white->SetFill(fill);
    EXPECT_EQ(view->SetBackground(white, 0), 1);
    EXPECT_EQ(Card()->GetBackGround(), white);
    EXPECT_EQ(view->SetBackground(white, 0), 0) << "the card's own background handed back";
    EXPECT_EQ(Card()->GetBackGround(), white);
    EXPECT_EQ(white->GetFill().mode, fillSolid);

    // A background without fill removes the card's one; with none there, nothing happens.
    CVxBackGround none;
    EXPECT_EQ(view->SetBackground(&none, 0), 1);
    EXPECT_EQ(Card()->GetBackGround(), nullptr);
    EXPECT_EQ(view->SetBackground(&none, 0), 0);
}

// Selecting a QR frame leaves the pane shown while the focus is in the pane
// (only the focused view may switch) and switches to the QR pane, which
// binds the frame, when the focus is in the view.
TEST_F(InsertScenario, SelectingAQrFrameSwitchesToTheQrPaneFromTheView)
{
    view->OnMergeFieldCommand(kName);
    CVxParts* name = Card()->GetPartAt(0);
    Card()->Select(name, 0);
    view->setFocus();
    QApplication::processEvents();
    view->OnSelectionChanged();
    auto* pane = dynamic_cast<CViewText*>(frame.GetSidePane());
    ASSERT_NE(pane, nullptr);
    auto* qr = new CVxFrameParts;
    qr->SetContent(contentQr, "https://example.org/", 1, 0);
    qr->SetRectPoints(DRect{100, 50, 300, 250});
    Card()->AddPart(qr);
    qr->SetPage(Card());

    pane->Sheet()->Tabs()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(frame.IsEditViewFocused(), 0);
    SelectOnly(qr);
    EXPECT_EQ(frame.GetSidePane(), pane) << "focus in the pane: no switch";
    EXPECT_EQ(pane->Sheet()->BoundFrame(), nullptr) << "the text pane lets go of the name";

    view->setFocus();
    QApplication::processEvents();
    ASSERT_NE(frame.IsEditViewFocused(), 0);
    view->OnSelectionChanged();
    EXPECT_EQ(frame.GetSidePane()->objectName(), QStringLiteral("CViewQrCode"));
}
