// The decorated-text pane driven like a hand would: a typed text with an
// envelope, then a curve, a gradient sample, an outline and 3-D, inserted
// centred at its natural size; edits of the selected text are one undo step
// each; emptying its text deletes it alone. The pages' edge cases are shown
// on their controls.
#include "resources/CommandIds.h"
#include "app/panes/common/FillColourRows.h"
#include "app/panes/arttext/ArtPages.h"
#include "app/panes/arttext/ArtSheet.h"
#include "app/panes/arttext/ViewArtText.h"
#include "app/ui/controls/GradientPicker.h"
#include "app/ui/controls/IconButton.h"
#include "arttext/ArtTextParts.h"
#include "framework/tools/ToolInput.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "shapes/FigParts.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "app/ui/GradButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Helpers over the main-window fixture that open the decorated-text pane, reach its sheet, pages
// and controls by id, type into edits and find the decorated parts on the card; each test calls
// OpenPane before touching Pane() or Sheet().
class ArtTextScenario : public MainWindowScenario {
protected:
    void OpenPane()
    {
        // The command swaps the side pane; events are processed so the swap has happened before
        // Pane() is read.
        frame.RunCommand(cmd::kArtText);
        QApplication::processEvents();
        // An ASSERT inside a helper only ends this helper, so callers wrap OpenPane in
        // ASSERT_NO_FATAL_FAILURE to stop the whole test.
        ASSERT_NE(Pane(), nullptr);
    }
    // The cast yields null while another pane, such as the figure pane, is showing.
    CViewArtText* Pane() { return dynamic_cast<CViewArtText*>(frame.GetSidePane()); }
    // Dereferences Pane() without a check, so it is only usable after OpenPane has succeeded.
    CArtSheet* Sheet() { return Pane()->Sheet(); }
    template <class W>
    W* Control(QWidget* in, int32_t id)
    {
        // A missing control is recorded with its id streamed into the failure, and null is
        // returned to the caller.
        W* widget = control_id::Find<W>(in, id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    void ShowPage(QWidget* page)
    {
        // The tab is changed through the tab widget itself, so whatever the sheet does when a page
        // is left still runs; the tests below rely on it to keep a page with a bad value.
        Sheet()->Tabs()->setCurrentWidget(page);
        QApplication::processEvents();
    }
    void TypeText(QWidget* page, int32_t id, const QString& text)
    {
        // The old text is cleared with a real Delete key after select-all, so the edit reacts to
        // the emptied text the way it would for a user.
        auto* edit = Control<QLineEdit>(page, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // One key event per character, as an input method hands them over.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Returns null when the part at the index is not decorated text.
    CVxArtTextParts* ArtAt(int32_t index) { return dynamic_cast<CVxArtTextParts*>(Card()->GetPartAt(index)); }
    // Scans in card order and returns the first decorated part, or null on a card without one.
    CVxArtTextParts* FirstArt()
    {
        for (int32_t i = 0; i < Card()->GetPartCount(); ++i)
            if (CVxArtTextParts* art = ArtAt(i))
                return art;
        return nullptr;
    }
    void SavePicture(QWidget* widget, const char* name)
    {
        // The folder is created first so the save below does not fail on a missing path.
        std::filesystem::create_directories(test_support::OutputFolder());
        // grab renders the widget into an image; save returns false when writing fails, which the
        // EXPECT reports.
        EXPECT_TRUE(widget->grab().toImage().save(QString::fromStdString((test_support::OutputFolder() / name).string())));
    }
    // The text typed and shaped, a colour sample, a 3-point outline and 3-D
    // at X 20, Y 30, then Insert.
    void InsertDecoratedText()
    {
        ShowPage(Sheet()->TextPage());
        TypeText(Sheet()->TextPage(), CArtTextPage::kText, QString::fromUtf8("カドリ名刺"));
        ShowPage(Sheet()->ShapePage());
        // Envelope button 12 gives selection 22, so envelope buttons start at selection 10, which
        // matches Choose(10) being envelope row 0 further down.
        Control<QAbstractButton>(Sheet()->ShapePage(), CArtShapePage::kFirstEnvelope + 12)->click();
        EXPECT_EQ(Sheet()->ShapePage()->Selection(), 22);
        // Curve button 2 is chosen after the envelope, and the test expects the curve engine with
        // shape 2, so the last shape choice wins.
        Control<QAbstractButton>(Sheet()->ShapePage(), CArtShapePage::kFirstCurve + 2)->click();
        ShowPage(Sheet()->DecoPage());
        Control<QRadioButton>(Sheet()->DecoPage(), CArtDecoPage::kGradient)->click();
        Control<CGradButton>(Sheet()->DecoPage(), GradientPicker::kFirstPreset + 2)->click();
        ShowPage(Sheet()->OutlinePage());
        Control<QRadioButton>(Sheet()->OutlinePage(), CArtOtlPage::kOn)->click();
        auto* widths = Control<QComboBox>(Sheet()->OutlinePage(), CArtOtlPage::kWidthList);
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to
        // imitate a user's pick; entry 3 is expected to become outline width 3.
        widths->setCurrentIndex(3);
        emit widths->activated(3);
        ShowPage(Sheet()->ThreeDPage());
        Control<QRadioButton>(Sheet()->ThreeDPage(), CArt3DPage::kOn)->click();
        TypeText(Sheet()->ThreeDPage(), CArt3DPage::kXEdit, QStringLiteral("20"));
        TypeText(Sheet()->ThreeDPage(), CArt3DPage::kYEdit, QStringLiteral("30"));
        // Insert is clicked through the pane's button, the same path a user takes.
        Control<QAbstractButton>(Pane(), CViewArtText::kInsertCommand)->click();
        QApplication::processEvents();
    }
};

TEST_F(ArtTextScenario, InsertedTextIsCentredAtItsNaturalSizeAndEditsAreOneUndoStepEach)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    // Copied before inserting, so the later comparison proves that the insert changed what is
    // drawn.
    const QImage empty = view->RenderBuffer().copy();
    InsertDecoratedText();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    CVxArtTextParts* art = ArtAt(0);
    ASSERT_NE(art, nullptr);
    // The new part is expected to become the only selection.
    EXPECT_EQ(doc.GetSingleSelectedPart(), art);
    const ARTTEXT_ATTR& attr = art->Attr();
    // The stored text is in CP932, so the expected value goes through the same conversion.
    EXPECT_EQ(art->GetText(), cp932::FromUtf8("カドリ名刺"));
    // The attribute's fields are packed: each is compared as a copy, never
    // bound to a reference in place.
    EXPECT_EQ(decltype(attr.engine)(attr.engine), artEngineCurve);
    EXPECT_EQ(decltype(attr.shape)(attr.shape), 2);
    EXPECT_EQ(decltype(attr.style.fillKind)(attr.style.fillKind), fillGradient);
    EXPECT_EQ(decltype(attr.style.outline)(attr.style.outline), 1);
    EXPECT_EQ(decltype(attr.style.outlineWidth)(attr.style.outlineWidth), 3);
    EXPECT_EQ(decltype(attr.threeD)(attr.threeD), 1);
    EXPECT_EQ(double(attr.angleX), 20.0);
    EXPECT_EQ(double(attr.angleY), 30.0);
    EXPECT_EQ(art->UnitsPerInch(), 254.0);
    // Centred on the card at the engine's size.
    const DRect box = art->GetRectPoints();
    // Width and height equal the engine's size within 1e-6, so insertion does not scale the text.
    EXPECT_NEAR(box.Width(), art->GetEngineSize().x, 1e-6);
    EXPECT_NEAR(box.Height(), art->GetEngineSize().y, 1e-6);
    // The centre lies within 1 unit of the origin on both axes, so card coordinates are centred on
    // 0.
    EXPECT_LE(std::fabs(box.CenterPoint().x), 1.0);
    EXPECT_LE(std::fabs(box.CenterPoint().y), 1.0);
    // Everything is redrawn before the buffer is read again, so the comparison sees the inserted
    // text.
    view->InvalidateAll(true);
    const QImage drawn = view->RenderBuffer().copy();
    EXPECT_NE(drawn, empty);
    // The pictures are saved for inspection only; nothing compares them.
    SavePicture(frame.GetSidePane(), "art_3d_page.png");
    SavePicture(view->viewport(), "art_card.png");

    // A new size on the text page: one undo step.
    view->ClearHistory();
    ShowPage(Sheet()->TextPage());
    auto* size = Control<QComboBox>(Sheet()->TextPage(), CArtTextPage::kSize);
    // Size is stored in tenths: "30" becomes 300, and the default is 200.
    size->setCurrentText(QStringLiteral("30"));
    EXPECT_EQ(ArtAt(0)->Attr().style.size, 300);
    EXPECT_EQ(ArtAt(0)->Attr().style.outlineWidth, 3); // the other pages' fields stay
    // One undo brings back 200 and leaves nothing to undo, so the size change was exactly one
    // step.
    view->UndoLastChange();
    EXPECT_EQ(ArtAt(0)->Attr().style.size, 200);
    EXPECT_EQ(view->CanUndoNow(), 0);
}

TEST_F(ArtTextScenario, AHandleDragOnTheCardStopsAtTheMinimumWidthAndFlipsKeepTheMirrorRules)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    ShowPage(Sheet()->TextPage());
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QString::fromUtf8("カドリ名刺"));
    // Choose sets the selection directly, without a button click.
    Sheet()->ShapePage()->Choose(10); // envelope row 0
    // OnInsert returns 1 when a part was inserted and 0 otherwise.
    ASSERT_EQ(Pane()->OnInsert(), 1);
    CVxArtTextParts* art = FirstArt();
    ASSERT_NE(art, nullptr);
    const DRect box = art->GetRectPoints();
    const DPoint minimum = art->GetMinimumSize(false);
    // The box is at least twice the minimum width, so a target at a quarter of the minimum lies
    // well below it.
    ASSERT_LT(minimum.x * 2, box.Width());
    view->ClearHistory();

    // The right handle dragged with the mouse to a quarter of the minimum.
    const double y = box.CenterPoint().y;
    // Casting to int32_t truncates the logical coordinates; the checks below allow 1 unit of slack
    // for this.
    const POINT from = view->Mapping().LogicalToDevice(POINT{int32_t(box.right), int32_t(y)});
    const POINT to = view->Mapping().LogicalToDevice(POINT{int32_t(box.left + minimum.x / 4), int32_t(y)});
    view->OnLButtonDown(MK_LBUTTON, from);
    // A middle move is sent so the drag passes through an intermediate position, as a real mouse
    // does.
    view->OnMouseMove(MK_LBUTTON, POINT{(from.x + to.x) / 2, from.y});
    view->OnMouseMove(MK_LBUTTON, to);
    view->OnLButtonUp(0, to);
    QApplication::processEvents();
    // The part is looked up again after the drag instead of relying on the old pointer.
    art = FirstArt();
    ASSERT_NE(art, nullptr);
    const DRect dragged = art->GetRectPoints();
    // The left edge stays put and the width stops at the minimum; it equals the engine's new size,
    // so the engine was laid out again at the dragged width.
    EXPECT_NEAR(dragged.left, box.left, 1.0);
    EXPECT_GE(dragged.Width(), minimum.x - 1.0);
    EXPECT_LT(dragged.Width(), box.Width());
    EXPECT_NEAR(dragged.Width(), art->GetEngineSize().x, 1e-6);
    // The whole drag is a single undo step.
    EXPECT_EQ(view->CanUndoNow(), 1);

    // Half a turn and a top-bottom flip, then a left-right flip: no turn,
    // no mirror.
    art->Rotate(180, nullptr);
    // A half turn equals mirroring both ways, so a half turn followed by both flips cancels out to
    // angle 0 and no mirror.
    art->Flip(nullptr, 0);
    art->Flip(nullptr, 1);
    EXPECT_EQ(art->GetAngle(), 0);
    EXPECT_EQ(art->GetMirror(), 0);
}

TEST_F(ArtTextScenario, EmptyingTheTextDeletesOnlyTheDecoratedTextAndUndoBringsItBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    InsertDecoratedText();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    auto* figure = new CVxFigParts;
    // The points are recalculated after the rectangle is set, so the figure is consistent before
    // insertion.
    figure->SetRectPoints(DRect{100, 100, 300, 200});
    figure->RecalcPoints();
    ASSERT_EQ(view->InsertPartCentred(figure), 1);
    // Both selected, the decorated text first: the sheet binds it.
    CVxArtTextParts* art = FirstArt();
    ASSERT_NE(art, nullptr);
    // Deselect(nullptr) clears the whole selection, so the decorated text is selected first and
    // the figure appended second.
    Card()->Deselect(nullptr);
    Card()->Select(art, 0);
    Card()->AppendToSelection(figure);
    ASSERT_NO_FATAL_FAILURE(OpenPane()); // the figure's insert showed the figure pane
    // The sheet is bound explicitly to the decorated text, the first of the two selected parts.
    Sheet()->OnSelectionChanged(art);
    ASSERT_EQ(Sheet()->GetBoundPart(), art);
    view->ClearHistory();

    ShowPage(Sheet()->TextPage());
    CArtSheet* sheet = Sheet();
    auto* text = Control<QLineEdit>(sheet->TextPage(), CArtTextPage::kText);
    text->setFocus();
    text->selectAll();
    // Deleting the whole text is expected to delete the bound part while the figure survives.
    QTest::keyClick(text, Qt::Key_Delete);
    ASSERT_EQ(Card()->GetPartCount(), 1);
    EXPECT_NE(dynamic_cast<CVxFigParts*>(Card()->GetPartAt(0)), nullptr);
    EXPECT_EQ(sheet->GetBoundPart(), nullptr);
    // The figure stays selected, and the side pane follows it.
    EXPECT_EQ(Card()->GetSelection(), std::vector<CVxParts*>{Card()->GetPartAt(0)});

    // A single undo brings the part back with its text and leaves no further step, so the deletion
    // was one step.
    view->UndoLastChange();
    ASSERT_EQ(Card()->GetPartCount(), 2);
    EXPECT_EQ(view->CanUndoNow(), 0);
    ASSERT_NE(FirstArt(), nullptr);
    EXPECT_EQ(FirstArt()->GetText(), cp932::FromUtf8("カドリ名刺"));
}

TEST_F(ArtTextScenario, InsertWithAnEmptyTextInsertsNothingAndTwiceMakesTwoObjects)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    // With an empty text, OnInsert returns 0 and the card stays empty.
    EXPECT_EQ(Pane()->OnInsert(), 0);
    EXPECT_EQ(Card()->GetPartCount(), 0);
    ShowPage(Sheet()->TextPage());
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QStringLiteral("AB"));
    EXPECT_EQ(Pane()->OnInsert(), 1);
    // Deselecting and unbinding first makes the second Insert create a new object instead of
    // editing the first.
    Card()->Deselect(nullptr);
    Sheet()->OnSelectionChanged(nullptr);
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QStringLiteral("AB"));
    EXPECT_EQ(Pane()->OnInsert(), 1);
    ASSERT_EQ(Card()->GetPartCount(), 2);
    EXPECT_NE(ArtAt(0), ArtAt(1));
    // A byte-for-byte comparison works because the attribute is packed; the same settings must
    // give identical bytes.
    EXPECT_EQ(std::memcmp(&ArtAt(0)->Attr(), &ArtAt(1)->Attr(), sizeof(ARTTEXT_ATTR)), 0);
}

TEST_F(ArtTextScenario, TextPageSizesStylesAndLeavingChecks)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    CArtTextPage* page = Sheet()->TextPage();
    ShowPage(page);
    TypeText(page, CArtTextPage::kText, QStringLiteral("ABC"));
    auto* size = Control<QComboBox>(page, CArtTextPage::kSize);
    // "12.34" is kept as 123: the value is held in tenths and the hundredths are dropped.
    size->setCurrentText(QStringLiteral("12.34"));
    Sheet()->CollectFromPages();
    EXPECT_EQ(Sheet()->Attr().style.size, 123);
    // 0.5 lies below the range of 1 to 999 in the message checked below, so the stored 123 stays.
    size->setCurrentText(QStringLiteral("0.5"));
    Sheet()->CollectFromPages();
    EXPECT_EQ(Sheet()->Attr().style.size, 123);

    // Leaving with 0.5: 42009 with 1 and 999, and the page stays.
    std::vector<std::string> messages;
    // Captures every message box while in scope, records its text and answers OK.
    message_box::ScopedAnswerer answer([&messages](const message_box::Request& request) {
        messages.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    // Leaving the text page runs its check and shows the size-range message once.
    ShowPage(Sheet()->ShapePage());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(cp932::ToUtf8(messages[0]), "文字ｻｲｽﾞは 1 ～999 の間で指定してください。");
    EXPECT_EQ(Sheet()->Tabs()->currentWidget(), page);
    // An empty size gives a different message, loaded from the string table.
    size->setCurrentText(QString());
    ShowPage(Sheet()->ShapePage());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], string_table::Load(CArtTextPage::kSizeMissing));
    // With a valid size of 20, the tab change goes through.
    size->setCurrentText(QStringLiteral("20"));
    ShowPage(Sheet()->ShapePage());
    EXPECT_EQ(Sheet()->Tabs()->currentWidget(), Sheet()->ShapePage());
    ShowPage(page);

    // Unchecking bold keeps italic.
    Control<QCheckBox>(page, CArtTextPage::kBold)->click();
    Control<QCheckBox>(page, CArtTextPage::kItalic)->click();
    Control<QCheckBox>(page, CArtTextPage::kBold)->click();
    Sheet()->CollectFromPages();
    EXPECT_EQ(Sheet()->Attr().style.fontStyle, 2);

    // The envelope engine hides the orientation and disables the size box.
    Sheet()->ShapePage()->Choose(10 + 4);
    // Collecting and then distributing makes the text page re-read the envelope engine and update
    // its controls.
    Sheet()->CollectFromPages();
    Sheet()->DistributeToPages();
    EXPECT_FALSE(Control<QWidget>(page, CArtTextPage::kOrientationGroup)->isVisible());
    EXPECT_FALSE(size->isEnabled());

    // A 64-byte text is taken whole, a longer one cut.
    const QString full = QString(32, QChar(0x3042)); // 32 × "あ": 64 bytes
    // 32 two-byte characters plus "X" make 65 bytes; the text is expected to be cut to 64 bytes
    // and 32 characters.
    TypeText(page, CArtTextPage::kText, full + QStringLiteral("X"));
    Sheet()->CollectFromPages();
    EXPECT_EQ(Sheet()->Attr().byteCount, 64);
    EXPECT_EQ(Sheet()->Attr().charCount, 32);
}

TEST_F(ArtTextScenario, ShapeChoicesSetTheEngineAndTheUprightRows)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    CArtShapePage* page = Sheet()->ShapePage();
    ShowPage(page);
    struct Case {
        int32_t selection;
        uint8_t engine;
        uint16_t shape;
        uint8_t orientation;
    };
    // Rows 3, 5 and 7 upright, other rows standard; a curve keeps what the
    // text page chose (upright here).
    Sheet()->Attr().orientation = artUpright;
    Sheet()->DistributeToPages();
    // Selections from 10 up give engine 1 with row selection − 10; rows 3, 5 and 7 force upright,
    // while rows 4 and 12 give standard; selection 6 gives engine 0 with shape 6 and keeps
    // upright.
    for (const Case& c : {Case{13, 1, 3, 1}, Case{15, 1, 5, 1}, Case{17, 1, 7, 1}, Case{14, 1, 4, 0},
                          Case{22, 1, 12, 0}, Case{6, 0, 6, 1}}) {
        page->Button(c.selection)->click();
        Sheet()->CollectFromPages();
        EXPECT_EQ(Sheet()->Attr().engine, c.engine) << c.selection;
        EXPECT_EQ(Sheet()->Attr().shape, c.shape) << c.selection;
        EXPECT_EQ(Sheet()->Attr().orientation, c.orientation) << c.selection;
    }
    // A block with engine 1, row 12 shows button 1212 pressed only.
    Sheet()->Attr().engine = artEngineEnvelope;
    Sheet()->Attr().shape = 12;
    Sheet()->DistributeToPages();
    for (int32_t i = 0; i < 40; ++i)
        EXPECT_EQ(page->Button(i)->LooksPressed(), i == 22) << i;

    // The arrows move the choice within the group and stop at its edge.
    page->Button(22)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(page->Button(22), Qt::Key_Down);
    EXPECT_EQ(page->Selection(), 27);
    QTest::keyClick(page->Button(27), Qt::Key_Right);
    EXPECT_EQ(page->Selection(), 28);
    // Button 2 lies in the top row of its group, so Up leaves the selection unchanged.
    page->Button(2)->click();
    QTest::keyClick(page->Button(2), Qt::Key_Up);
    EXPECT_EQ(page->Selection(), 2);

    // A click on the pressed button notifies nothing: no undo step.
    Control<QLineEdit>(Sheet()->TextPage(), CArtTextPage::kText)->setText(QStringLiteral("A"));
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QStringLiteral("AB"));
    ASSERT_EQ(Pane()->OnInsert(), 1);
    ASSERT_NE(Sheet()->GetBoundPart(), nullptr);
    view->ClearHistory();
    // Clicking the button that is already selected must add no undo step.
    page->Button(page->Selection())->click();
    EXPECT_EQ(view->CanUndoNow(), 0);
    // Choosing button 3 changes the bound part to the curve engine as one undo step.
    page->Button(3)->click();
    EXPECT_EQ(view->CanUndoNow(), 1);
    EXPECT_EQ(ArtAt(0)->Engine(), artEngineCurve);
}

TEST_F(ArtTextScenario, OutlineWidthsShowTheirEntryAndTheEditIsBounded)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    CArtOtlPage* page = Sheet()->OutlinePage();
    ShowPage(page);
    auto* list = Control<QComboBox>(page, CArtOtlPage::kWidthList);
    auto* edit = Control<QLineEdit>(page, CArtOtlPage::kWidthEdit);
    struct Case {
        uint16_t outline, width;
        const char* entry;
        bool editEnabled;
    };
    // Outline on with width 8 shows the free entry with the edit enabled; width 3 shows its list
    // entry; outline off with width 4 shows the list entry too, but disabled.
    for (const Case& c : {Case{1, 8, "任意指定", true}, Case{1, 3, "3ポイント", false}, Case{0, 4, "極細", false}}) {
        Sheet()->Attr().style.outline = c.outline;
        Sheet()->Attr().style.outlineWidth = c.width;
        Sheet()->DistributeToPages();
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.entry)) << c.width;
        EXPECT_EQ(edit->isEnabled(), c.editEnabled) << c.width;
        EXPECT_EQ(list->isEnabled(), c.outline == 1);
        if (c.editEnabled) {
            EXPECT_EQ(edit->text(), QString::number(c.width));
        }
    }
    // Off: collecting writes only the switch.
    ARTTEXT_STYLE style = DefaultArtTextAttr().style;
    style.outline = 1, style.outlineWidth = 9, style.outlineColor = 0x123456;
    page->Collect(style);
    EXPECT_EQ(style.outline, 0);
    EXPECT_EQ(style.outlineWidth, 9);
    EXPECT_EQ(style.outlineColor, 0x123456u);

    // A width chosen from the list shows in the edit beside it, and is
    // where the free width starts.
    Control<QRadioButton>(page, CArtOtlPage::kOn)->click();
    // Picking entry 2 from the list writes "2" into the edit.
    list->setCurrentIndex(2);
    emit list->activated(2);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    // Entry 6 is the free entry: the edit becomes enabled and starts from the previous width, 2.
    list->setCurrentIndex(6);
    emit list->activated(6);
    ASSERT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    // Typing 25 shows 20, the upper bound of the free width.
    TypeText(page, CArtOtlPage::kWidthEdit, QStringLiteral("25"));
    EXPECT_EQ(edit->text(), QStringLiteral("20"));
    Sheet()->CollectFromPages();
    EXPECT_EQ(Sheet()->Attr().style.outlineWidth, 20);
}

TEST_F(ArtTextScenario, ThreeDValuesAreBoundedDraggedAndResetKeepsTheSideColour)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    CArt3DPage* page = Sheet()->ThreeDPage();
    ShowPage(page);
    auto* preview = Control<QWidget>(page, CArt3DPage::kPreview);
    // Off: everything but the radios disabled.
    for (int32_t id : {CArt3DPage::kXEdit, CArt3DPage::kYSlider, CArt3DPage::kDepthSpin, CArt3DPage::kReset,
                       CArt3DPage::kSideColour, CArt3DPage::kPreview})
        EXPECT_FALSE(Control<QWidget>(page, id)->isEnabled()) << id;
    // Counts the pixels darker than grey 200, skipping a 2-pixel border, to tell a drawn preview
    // from a blank one.
    const auto inked = [preview] {
        const QImage shown = preview->grab().toImage();
        int32_t count = 0;
        for (int y = 2; y < shown.height() - 2; ++y)
            for (int x = 2; x < shown.width() - 2; ++x)
                count += qGray(shown.pixel(x, y)) < 200;
        return count;
    };
    EXPECT_EQ(inked(), 0) << "white without 3-D";
    Control<QRadioButton>(page, CArt3DPage::kOn)->click();
    EXPECT_TRUE(Control<QWidget>(page, CArt3DPage::kXEdit)->isEnabled());
    EXPECT_GT(inked(), 100) << "ABC extruded";

    struct Case {
        int32_t edit;
        const char* typed;
        const char* shown;
        // The attribute's fields are packed: each is read by name.
        double (*field)(const ARTTEXT_ATTR&);
        double value;
    };
    // Each edit clamps what is typed: X 80 becomes 70, Y −75 becomes −70, and depth −5 becomes 10.
    for (const Case& c : {Case{CArt3DPage::kXEdit, "80", "70", [](const ARTTEXT_ATTR& a) { return double(a.angleX); }, 70},
                          Case{CArt3DPage::kYEdit, "-75", "-70", [](const ARTTEXT_ATTR& a) { return double(a.angleY); }, -70},
                          Case{CArt3DPage::kDepthEdit, "-5", "10", [](const ARTTEXT_ATTR& a) { return double(a.depth); }, 10}}) {
        TypeText(page, c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(Control<QLineEdit>(page, c.edit)->text(), QString::fromLatin1(c.shown)) << c.typed;
        Sheet()->CollectFromPages();
        EXPECT_EQ(c.field(Sheet()->Attr()), c.value) << c.typed;
    }

    // Reset: angles 0, depth 50, the side colour kept.
    page->PageAttr(); // the side colour as the palette would set it
    // The side colour and 3-D switch are set on the sheet and distributed, so the page has a
    // colour to keep on reset.
    Sheet()->Attr().sideColor = 0x00FF00;
    Sheet()->Attr().threeD = 1;
    Sheet()->DistributeToPages();
    // The test expects reset to set the angles to 0 and the depth to 50 while leaving the side
    // colour unchanged.
    Control<QAbstractButton>(page, CArt3DPage::kReset)->click();
    Sheet()->CollectFromPages();
    EXPECT_EQ(double(Sheet()->Attr().angleX), 0.0);
    EXPECT_EQ(double(Sheet()->Attr().depth), 50.0);
    EXPECT_EQ(uint32_t(Sheet()->Attr().sideColor), 0x00FF00u);

    // A drag up by half the preview turns X by 90, clamped to 70; the bound
    // object changes once, on release.
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QStringLiteral("AB"));
    ShowPage(page);
    ASSERT_EQ(Pane()->OnInsert(), 1);
    ASSERT_NE(Sheet()->GetBoundPart(), nullptr);
    view->ClearHistory();
    // During the move the page's angle already reads 70, but the bound part still shows 0 until
    // the button is released.
    const QPoint from = preview->rect().center();
    QTest::mousePress(preview, Qt::LeftButton, {}, from);
    QTest::mouseMove(preview, from - QPoint(0, preview->height() / 2));
    EXPECT_EQ(double(page->PageAttr().angleX), 70.0);
    EXPECT_EQ(double(ArtAt(0)->Attr().angleX), 0.0);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, from - QPoint(0, preview->height() / 2));
    EXPECT_EQ(double(ArtAt(0)->Attr().angleX), 70.0);
    // After the drag, the edit shows the angle with one decimal.
    EXPECT_EQ(Control<QLineEdit>(page, CArt3DPage::kXEdit)->text(), QStringLiteral("70.0"));

    // Leaving with a depth out of range keeps the page, no message.
    message_box::ScopedAnswerer answer([](const message_box::Request&) -> int32_t {
        ADD_FAILURE() << "no message expected";
        return message_box::idOk;
    });
    // An empty depth blocks leaving the page, with no message shown.
    Control<QLineEdit>(page, CArt3DPage::kDepthEdit)->setText(QString());
    ShowPage(Sheet()->OutlinePage());
    EXPECT_EQ(Sheet()->Tabs()->currentWidget(), page);
}

TEST_F(ArtTextScenario, ColourPageShowsNoFillAsAColourOnceAndKeepsAHatchHidden)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QStringLiteral("AB"));
    ASSERT_EQ(Pane()->OnInsert(), 1);
    CVxArtTextParts* art = FirstArt();
    // No fill is set on the part directly, bypassing the pane.
    ARTTEXT_ATTR attr = art->Attr();
    attr.style.fillKind = fillNone;
    art->SetAttr(attr);
    // A pane made with it selected shows 色指定.
    frame.RunCommand(cmd::kFigure);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    CArtDecoPage* page = Sheet()->DecoPage();
    ShowPage(page);
    // On a fresh pane, no fill is shown as the solid radio with its colour button.
    EXPECT_TRUE(Control<QRadioButton>(page, CArtDecoPage::kSolid)->isChecked());
    EXPECT_TRUE(Control<QWidget>(page, FillColourRows::kColourButton)->isVisible());
    // Reloaded later, no fill stays none and shows no colour control.
    Sheet()->OnSelectionChanged(art);
    EXPECT_EQ(page->Kind(), int32_t(fillNone));
    EXPECT_FALSE(Control<QWidget>(page, FillColourRows::kColourButton)->isVisible());
    EXPECT_FALSE(page->Picker()->isVisible());
    // A hatch from a document: pattern and both colours with their labels,
    // its radio hidden.
    attr.style.fillKind = fillHatch;
    // Hatch pattern 3 is set through the part's attribute, as if it had been loaded from a
    // document.
    attr.style.hatchKind = 3;
    art->SetAttr(attr);
    Sheet()->OnSelectionChanged(art);
    EXPECT_TRUE(Control<QRadioButton>(page, CArtDecoPage::kHatch)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(page, CArtDecoPage::kHatch)->isVisible());
    EXPECT_TRUE(Control<QWidget>(page, FillColourRows::kPatternBox)->isVisible());
    EXPECT_EQ(Control<QLabel>(page, CArtDecoPage::kFaceLabel)->text(), QString::fromUtf8("面色(&F)"));
    // A sample takes only the stops: kind, angle and details stay.
    Control<QRadioButton>(page, CArtDecoPage::kGradient)->click();
    // The packed gradient bytes are unpacked before and after the preset click, so the fields can
    // be compared one by one.
    const GRADIENT_PARAM before = UnpackGradient(reinterpret_cast<const uint8_t*>(&FirstArt()->Attr().style.gradient));
    Control<CGradButton>(page, GradientPicker::kFirstPreset + 5)->click();
    const GRADIENT_PARAM after = UnpackGradient(reinterpret_cast<const uint8_t*>(&FirstArt()->Attr().style.gradient));
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.angle, before.angle);
    EXPECT_EQ(after.detailWord1, before.detailWord1);
    // Only the first two stop colours are compared; the sample must have changed them.
    EXPECT_NE(std::vector<COLORREF>(after.stopColors, after.stopColors + 2),
              std::vector<COLORREF>(before.stopColors, before.stopColors + 2));
}

TEST_F(ArtTextScenario, SelectingAFigureKeepsTheSettingsAndNothingResetsThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane());
    ShowPage(Sheet()->TextPage());
    TypeText(Sheet()->TextPage(), CArtTextPage::kText, QStringLiteral("AB"));
    ASSERT_EQ(Pane()->OnInsert(), 1);
    // Choose on the bound part updates its shape to 5 at once.
    Sheet()->ShapePage()->Choose(5);
    ASSERT_EQ(ArtAt(0)->Attr().shape, 5);
    auto figure = std::make_unique<CVxFigParts>();
    // Selecting a figure unbinds the sheet but keeps its settings: shape 5 and the 2 bytes of
    // "AB".
    Sheet()->OnSelectionChanged(figure.get());
    EXPECT_EQ(Sheet()->GetBoundPart(), nullptr);
    Sheet()->CollectFromPages();
    EXPECT_EQ(Sheet()->Attr().shape, 5);
    EXPECT_EQ(Sheet()->Attr().byteCount, 2);
    // With nothing selected, the sheet goes back to the defaults and shape selection 0.
    Sheet()->OnSelectionChanged(nullptr);
    const ARTTEXT_ATTR defaults = DefaultArtTextAttr();
    EXPECT_EQ(std::memcmp(&Sheet()->Attr(), &defaults, sizeof defaults), 0);
    EXPECT_EQ(Sheet()->ShapePage()->Selection(), 0);
}

} // namespace
