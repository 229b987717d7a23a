// The view's undo, redo and double click through the main window's commands.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(ViewInFrame, UndoRedoCommandsAndDoubleClickProperties)
{
    // This setting makes a double click on a selected part open the properties. It is removed at
    // the end so other tests do not read it.
    Profile::User().WriteInt("Config", "DClickType", 1);
    CKadri7Doc doc;
    int32_t orientation = 0;
    ASSERT_TRUE(ChooseDefaultPaper(doc.Paper(), orientation));
    doc.ResetCards(0);
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    frame.ShowDocument(doc);
    CKadri7View* view = frame.GetKadriView();
    ASSERT_NE(view, nullptr);
    int32_t properties = 0;
    // Counts triggers of the Properties action, so the double click can be checked without a
    // dialog.
    QObject::connect(frame.Action(cmd::kProperties), &QAction::triggered, [&] { ++properties; });

    CVxPartsPage* card = view->GetCurrentCard();
    EXPECT_FALSE(frame.Action(cmd::kUndo)->isEnabled());
    // The snapshot is taken before the box is added, so undo returns to the empty card.
    view->Event().PushUndo();
    auto* box = new CVxRectParts;
    box->SetRectPoints(DRect{-100, -100, 100, 100});
    card->AddPart(box);
    // Action states are refreshed only by UpdateCommands, so isEnabled would not reflect the new
    // history without this call.
    frame.UpdateCommands();
    EXPECT_TRUE(frame.Action(cmd::kUndo)->isEnabled());
    EXPECT_TRUE(doc.IsModified());
    frame.RunCommand(cmd::kUndo);
    EXPECT_EQ(card->GetPartCount(), 0);
    EXPECT_FALSE(frame.Action(cmd::kUndo)->isEnabled());
    EXPECT_TRUE(frame.Action(cmd::kRedo)->isEnabled());
    frame.RunCommand(cmd::kRedo);
    ASSERT_EQ(card->GetPartCount(), 1);

    // "DClickType" set: a double click on the selected part opens the properties.
    view->LoadSettings();
    // The box is centred on the document origin, so its device position is the point to click.
    const POINT centre = view->Mapping().LogicalToDevice(POINT{0, 0});
    // The single click selects the box first, because the double click acts only on a selected
    // part.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(centre.x, centre.y));
    ASSERT_EQ(card->GetSelection().size(), 1u);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(centre.x, centre.y));
    EXPECT_EQ(properties, 1);
    // In sheet view undo is off.
    frame.RunCommand(cmd::kSheetView);
    EXPECT_FALSE(frame.Action(cmd::kUndo)->isEnabled());
    Profile::User().Remove("Config", "DClickType");
}
