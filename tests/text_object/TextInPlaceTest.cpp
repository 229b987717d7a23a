// Editing a free text object in place on the card, driven with QTest
// offscreen: a double click opens the editor, typed and input-method text
// goes in, a selection is made bold, and one undo takes the whole editing
// back. The view's picture is saved (test-output/text-object-in-place.png).
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "tests/support/TestSupport.h"
#include "tests/text_object/TextTestSupport.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/TextEditRules.h"
#include "view/TextEditWindow.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace text_test;

// Shows an editing view of the first card of the default paper, empty and
// without the grid, with a profile of its own; nullptr when there is no
// default paper.
class TextInPlace : public ::testing::Test {
protected:
    std::unique_ptr<CKadri7View> ShowFirstCard(const char* folderName)
    {
        m_profile = std::make_unique<Profile>(test_support::FreshFolder(folderName) / "user.ini", false);
        m_profile->WriteInt("Config", "GridUse", 0);
        int32_t orientation = 0;
        if (!ChooseDefaultPaper(m_doc.Paper(), orientation))
            return nullptr;
        m_doc.ResetCards(0);
        auto view = std::make_unique<CKadri7View>(m_doc, nullptr, *m_profile);
        view->resize(900, 650);
        view->show();
        QApplication::processEvents();
        view->ResetToFirstCard(1);
        return view;
    }

    CKadri7Doc m_doc;
    std::unique_ptr<Profile> m_profile;
};

TEST(TextEditRules, TypingDeletingAndMovingKeepCharacterBoundaries)
{
    auto part = MakeText("あいう", {0, 0, 600, 100});
    TextEditRules rules(part.get());
    EXPECT_EQ(rules.Caret(), 6);
    rules.Move(-1, false);
    EXPECT_EQ(rules.Caret(), 4);
    EXPECT_TRUE(rules.Type("X"));
    EXPECT_EQ(part->GetText(), Sjis("あいXう"));
    EXPECT_TRUE(rules.Backspace());
    EXPECT_TRUE(rules.Backspace());
    EXPECT_EQ(part->GetText(), Sjis("あう"));
    EXPECT_TRUE(rules.Delete());
    EXPECT_EQ(part->GetText(), Sjis("あ"));
    EXPECT_FALSE(rules.Delete());
    rules.MoveToEnd(false, false);
    rules.Move(1, true);
    EXPECT_TRUE(rules.ToggleFlag(9));
    EXPECT_TRUE(part->GetByteStyle(1).styleBits & TEXT_STYLE::kUnderline);
    EXPECT_TRUE(rules.ToggleFlag(9));
    EXPECT_FALSE(part->GetByteStyle(1).styleBits & TEXT_STYLE::kUnderline);
    // A line break gives the caret a new line below.
    rules.MoveToEnd(true, false);
    DPoint top1, bottom1, top2, bottom2;
    rules.CaretLine(top1, bottom1);
    EXPECT_TRUE(rules.Type("\n"));
    rules.CaretLine(top2, bottom2);
    EXPECT_GT(top2.y, top1.y);
    EXPECT_DOUBLE_EQ(top2.x, 0);
}

TEST_F(TextInPlace, TypeStyleAndUndoOnTheCard)
{
    const std::unique_ptr<CKadri7View> shown = ShowFirstCard("text_in_place");
    ASSERT_NE(shown, nullptr);
    CKadri7View& view = *shown;
    QApplication::processEvents();
    CVxPartsPage* card = view.GetCurrentCard();
    ASSERT_NE(card, nullptr);
    auto made = MakeText("名刺", {-350, -200, 100, -100}, CVxTextParts::kHorizontal, 0, Style(20));
    CVxTextParts* part = made.release();
    card->AddPart(part);
    view.InvalidateAll(true);

    // A double click on the text opens the editor.
    const POINT at = view.Mapping().LogicalToDevice(POINT{-300, -170});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QApplication::processEvents();
    auto* editor = view.viewport()->findChild<CTextEditWindow*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());

    QTest::keyClicks(editor, "ABC");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("日本"));
    QApplication::sendEvent(editor, &commit);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "xy");
    CVxTextParts* edited = dynamic_cast<CVxTextParts*>(card->GetPartAt(0));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetText(), Sjis("名刺ABC日本\nxy"));

    // The last two characters of the first line bold, one by one.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    const std::string text = edited->GetText();
    for (int32_t i = 0; i < int32_t(text.size()); ++i) {
        const bool bold = edited->GetByteStyle(i).styleBits & TEXT_STYLE::kBold;
        EXPECT_EQ(bold, i >= 7 && i < 11) << i;
    }
    edited->ExpandText();
    EXPECT_EQ(edited->Buffer()->lineCount, 2);
    EXPECT_EQ(edited->Buffer()->styleCount, 2);
    edited->CompactText();
    QApplication::processEvents();
    view.RenderBuffer().save(QString::fromStdString((test_support::OutputFolder() / "text-object-in-place.png").string()));

    // Leaving ends the editing; one undo takes it all back.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.viewport()->findChild<CTextEditWindow*>(), nullptr);
    view.UndoLastChange();
    QApplication::processEvents();
    auto* restored = dynamic_cast<CVxTextParts*>(view.GetCurrentCard()->GetPartAt(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetText(), Sjis("名刺"));
    EXPECT_FALSE(restored->GetByteStyle(0).styleBits & TEXT_STYLE::kBold);
}

// Placing objects one after another, a double click that opens a text's
// editor arms the text tool: the next drag places a new text.
TEST_F(TextInPlace, DoubleClickWhilePlacingContinuouslyArmsANewText)
{
    const std::unique_ptr<CKadri7View> shown = ShowFirstCard("text_in_place_continuous");
    ASSERT_NE(shown, nullptr);
    CKadri7View& view = *shown;
    CVxPartsPage* card = view.GetCurrentCard();
    ASSERT_NE(card, nullptr);
    card->AddPart(MakeText("名刺", {-350, -200, 100, -100}, CVxTextParts::kHorizontal, 0, Style(20)).release());
    view.InvalidateAll(true);
    view.SetContinuous(1);

    const POINT at = view.Mapping().LogicalToDevice(POINT{-300, -170});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QApplication::processEvents();
    ASSERT_NE(view.viewport()->findChild<CTextEditWindow*>(), nullptr);
    EXPECT_EQ(view.Tools().GetMode(), CVxToolSet::rectMode);
    auto* armed = dynamic_cast<CVxTextParts*>(view.Tools().RectTool().GetTemplate());
    ASSERT_NE(armed, nullptr) << "a new free text is the template";

    // Without continuous placement the select tool stays.
    view.SetContinuous(0);
    view.Tools().SetMode(CVxToolSet::selectMode, nullptr, nullptr);
    QTest::keyClick(view.viewport()->findChild<CTextEditWindow*>(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card = view.GetCurrentCard();
    card->Deselect(nullptr);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QApplication::processEvents();
    ASSERT_NE(view.viewport()->findChild<CTextEditWindow*>(), nullptr);
    EXPECT_EQ(view.Tools().GetMode(), CVxToolSet::selectMode);
}

// A text placed by a click with the text tool runs from the click to the
// printable edge of the card, one line high, in the document's style for
// new text; typing then fills it.
TEST_F(TextInPlace, ClickedTextRunsToThePrintableEdgeOfTheCard)
{
    const std::unique_ptr<CKadri7View> shown = ShowFirstCard("text_in_place_new");
    ASSERT_NE(shown, nullptr);
    CKadri7View& view = *shown;
    CVxPartsPage* card = view.GetCurrentCard();
    ASSERT_NE(card, nullptr);
    // The printer cannot print the card's last 5 mm on the right.
    const DRect cardRect = CentredRect(m_doc.GetCardSize(card));
    const DPoint sheet = m_doc.GetSheetSize();
    PrinterMetrics metrics;
    metrics.valid = 1;
    metrics.offsetX = TruncToInt(sheet.x) / 2 + TruncToInt(cardRect.left);
    metrics.width = TruncToInt(cardRect.Width()) - 50;
    metrics.height = 10000;
    view.SetPrinterMetrics(metrics);
    const DRect printable = view.Event().GetPrintableCardRect();
    ASSERT_LT(printable.right, cardRect.right);

    view.StartFreeTextTool();
    const POINT at = view.Mapping().LogicalToDevice(POINT{-300, -100});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QApplication::processEvents();
    ASSERT_EQ(card->GetPartCount(), 1);
    auto* text = dynamic_cast<CVxTextParts*>(card->GetPartAt(0));
    ASSERT_NE(text, nullptr);
    const DRect box = text->Box();
    EXPECT_NEAR(box.left, -300, 2);
    EXPECT_DOUBLE_EQ(box.right, printable.right);
    EXPECT_EQ(text->GetDirection(), CVxTextParts::kHorizontal);
    EXPECT_EQ(text->GetCurrentStyle().Face(), m_doc.GetNewTextBlocks().style.Face());
    EXPECT_EQ(text->GetCurrentStyle().Face(), CKadri7Doc::ChosenDefaultFace());
    EXPECT_DOUBLE_EQ(box.Height(), 5.4 * text->GetSizeInUnits(text->GetCurrentStyle()));

    auto* editor = view.viewport()->findChild<CTextEditWindow*>();
    ASSERT_NE(editor, nullptr) << "the new text is edited at once";
    QTest::keyClicks(editor, "AB");
    EXPECT_EQ(text->GetText(), "AB");
}

// Another window made active leaves the typing open: when the view has the
// focus again, the editor takes the keyboard back. The view going away
// ends the editing and the card keeps what was typed.
TEST_F(TextInPlace, EditingOutlastsAnotherActiveWindowAndEndsWithTheView)
{
    std::unique_ptr<CKadri7View> view = ShowFirstCard("text_in_place_focus");
    ASSERT_NE(view, nullptr);
    CVxPartsPage* card = view->GetCurrentCard();
    ASSERT_NE(card, nullptr);
    card->AddPart(MakeText("名刺", {-350, -200, 100, -100}, CVxTextParts::kHorizontal, 0, Style(20)).release());
    view->InvalidateAll(true);
    const POINT at = view->Mapping().LogicalToDevice(POINT{-300, -170});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
    QApplication::processEvents();
    auto* editor = view->viewport()->findChild<CTextEditWindow*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "A");

    // Another window becomes active; meanwhile the view is given the focus
    // (as a pane that hands the keyboard back to the card does).
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    ASSERT_EQ(view->viewport()->findChild<CTextEditWindow*>(), editor) << "the editing stays open";
    view->setFocus();
    QApplication::setActiveWindow(view.get());
    QApplication::processEvents();
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, "B");
    auto* edited = dynamic_cast<CVxTextParts*>(card->GetPartAt(0));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetText(), Sjis("名刺AB"));
    EXPECT_EQ(card->GetActivePart(), edited);

    view.reset();
    EXPECT_EQ(card->GetActivePart(), nullptr);
    EXPECT_EQ(edited->GetText(), Sjis("名刺AB"));
    // A new view edits it again without reaching the old one.
    CKadri7View again(m_doc, nullptr, *m_profile);
    again.show();
    again.ResetToFirstCard(1);
    EXPECT_EQ(edited->BeginEdit(card, &again.Host()), 1);
    EXPECT_EQ(card->GetActivePart(), edited);
    edited->EndEdit(card);
    EXPECT_EQ(card->GetActivePart(), nullptr);
}
