// The tone page: its controls write the record, the preview shows the tone
// and tint, and reset brings everything back.
#include "app/panes/picture/DibSheet.h"
#include "app/panes/picture/DibBrightPage.h"
#include "platform/ui/ControlId.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Reads from a grab of the whole page at the centre of the preview's geometry, so the colour is
// what is painted there.
QColor PixelOf(QWidget& page, int32_t previewId)
{
    QWidget* preview = control_id::Find(&page, previewId);
    const QImage shot = page.grab().toImage();
    return shot.pixelColor(preview->geometry().center());
}
} // namespace

TEST(BrightPage, ControlsWriteTheRecordAndThePreviewFollows)
{
    CDIB grey;
    // A grey ramp of 0 to 255 across 512 pixels puts mid-grey at the centre, so both brightening
    // and tinting show in the sampled pixel.
    grey.Attach(bitmap_test::Picture24(512, 256, [](int32_t x, int32_t) { return RGB(x / 2, x / 2, x / 2); }));
    ImageEffect record;
    CDibSheet sheet(QString(), DibSheetModel::kDialog, nullptr, nullptr, nullptr, nullptr);
    CDibBright page(sheet);
    page.Bind({&grey, &record, nullptr, nullptr});
    page.resize(360, 420);
    page.show();
    // Grabs before the page is exposed would not hold the painted preview; the guard keeps the
    // test from hanging.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, test_support::kHangGuardMs));
    const QColor plain = PixelOf(page, CDibBright::kPreview);

    // Brightness is the slider position minus 100, so 130 gives 30.
    control_id::Find<QSlider>(&page, CDibBright::kBrightnessBar)->setValue(130);
    EXPECT_EQ(record.brightness, 30);
    const QColor brighter = PixelOf(page, CDibBright::kPreview);
    EXPECT_GT(brighter.lightness(), plain.lightness());

    control_id::Find<QAbstractButton>(&page, CDibBright::kSepiaRadio)->click();
    EXPECT_EQ(record.tint, 2);
    EXPECT_EQ(record.tintColor, 0x4080C0u);
    const QColor sepia = PixelOf(page, CDibBright::kPreview);
    EXPECT_GT(sepia.red(), sepia.blue()) << "the preview is tinted";
    // The tinted page is saved to the test output folder to be looked at.
    page.grab().save(QString::fromStdString((test_support::OutputFolder() / "adjust-bright-page.png").string()));

    auto* gamma = control_id::Find<QLineEdit>(&page, CDibBright::kGammaEdit);
    // Everything is selected so the typed text replaces "1.00" rather than adding to it.
    gamma->selectAll();
    QTest::keyClicks(gamma, "0.5");
    EXPECT_DOUBLE_EQ(record.gamma, 0.5);

    // Reset puts the slider at its middle, 100, and the gamma text back to "1.00".
    control_id::Find<QAbstractButton>(&page, CDibBright::kResetButton)->click();
    EXPECT_EQ(record.brightness, 0);
    EXPECT_EQ(record.tint, 0);
    EXPECT_DOUBLE_EQ(record.gamma, 1.0);
    EXPECT_EQ(control_id::Find<QSlider>(&page, CDibBright::kBrightnessBar)->value(), 100);
    EXPECT_EQ(gamma->text(), "1.00");
}
