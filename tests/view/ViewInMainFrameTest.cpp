// The editing view in the main window: the document's view goes into pane
// (0,0) and the zoom, grid, guide-line and sheet-view commands reach it.
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "paper/FormLoader.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "view/Kadri7View.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <gtest/gtest.h>

TEST(ViewInMainFrame, CommandsReachTheView)
{
    Profile::User().Remove("Config", "GridUse");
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
    EXPECT_EQ(frame.GetEditView(), view);
    EXPECT_EQ(view->GetCurrentCard(), doc.GetCard(1, 0));
    EXPECT_TRUE(frame.Action(cmd::kFitWhole)->isChecked());

    frame.RunCommand(32929); // 150 %
    EXPECT_EQ(view->GetFitZoom(), 150.0);
    EXPECT_TRUE(frame.Action(32929)->isChecked());
    EXPECT_FALSE(frame.Action(cmd::kFitWhole)->isChecked());
    frame.RunCommand(cmd::kZoomIn);
    EXPECT_EQ(view->GetFitZoom(), 200.0);
    frame.RunCommand(cmd::kZoomOut);
    frame.RunCommand(cmd::kZoomOut);
    EXPECT_EQ(view->GetFitZoom(), 100.0);

    frame.RunCommand(cmd::kGridShow);
    EXPECT_EQ(Profile::User().GetInt("Config", "GridUse", 0), 1);
    EXPECT_TRUE(frame.Action(cmd::kGridShow)->isChecked());
    frame.RunCommand(cmd::kGuideAdd);
    EXPECT_TRUE(frame.Action(cmd::kGuideClear)->isEnabled());
    frame.RunCommand(cmd::kGuideClear);
    EXPECT_FALSE(frame.Action(cmd::kGuideClear)->isEnabled());

    frame.RunCommand(cmd::kSheetView);
    EXPECT_EQ(view->IsSheetView(), 1);
    EXPECT_FALSE(frame.Action(cmd::kGridShow)->isEnabled()) << "card view only";
    frame.RunCommand(cmd::kSheetView);
    EXPECT_EQ(view->IsSheetView(), 0);

    // The pointer's position in the status bar, from the card's corner.
    const POINT corner = view->Mapping().LogicalToDevice(POINT{-450 + 100, -275 + 50});
    QMouseEvent move(QEvent::MouseMove, QPointF(corner.x, corner.y), QPointF(corner.x, corner.y), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // 10 mm and 5 mm from the corner, less what the pixel grid takes (at 100 %
    // a pixel is 2.6 units) and cut to whole millimetres.
    const POINT back = view->Mapping().DeviceToLogical(corner);
    const QString expected = QString("位置 %1 , %2 ").arg((back.x + 450) / 10, 4).arg((back.y + 275) / 10, 4);
    EXPECT_EQ(expected, QStringLiteral("位置    9 ,    4 "));
    bool found = false;
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>())
        found = found || label->text() == expected;
    EXPECT_TRUE(found);
    Profile::User().Remove("Config", "GridUse");
    Profile::User().Remove("Config", "GuidelineData");
}
