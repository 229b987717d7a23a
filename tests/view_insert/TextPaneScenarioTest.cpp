// The text pane in the main window offscreen: a name frame is selected and
// its face, size rule, size, bold and character spacing are changed through
// the pane's own controls. Each change reaches the frame's stored style and
// its drawing, takes one undo snapshot (typing: one per keystroke), and
// Undo brings the frame back with the pane showing it again.
#include "resources/CommandIds.h"
#include "app/panes/text/TextDecoPage.h"
#include "app/panes/text/TextFramePage.h"
#include "app/panes/text/TextOutlinePage.h"
#include "app/panes/text/TextShadowPage.h"
#include "app/panes/text/TextSheet.h"
#include "app/panes/text/TextStylePage.h"
#include "app/panes/text/ViewText.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/GradientPicker.h"
#include "app/ui/controls/PaletteDialog.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "text/FrameParts.h"
#include "app/ui/BlockEffectPage.h"
#include "app/ui/GradButton.h"
#include "view/Kadri7Event.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <functional>

namespace {
// Merge-field command ids passed to OnMergeFieldCommand. Each test inserts its frames through
// these.
constexpr int32_t kNameCommand = 33138;
constexpr int32_t kAddressCommand = 33144;
// Pixels per inch for Render. Logical units are 254 to the inch, tenths of a millimetre, so a
// 600-unit width becomes 600*150/254 = 354 pixels after integer division.
constexpr int kDpi = 150;

// The dark pixels of a rendering: how many there are and the rectangle around them. The drawn
// checks compare these before and after a change.
struct Ink {
    int count = 0;
    QRect box;
};

class TextPaneScenario : public MainWindowScenario {
protected:
    // Part 0 cast to a frame. The result is null if part 0 is something else, and callers
    // dereference it directly.
    CVxFrameParts* NameFrame() { return dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(0)); }

    // The frame drawn afresh on white, its box at the image's top-left.
    QImage Render()
    {
        // The window origin is set 20 units above and to the left of the frame's box, so the box
        // starts about 11 pixels into the image (20*150/254) and thin rims are not cut off.
        CVxFrameParts& frame = *NameFrame();
        const DRect box = frame.GetRectPoints();
        QImage image(600 * kDpi / 254, 300 * kDpi / 254, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(kDpi, kDpi);
        dc.SetWindowOrg(int32_t(box.left) - 20, int32_t(box.top) - 20);
        frame.Draw(dc, &view->Event());
        return image;
    }

    // A pixel counts as ink when its grey level is below 128. Each one is united into the box, so
    // on a blank image the count is 0 and the box stays empty.
    static Ink InkOf(const QImage& image)
    {
        Ink ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++ink.count;
                    ink.box |= QRect(x, y, 1, 1);
                }
        return ink;
    }

    // One change made through the pane: it reaches the style, alters the
    // drawing as check says, takes `snapshots` undo steps, which bring the
    // style back; Redo then restores the change for the next step.
    void Change(const char* what, const std::function<void()>& act,
                const std::function<bool(const FRAME_TEXT_STYLE&)>& stored,
                const std::function<bool(const Ink& before, const Ink& after)>& drawn, std::size_t snapshots = 1)
    {
        // Change must run with the frame bound to the pane. It assumes that undo and redo replace
        // the frame, which is why the frame is fetched afresh through NameFrame after each
        // command.
        SCOPED_TRACE(what);
        // Drawing fits the text first, so the style is taken after it.
        const QImage beforeImage = Render();
        const FRAME_TEXT_STYLE before = NameFrame()->Style();
        // The history size is taken before the change so that exactly the expected number of new
        // snapshots can be checked.
        const std::size_t undoBefore = view->Event().History().UndoCount();
        act();
        // Lets queued handlers run, so the style and history are read after the pane has finished
        // applying the change.
        QApplication::processEvents();
        EXPECT_TRUE(stored(NameFrame()->Style()));
        const QImage afterImage = Render();
        EXPECT_TRUE(drawn(InkOf(beforeImage), InkOf(afterImage)));
        // The expected count is capped at 4, so once the history holds four steps it is expected
        // to stay at four.
        EXPECT_EQ(view->Event().History().UndoCount(), std::min<std::size_t>(undoBefore + snapshots, 4));
        const FRAME_TEXT_STYLE after = NameFrame()->Style();
        for (std::size_t i = 0; i < snapshots; ++i)
            frame.RunCommand(cmd::kUndo);
        EXPECT_TRUE(NameFrame()->Style() == before) << "undo restores the style";
        EXPECT_EQ(Pane()->Sheet()->BoundFrame(), NameFrame()) << "the pane holds the restored frame";
        // An exact pixel match: undo must restore the drawing as well as the stored style.
        EXPECT_EQ(Render(), beforeImage);
        // Redo puts the change back so that the next Change call starts from the state this step
        // produced.
        for (std::size_t i = 0; i < snapshots; ++i)
            frame.RunCommand(cmd::kRedo);
        EXPECT_TRUE(NameFrame()->Style() == after);
    }

    // The side pane cast to the text pane. It is null while any other pane is shown.
    CViewText* Pane() { return dynamic_cast<CViewText*>(frame.GetSidePane()); }

    // The sheet's pages share control ids: a control of one page.
    template <class W>
    static W* PageControl(const QWidget* page, int32_t id)
    {
        // Looks the control up only inside the given page, since the same id exists on other
        // pages. A missing control is recorded as a failure and null is returned.
        W* widget = control_id::Find<W>(page, id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    // Japanese through the input method: composed as kana, then committed.
    static void Commit(QWidget* box, const QString& kana, const QString& text)
    {
        // The kana goes first as preedit text with no attributes. A second event with an empty
        // preedit then commits the final text, as an input method does.
        QInputMethodEvent composing(kana, {});
        QCoreApplication::sendEvent(box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
    }

    // Shows the page and clicks the item of the combo box's list.
    void ChooseInCombo(QComboBox* combo, int index)
    {
        // Opens the popup and clicks the row's centre, so the choice goes through the same path as
        // a user's click rather than a direct index change.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QModelIndex item = list->model()->index(index, 0);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    }
};

TEST_F(TextPaneScenario, StyleAndFramePagesChangeTheSelectedNameFrameWithUndo)
{
    // With nothing selected, the command puts a new name frame on the card as part 0.
    view->OnMergeFieldCommand(kNameCommand);
    Card()->Select(NameFrame(), 0);
    view->setFocus();
    // The pane binds to the selection only when told that it changed. The focus is set first
    // because the pane decisions depend on whether the view has focus.
    view->OnSelectionChanged();
    ASSERT_NE(Pane(), nullptr);
    ASSERT_EQ(Pane()->Sheet()->BoundFrame(), NameFrame());
    EXPECT_EQ(Pane()->findChild<QLabel*>(QStringLiteral("control%1").arg(CViewText::kCaption))->text(),
              QStringLiteral("（流し込み枠：名前）  "));
    auto* sizeEdit = PaneControl<QLineEdit>(CTextStylePage::kSizeEdit);
    // In automatic sizing the size field stays disabled. Choosing the given-size rule further down
    // enables it.
    EXPECT_FALSE(sizeEdit->isEnabled()) << "a bound frame in mode 自動 sizes itself";

    auto* face = PaneControl<CFontComboBox>(CTextStylePage::kJapaneseFace);
    const std::string gothic = cp932::FromQString(InstalledFamilyName("IPAGothic")); // as the list names it
    const int gothicIndex = face->FindFace(gothic);
    ASSERT_GE(gothicIndex, 0) << "an installed face";
    // The face must differ from the frame's current one, otherwise the change would leave the
    // drawing and the style as they were.
    ASSERT_NE(NameFrame()->Style().fontJapanese.face, gothic);
    // Choosing a face sets both the Japanese and the alphabet face, and the new glyph shapes
    // change the number of dark pixels.
    Change("face", [&] { ChooseInCombo(face, gothicIndex); },
           [&](const FRAME_TEXT_STYLE& s) { return s.fontJapanese.face == gothic && s.fontAlpha.face == gothic; },
           [](const Ink& before, const Ink& after) { return after.count != before.count; });

    // The rule 指定 is stored as sizeMode 2. Switching the rule alone leaves the text's extent the
    // same size.
    Change("size rule 指定", [&] { PaneControl<QRadioButton>(CTextStylePage::kGivenSize)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.sizeMode == 2; },
           [](const Ink& before, const Ink& after) { return after.box.size() == before.box.size(); });
    // The undo and redo above replaced the pane's frame: the controls follow.
    EXPECT_TRUE(sizeEdit->isEnabled());

    auto* sizes = PaneControl<QListWidget>(CTextStylePage::kSizeList);
    // Exactly one list entry must read "20"; otherwise the click below could pick the wrong size.
    const auto twenty = sizes->findItems(QStringLiteral("20"), Qt::MatchExactly);
    ASSERT_EQ(twenty.size(), 1);
    // Sizes are stored in tenths of a point, so 20 pt is stored as 200, and the larger text is
    // taller.
    Change("size 20 pt",
           [&] { QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {}, sizes->visualItemRect(twenty[0]).center()); },
           [](const FRAME_TEXT_STYLE& s) { return s.size == 200; },
           [](const Ink& before, const Ink& after) { return after.box.height() > before.box.height(); });
    // The list click also fills the size field, so the two controls agree.
    EXPECT_EQ(sizeEdit->text(), QStringLiteral("20"));

    // Bold is bit 0 of the Japanese face's style. Heavier strokes give more dark pixels.
    Change("bold", [&] { PaneControl<QCheckBox>(CTextStylePage::kJapaneseBold)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return (s.fontJapanese.style & 1) != 0; },
           [](const Ink& before, const Ink& after) { return after.count > before.count; });

    // Tab 1 is the frame page, where character spacing is set.
    Pane()->Sheet()->Tabs()->setCurrentIndex(1);
    auto* spacing = PaneControl<QLineEdit>(CTextFramePage::kCharSpacing);
    ASSERT_TRUE(spacing->isEnabled());
    // Narrower: a wider spacing on a frame of given size is fitted back to
    // the box when the frame is drawn. The typed number is one change.
    Change("character spacing -20",
           [&] {
               spacing->setFocus();
               spacing->selectAll();
               QTest::keyClicks(spacing, QStringLiteral("-20"));
           },
           [](const FRAME_TEXT_STYLE& s) { return s.charSpacing == -20; },
           [](const Ink& before, const Ink& after) { return after.box.width() < before.box.width(); });

    // Lets pending repaints run so the grabbed image shows the latest state of the page.
    QTest::qWait(0);
    const QImage shot = Pane()->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString((test_support::OutputFolder() / "text_pane_frame_page.png").string())));
    Pane()->Sheet()->Tabs()->setCurrentIndex(0);
    ASSERT_TRUE(Pane()->grab().toImage().save(
        QString::fromStdString((test_support::OutputFolder() / "text_pane_style_page.png").string())));
}

TEST_F(TextPaneScenario, FaceGoesToEveryOtherSelectedMergeFrameInOneUndoStep)
{
    view->OnMergeFieldCommand(kNameCommand);
    Card()->Deselect(nullptr); // the next command inserts instead of rebinding the name frame
    // Since nothing is selected, this command adds a second frame at index 1 instead of rebinding
    // the first one.
    view->OnMergeFieldCommand(kAddressCommand);
    auto* name = NameFrame();
    auto* address = dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(1));
    Card()->Select(name, 0);
    Card()->Select(address, 1);
    view->setFocus();
    view->OnSelectionChanged();
    ASSERT_NE(Pane(), nullptr);
    CVxFrameParts* bound = Pane()->Sheet()->BoundFrame();
    // Either frame may be bound, depending on which one heads the selection, so the other frame is
    // worked out afterwards.
    ASSERT_TRUE(bound == name || bound == address) << "the head of the selection is bound";
    CVxFrameParts* other = bound == name ? address : name;
    // The address frame's starting face is taken as the original for both frames; after the undo,
    // both frames are expected to show it again.
    const std::string mincho = address->Style().fontJapanese.face;
    const std::string gothic = cp932::FromQString(InstalledFamilyName("IPAGothic")); // as the list names it
    auto* face = PaneControl<CFontComboBox>(CTextStylePage::kJapaneseFace);
    // Only the bound frame is changed through the pane. The other frame must receive the face
    // through the document.
    ChooseInCombo(face, face->FindFace(gothic));
    EXPECT_EQ(bound->Style().fontJapanese.face, gothic);
    EXPECT_EQ(other->Style().fontJapanese.face, gothic) << "the document's SetFrameFont reached the other frame";
    // A single undo restores both frames, which shows that the change to two frames was one
    // history step.
    frame.RunCommand(cmd::kUndo);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dynamic_cast<CVxFrameParts*>(Card()->GetPartAt(i))->Style().fontJapanese.face, mincho);
}

TEST_F(TextPaneScenario, TypedTextMakesANewFrameAndFollowsIntoASelectedFreeTextFrame)
{
    // The text pane is shown with nothing selected, so it edits only the sheet's own copy.
    frame.ShowTextPane();
    auto* box = PaneControl<QPlainTextEdit>(CViewText::kTextBox);
    auto* insert = PaneControl<QPushButton>(CViewText::kInsertCommand);
    ASSERT_TRUE(box->isEnabled());
    ASSERT_TRUE(insert->isEnabled());
    // Bold is set on the sheet's copy before any frame exists. The new frame takes it, as the
    // check after the insert shows.
    PaneControl<QCheckBox>(CTextStylePage::kJapaneseBold)->click(); // waits for the new frame
    box->setFocus();
    Commit(box, QStringLiteral("かぶしきがいしゃ"), QStringLiteral("株式会社"));
    EXPECT_EQ(Card()->GetPartCount(), 0) << "nothing bound: typing only fills the copy";
    // The insert button turns the copy into a new free-text frame on the card.
    insert->click();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    auto* made = NameFrame();
    EXPECT_EQ(made->GetItemGroup(), frameFreeText);
    EXPECT_EQ(cp932::ToUtf8(made->GetFreeText()), "株式会社");
    EXPECT_EQ(made->Style().fontJapanese.style & 1, 1) << "the sheet's attributes";

    Card()->Select(made, 0);
    // Binds the new frame so that further typing edits it directly.
    Pane()->SetPart(made);
    const std::size_t undoBefore = view->Event().History().UndoCount();
    box->moveCursor(QTextCursor::End);
    // A single committed character changes the frame and adds one snapshot, capped at 4.
    Commit(box, QStringLiteral("か"), QStringLiteral("カ"));
    EXPECT_EQ(cp932::ToUtf8(NameFrame()->GetFreeText()), "株式会社カ") << "the frame follows the typing";
    EXPECT_EQ(view->Event().History().UndoCount(), std::min<std::size_t>(undoBefore + 1, 4));
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(cp932::ToUtf8(NameFrame()->GetFreeText()), "株式会社");
    // After the undo the box shows the frame's restored text, so the pane has reloaded from the
    // frame.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("株式会社")) << "the pane shows the restored frame";
}

// The box's lines end in "\n", a frame's in CR LF: typed lines make a frame
// of as many lines, and a stored two-line frame keeps its CR LF when typing
// changes it.
TEST_F(TextPaneScenario, TypedLinesBecomeTheFrameLinesAndStoredLinesKeepTheirLineEnds)
{
    frame.ShowTextPane();
    auto* box = PaneControl<QPlainTextEdit>(CViewText::kTextBox);
    box->setFocus();
    Commit(box, QStringLiteral("かぶしきがいしゃ"), QStringLiteral("株式会社"));
    // Return puts "\n" into the box. The two Returns in a row below make an empty third line.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("Sample"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("3"));
    PaneControl<QPushButton>(CViewText::kInsertCommand)->click();
    ASSERT_EQ(Card()->GetPartCount(), 1);
    // Each "\n" becomes CR LF in the stored text, and the text is kept as Shift JIS.
    EXPECT_EQ(NameFrame()->GetFreeText(), Sjis("株式会社\r\nSample\r\n\r\n3"));
    std::vector<std::string> lines;
    // The split gives four lines, and the empty line between "Sample" and "3" counts as one of
    // them.
    EXPECT_EQ(CVxFrameParts::SplitLines(NameFrame()->GetFreeText(), lines, 0, 0, nullptr, nullptr), 4);

    // The frame is built by hand with a box and two CR LF lines. Ownership passes to the card
    // through release, and the raw pointer is kept for the checks.
    auto stored = std::make_unique<CVxFrameParts>();
    stored->SetRectPoints(DRect{100, 100, 500, 300});
    stored->RecalcPoints();
    stored->SetFreeText("ABC\r\nDEF");
    CVxFrameParts* twoLines = stored.get();
    Card()->AddPart(stored.release());
    Card()->Select(twoLines, 0);
    Pane()->SetPart(twoLines);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ABC\nDEF")) << "two lines in the box";
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("G"));
    // Typing "G" at the end rewrites the frame's text from the box, and the CR LF from the stored
    // text survives.
    EXPECT_EQ(twoLines->GetFreeText(), "ABC\r\nDEFG");
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ABC\nDEF")) << "the pane shows the restored frame";
}

// How many pixels of the picture are mostly red.
int RedCount(const QImage& image)
{
    // A pixel counts as red when red is above 200 and green and blue are both below 80. Each match
    // adds the bool as 0 or 1.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return red;
}

TEST_F(TextPaneScenario, ColourPageFillsTheSelectedFrameWithAColourOrAGradientWithUndo)
{
    view->OnMergeFieldCommand(kNameCommand);
    Card()->Select(NameFrame(), 0);
    view->setFocus();
    view->OnSelectionChanged();
    ASSERT_NE(Pane(), nullptr);
    // Tab 2 is the decoration page with the colour controls.
    Pane()->Sheet()->Tabs()->setCurrentIndex(2);
    // Red is lighter than black: fewer dark pixels, in the same place.
    const auto lighter = [](const Ink& before, const Ink& after) {
        return after.count < before.count && after.box.left() == before.box.left();
    };

    // Stands in for the palette dialog: it sets the colour to 0x0000FF and returns 1 so the choice
    // is taken. The low byte is red, as in the COLORREF byte order.
    modal_dialog::ScopedAnswerer palette([](QDialog& dialog) {
        dynamic_cast<CPaletteDialog&>(dialog).m_colour = 0x0000FF;
        return 1;
    });
    // Fill kind 1 is a plain colour. The text is then lighter than black, so it has fewer dark
    // pixels in the same place.
    Change("red text", [&] { PageControl<CColorButton>(Pane()->Sheet()->DecoPage(), CTextDecoPage::kColourButton)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.fill.kind == 1 && s.fill.color == 0x0000FF; }, lighter);
    EXPECT_GT(RedCount(Render()), 100);
    // The button must show the red colour again after the redo, read back from the restored frame.
    EXPECT_EQ(PageControl<CColorButton>(Pane()->Sheet()->DecoPage(), CTextDecoPage::kColourButton)->m_colour, 0x0000FFu) << "reloaded after redo";

    auto* grid = PageControl<QWidget>(Pane()->Sheet()->DecoPage(), GradientPicker::kStyleGrid);
    // The style grid stays hidden until the gradient fill is chosen.
    EXPECT_FALSE(grid->isVisible());
    // Fill kind 3 is the gradient. The drawing is not compared for this step, so the drawn check
    // always passes.
    Change("gradient", [&] { PageControl<QRadioButton>(Pane()->Sheet()->DecoPage(), CTextDecoPage::kGradient)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.fill.kind == 3; },
           [](const Ink&, const Ink&) { return true; });
    ASSERT_TRUE(grid->isVisible());
    EXPECT_FALSE(PageControl<QWidget>(Pane()->Sheet()->DecoPage(), CTextDecoPage::kColourButton)->isVisible());

    // The second preset button: its stops become the text's gradient.
    auto* page = Pane()->Sheet()->DecoPage();
    // Preset buttons are numbered from the first one shown, so button kFirstPreset + 1 corresponds
    // to presets[firstShown + 1].
    const GRADIENT_PARAM preset = page->Logic().presets[std::size_t(page->Logic().firstShown + 1)];
    Change("preset", [&] { PageControl<CGradButton>(Pane()->Sheet()->DecoPage(), GradientPicker::kFirstPreset + 1)->click(); },
           [&](const FRAME_TEXT_STYLE& s) {
               return s.gradient.stopCount == preset.stopCount && s.gradient.stopColors[1] == preset.stopColors[1] &&
                      s.gradient.stopPositions[1] == preset.stopPositions[1];
           },
           [](const Ink& before, const Ink& after) { return after.count != before.count; });
    EXPECT_EQ(page->Logic().currentPreset, page->Logic().firstShown + 1);
    EXPECT_EQ(PageControl<CGradButton>(Pane()->Sheet()->DecoPage(), GradientPicker::kFirstPreset + 1)->selected, 1);

    // The second style cell of the first row (a linear gradient).
    const TextColourLogic::GridLayout layout = TextColourLogic::LayoutStyleGrid(
        grid->contentsRect().width() - 2, grid->contentsRect().height() - 2);
    const RECT& cell = layout.cells[1];
    const QPoint at = grid->contentsRect().topLeft() + QPoint(2 + (cell.left + cell.right) / 2, 2 + (cell.top + cell.bottom) / 2);
    // Cell 1 of the first row is stored as a kind-1 gradient at an angle of 180.
    Change("style cell", [&] { QTest::mouseClick(grid, Qt::LeftButton, {}, at); },
           [](const FRAME_TEXT_STYLE& s) { return s.gradient.kind == 1 && s.gradient.angle == 180; },
           [](const Ink&, const Ink&) { return true; });
    EXPECT_EQ(page->Logic().selectedCell, 1);

    QTest::qWait(0);
    ASSERT_TRUE(Pane()->grab().toImage().save(
        QString::fromStdString((test_support::OutputFolder() / "text_pane_colour_page.png").string())));
    ASSERT_TRUE(Render().save(QString::fromStdString((test_support::OutputFolder() / "text_colour_gradient.png").string())));
}

TEST_F(TextPaneScenario, ShadowPageSwitchesAndMovesTheShadowOfTheSelectedFrameWithUndo)
{
    view->OnMergeFieldCommand(kNameCommand);
    Card()->Select(NameFrame(), 0);
    view->setFocus();
    view->OnSelectionChanged();
    ASSERT_NE(Pane(), nullptr);
    // Tab 3 is the shadow page.
    Pane()->Sheet()->Tabs()->setCurrentIndex(3);
    auto* horizontal = PageControl<QSlider>(Pane()->Sheet()->ShadowPage(), CTextShadowPage::kHorizontalBar);
    // The slider value is the offset plus 200. A value of 203 means dx is 3, which the fields show
    // as 0.3, in tenths of a millimetre.
    EXPECT_EQ(horizontal->value(), 203);
    EXPECT_FALSE(horizontal->isEnabled()) << "off: only the switch is offered";
    EXPECT_EQ(PageControl<QLineEdit>(Pane()->Sheet()->ShadowPage(), CTextShadowPage::kVerticalEdit)->text(), QStringLiteral("0.3"));

    Change("shadow on", [&] { PageControl<QCheckBox>(Pane()->Sheet()->ShadowPage(), CTextShadowPage::kOn)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.shadow.on == 1; },
           [](const Ink& before, const Ink& after) { return after.count > before.count; });
    EXPECT_TRUE(horizontal->isEnabled());
    // Slider 250 minus 200 gives dx 50, shown as "5.0" mm. dy keeps its 3.
    Change("5 mm to the right", [&] { horizontal->setValue(250); },
           [](const FRAME_TEXT_STYLE& s) { return s.shadow.dx == 50 && s.shadow.dy == 3; },
           [](const Ink& before, const Ink& after) { return after.box.right() > before.box.right(); });
    EXPECT_EQ(PageControl<QLineEdit>(Pane()->Sheet()->ShadowPage(), CTextShadowPage::kHorizontalEdit)->text(), QStringLiteral("5.0"));

    // "-25" is held back while typed, then corrected to -20.0 on leaving.
    auto* vertical = PageControl<QLineEdit>(Pane()->Sheet()->ShadowPage(), CTextShadowPage::kVerticalEdit);
    vertical->setFocus();
    vertical->selectAll();
    QTest::keyClicks(vertical, QStringLiteral("-25"));
    EXPECT_EQ(NameFrame()->Style().shadow.dy, -20) << "\"-2\" applied, \"-25\" held back";
    horizontal->setFocus();
    EXPECT_EQ(vertical->text(), QStringLiteral("-20.0"));
    // On leaving the field it shows -20.0, and dy becomes -200: twenty millimetres in tenths.
    EXPECT_EQ(NameFrame()->Style().shadow.dy, -200);

    QTest::qWait(0);
    ASSERT_TRUE(Pane()->grab().toImage().save(
        QString::fromStdString((test_support::OutputFolder() / "text_pane_shadow_page.png").string())));
    ASSERT_TRUE(Render().save(QString::fromStdString((test_support::OutputFolder() / "text_shadow.png").string())));
}

TEST_F(TextPaneScenario, OutlinePageGivesTheSelectedFrameRimsWithUndo)
{
    view->OnMergeFieldCommand(kNameCommand);
    Card()->Select(NameFrame(), 0);
    view->setFocus();
    view->OnSelectionChanged();
    ASSERT_NE(Pane(), nullptr);
    // Tab 4 is the outline page.
    Pane()->Sheet()->Tabs()->setCurrentIndex(4);
    QWidget* page = Pane()->Sheet()->OutlinePage();
    auto* list = PageControl<QListWidget>(page, CTextOutlinePage::kRimList);
    EXPECT_FALSE(list->isVisible()) << "off: the rims are hidden";

    // Switching the outline on stores mode 2 with one rim.
    Change("outline on", [&] { PageControl<QRadioButton>(page, CTextOutlinePage::kOn)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.outline.mode == 2 && s.outline.layerCount == 1; },
           [](const Ink& before, const Ink& after) { return after.count > before.count; });
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1);
    // Rim widths are stored in tenths of a percent, so width 10 is listed as " 1 %". Delete is
    // disabled while only one rim exists.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral(" 1 %"));
    EXPECT_FALSE(PageControl<QPushButton>(page, CTextOutlinePage::kDelete)->isEnabled());

    // The added rim starts at width 10 and is stored as layer 1.
    Change("a second rim", [&] { PageControl<QPushButton>(page, CTextOutlinePage::kAdd)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.outline.layerCount == 2 && s.outline.layers[1].width == 10; },
           [](const Ink& before, const Ink& after) { return after.count > before.count; });
    // Reloaded after the redo: the first rim is selected again.
    EXPECT_EQ(list->currentRow(), 0);
    // With the first rim selected, Inward is disabled. It becomes enabled once the second rim is
    // chosen.
    EXPECT_FALSE(PageControl<QPushButton>(page, CTextOutlinePage::kInward)->isEnabled());
    list->setCurrentRow(1);
    EXPECT_TRUE(PageControl<QPushButton>(page, CTextOutlinePage::kInward)->isEnabled());

    auto* width = PageControl<QLineEdit>(page, CTextOutlinePage::kWidthEdit);
    // The typed "5" becomes width 50 on the selected layer 1. Layer 0 keeps 10, and the wider
    // outer rim widens the ink.
    Change("outer rim 5 %",
           [&] {
               width->setFocus();
               width->selectAll();
               QTest::keyClicks(width, QStringLiteral("5"));
           },
           [](const FRAME_TEXT_STYLE& s) { return s.outline.layers[1].width == 50 && s.outline.layers[0].width == 10; },
           [](const Ink& before, const Ink& after) { return after.box.width() > before.box.width(); });
    EXPECT_EQ(list->item(1)->text(), QStringLiteral(" 5 %"));

    // The miter join is stored as joinKind 1.
    Change("miter join", [&] { PageControl<QPushButton>(page, CTextOutlinePage::kMiterJoin)->click(); },
           [](const FRAME_TEXT_STYLE& s) { return s.outline.joinKind == 1; },
           [](const Ink& before, const Ink& after) { return after.count != before.count; });

    QTest::qWait(0);
    ASSERT_TRUE(Pane()->grab().toImage().save(
        QString::fromStdString((test_support::OutputFolder() / "text_pane_outline_page.png").string())));
    ASSERT_TRUE(Render().save(QString::fromStdString((test_support::OutputFolder() / "text_outline.png").string())));
}

// The sixth page of the text sheet edits the frame's block effect: its
// transparency lightens the text, its blur softens the edges; each change is
// one undo step and the page follows undo.
TEST_F(TextPaneScenario, EffectPageSetsTheSelectedFramesTransparencyAndBlurWithUndo)
{
    view->OnMergeFieldCommand(kNameCommand);
    Card()->Select(NameFrame(), 0);
    view->setFocus();
    view->OnSelectionChanged();
    ASSERT_NE(Pane(), nullptr);
    QTabWidget* tabs = Pane()->Sheet()->Tabs();
    // The effect page is the sixth tab, index 5.
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("ブロック効果"));
    tabs->setCurrentIndex(5);
    QWidget* page = Pane()->Sheet()->EffectPage();
    ASSERT_EQ(tabs->currentWidget(), page);
    auto* transparency = PageControl<QSlider>(page, CBlockEffectPage::kTransparencyBar);
    auto* blur = PageControl<QSlider>(page, CBlockEffectPage::kBlurBar);
    ASSERT_TRUE(transparency->isEnabled());
    ASSERT_TRUE(blur->isEnabled());
    EXPECT_EQ(transparency->value(), 0);

    const Ink opaque = InkOf(Render());
    const std::size_t undo = view->Event().History().UndoCount();
    // One slider move makes one history step. The check is exact here, with no cap.
    transparency->setValue(60);
    EXPECT_EQ(NameFrame()->GetBlockEffect().transparency, 60);
    EXPECT_EQ(PageControl<QLineEdit>(page, CBlockEffectPage::kTransparencyEdit)->text(), QStringLiteral("60"));
    // At transparency 60 the text should leave fewer than half its opaque dark pixels.
    EXPECT_LT(InkOf(Render()).count, opaque.count / 2) << "the text is drawn lighter";
    EXPECT_EQ(view->Event().History().UndoCount(), undo + 1);
    // Setting the blur also stores edge flags 15.
    blur->setValue(10);
    EXPECT_EQ(NameFrame()->GetBlockEffect().edgeBlur, 10);
    EXPECT_EQ(NameFrame()->GetBlockEffect().edgeFlags, 15);

    QTest::qWait(0);
    ASSERT_TRUE(Pane()->grab().toImage().save(
        QString::fromStdString((test_support::OutputFolder() / "text_pane_effect_page.png").string())));

    // The undos run in reverse order: the first removes the blur, the second the transparency. The
    // sliders follow each time.
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(NameFrame()->GetBlockEffect().edgeBlur, 0);
    EXPECT_EQ(blur->value(), 0) << "the page shows the frame after undo";
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(NameFrame()->GetBlockEffect().transparency, 0);
    EXPECT_EQ(transparency->value(), 0);

    // Unbound, the page shows the defaults a new frame gets.
    frame.RunCommand(cmd::kRedo);
    ASSERT_EQ(transparency->value(), 60);
    // With the selection cleared, the page shows the sheet's copy: transparency 0 and edge flags
    // 15.
    Card()->Deselect(nullptr);
    view->OnSelectionChanged();
    EXPECT_EQ(transparency->value(), 0);
    EXPECT_EQ(Pane()->Sheet()->Copy().effect.edgeFlags, 15);
}

} // namespace
