// The view's preferences, guide lines in the profile and status texts.
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"
#include "view/ViewSettings.h"

#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>

namespace {

// Each test gets a new folder and a profile file inside it, so no value written by one test
// reaches another.
struct ProfileFixture : testing::Test {
    std::filesystem::path folder = test_support::FreshFolder("view_settings");
    Profile profile{folder / "user.ini", false};
};

using ViewSettingsTest = ProfileFixture;
using GuidelinesTest = ProfileFixture;

// A German number locale ("," as the decimal mark), made in the build folder
// when the system has none.
bool UseGermanNumbers()
{
    // The installed German locale is tried first.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    const std::filesystem::path root = test_support::OutputFolder() / "locale";
    // Otherwise localedef compiles the locale into the output folder, and its output is discarded.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (root / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    std::filesystem::create_directories(root);
    // This fails only when the command fails and no compiled locale exists, so a locale left by an
    // earlier run is used again.
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(root / "de_DE.UTF-8"))
        return false;
    // LOCPATH tells the C library to look in that folder before setlocale is tried again.
    setenv("LOCPATH", root.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

} // namespace

TEST_F(ViewSettingsTest, DefaultsWithoutProfileValues)
{
    // An empty profile gives every default.
    const ViewSettings s = ViewSettings::Load(profile);
    EXPECT_EQ(s.gridUse, 0);
    EXPECT_EQ(s.gridFit, 0);
    EXPECT_EQ(s.guidelineUse, 0);
    EXPECT_EQ(s.guidelineColor, 0x008200u);
    EXPECT_EQ(s.guidelineType, 0);
    EXPECT_EQ(s.marginColor, 0x0000FFu);
    EXPECT_EQ(s.blockFrameView, 2);
    EXPECT_EQ(s.undo, 4);
    EXPECT_EQ(s.gridPitch, 100);
    EXPECT_EQ(s.gridFront, 1);
    // With no value saved, the desk colour depends on the flag. Once DesktopColor is written, it
    // is returned for flag true.
    EXPECT_EQ(ViewSettings::LoadDeskColour(profile, true), 0xFFFFE0u);
    EXPECT_EQ(ViewSettings::LoadDeskColour(profile, false), 0xE0FFFFu);
    EXPECT_EQ(view_profile::DesignMode(profile), 1);

    profile.WriteInt("Config", "GridPitch", 50);
    profile.WriteInt("Config", "DesktopColor", 0x123456);
    // The key name is written in Shift-JIS, and the design mode's default of 1 becomes 0.
    profile.WriteInt(Sjis("Config"), Sjis("デザイン作成"), 0);
    EXPECT_EQ(ViewSettings::Load(profile).gridPitch, 50);
    EXPECT_EQ(ViewSettings::LoadDeskColour(profile, true), 0x123456u);
    EXPECT_EQ(view_profile::DesignMode(profile), 0);
}

TEST(Guidelines, FormatAndParse)
{
    // Format writes one decimal per value, joined by commas with no spaces, so -3.04 becomes
    // "-3.0".
    EXPECT_EQ(Guidelines::Format({}), "");
    EXPECT_EQ(Guidelines::Format({25}), "25.0");
    EXPECT_EQ(Guidelines::Format({12.5, -3.04, 0}), "12.5,-3.0,0.0");
    // Parse reads an empty or unreadable field as 0.0 and takes the leading number of " 7.5x", so
    // the count of fields is kept.
    EXPECT_EQ(Guidelines::Parse("12.5,,30"), (std::vector<double>{12.5, 0.0, 30.0}));
    EXPECT_EQ(Guidelines::Parse(""), std::vector<double>{});
    EXPECT_EQ(Guidelines::Parse("abc, 7.5x,-2"), (std::vector<double>{0.0, 7.5, -2.0}));
}

TEST(Guidelines, FormatIgnoresTheNumberLocale)
{
    if (!UseGermanNumbers())
        GTEST_SKIP() << "no German locale";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 25.0);
    // This line proves the German locale is really in effect, which gives the checks below their
    // meaning.
    EXPECT_STREQ(buffer, "25,0"); // the C library follows the locale
    EXPECT_EQ(Guidelines::Format({25.0}), "25.0");
    EXPECT_EQ(Guidelines::Parse("25.5"), std::vector<double>{25.5});
    // Size divides by ten (255 gives 25.5) and always writes a point.
    EXPECT_EQ(status_text::Size(255, 100), Sjis("サイズ   25.5 ,   10.0 "));
    // Restores the C locale so that later tests read numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
}

TEST_F(GuidelinesTest, SavedAndLoadedThroughTheProfile)
{
    Guidelines lines;
    lines.Save(profile);
    // With no lines, the flag is 0 and both position strings are written empty.
    EXPECT_EQ(profile.GetInt("Config", "GuidelineData", -1), 0);
    EXPECT_EQ(profile.GetString("Config", "GuidelineHorzPos", "x"), "");
    EXPECT_EQ(profile.GetString("Config", "GuidelineVertPos", "x"), "");

    lines.horizontal = {25};
    lines.Save(profile);
    EXPECT_EQ(profile.GetInt("Config", "GuidelineData", -1), 1);
    EXPECT_EQ(profile.GetString("Config", "GuidelineHorzPos", ""), "25.0");
    EXPECT_EQ(profile.GetString("Config", "GuidelineVertPos", "x"), "");

    // Loading replaces; an empty saved string gives no line.
    Guidelines loaded;
    // Ten loads still give one line, because Load replaces the lists and does not append to them.
    for (int i = 0; i < 10; ++i)
        loaded.Load(profile);
    EXPECT_EQ(loaded.horizontal, std::vector<double>{25.0});
    EXPECT_TRUE(loaded.vertical.empty());

    profile.WriteString("Config", "GuidelineVertPos", "12.5,,30");
    loaded.Load(profile);
    EXPECT_EQ(loaded.vertical, (std::vector<double>{12.5, 0.0, 30.0}));

    // With the flag at 0, Load gives no lines even though the position strings stay in the
    // profile.
    profile.WriteInt("Config", "GuidelineData", 0);
    loaded.Load(profile);
    EXPECT_TRUE(loaded.Empty());
}

TEST(StatusText, PositionAndSize)
{
    // Positions are in tenths of a millimetre from the card's top-left corner at (-450, -275).
    const DPoint topLeft{-450, -275};
    // 12.97 mm from the card's corner.
    const DPoint point{-450 + 129.7, -275 + 5};
    // Mode 0 cuts to whole millimetres in four columns (12.97 gives 12, 0.5 gives 0). Mode 1 keeps
    // one decimal and rounds, so 12.97 gives 13.0.
    EXPECT_EQ(status_text::Position(point, topLeft, 0), Sjis("位置   12 ,    0 "));
    EXPECT_EQ(status_text::Position(point, topLeft, 1), Sjis("位置 13.0 , 0.5"));
    // One millimetre before the corner shows as -1 on both axes.
    EXPECT_EQ(status_text::Position(DPoint{-460, -285}, topLeft, 0), Sjis("位置   -1 ,   -1 "));
    EXPECT_EQ(status_text::Size(900, 550), Sjis("サイズ   90.0 ,   55.0 "));
}
