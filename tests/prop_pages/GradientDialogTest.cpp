// The gradient button, the detail dialog and its colour-stop bar: faces,
// rows per kind, typed values, reset, stops added and selected with the
// mouse; screenshots of each for people to look at.
#include "platform/ui/ControlId.h"
#include "tests/support/TestSupport.h"
#include "app/ui/GradButton.h"
#include "app/ui/GradColorDlg.h"
#include "app/ui/GradDetailDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a gradient of the given kind whose first stop is red and second is blue, with every other
// field left at its default.
GRADIENT_PARAM RedToBlue(int32_t kind = 0)
{
    GRADIENT_PARAM g;
    g.kind = kind;
    g.stopColors[0] = RGB(255, 0, 0);
    g.stopColors[1] = RGB(0, 0, 255);
    return g;
}

// Saves a screenshot of the widget as a PNG in the test output folder for people to look at.
void Save(QWidget& widget, const char* name)
{
    widget.grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}

// Finds a child widget by control id. When it is missing, a non-fatal failure naming the id is
// recorded.
template <class W = QWidget>
W* Control(QWidget& parent, int32_t id)
{
    W* found = control_id::Find<W>(&parent, id);
    EXPECT_NE(found, nullptr) << id;
    return found;
}

} // namespace

// With no gradient and not selected, the face is white at the corner and the centre. Selecting it
// paints black at the corner and near the left edge while the centre stays white.
TEST(GradButton, FacesWithAndWithoutABlock)
{
    CGradButton button;
    QImage image(40, 30, QImage::Format_RGB32);
    button.DrawItem(image, image.rect());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255));
    button.selected = 1;
    button.DrawItem(image, image.rect());
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 15), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 255, 255));

    // With a gradient, the inset two pixels in stays white, the band is red on the left and blue
    // on the right of the 40-pixel image.
    const GRADIENT_PARAM g = RedToBlue();
    button.gradient = &g;
    button.selected = 0;
    button.DrawItem(image, image.rect());
    EXPECT_EQ(image.pixel(2, 15), qRgb(255, 255, 255)); // the inset stays white
    EXPECT_GT(qRed(image.pixel(6, 15)), 200);
    EXPECT_GT(qBlue(image.pixel(33, 15)), 200);

    // A row of samples, the second the current one.
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    GRADIENT_PARAM samples[4] = {RedToBlue(0), RedToBlue(1), RedToBlue(3), RedToBlue(9)};
    for (int i = 0; i < 4; ++i) {
        auto* sample = new CGradButton(&row);
        sample->gradient = &samples[i];
        sample->selected = i == 1;
        sample->setFixedSize(48, 48);
        layout->addWidget(sample);
    }
    row.show();
    Save(row, "gradient-buttons.png");
}

// Kind 4 labels its two rows 色の量 and 割合 and creates neither control 937 nor the sharp checkbox.
TEST(GradDetailDlg, RowsFollowTheKind)
{
    CGradDetailDlg four;
    four.gradient = RedToBlue(4);
    four.OnInitDialog();
    EXPECT_EQ(Control<QLabel>(four, 935)->text(), QStringLiteral("色の量"));
    EXPECT_EQ(Control<QLabel>(four, 936)->text(), QStringLiteral("割合"));
    EXPECT_EQ(control_id::Find(&four, 937), nullptr);
    EXPECT_EQ(control_id::Find(&four, CGradDetailDlg::kSharpBox), nullptr);

    CGradDetailDlg twelve;
    twelve.gradient = RedToBlue(12);
    // A detailWord1 whose high 16 bits hold 60 puts slider 943 at 40.
    twelve.gradient.detailWord1 = 60 << 16; // 拡大 40
    twelve.OnInitDialog();
    EXPECT_EQ(Control<QSlider>(twelve, 943)->value(), 40);
    EXPECT_EQ(Control<QLabel>(twelve, 939)->text(), QStringLiteral("縦横比"));
    // The aspect slider runs 0..10. Setting 7 stores 70 in the low word of detailWord2 and shows
    // "7" in edit 1995 (1987 + 2 * 4).
    auto* aspect = Control<QSlider>(twelve, 944);
    EXPECT_EQ(aspect->maximum(), 10);
    aspect->setValue(7);
    EXPECT_EQ(twelve.gradient.detailWord2 & 0xFFFF, 70);
    EXPECT_EQ(Control<QLineEdit>(twelve, 1987 + 2 * 4)->text(), "7");
    // Checking the sharp box sets bit 0 of detailWord1.
    auto* sharp = Control<QCheckBox>(twelve, CGradDetailDlg::kSharpBox);
    sharp->setChecked(true);
    EXPECT_EQ(twelve.gradient.detailWord1 & 1, 1);
    twelve.show();
    Save(twelve, "gradient-detail-kind12.png");
}

TEST(GradDetailDlg, TypedValuesAndReset)
{
    CGradDetailDlg dialog;
    dialog.gradient = RedToBlue(0);
    dialog.gradient.angle = 30;
    dialog.OnInitDialog();
    // Edit 1987 sets the horizontal centre. 101 is refused and leaves 0, while 100 is taken and
    // moves slider 940 to match.
    auto* horizontal = Control<QLineEdit>(dialog, 1987);
    horizontal->setText("101");
    EXPECT_EQ(dialog.gradient.center.x, 0);
    horizontal->setText("100");
    EXPECT_EQ(dialog.gradient.center.x, 100);
    EXPECT_EQ(Control<QSlider>(dialog, 940)->value(), 100);
    Control<QSlider>(dialog, 942)->setValue(90);
    EXPECT_EQ(dialog.gradient.angle, 90);

    // A stop added on the bar reaches the block; reset keeps it.
    CGradColorDlg* bar = dialog.ColourBar();
    ASSERT_NE(bar, nullptr);
    const auto& geometry = bar->Geometry();
    // Pressing and releasing on the band at position 40 adds a third stop at about 40, within one
    // because of pixel rounding, and enables delete.
    const QPoint onBand(geometry.StopX(40), geometry.all.bottom - 5);
    QTest::mousePress(bar, Qt::LeftButton, {}, onBand);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, onBand);
    EXPECT_EQ(dialog.gradient.stopCount, 3);
    EXPECT_NEAR(dialog.gradient.stopPositions[1], 40, 1);
    EXPECT_TRUE(Control<QPushButton>(*bar, CGradColorDlg::kDelete)->isEnabled());
    // Reset restores the angle and centre that the dialog opened with, 30 and 0, but keeps the
    // added stop.
    Control<QPushButton>(dialog, CGradDetailDlg::kReset)->click();
    EXPECT_EQ(dialog.gradient.angle, 30);
    EXPECT_EQ(dialog.gradient.center.x, 0);
    EXPECT_EQ(dialog.gradient.stopCount, 3);

    // A click near the left end selects the start; "均等" puts the stop at 50.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(geometry.all.left + 1, geometry.all.bottom - 5));
    EXPECT_EQ(bar->Bar().SelectedEnd(), 1);
    EXPECT_EQ(dialog.gradient.stopCount, 3);
    Control<QPushButton>(*bar, CGradColorDlg::kEqualise)->click();
    EXPECT_EQ(dialog.gradient.stopPositions[1], 50);
    dialog.show();
    Save(dialog, "gradient-detail-kind0.png");

    // A double click deletes the only intermediate stop; both buttons go grey.
    const QPoint marker(geometry.StopX(50), geometry.strip.top + 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, marker);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, marker);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, marker);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, marker);
    EXPECT_EQ(dialog.gradient.stopCount, 2);
    EXPECT_FALSE(Control<QPushButton>(*bar, CGradColorDlg::kDelete)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(*bar, CGradColorDlg::kEqualise)->isEnabled());
}

// Eight stops leave six intermediate ones at 10..60. A click on the free band at 95 adds none and
// sends no StopsChanged.
TEST(GradColorDlg, BarWithSixStopsAddsNoneAndEndsWithoutColourHideIt)
{
    QWidget owner;
    owner.resize(300, 120);
    CGradColorDlg bar(&owner);
    bar.gradient = RedToBlue();
    bar.gradient.stopCount = 8;
    for (int i = 1; i < 7; ++i) {
        bar.gradient.stopPositions[i] = 10 * i;
        bar.gradient.stopColors[i] = RGB(0, 40 * i, 0);
    }
    bar.gradient.stopPositions[7] = 100;
    bar.gradient.stopColors[7] = RGB(0, 0, 255);
    bar.OnInitDialog();
    int notified = 0;
    QObject::connect(&bar, &CGradColorDlg::StopsChanged, [&] { ++notified; });
    const QPoint free(bar.Geometry().StopX(95), bar.Geometry().all.bottom - 5);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, free);
    EXPECT_EQ(bar.Bar().IntermediateCount(), 6);
    EXPECT_EQ(notified, 0);
    owner.show();
    Save(owner, "gradient-stop-bar.png");

    // A bar whose second stop colour is 0xFFFFFFFF hides itself during OnInitDialog.
    CGradColorDlg hidden(&owner);
    hidden.gradient = RedToBlue();
    hidden.gradient.stopColors[1] = 0xFFFFFFFF;
    hidden.OnInitDialog();
    EXPECT_TRUE(hidden.isHidden());
}
