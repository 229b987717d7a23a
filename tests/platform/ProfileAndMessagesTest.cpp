#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(Profile, ReadsWithDefaultsAndWritesBack)
{
    const auto folder = test_support::FreshFolder("profile");
    {
        Profile profile(folder / "user.ini", false);
        EXPECT_EQ(profile.GetInt("Config", "Undo", 4), 4);
        EXPECT_EQ(profile.GetString("Paper", "Maker", "none"), "none");
        EXPECT_TRUE(profile.WriteInt("Config", "Undo", 9));
        EXPECT_TRUE(profile.WriteString("Paper", "Maker", Sjis("ヒサゴ")));
        profile.Sync();
    }
    Profile again(folder / "user.ini", false);
    EXPECT_EQ(again.GetInt("Config", "Undo", 4), 9);
    EXPECT_EQ(again.GetString("Paper", "Maker", ""), Sjis("ヒサゴ"));
}

TEST(Profile, MachineProfileIsReadOnly)
{
    const auto folder = test_support::FreshFolder("machine-profile");
    std::ofstream(folder / "machine.ini") << "[UserInfo]\nName=Test\n";
    Profile machine(folder / "machine.ini", true);
    EXPECT_EQ(machine.GetString("UserInfo", "Name", ""), "Test");
    EXPECT_FALSE(machine.WriteString("UserInfo", "Name", "Other"));
    EXPECT_EQ(machine.GetString("UserInfo", "Name", ""), "Test");
}

TEST(StringTable, GivesCp932TextAndEmptyForUnknownIds)
{
    EXPECT_EQ(string_table::Load(string_id::kApplicationTitle), Sjis("カドリTenra5"));
    EXPECT_EQ(string_table::Load(1), "");
}

TEST(MessageBox, AnswererReceivesEveryMessage)
{
    message_box::Request seen;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        seen = request;
        return int32_t(message_box::idNo);
    });
    const int32_t answer = message_box::Show(Sjis("保存しますか?"), message_box::yesNo | message_box::iconQuestion);
    EXPECT_EQ(answer, message_box::idNo);
    EXPECT_EQ(seen.text, Sjis("保存しますか?"));
    EXPECT_EQ(seen.style, uint32_t(message_box::yesNo | message_box::iconQuestion));
}

TEST(StringTable, OwnMessagesLieInTheirOwnBlock)
{
    EXPECT_GE(own_string::kSheetDrawFailed, own_string::kFirst);
    EXPECT_LE(own_string::kSheetDrawFailed, own_string::kLast);
    EXPECT_EQ(string_table::LoadUtf8(own_string::kSheetDrawFailed), "シートを描画できませんでした。");
    EXPECT_EQ(string_table::LoadUtf8(42300), "") << "a number the specified program gives another text";
}
