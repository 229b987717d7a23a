// The content tip's life: shown one tick after Show, hidden nine ticks
// later, kept by KeepVisible, and its text and width.
#include "view/ContentsTip.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Turns UTF-8 text into the CP932 bytes the tip takes.
std::string Cp932(const char* utf8) { return cp932::FromUtf8(utf8); }

TEST(ContentsTip, ShowsAfterOneTickAndHidesNineTicksLater)
{
    QWidget owner;
    CContentsTip tip;
    // Show makes the window and starts the timer, but the window stays hidden until the first
    // tick.
    EXPECT_EQ(tip.Show(&owner, Cp932("個人：住所")), 1);
    ASSERT_NE(tip.Window(), nullptr);
    EXPECT_TRUE(tip.IsTimerRunning());
    EXPECT_FALSE(tip.Window()->isVisible());
    tip.OnTimer();
    EXPECT_TRUE(tip.Window()->isVisible());
    EXPECT_EQ(tip.IsVisible(), 1);
    // After the tick that shows it, eight ticks keep it visible, and the ninth hides it and stops
    // the timer.
    for (int32_t tick = 0; tick < 8; ++tick)
        tip.OnTimer();
    EXPECT_TRUE(tip.Window()->isVisible());
    tip.OnTimer();
    EXPECT_FALSE(tip.Window()->isVisible());
    EXPECT_FALSE(tip.IsTimerRunning());
    // The window lives on until Hide.
    EXPECT_EQ(tip.IsCreated(), 1);
}

TEST(ContentsTip, KeepVisibleStartsANewPeriod)
{
    QWidget owner;
    CContentsTip tip;
    tip.Show(&owner, Cp932("個人：TEL"));
    tip.OnTimer();
    for (int32_t tick = 0; tick < 5; ++tick)
        tip.OnTimer();
    // KeepVisible restarts the count after five ticks, so nine more ticks are needed again before
    // the tip hides.
    tip.KeepVisible();
    for (int32_t tick = 0; tick < 8; ++tick)
        tip.OnTimer();
    EXPECT_TRUE(tip.Window()->isVisible());
    tip.OnTimer();
    EXPECT_FALSE(tip.Window()->isVisible());
}

TEST(ContentsTip, SecondShowKeepsTheFirstText)
{
    QWidget owner;
    CContentsTip tip;
    tip.Show(&owner, Cp932("個人：住所"));
    // A second Show while the tip exists returns 0 and changes neither the text nor the label.
    EXPECT_EQ(tip.Show(&owner, Cp932("会社：社名")), 0);
    EXPECT_EQ(tip.GetText(), Cp932("個人：住所"));
    auto* label = control_id::Find<QLabel>(tip.Window(), CContentsTip::kLabelId);
    ASSERT_NE(label, nullptr);
    // The label shows the CP932 text turned back into Unicode.
    EXPECT_EQ(label->text(), QString::fromUtf8("個人：住所"));
}

TEST(ContentsTip, HideBeforeTheFirstTickNeverShows)
{
    QWidget owner;
    CContentsTip tip;
    tip.Show(&owner, Cp932("個人：住所"));
    // The guarded pointer turns null once Hide destroys the window.
    QPointer<QWidget> window = tip.Window();
    tip.Hide();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(tip.IsCreated(), 0);
    EXPECT_EQ(tip.IsVisible(), 0);
    // A tick after Hide shows nothing.
    tip.OnTimer();
    EXPECT_EQ(tip.IsVisible(), 0);
    // After Hide a new Show takes its text.
    EXPECT_EQ(tip.Show(&owner, Cp932("会社：社名")), 1);
    EXPECT_EQ(tip.GetText(), Cp932("会社：社名"));
}

TEST(ContentsTip, LongTextWidensLabelAndWindow)
{
    QWidget owner;
    CContentsTip tip;
    tip.Show(&owner, Cp932("個人：住所"));
    tip.OnTimer();
    auto* label = control_id::Find<QLabel>(tip.Window(), CContentsTip::kLabelId);
    const int shortLabel = label->width();
    const int shortWindow = tip.Window()->width();
    tip.SetText(Cp932("会社/英語：ホームページのアドレス"));
    // SetText marks the text as changed. MoveTo, given the measured width, resizes the label to
    // that width plus one and widens the window with it.
    EXPECT_EQ(tip.IsTextChanged(), 1);
    tip.MoveTo(QPoint(10, 10), tip.MeasureText().width());
    EXPECT_GT(label->width(), shortLabel);
    EXPECT_GT(tip.Window()->width(), shortWindow);
    EXPECT_EQ(label->width(), tip.MeasureText().width() + 1);
    // Black text on light yellow.
    const QImage picture = tip.Window()->grab().toImage();
    // A pixel near the top right shows the background colour 0xFFFFE1.
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, 2), QColor(0xFF, 0xFF, 0xE1));
    bool black = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            black = black || picture.pixelColor(x, y).lightness() < 60;
    EXPECT_TRUE(black);
}

} // namespace
