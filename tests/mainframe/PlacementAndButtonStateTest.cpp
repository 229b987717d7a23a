// The stored window placement, its rules, and the state of a tool button.
#include "app/mainframe/ToolButtonState.h"
#include "app/mainframe/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, ParsesOnlyAllTenNumbers)
{
    const auto placement = WindowPlacement::Parse("0,3,-1,-1,-1,-1,10,20,810,620");
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->showCmd, 3u);
    EXPECT_EQ(placement->Normal(), QRect(10, 20, 800, 600));
    EXPECT_EQ(placement->Format(), "0,3,-1,-1,-1,-1,10,20,810,620");
    EXPECT_FALSE(WindowPlacement::Parse("0,1,-1,-1,-1,-1,10,20,810"));
    EXPECT_FALSE(WindowPlacement::Parse(""));
    EXPECT_FALSE(WindowPlacement::Parse("0,1,-1,-1,-1,-1,10,20,810,620,5"));
}

TEST(WindowPlacement, FirstRunCoversNinetyPercentCentred)
{
    const WindowPlacement p = window_rules::FirstRunPlacement(QRect(0, 0, 1280, 800));
    EXPECT_EQ(p.Normal(), QRect(64, 40, 1152, 720));
    EXPECT_EQ(p.showCmd, 1u);
}

TEST(WindowPlacement, TheWindowFitsTheScreenItOpensOn)
{
    const std::vector<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    struct Case {
        QRect window, expected;
    } cases[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},        // on the first screen
        {QRect(2000, 300, 800, 600), QRect(2000, 300, 800, 600)},      // on the second
        {QRect(5000, 5000, 800, 600), QRect(480, 200, 800, 600)},      // off every screen: first screen
        {QRect(-3000, -200, 900, 700), QRect(0, 0, 900, 700)},
        {QRect(2800, -500, 3000, 2000), QRect(1280, 0, 1920, 1080)},   // larger than the screen it overlaps
        {QRect(100, -30, 800, 600), QRect(100, 0, 800, 600)},          // title bar above the screen
        {QRect(1000, 100, 800, 600), QRect(1280, 100, 800, 600)},      // across both: onto the one it covers most
        {QRect(80, 50, 1440, 900), QRect(0, 0, 1280, 800)},            // saved on a larger screen: shrunk
        {QRect(600, 700, 600, 300), QRect(600, 500, 600, 300)},        // hanging off the bottom: moved in
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_rules::BringOnScreen(c.window, screens), c.expected) << c.window.x() << "," << c.window.y();
}

TEST(WindowPlacement, PaneWidths)
{
    EXPECT_EQ(window_rules::LeftPaneWidth(1000, 300, 6), 694);
    EXPECT_FALSE(window_rules::LeftPaneWidth(1000, 0, 6));
    EXPECT_FALSE(window_rules::LeftPaneWidth(1000, 300, 0));
    EXPECT_FALSE(window_rules::LeftPaneWidth(200, 300, 6));
    EXPECT_EQ(window_rules::ParsePaneSize("640,480"), 640);
    EXPECT_FALSE(window_rules::ParsePaneSize("x"));
}

TEST(ToolButtonState, LatchedHoverDisable)
{
    ToolButtonStateRule rule;
    EXPECT_TRUE(rule.Update(false, true, false, false));
    EXPECT_EQ(rule.State(), kHot);
    rule.Update(false, true, true, true);
    EXPECT_EQ(rule.State(), kPressed);
    rule.Update(false, false, false, false);
    EXPECT_EQ(rule.State(), kNormal);

    // A latched button under the mouse keeps its latched picture.
    EXPECT_TRUE(rule.SetChecked(true));
    EXPECT_FALSE(rule.Update(false, true, false, false));
    EXPECT_EQ(rule.State(), kLatched);
    EXPECT_FALSE(rule.SetChecked(true)) << "no repaint without a change";

    // Disabling a latched button shows it disabled; enabling makes it normal.
    EXPECT_TRUE(rule.SetEnabled(false));
    EXPECT_EQ(rule.State(), kDisabled);
    EXPECT_FALSE(rule.SetChecked(false)) << "releasing leaves a disabled button disabled";
    EXPECT_EQ(rule.State(), kDisabled);
    EXPECT_TRUE(rule.SetEnabled(true));
    EXPECT_EQ(rule.State(), kNormal);
    EXPECT_FALSE(rule.SetEnabled(true));
}
