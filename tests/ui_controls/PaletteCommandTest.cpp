// The main frame's palette command opens the editor, whose Cancel keeps the
// edits made in it (only the drop-down puts the palette back).
#include "app/MainFrame.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "app/ui/ColorPalette.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(PaletteCommand, CancelKeepsTheEdits)
{
    ColorPalette()[0] = 0x77;
    CMainFrame frame;
    int32_t runs = 0;
    {
        modal_dialog::ScopedAnswerer answer([&](QDialog& editor) {
            ++runs;
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("パレットの編集"));
            control_id::Find<QPushButton>(&editor, 1102)->click(); // 標準に戻す
            return int32_t(message_box::idCancel);
        });
        frame.Action(32863)->trigger();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ColorPalette()[0], 0);
}
