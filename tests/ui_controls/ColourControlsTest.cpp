// The colour button, its tip and the palette drop-down, driven offscreen:
// what they draw, where the drop-down opens, how it closes, and the palette
// editor it opens.
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/ColorTextButton.h"
#include "app/ui/controls/PaletteConfigDlg.h"
#include "app/ui/controls/PaletteDialog.h"
#include "app/ui/controls/PopupPlacement.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui_controls/ControlsTestSupport.h"
#include "app/ui/ColorPalette.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using controls_test::CountColour;
using controls_test::Render;

// Sends one synthetic mouse event straight to the widget, with its global position taken from the
// widget's own mapping, so the test runs without a real pointer or window system input.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    // A press holds the pressed button; a move or release holds none, so a release reports no
    // buttons still down once the given button is let go.
    const Qt::MouseButtons held = type == QEvent::MouseMove || type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                                                  : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The primary screen's full size is the bound that TipBesideButton is checked against, as the
// button under test is placed on that screen.
QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }
} // namespace

TEST(ColourButton, SwatchFrameAndTip)
{
    CColorButton button;
    button.resize(48, 22);
    // COLORREF order: the low byte is red, so 0x0000FF renders as qRgb(255, 0, 0).
    button.m_colour = 0x0000FF; // red
    QImage image = Render(button);
    EXPECT_EQ(image.pixel(24, 11), qRgb(255, 0, 0));
    // Raised: highlight edge top-left, shadow edge bottom-right.
    EXPECT_EQ(image.pixel(0, 0), button.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(47, 21), button.palette().color(QPalette::Dark).rgb());
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    // 0xFFFFFFFF is not a colour here: the swatch centre shows the plain button face instead. A
    // disabled button does the same even with a real colour set.
    button.m_colour = 0xFFFFFFFF;
    EXPECT_EQ(Render(button).pixel(24, 11), face);
    button.m_colour = 0x00FF00;
    button.setEnabled(false);
    EXPECT_EQ(Render(button).pixel(24, 11), face);
    button.setEnabled(true);

    // Hovering creates the tip at once and shows it after the delay; leaving hides it.
    button.m_colour = 0xFFFFFFFF;
    button.move(100, 100);
    button.show();
    // The move lands inside the shown button, so it counts as hovering; the tip window exists at
    // once but stays hidden until its delay has passed.
    SendMouse(button, QEvent::MouseMove, QPoint(5, 5));
    EXPECT_TRUE(button.IsHovered());
    ASSERT_TRUE(button.Tip().IsCreated());
    EXPECT_FALSE(button.Tip().IsVisible());
    EXPECT_EQ(button.Tip().Show(&button), 0); // already there
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.Tip().IsVisible(); }, test_support::kHangGuardMs))
        << "the tip was not shown";
    QWidget* tip = button.Tip().Window();
    // The tip's position is checked against the placement rule tested in PopupPlacement, using the
    // button's global rectangle and the screen size.
    EXPECT_EQ(tip->pos(), TipBesideButton(CColTip::Size(), QRect(button.mapToGlobal(QPoint()), button.size()), ScreenSize()));
    for (int id : {2506, 2507, 2508})
        EXPECT_EQ(control_id::Find<QLabel>(tip, id)->text(), "255") << id; // the bytes of -1
    // Leaving both ends the hover and destroys the tip, so its window pointer goes back to null.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.IsHovered());
    EXPECT_FALSE(button.Tip().IsCreated());
    EXPECT_EQ(button.Tip().Window(), nullptr);
}

TEST(ColourButton, TextButtonDrawsItsCaptionInItsColour)
{
    CColorTextButton button(QStringLiteral("■■■■"));
    button.resize(80, 24);
    button.m_colour = 0xFF0000; // blue
    // The caption's glyphs are drawn in the button's colour, so more than 20 blue pixels show;
    // with 0xFFFFFFFF no pixel at all is blue.
    EXPECT_GT(CountColour(Render(button), qRgb(0, 0, 255), QRect(0, 0, 80, 24)), 20);
    button.m_colour = 0xFFFFFFFF;
    EXPECT_EQ(CountColour(Render(button), qRgb(0, 0, 255), QRect(0, 0, 80, 24)), 0);
}

TEST(PopupPlacement, TipsAndDropDownStayOnTheScreen)
{
    const QSize screen(1000, 800);
    const QSize tip(96, 58);
    // Below and right of the button: x = 100 + 10 = 110, y = the bottom edge 120 + 2 = 122.
    EXPECT_EQ(TipBesideButton(tip, QRect(100, 100, 40, 20), screen), QPoint(110, 122));
    // At y = 760 the tip would end at 782 + 58 = 840, past 800, so it goes above the button: 762 -
    // 58 = 704.
    EXPECT_EQ(TipBesideButton(tip, QRect(100, 760, 40, 20), screen), QPoint(110, 762 - 58));
    // From x = 960 the tip would end at 970 + 96 = 1066, so it is pulled back to 1000 - 96 = 904.
    EXPECT_EQ(TipBesideButton(tip, QRect(960, 100, 40, 20), screen), QPoint(1000 - 96, 122));
    EXPECT_EQ(TipAtCell(tip, QRect(200, 300, 16, 16), screen, 16, 16), QPoint(202, 350));
    EXPECT_EQ(TipAtCell(tip, QRect(200, 760, 16, 16), screen, 16, 16), QPoint(202, 810 - 58 - 34));
    // A cell partly off the left edge still yields a tip at x = 0, never a negative x.
    EXPECT_EQ(TipAtCell(tip, QRect(-10, 300, 16, 16), screen, 16, 16), QPoint(0, 350));

    const QSize drop(202, 222);
    // Opens right under the anchor: top = 100 + 20 = 120.
    EXPECT_EQ(DropDownGeometry(QRect(100, 100, 40, 20), drop, screen), QRect(QPoint(100, 120), drop));
    // Below would end at 720 + 222 = 942 > 800, so it opens above: 700 - 222 = 478.
    EXPECT_EQ(DropDownGeometry(QRect(100, 700, 40, 20), drop, screen), QRect(QPoint(100, 700 - 222), drop));
    // Too far right (900 + 202 > 1000), so its right edge lines up with the anchor's right edge
    // 940: 940 - 202 = 738.
    EXPECT_EQ(DropDownGeometry(QRect(900, 100, 40, 20), drop, screen), QRect(QPoint(940 - 202, 120), drop));
}

class PaletteDropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts and ends with the built-in palette, because the palette is shared state
        // that other tests read.
        ResetPaletteToDefault();
        m_anchor.resize(48, 22);
        m_anchor.move(120, 80);
        m_anchor.m_colour = 0x0000FF;
        m_anchor.show();
    }
    void TearDown() override { ResetPaletteToDefault(); }
    CColorButton m_anchor;
};

TEST_F(PaletteDropDown, OpensUnderTheAnchorWithTheColourHighlighted)
{
    CPaletteDialog dialog(&m_anchor);
    dialog.m_colour = 0x0000FF; // FF0000: cells 15 and 120; the first is hot
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.size(), QSize(202, 222));
    // The drop-down's top-left is the anchor's bottom-left in global coordinates.
    EXPECT_EQ(dialog.pos(), m_anchor.mapToGlobal(QPoint(0, m_anchor.height())));
    EXPECT_EQ(dialog.HotCell(), 15);
    EXPECT_TRUE(control_id::Find<QLabel>(&dialog, 2281)->isHidden());
    auto* paletteButton = control_id::Find<QWidget>(&dialog, 1177);
    // The palette button sits in the bottom-right corner; PointerMovesTheHighlightAndTheTip moves
    // the pointer to (180, 205), which lies inside this rectangle.
    EXPECT_EQ(paletteButton->geometry(), QRect(176, 201, 21, 16));

    CPaletteDialog other(&m_anchor);
    other.m_colour = 0x010203;
    other.OnInitDialog();
    // A colour found in no cell leaves no hot cell, shown as -1.
    EXPECT_EQ(other.HotCell(), -1);
}

TEST_F(PaletteDropDown, ClosesWithTheClickedColourOrCancel)
{
    struct Case {
        const char* what;
        QPoint at;
        Qt::MouseButton button;
        int result;
        COLORREF colour;
    };
    // Cells are 16 pixels square after a 4-pixel margin, 12 to a row: (25, 25) is column 1, row 1,
    // so cell 1 * 12 + 1 = 13. A chosen cell gives result 1 and the new colour; every other case
    // gives result 2 and leaves 0x0000FF.
    const Case cases[] = {
        {"cell 13 (A00000)", QPoint(4 + 16 + 5, 4 + 16 + 5), Qt::LeftButton, 1, 0x0000A0},
        {"last cell", QPoint(4 + 191, 4 + 191), Qt::LeftButton, 1, 0xFFFFFF},
        {"margin", QPoint(2, 2), Qt::LeftButton, 2, 0x0000FF},
        {"outside the window", QPoint(-50, -50), Qt::LeftButton, 2, 0x0000FF},
        {"right button on a cell", QPoint(10, 10), Qt::RightButton, 2, 0x0000FF},
    };
    // Each case gets a fresh dialog, since any click closes it and releases the pointer capture.
    for (const Case& c : cases) {
        CPaletteDialog dialog(&m_anchor);
        dialog.m_colour = 0x0000FF;
        dialog.OnInitDialog();
        dialog.show();
        EXPECT_TRUE(dialog.IsCaptured()) << c.what;
        SendMouse(dialog, QEvent::MouseButtonPress, c.at, c.button);
        SendMouse(dialog, QEvent::MouseButtonRelease, c.at, c.button);
        EXPECT_EQ(dialog.result(), c.result) << c.what;
        EXPECT_EQ(dialog.m_colour, c.colour) << c.what;
        EXPECT_FALSE(dialog.isVisible()) << c.what;
        EXPECT_FALSE(dialog.IsCaptured()) << c.what;
    }
    CPaletteDialog dialog(&m_anchor);
    dialog.m_colour = 0x0000FF;
    dialog.OnInitDialog();
    dialog.show();
    // Escape ends the drop-down the same way as a click outside it: result 2, colour unchanged.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(dialog.m_colour, 0x0000FFu);
}

TEST_F(PaletteDropDown, PointerMovesTheHighlightAndTheTip)
{
    CPaletteDialog dialog(&m_anchor);
    dialog.m_colour = 0x0000FF;
    dialog.OnInitDialog();
    dialog.show();
    // Column 2 of row 0, whose colour the tip then reports as 0x404040.
    SendMouse(dialog, QEvent::MouseMove, QPoint(4 + 16 * 2 + 3, 4 + 3)); // cell 2
    EXPECT_EQ(dialog.HotCell(), 2);
    EXPECT_TRUE(dialog.Tip().IsCreated());
    EXPECT_EQ(dialog.Tip().Colour(), 0x404040u);
    // Over the "PALETTE" button the capture is let go; elsewhere it is taken again.
    SendMouse(dialog, QEvent::MouseMove, QPoint(180, 205));
    EXPECT_FALSE(dialog.IsCaptured());
    EXPECT_FALSE(dialog.Tip().IsCreated());
    SendMouse(dialog, QEvent::MouseMove, QPoint(2, 2));
    EXPECT_TRUE(dialog.IsCaptured());
    // In the margin the highlight returns to the current colour's cell.
    SendMouse(dialog, QEvent::MouseMove, QPoint(2, 2));
    EXPECT_EQ(dialog.HotCell(), 15);
    EXPECT_FALSE(dialog.Tip().IsCreated());
    // Over the anchor the tip shows the current colour.
    SendMouse(dialog, QEvent::MouseMove, dialog.mapFromGlobal(m_anchor.mapToGlobal(QPoint(10, 10))));
    EXPECT_TRUE(dialog.Tip().IsCreated());
    EXPECT_EQ(dialog.Tip().Colour(), 0x0000FFu);
}

TEST_F(PaletteDropDown, CancelledEditorLeavesThePaletteAsItWas)
{
    // Cell 0 is made to differ from the built-in palette, so a reset inside the editor would show
    // up as a change.
    ColorPalette()[0] = 0x12; // a palette that differs from the built-in one
    const PaletteTable before = ColorPalette();
    CPaletteDialog dialog(&m_anchor);
    dialog.m_colour = 0;
    dialog.OnInitDialog();
    dialog.show();
    {
        // The answerer stands in for the modal editor: it presses the button with id 1102 inside
        // the editor, then cancels, which must undo that change.
        modal_dialog::ScopedAnswerer answer([](QDialog& editor) {
            control_id::Find<QPushButton>(&editor, 1102)->click(); // 標準に戻す
            return int32_t(message_box::idCancel);
        });
        // After the editor returns, the drop-down has the pointer captured again.
        dialog.OnPalette();
    }
    EXPECT_EQ(ColorPalette(), before);
    EXPECT_TRUE(dialog.IsCaptured());
    {
        modal_dialog::ScopedAnswerer answer([](QDialog& editor) {
            control_id::Find<QPushButton>(&editor, 1102)->click();
            return int32_t(message_box::idOk);
        });
        dialog.OnPalette();
    }
    // Accepting keeps the reset, so cell 0 holds the built-in palette's first entry, which this
    // test expects to be 0.
    EXPECT_EQ(ColorPalette()[0], 0);
}

TEST_F(PaletteDropDown, Screenshot)
{
    // The colour button with its drop-down open under it and the tip of the
    // cell under the pointer, as the user sees them.
    QWidget page;
    page.resize(260, 340);
    page.setWindowTitle(QStringLiteral("page"));
    auto* button = new CColorButton(&page);
    button->setGeometry(10, 10, 48, 22);
    button->m_colour = 0x0000FF;
    auto* caption = new QLabel(QStringLiteral("線の色:"), &page);
    caption->setGeometry(64, 10, 100, 22);
    // The page sits at the screen origin, so the global positions of the drop-down and the tip,
    // mapped into the page, say where to paint their grabs.
    page.move(0, 0);
    page.show();
    CPaletteDialog dialog(button);
    dialog.m_colour = button->m_colour;
    dialog.OnInitDialog();
    dialog.show();
    // Cell centre: x = 4 + 64 + 8 = 76, y = 4 + 80 + 8 = 92, which is column 4, row 5.
    const QPoint cell(4 + 16 * 4 + 8, 4 + 16 * 5 + 8); // row 5, column 4
    SendMouse(dialog, QEvent::MouseMove, cell);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Tip().IsVisible(); }, test_support::kHangGuardMs))
        << "the tip was not shown";

    // The page, the drop-down and the tip are separate windows, so each is grabbed on its own and
    // painted over the page image at its place.
    QImage shot(page.size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, page.grab());
        painter.drawPixmap(page.mapFromGlobal(dialog.pos()), dialog.grab());
        painter.drawPixmap(page.mapFromGlobal(dialog.Tip().Window()->pos()), dialog.Tip().Window()->grab());
    }
    const auto file = test_support::OutputFolder() / "ui_controls-colour-button-dropdown.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
    // The hot cell (row 5 column 4: C0FFFF) is framed in black and white.
    const QPoint hot = page.mapFromGlobal(dialog.mapToGlobal(QPoint(4 + 16 * 4, 4 + 16 * 5)));
    EXPECT_EQ(shot.pixel(hot + QPoint(2, 2)), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(hot + QPoint(8, 8)), qRgb(0xC0, 0xFF, 0xFF));
}

TEST(PaletteEditor, ChangeLoadSaveAndFailures)
{
    ResetPaletteToDefault();
    CPaletteConfigDlg editor;
    editor.show();
    // Select cell 5 and change it through the colour dialog.
    const QPoint cell5 = editor.Grid().CellRect(5).center();
    SendMouse(editor, QEvent::MouseButtonPress, cell5, Qt::LeftButton);
    EXPECT_EQ(editor.Logic().Selection(), 5);
    {
        modal_dialog::ScopedAnswerer answer([](QDialog& dialog) {
            auto& colours = dynamic_cast<QColorDialog&>(dialog);
            // The colour dialog opens at the selected cell's current colour, which in the built-in
            // palette is A0A0A0.
            EXPECT_EQ(colours.currentColor(), QColor(0xA0, 0xA0, 0xA0));
            colours.setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int32_t(QDialog::Accepted);
        });
        control_id::Find<QPushButton>(&editor, 1095)->click();
    }
    // QColor(0x12, 0x34, 0x56) in COLORREF order, red in the low byte, is 0x563412.
    EXPECT_EQ(PaletteColour(5), 0x563412u);

    // Save and load through the file dialogs; failures are reported.
    const auto folder = test_support::FreshFolder("palette-editor-ui");
    // Builds an answerer that picks the given path in whichever file dialog opens, for saving or
    // for loading alike.
    auto choose = [](std::filesystem::path file) {
        return [file](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file.string()));
            return int32_t(QDialog::Accepted);
        };
    };
    {
        modal_dialog::ScopedAnswerer answer(choose(folder / "mine.PAL"));
        control_id::Find<QPushButton>(&editor, 1400)->click();
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "mine.PAL"), 576u);
    // The button with id 1102 brings back the built-in colour, so loading the file afterwards has
    // to restore 0x563412 to show that the load worked.
    control_id::Find<QPushButton>(&editor, 1102)->click();
    EXPECT_EQ(PaletteColour(5), 0xA0A0A0u);
    {
        modal_dialog::ScopedAnswerer answer(choose(folder / "mine.PAL"));
        control_id::Find<QPushButton>(&editor, 1262)->click();
    }
    EXPECT_EQ(PaletteColour(5), 0x563412u);

    std::vector<std::string> messages;
    // From here on every message box is answered OK and its text collected, so the two failures
    // can be checked by which file each one names.
    message_box::ScopedAnswerer messageAnswer([&](const message_box::Request& request) {
        messages.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    {
        // The save target lies in a folder that does not exist, so the save fails and its message
        // names x.PAL.
        modal_dialog::ScopedAnswerer answer(choose(folder / "no-folder" / "x.PAL"));
        control_id::Find<QPushButton>(&editor, 1400)->click();
    }
    // One byte short of the 576 the save wrote, so loading this file fails and is reported.
    std::filesystem::resize_file(folder / "mine.PAL", 575);
    {
        modal_dialog::ScopedAnswerer answer(choose(folder / "mine.PAL"));
        control_id::Find<QPushButton>(&editor, 1262)->click();
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("x.PAL"), std::string::npos);
    EXPECT_NE(messages[1].find("mine.PAL"), std::string::npos);
    EXPECT_EQ(PaletteColour(5), 0x563412u); // the short file changed nothing

    const auto file = test_support::OutputFolder() / "ui_controls-palette-editor.png";
    EXPECT_TRUE(editor.grab().save(QString::fromStdString(file.string())));
    ResetPaletteToDefault();
}
