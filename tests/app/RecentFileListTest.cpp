// The recent-file list in the profile: order, duplicates, its length, and
// the menu texts.
#include "app/files/RecentFileList.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesAndAtMostTen)
{
    const auto folder = test_support::FreshFolder("recent-list");
    Profile profile(folder / "user.ini", false);
    RecentFileList recent(profile);
    for (int n = 0; n < 12; ++n)
        recent.Add("/docs/" + std::to_string(n) + ".kd5");
    std::vector<std::filesystem::path> entries = recent.Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), "/docs/11.kd5");
    EXPECT_EQ(entries.back(), "/docs/2.kd5");

    // The same file (however it is spelt) moves up instead of appearing twice.
    recent.Add("/docs/./5.kd5");
    entries = recent.Entries();
    EXPECT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), "/docs/5.kd5");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::filesystem::path("/docs/5.kd5")), 1);

    recent.Remove("/docs/11.kd5");
    EXPECT_EQ(recent.Entries().size(), 9u);
    EXPECT_EQ(profile.HasValue("Recent File List", "File10"), false);

    // Another profile on the same file (the next run) reads the same list;
    // Japanese names survive the CP932 profile.
    recent.Add("/docs/名刺.kd5");
    Profile next(folder / "user.ini", false);
    EXPECT_EQ(RecentFileList(next).Entries().front(), "/docs/名刺.kd5");
    EXPECT_EQ(cp932::ToUtf8(next.GetString("Recent File List", "File1", "")), "/docs/名刺.kd5");
}

TEST(RecentFileListTest, MenuTexts)
{
    EXPECT_EQ(RecentFileList::MenuText(0, "/home/u/a&b.kd5"), QStringLiteral("&1 /home/u/a&&b.kd5"));
    EXPECT_EQ(RecentFileList::MenuText(9, "/x.kd5"), QStringLiteral("1&0 /x.kd5"));
    const QString longText = RecentFileList::MenuText(2, "/home/user/" + std::string(80, 'f') + "/card.kd5");
    EXPECT_TRUE(longText.startsWith(QStringLiteral("&3 /ho..."))) << longText.toStdString();
    EXPECT_TRUE(longText.endsWith(QStringLiteral("/card.kd5")));
    EXPECT_LE(longText.size(), 63);
}
