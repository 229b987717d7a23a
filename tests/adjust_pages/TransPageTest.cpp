// The transparency page on a logo: switching on, the automatic top-left
// colour, picking by clicking the preview, and the change notifications.
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibTransPage.h"
#include "framework/bitmap/Dib.h"
#include "platform/ui/ControlId.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLogo = RGB(20, 60, 200);

// A 256 x 128 logo: a blue disc on white.
std::unique_ptr<CDIB> Logo()
{
    auto dib = std::make_unique<CDIB>();
    dib->Attach(bitmap_test::Picture24(256, 128, [](int32_t x, int32_t y) {
        const int dx = x - 128, dy = y - 64;
        return dx * dx + dy * dy < 50 * 50 ? kLogo : kWhite;
    }));
    return dib;
}

template <class W = QAbstractButton>
W* Control(QWidget& page, int32_t id)
{
    W* w = control_id::Find<W>(&page, id);
    EXPECT_NE(w, nullptr) << id;
    return w;
}
} // namespace

TEST(TransPage, PicksColoursAndStores)
{
    auto logo = Logo();
    ImageEffect record;
    record.transparentColors[0] = RGB(1, 2, 3);
    CDibSheet sheet(QString(), DibSheetModel::kDialog, nullptr, nullptr, nullptr, nullptr);
    CDibTrans page(sheet);
    page.Bind({logo.get(), &record, nullptr, nullptr});
    page.resize(300, 330);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, test_support::kHangGuardMs));

    EXPECT_TRUE(Control(page, CDibTrans::kOffRadio)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(page, CDibTrans::kAutomaticCheck)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(page, CDibTrans::kColourGroup)->isVisible());

    Control(page, CDibTrans::kOnRadio)->click();
    EXPECT_EQ(record.flags & kEffectTransparent, 1u);
    EXPECT_EQ(record.transparentColors[0], RGB(1, 2, 3)) << "slot 0 keeps its colour without the automatic option";
    Control(page, CDibTrans::kAutomaticCheck)->click();
    EXPECT_EQ(record.transparentColors[0], kWhite) << "the top-left pixel";

    // The picture fills the preview's width; a click in the disc's middle
    // with slot 0 taken automatically picks nothing.
    const RECT pic = page.PictureRect();
    // The picture keeps a margin of 10 pixels inside the preview frame's border.
    auto* preview = Control<QWidget>(page, CDibTrans::kPreview);
    const QRect frame = preview->geometry();
    EXPECT_EQ(std::min(pic.left - frame.left(), pic.top - frame.top()), 11);
    EXPECT_GE(pic.left - frame.left(), 11);
    EXPECT_LE(pic.right, frame.right() + 1 - 11);
    const QPoint middle((pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2);
    QTest::mouseClick(&page, Qt::LeftButton, {}, middle);
    EXPECT_EQ(record.transparentColors[0], kWhite);

    auto* tolerance = Control<QLineEdit>(page, CDibTrans::kToleranceEdit);
    tolerance->setText(QString());
    QTest::keyClicks(tolerance, "10");
    EXPECT_EQ(record.tolerance, 10);
    QTest::keyClicks(tolerance, "5");
    EXPECT_EQ(record.tolerance, 10) << "105 is left in the box, not taken";
    page.grab().save(QString::fromStdString((test_support::OutputFolder() / "adjust-trans-page.png").string()));

    // Choose slot 1 by its box, then pick the logo's colour.
    auto* box1 = Control<QWidget>(page, CDibTrans::kBoxes[1]);
    QTest::mouseClick(&page, Qt::LeftButton, {}, box1->mapTo(&page, box1->rect().center()));
    QTest::mouseClick(&page, Qt::LeftButton, {}, middle);
    EXPECT_EQ(record.transparentColors[1], kLogo);

    page.Store();
    EXPECT_EQ(record.tolerance, 100) << "storing clamps what typing left";
}
