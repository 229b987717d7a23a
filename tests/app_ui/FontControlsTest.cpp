// The size controls of the font pickers and the wait cursor that the
// application installs as the framework's busy indicator.
#include "app/ui/FontControls.h"
#include "app/ui/WaitCursorIndicator.h"
#include "framework/bitmap/Dib.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <gtest/gtest.h>

TEST(FontControls, StandardSizeLists)
{
    QComboBox combo;
    combo.addItem("old");
    // Filling clears what the box held, so the old item is gone and exactly 19 sizes remain, from
    // 5 up to 72.
    EXPECT_EQ(FillSizeComboBox(&combo), 1);
    ASSERT_EQ(combo.count(), 19);
    EXPECT_EQ(combo.itemText(0), "5");
    EXPECT_EQ(combo.itemText(8), "14");
    EXPECT_EQ(combo.itemText(18), "72");
    QListWidget listBox;
    EXPECT_EQ(FillSizeListBox(&listBox), 1);
    ASSERT_EQ(listBox.count(), 19);
    EXPECT_EQ(listBox.item(16)->text(), "36");
}

namespace {
// True only while the application's override cursor exists and has the wait shape.
bool WaitCursorShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}
} // namespace

TEST(WaitCursorIndicator, ShownWhileFrameworkWorkIsBusy)
{
    {
        // With no indicator installed, a busy scope changes no cursor.
        const BusyScope nobody; // nothing installed: nothing shown
        EXPECT_FALSE(WaitCursorShown());
    }
    WaitCursorIndicator indicator;
    BusyIndicator::Install(&indicator);
    {
        // Scopes nest: the inner one keeps the cursor, and it goes only when the outer scope ends.
        const BusyScope outer;
        EXPECT_TRUE(WaitCursorShown());
        {
            const BusyScope inner;
            EXPECT_TRUE(WaitCursorShown());
        }
        EXPECT_TRUE(WaitCursorShown()) << "until the outer scope ends";
    }
    EXPECT_FALSE(WaitCursorShown());
    // No override cursor remains once every scope has ended.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Reading a picture file is such work.
    struct Counting : BusyIndicator {
        int begun = 0, ended = 0;
        void BeginBusy() override { ++begun; }
        void EndBusy() override { ++ended; }
    } counting;
    BusyIndicator::Install(&counting);
    const auto bmp = test_support::FreshFolder("busy") / "small.bmp";
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(bmp.string()), "BMP"));
    CDIB picture;
    EXPECT_EQ(picture.ReadBmpFile(bmp), PictureIoResult::ok);
    EXPECT_EQ(counting.begun, 1);
    EXPECT_EQ(counting.ended, 1);
    // The counting indicator is a local object, so it is uninstalled before it goes out of scope,
    // leaving no indicator for later tests.
    BusyIndicator::Install(nullptr);
}
