// The grid dialog and the zoom popup: their rules and their widgets.
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "app/ui/GridDialog.h"
#include "view/ViewRatioDlg.h"
#include "view/ZoomPopupLogic.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {
// Pictures of the dialogs for people to look at.
void SavePicture(QWidget& widget, const char* name)
{
    // Showing the widget and running the event loop lets it lay itself out and paint before it is
    // grabbed.
    widget.show();
    QApplication::processEvents();
    // Pictures go to a "view" subfolder of the output folder, which is created if it is missing.
    const std::filesystem::path out = test_support::OutputFolder() / "view";
    std::filesystem::create_directories(out);
    widget.grab().save(QString::fromStdString((out / name).string()));
}
} // namespace

TEST(GridDialogLogic, AcceptsOneToHundred)
{
    struct Case {
        const char* text;
        uint32_t message;
        int32_t pitch;
    } cases[] = {{"0", 42085, 0}, {"101", 42085, 101}, {"abc", 42085, 0}, {"", 42085, 0},
                 {"1", 0, 1},     {"100", 0, 100},     {" 25mm", 0, 25}, {"-5", 42085, -5}};
    // Accept returns a non-zero message for a refused pitch and 0 for an accepted one, and it
    // stores the number read even when it refuses: "101" and "-5" leave those values, and
    // unreadable text leaves 0. " 25mm" is accepted as 25, so leading space and trailing letters
    // are skipped.
    for (const Case& c : cases) {
        // A fresh logic for each case keeps a pitch from carrying over.
        GridDialogLogic logic;
        EXPECT_EQ(logic.Accept(c.text), c.message) << c.text;
        EXPECT_EQ(logic.pitch, c.pitch) << c.text;
    }
}

TEST(GridDialog, RefusedPitchKeepsItOpenAndUpDownStopsAtTheLimits)
{
    std::vector<std::string> messages;
    // The answerer stands in for the message box, records each text and answers OK, so no box
    // waits for a click.
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        messages.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    CGridDialog dialog;
    // The pitch is set before LoadControls, which copies it into the edit.
    dialog.Logic().pitch = 10;
    dialog.LoadControls();
    auto* edit = control_id::Find<QLineEdit>(&dialog, CGridDialog::kPitchEdit);
    auto* upDown = control_id::Find<QSpinBox>(&dialog, CGridDialog::kPitchUpDown);
    ASSERT_TRUE(edit && upDown);
    EXPECT_EQ(edit->text(), "10");
    SavePicture(dialog, "grid_dialog.png");

    edit->setText("101");
    // Accepting 101 shows one message and leaves the result at 0.
    dialog.accept();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(dialog.result(), 0); // still open

    // The spin box stops at 100 and at 1, the same range Accept allows, and the edit follows it.
    upDown->setValue(100);
    upDown->stepUp();
    EXPECT_EQ(edit->text(), "100");
    upDown->setValue(1);
    upDown->stepDown();
    EXPECT_EQ(edit->text(), "1");
    // Now the pitch is accepted, the dialog closes with result 1, and no second message appears.
    dialog.accept();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.Logic().pitch, 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST(ZoomPopup, RowsPlacementAndChoice)
{
    EXPECT_EQ(zoom_popup::RowTexts(),
              (std::vector<std::string>{"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "300 %", "400 %"}));
    // 150 is row 4 only when the first argument is 0; a zoom that is not a preset, such as 110,
    // has no row.
    EXPECT_EQ(zoom_popup::RowOfZoom(0, 150.0), 4);
    EXPECT_EQ(zoom_popup::RowOfZoom(3, 150.0), -1);
    EXPECT_EQ(zoom_popup::RowOfZoom(0, 110.0), -1);
    const RECT anchor{100, 700, 124, 722};
    // The anchor's bottom is 722. 722 + 150 = 872 fits within 1000, so the popup opens below the
    // anchor. Within 800 it does not fit, so it opens above: 700 - 150 = 550.
    EXPECT_EQ(zoom_popup::Place(anchor, 150, 1000), (POINT{100, 722}));
    EXPECT_EQ(zoom_popup::Place(anchor, 150, 800), (POINT{100, 550}));

    CViewRatioDlg popup;
    // The popup's top-left corner takes the anchor's left and bottom, (10, 44).
    popup.m_anchor = RECT{10, 20, 40, 44};
    popup.m_selection = 3;
    popup.OnInitDialog();
    QListWidget* list = control_id::Find<QListWidget>(&popup, CViewRatioDlg::kList);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(popup.geometry().topLeft(), QPoint(10, 44));
    SavePicture(popup, "zoom_popup.png");
    // The place is checked again after showing, so showing does not move the popup.
    EXPECT_EQ(popup.geometry().topLeft(), QPoint(10, 44));
    popup.reject();
    EXPECT_EQ(popup.result(), 2);
}
