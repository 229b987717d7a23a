// The border page and the fit page on a picture: the controls write the
// record or the fit mode, and the previews draw what they say.
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibFitPage.h"
#include "app/panes/picture/DibStylePage.h"
#include "framework/bitmap/Dib.h"
#include "platform/ui/ControlId.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr COLORREF kGreen = RGB(40, 160, 60);

// Builds a side x side 24-bit picture filled with kGreen alone, so a probed preview pixel is green
// only where the drawn picture reaches it.
std::unique_ptr<CDIB> Square(int32_t side)
{
    auto dib = std::make_unique<CDIB>();
    dib->Attach(bitmap_test::Picture24(side, side, [](int32_t, int32_t) { return kGreen; }));
    return dib;
}

void Shot(QWidget& page, const char* name)
{
    page.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}

// Compares against the components of kGreen, which is how the picture's colour shows up in a
// grabbed page image.
bool IsGreen(const QColor& c) { return c == QColor(40, 160, 60); }
} // namespace

TEST(StylePage, WidthControlsAndStore)
{
    auto picture = Square(64);
    ImageEffect record;
    record.outlineColor = RGB(200, 0, 0);
    CDibSheet sheet(QString(), DibSheetModel::kDialog, nullptr, nullptr, nullptr, nullptr);
    CDibStyle page(sheet);
    page.Bind({picture.get(), &record, nullptr, nullptr});
    page.resize(320, 330);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, test_support::kHangGuardMs));
    // The width controls stay hidden until the outline is switched on.
    EXPECT_FALSE(control_id::Find(&page, CDibStyle::kWidthGroup)->isVisible());

    control_id::Find<QAbstractButton>(&page, CDibStyle::kOnRadio)->click();
    EXPECT_EQ(record.outline, 1);
    auto* width = control_id::Find<QLineEdit>(&page, CDibStyle::kWidthEdit);
    width->selectAll();
    QTest::keyClicks(width, "1.5");
    // Typing "1.5" gives 15, so the record and the slider both count in tenths of a millimetre.
    EXPECT_EQ(record.outlineWidth, 15);
    EXPECT_EQ(control_id::Find<QSlider>(&page, CDibStyle::kWidthBar)->value(), 15);
    Shot(page, "adjust-style-page.png");

    width->selectAll();
    QTest::keyClicks(width, "3");
    // While typing, "3" (30 tenths) is not written; only Store writes the record, and what it
    // writes is 20.
    EXPECT_EQ(record.outlineWidth, 15) << "3 mm is not taken while typing";
    page.Store();
    EXPECT_EQ(record.outlineWidth, 20);

    // A cut-out by polygons disables the radios when the record is loaded again.
    record.CutoutShape = kCutoutFreeForm;
    page.Reload();
    EXPECT_FALSE(control_id::Find<QAbstractButton>(&page, CDibStyle::kOnRadio)->isEnabled());
}

TEST(FitPage, ModesPlaceASquarePictureInAWideFrame)
{
    auto picture = Square(200);
    ImageEffect record;
    // The page writes its mode through this bound pointer: the height radio gives 0 and the both
    // radio gives 3.
    int32_t mode = 2;
    CDibSheet sheet(QString(), DibSheetModel::kDialog, nullptr, nullptr, nullptr, nullptr);
    CDibFit page(sheet);
    page.Bind({picture.get(), &record, &mode, nullptr});
    // A box twice as wide as it is high, so a square picture can be fitted by height, by width or
    // stretched.
    page.SetFrameBox(40, 20);
    page.resize(300, 360);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, test_support::kHangGuardMs));
    EXPECT_TRUE(control_id::Find<QAbstractButton>(&page, CDibFit::kWholeRadio)->isChecked());

    QWidget* preview = control_id::Find(&page, CDibFit::kPreview);
    // Shrinks the preview's geometry by 11 pixels on each side, the margin between the frame and
    // where the picture is drawn.
    const QRect area = preview->geometry().adjusted(11, 11, -11, -11);
    // The box is as wide as the placed picture and half as high, centred.
    const int32_t side = std::min(area.width(), area.height());
    const QPoint centre = area.center();
    const QPoint aboveBox(centre.x(), centre.y() - side / 4 - 6);
    const QPoint leftOfSquare(centre.x() - side / 4 - 6, centre.y());

    const auto probe = [&](int32_t radio) {
        control_id::Find<QAbstractButton>(&page, radio)->click();
        const QImage shot = page.grab().toImage();
        return std::pair{IsGreen(shot.pixelColor(aboveBox)), IsGreen(shot.pixelColor(leftOfSquare))};
    };
    EXPECT_EQ(probe(CDibFit::kHeightRadio), std::pair(false, false)) << "a square of the box's height";
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(probe(CDibFit::kWidthRadio), std::pair(true, true)) << "the box's width, beyond it above and below";
    Shot(page, "adjust-fit-page.png");
    EXPECT_EQ(probe(CDibFit::kWholeRadio), std::pair(false, false));
    EXPECT_EQ(probe(CDibFit::kBothRadio), std::pair(false, true)) << "stretched to the box";
    EXPECT_EQ(mode, 3);

    // Mode 7 matches no radio: Reload checks the height radio, and Store then writes 0.
    mode = 7;
    page.Reload();
    EXPECT_TRUE(control_id::Find<QAbstractButton>(&page, CDibFit::kHeightRadio)->isChecked());
    page.Store();
    EXPECT_EQ(mode, 0);
}
