// The seal pane in the main window offscreen: Insert with the defaults, then
// the size box, the inversion rule, one undo step per change and Esc.
#include "resources/CommandIds.h"
#include "app/panes/stamp/StampDialog.h"
#include "app/panes/stamp/StampPageLogic.h"
#include "app/panes/stamp/StampSheet.h"
#include "app/panes/stamp/ViewStamp.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "view/PositionSheet.h"
#include "shapes/StampParts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/Kadri7Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

namespace {

class SealPaneScenario : public MainWindowScenario {
protected:
    void SetUp() override
    {
        // The depth is written before the base SetUp builds the window and removed only after its
        // TearDown, so the setting is in place for the window's whole life and does not stay
        // behind for other tests.
        Profile::User().WriteInt("Config", "Undo", 50);
        MainWindowScenario::SetUp();
    }
    void TearDown() override
    {
        MainWindowScenario::TearDown();
        Profile::User().Remove("Config", "Undo");
    }

    // Null when the side pane is not a seal pane; the tests assert on that before they touch any
    // of the pane's controls.
    CViewStamp* Pane() { return dynamic_cast<CViewStamp*>(frame.GetSidePane()); }
    // The tests compare this with a count taken earlier, never with a fixed number, so steps
    // recorded while the window is being built do not matter.
    std::size_t UndoSteps() { return view->Event().History().UndoCount(); }
    QComboBox* SizeBox() { return PaneControl<QComboBox>(CStampDialog::kSize); }
    // Selecting all first makes the typed text replace the old one. keyClicks sends one character
    // at a time, so the box sees every prefix: "12.5" arrives as "1", "12", "12." and "12.5".
    void TypeSize(const char* text)
    {
        QLineEdit* edit = SizeBox()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    CVxStampParts* Insert()
    {
        // processEvents lets queued work finish before the card is read. The result is the card's
        // last part as a seal, or null when the card is empty or that part is not a seal.
        PaneControl<QPushButton>(CViewStamp::kInsertCommand)->click();
        QApplication::processEvents();
        return Card()->GetPartCount() ? dynamic_cast<CVxStampParts*>(Card()->GetPartAt(Card()->GetPartCount() - 1))
                                      : nullptr;
    }
};

TEST_F(SealPaneScenario, InsertWithDefaultsGivesARoundRedSealThatFits)
{
    frame.RunCommand(cmd::kStamp);
    ASSERT_NE(Pane(), nullptr);
    // Before anything is inserted the pane is bound to no seal, so the size box is disabled and
    // shows no text.
    EXPECT_FALSE(SizeBox()->isEnabled());
    EXPECT_TRUE(SizeBox()->currentText().isEmpty());
    // The colour's caption is read with its button, not with the size box.
    QWidget* colour = PaneControl<QWidget>(CStampDialog::kColour);
    // The caption is the label whose buddy is the colour control; if several match, the last one
    // found wins.
    QLabel* caption = nullptr;
    for (QLabel* label : Pane()->findChildren<QLabel*>())
        if (label->buddy() == colour)
            caption = label;
    ASSERT_NE(caption, nullptr);
    // The gap from the caption to its button has to be smaller than the gap back to the size box
    // on its left, so the eye pairs the caption with the button.
    const int toButton = colour->geometry().left() - caption->geometry().right();
    const int toSizeBox = caption->geometry().left() - SizeBox()->geometry().right();
    EXPECT_LT(toButton, toSizeBox);
    // Layout faults are checked first, and then a picture of the pane is saved for people to look
    // at.
    EXPECT_THAT(layout_check::Faults(*Pane()), testing::IsEmpty());
    Pane()->grab().save(QString::fromStdString((test_support::OutputFolder() / "seal-pane.png").string()));

    CVxStampParts* seal = Insert();
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(Card()->GetPartCount(), 1);
    // These are the defaults a seal gets when nothing in the pane was changed before Insert.
    const STAMP_PARAM& p = seal->Block();
    EXPECT_EQ(p.Text(), cp932::FromUtf8("印鑑"));
    EXPECT_EQ(p.Color(), 255u);
    EXPECT_EQ(p.Horizontal(), 0);
    EXPECT_EQ(p.Shape(), 0);
    EXPECT_EQ(seal->Natural().x, 165);
    EXPECT_EQ(seal->Box().Width(), 165);
    EXPECT_EQ(seal->Box().Height(), 165);
    // The largest size that fits: one tenth of a point more does not.
    EXPECT_EQ(p.Size(), seal->FitCharSize(165, 165));
    const DRect inner = seal->InnerBox(165, 165);
    // The lower character's cell may end exactly on the inner box's bottom, so a tolerance of 1e-9
    // absorbs floating-point rounding.
    EXPECT_LE(seal->Block().Cell(1).bottom, inner.bottom + 1e-9);
    // A fresh render: red ink in the upper and the lower cell.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        // The origin is moved so the seal's top-left corner lands at pixel (200, 200), which puts
        // the 165-unit seal at 200..365 on both axes.
        dc.SetViewportOrg(200 - int(seal->Box().left), 200 - int(seal->Box().top));
        seal->Draw(dc, nullptr);
    }
    // Counts pure red pixels in a band 50 rows high and columns 240..324, around the seal's
    // middle: the band from 230 covers the upper character and the band from 285 the lower one.
    auto redIn = [&](int top) {
        int red = 0;
        for (int y = top; y < top + 50; ++y)
            for (int x = 240; x < 325; ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_GT(redIn(230), 200);
    EXPECT_GT(redIn(285), 200);
    // The pane is bound to the new seal: its size is shown and editable.
    EXPECT_TRUE(SizeBox()->isEnabled());
}

TEST_F(SealPaneScenario, SizeBoxInversionUndoStepsAndEscape)
{
    frame.RunCommand(cmd::kStamp);
    CVxStampParts* seal = Insert();
    ASSERT_NE(seal, nullptr);

    TypeSize("12.5");
    EXPECT_EQ(seal->Block().Size(), 125);
    // The second decimal is dropped rather than rounded up, so the size stays at 125 tenths.
    TypeSize("12.55");
    EXPECT_EQ(seal->Block().Size(), 125);
    // Pasted at once (typed, "1000" would pass through "100").
    for (const char* ignored : {"0.5", "1000"}) {
        SizeBox()->setEditText(QString::fromLatin1(ignored));
        EXPECT_EQ(seal->Block().Size(), 125) << ignored;
    }

    // Shown sizes: 125 as typed text, 140 as the list's entry.
    auto* sheet = Pane()->Sheet();
    // Rebinding refreshes the pane from the seal. 125 is not one of the list's entries, so it is
    // shown as typed text and no entry is selected (index -1).
    sheet->OnSelectionChanged(seal);
    EXPECT_EQ(SizeBox()->currentText(), "12.5");
    EXPECT_EQ(SizeBox()->currentIndex(), -1);
    // The block is copied, changed and written back; after that the pane has to be refreshed again
    // before it shows the 140 as the "14" entry.
    STAMP_PARAM param = seal->Block();
    param.SetSize(140);
    seal->SetBlock(param);
    sheet->OnSelectionChanged(seal);
    EXPECT_EQ(SizeBox()->currentText(), "14");
    EXPECT_EQ(SizeBox()->itemText(SizeBox()->currentIndex()), "14");

    // One undo step for each change.
    auto* transparent = PaneControl<QCheckBox>(CStampDialog::kTransparent);
    auto* invert = PaneControl<QCheckBox>(CStampDialog::kInvert);
    // From here on every click is expected to add exactly one step on top of this count.
    const std::size_t start = UndoSteps();
    transparent->click();
    EXPECT_TRUE(seal->Block().Style() & STAMP_PARAM::kTransparentBack);
    EXPECT_EQ(UndoSteps(), start + 1);
    // Inverting clears and disables the transparent background.
    invert->click();
    EXPECT_EQ(UndoSteps(), start + 2);
    EXPECT_EQ(seal->Block().Inverted(), 1u);
    EXPECT_FALSE(transparent->isChecked());
    EXPECT_FALSE(transparent->isEnabled());
    EXPECT_FALSE(seal->Block().Style() & STAMP_PARAM::kTransparentBack);
    // Turning inversion off enables the box again but does not check it again, because it was
    // cleared when inversion was turned on.
    invert->click();
    EXPECT_TRUE(transparent->isEnabled());
    EXPECT_FALSE(transparent->isChecked());
    EXPECT_EQ(UndoSteps(), start + 3);

    // Esc discards nothing.
    const STAMP_PARAM before = seal->Block();
    QTest::keyClick(PaneControl<QPlainTextEdit>(CStampDialog::kText), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    EXPECT_EQ(dynamic_cast<CVxStampParts*>(Card()->GetPartAt(0))->Block(), before);
    EXPECT_EQ(UndoSteps(), start + 3);
}

TEST_F(SealPaneScenario, TextChangeRelaysTheSealOutAndEmptyTextIsRefused)
{
    frame.RunCommand(cmd::kStamp);
    CVxStampParts* seal = Insert();
    ASSERT_NE(seal, nullptr);
    auto* text = PaneControl<QPlainTextEdit>(CStampDialog::kText);
    text->setPlainText(QStringLiteral("山田\n太郎"));
    EXPECT_EQ(seal->CountLineChars(), (std::vector<uint16_t>{2, 2}));
    // Cell 2 is the first character of the second line, and it lies entirely to the left of cell
    // 0, so the lines run from right to left.
    EXPECT_GT(seal->Block().Cell(0).left, seal->Block().Cell(2).right);

    // Unbound with an empty text: the message, nothing inserted.
    Card()->Deselect(nullptr);
    view->OnSelectionChanged();
    text->setPlainText(QString());
    std::vector<std::string> messages;
    // The answerer records each message's text and answers OK, so the test goes on without a
    // dialog waiting for input.
    message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        messages.push_back(r.text);
        return int32_t(message_box::idOk);
    });
    PaneControl<QPushButton>(CViewStamp::kInsertCommand)->click();
    EXPECT_EQ(messages, std::vector<std::string>{cp932::FromUtf8("印鑑の文字を入力してください。")});
    // The refused Insert leaves the card with only the seal inserted earlier.
    EXPECT_EQ(Card()->GetPartCount(), 1);
}

TEST_F(SealPaneScenario, PositionDialogLaysTheSealOutInItsNewSize)
{
    frame.RunCommand(cmd::kStamp);
    CVxStampParts* seal = Insert();
    ASSERT_NE(seal, nullptr);
    const uint16_t size = seal->Block().Size();
    const DRect firstCell = seal->Block().Cell(0);
    // The answerer plays the position dialog: it types 33 as width and height, accepts, and
    // returns 1 from the modal run.
    const modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPositionSheet&>(dialog);
        control_id::Find<QLineEdit>(&dialog, CPositionPage::kWidthEdit)->setText("33");
        control_id::Find<QLineEdit>(&dialog, CPositionPage::kHeightEdit)->setText("33");
        sheet.accept();
        return 1;
    });
    view->EditPartProperties(seal);
    // 33 typed in the dialog becomes 330 in the seal's box, ten units for each one typed, and the
    // natural size follows it.
    EXPECT_DOUBLE_EQ(seal->Box().Width(), 330);
    EXPECT_DOUBLE_EQ(seal->Natural().y, 330);
    EXPECT_EQ(seal->Block().Size(), size);
    // The character size stays the same, but the cells are laid out again in the larger box, so
    // the first cell moves down by more than half of its old offset.
    EXPECT_GT(seal->Block().Cell(0).top, firstCell.top * 1.5);
}

TEST(SealPageRules, SizesAndTexts)
{
    // Sizes are held in tenths of a point: 140 is shown as "14" without a decimal, and 125 as
    // "12.5".
    EXPECT_EQ(stamp_page::SizeText(140), "14");
    EXPECT_EQ(stamp_page::SizeText(125), "12.5");
    struct {
        const char* typed;
        std::optional<uint16_t> size;
    } cases[] = {{"12.5", 125}, {"12.55", 125}, {"1", 10}, {"999", 9990}, {"0.5", {}}, {"1000", {}}, {"abc", {}}, {"", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(stamp_page::ParseSize(c.typed), c.size) << c.typed;
    // 128 bytes typed at most, never half a character or half a line break.
    const std::string kanji = cp932::FromUtf8("印");
    // Each of these characters is two bytes in CP932, so 70 of them make 140 bytes, which is cut
    // to 64 whole characters (128 bytes).
    std::string long_text;
    for (int i = 0; i < 70; ++i)
        long_text += kanji;
    EXPECT_EQ(stamp_page::LimitText(long_text).size(), 128u);
    // With one byte in front, a cut at 128 would split a character, so the cut falls at 127: 1 +
    // 63 × 2.
    EXPECT_EQ(stamp_page::LimitText("a" + long_text).size(), 127u);
    // A cut at 128 would leave only the "\r" of the line break, so both bytes of the break are
    // dropped together with the "b" after them.
    EXPECT_EQ(stamp_page::LimitText(std::string(127, 'a') + "\r\nb"), std::string(127, 'a'));
    // The preview of a seal without a natural size draws nothing.
    EXPECT_FALSE(stamp_page::PreviewSize(0, 165, 100));
    // With 100 and 200 fitted into 100, both sides are halved, giving 50 by 100.
    EXPECT_EQ(stamp_page::PreviewSize(100, 200, 100), std::make_pair(50.0, 100.0));
}

} // namespace
