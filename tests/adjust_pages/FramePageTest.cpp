// The cut-out page on a picture part: choosing a shape, typing sizes,
// storing (the part's box follows the cut-out), dragging the cut rectangle
// and cancelling a drag with the right button.
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibFramePage.h"
#include "framework/parts/RectParts.h"
#include "platform/ui/ControlId.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QPoint CellCentre(CDibFrame& page, int32_t index)
{
    const RECT r = adjust::cutout::CellFrame(page.GridRect(), index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Retype(CDibFrame& page, int32_t id, const char* text)
{
    auto* edit = control_id::Find<QLineEdit>(&page, id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
} // namespace

TEST(FramePage, ShapeSizesAndThePartsBox)
{
    CDIB picture;
    picture.Attach(bitmap_test::Picture24(400, 200, [](int32_t x, int32_t y) {
        return ((x / 25 + y / 25) % 2) ? RGB(230, 120, 30) : RGB(40, 90, 200);
    }));
    ImageEffect record;
    CVxRectParts part(DRect{0, 0, 40, 20});
    CDibSheet sheet(QString(), DibSheetModel::kDialog, nullptr, nullptr, nullptr, nullptr);
    CDibFrame page(sheet);
    page.Bind({&picture, &record, nullptr, nullptr});
    // What the pane's sheet does around storing for its bound picture.
    const auto store = [&] {
        page.GrowToWholePicture(part);
        page.Store();
        page.ShrinkToCutout(part);
    };
    page.resize(320, 560);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, test_support::kHangGuardMs));
    EXPECT_FALSE(control_id::Find(&page, CDibFrame::kWidthEdit)->isVisible());

    QTest::mouseClick(&page, Qt::LeftButton, {}, CellCentre(page, 1));
    EXPECT_EQ(record.CutoutShape, 1);
    ASSERT_TRUE(control_id::Find(&page, CDibFrame::kWidthEdit)->isVisible());
    Retype(page, CDibFrame::kWidthEdit, "50");
    store();
    EXPECT_EQ(record.cutoutWidth, 50);
    EXPECT_EQ(part.GetRectPoints(), (DRect{10, 0, 30, 20})) << "a 20 x 20 mm circle around the same centre";
    page.grab().save(QString::fromStdString((test_support::OutputFolder() / "adjust-frame-page.png").string()));

    Retype(page, CDibFrame::kWidthEdit, "100");
    store();
    EXPECT_EQ(part.GetRectPoints(), (DRect{0, 0, 40, 20}));

    // Drag the whole rectangle, then cancel a second drag with the right button.
    Retype(page, CDibFrame::kWidthEdit, "50");
    const RECT cut = page.CutRect();
    const QPoint centre((cut.left + cut.right) / 2, (cut.top + cut.bottom) / 2);
    QTest::mousePress(&page, Qt::LeftButton, {}, centre);
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(0, 5)), page.mapToGlobal(QPointF(centre + QPoint(0, 5))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&page, &move);
    QTest::mouseRelease(&page, Qt::LeftButton, {}, centre + QPoint(0, 5));
    EXPECT_EQ(page.CutRect().top, cut.top + 5);
    const RECT afterDrag = page.CutRect();
    QTest::mousePress(&page, Qt::LeftButton, {}, centre);
    QMouseEvent away(QEvent::MouseMove, QPointF(centre + QPoint(-20, 0)), page.mapToGlobal(QPointF(centre + QPoint(-20, 0))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&page, &away);
    QTest::mousePress(&page, Qt::RightButton, {}, centre);
    EXPECT_EQ(page.CutRect(), afterDrag);

    // 枠なし: the whole picture again.
    QTest::mouseClick(&page, Qt::LeftButton, {}, CellCentre(page, 0));
    store();
    EXPECT_EQ(record.cutoutWidth, 100);
    EXPECT_EQ(part.GetRectPoints(), (DRect{0, 0, 40, 20}));
}

TEST(FramePage, ShapeIconsComeFromTheCutoutOutlines)
{
    const auto& icons = CDibFrame::ShapeIcons();
    ASSERT_EQ(icons.size(), 55u);
    // The circle's icon: black in its middle, white in its corner.
    EXPECT_EQ(icons[1].pixelColor(16, 16), QColor(Qt::black));
    EXPECT_EQ(icons[1].pixelColor(3, 3), QColor(Qt::white));
    EXPECT_NE(icons[2], icons[3]);
}
