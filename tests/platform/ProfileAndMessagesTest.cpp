/*
 * Tests the settings profile, the string table and the message box's answerer. A profile opened
 * with false as its second argument takes writes and puts them on disk with Sync. Sync merges them
 * onto the file as another run left it, and a failed save leaves the file's bytes alone. A profile
 * opened with true refuses writes. The string table answers CP932 text, or empty text for ids it
 * lacks. A ScopedAnswerer receives every message box request, and what it returns becomes Show's
 * answer.
 */
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QSettings>
#include <fstream>
#include <gtest/gtest.h>

TEST(Profile, ReadsWithDefaultsAndWritesBack)
{
    const auto folder = test_support::FreshFolder("profile");
    {
        Profile profile(folder / "user.ini", false);
        // The fresh folder has no user.ini, so each read falls back to the default given.
        EXPECT_EQ(profile.GetInt("Config", "Undo", 4), 4);
        EXPECT_EQ(profile.GetString("Paper", "Maker", "none"), "none");
        EXPECT_TRUE(profile.WriteInt("Config", "Undo", 9));
        EXPECT_TRUE(profile.WriteString("Paper", "Maker", Sjis("ヒサゴ")));
        profile.Sync();
    }
    // The first profile is gone by now, so this one sees only what Sync put in the file.
    Profile again(folder / "user.ini", false);
    EXPECT_EQ(again.GetInt("Config", "Undo", 4), 9);
    EXPECT_EQ(again.GetString("Paper", "Maker", ""), Sjis("ヒサゴ"));
}

// The settings file stays readable both ways by Qt's INI settings: what the
// profile writes Qt reads back, and what Qt wrote the profile reads.
TEST(Profile, SettingsFileReadsTheSameInQtsSettings)
{
    struct Value {
        const char* section;
        const char* key;
        std::string value;
    };
    // Each row has something Qt's INI format quotes, escapes or treats specially: non-ASCII
    // sections and keys, an empty value, spaces at both ends, separators, control characters, a
    // leading @, a slash in a key, and a section named General.
    const std::vector<Value> values = {
        {"Config", "Undo", "9"},
        {"Config", "自動フリガナ", "1"},
        {"Config", "DefaultFolder", "/home/山田/名刺 2024"},
        {"Paper", "Maker", "ヒサゴ"},
        {"Paper", "Empty", ""},
        {"Paper", "Spaces", "  both ends  "},
        {"Paper", "List", "a, b;c=d"},
        {"Paper", "Escapes", "quote\" back\\ \r\n\ttab"},
        {"Paper", "Control", std::string("\x01") + "A7"},
        {"Paper", "At", "@String(x)"},
        {"Paper", "Slash/Key", "x"},
        {"General", "Key", "general"},
        {"日本 語", "キー", "値"},
    };
    const auto folder = test_support::FreshFolder("profile-qt");
    const QString ini = QString::fromStdString((folder / "ours.ini").string());
    {
        Profile profile(folder / "ours.ini", false);
        for (const Value& v : values)
            profile.WriteString(Sjis(v.section), Sjis(v.key), Sjis(v.value));
        ASSERT_TRUE(profile.Sync());
    }
    // QSettings addresses a value as "section/key", the same joined form the loop below uses.
    QSettings qt(ini, QSettings::IniFormat);
    for (const Value& v : values)
        EXPECT_EQ(qt.value(QString::fromUtf8(v.section) + '/' + QString::fromUtf8(v.key)).toString(),
                  QString::fromStdString(v.value))
            << v.section << " " << v.key;

    {
        // Scoped so that the QSettings destructor writes qt.ini before the profile reads it.
        QSettings written(QString::fromStdString((folder / "qt.ini").string()), QSettings::IniFormat);
        for (const Value& v : values)
            written.setValue(QString::fromUtf8(v.section) + '/' + QString::fromUtf8(v.key),
                             QString::fromStdString(v.value));
    }
    // The default "none" makes a key that failed to read show up as a mismatch rather than as an
    // empty value.
    const Profile again(folder / "qt.ini", true);
    for (const Value& v : values)
        EXPECT_EQ(again.GetString(Sjis(v.section), Sjis(v.key), "none"), Sjis(v.value)) << v.section << " " << v.key;
}

// A save writes its changes onto the file as another run left it.
TEST(Profile, SaveKeepsWhatAnotherRunWrote)
{
    const auto folder = test_support::FreshFolder("profile-merge");
    // Two profiles on one file stand for two runs of the program; theirs saves first.
    Profile ours(folder / "user.ini", false);
    Profile theirs(folder / "user.ini", false);
    ours.WriteInt("Config", "Undo", 3);
    theirs.WriteInt("Settings", "BarWidth", 120);
    theirs.WriteInt("Config", "Undo", 8);
    ASSERT_TRUE(theirs.Sync());
    ours.Remove("Config", "Gone");
    ASSERT_TRUE(ours.Sync());
    const Profile read(folder / "user.ini", true);
    // Ours set Undo to 3 after theirs set 8, and ours saved last, so 3 is what the file keeps.
    EXPECT_EQ(read.GetInt("Config", "Undo", 0), 3);
    EXPECT_EQ(read.GetInt("Settings", "BarWidth", 0), 120);
    // After its own Sync, ours also holds the key that theirs wrote, so a save reads the file back
    // as well.
    EXPECT_EQ(ours.GetInt("Settings", "BarWidth", 0), 120);
}

// A settings file that cannot be written (a file-size limit, a full disk)
// keeps its bytes; the failure is told once, and again only after a save
// went through.
TEST(Profile, FailedSaveKeepsTheFileAndIsToldOnce)
{
    // 100000 bytes is far past the 4096-byte limit, so any save that carries this value fails.
    const std::string big(100000, 'x');
    const auto startWith = [](const std::filesystem::path& file) {
        Profile profile(file, false);
        profile.WriteInt("Config", "Undo", 4);
        return profile.Sync();
    };
    const auto undoIn = [](const std::filesystem::path& file) { return Profile(file, true).GetInt("Config", "Undo", 0); };
    // Two saves that cannot go through, then one that can: their answers,
    // whether the file kept its bytes and how often the failure was told.
    const auto saves = [&](const std::filesystem::path& file) {
        const std::vector<uint8_t> old = test_support::ReadFile(file);
        Profile profile(file, false);
        int32_t told = 0;
        // Adding the comparison counts only failures reported for this very file.
        profile.SetSaveFailureHandler([&](const std::filesystem::path& failed) { told += failed == file; });
        profile.WriteString("Config", "Big", big);
        std::string outcome = std::to_string(profile.Sync());
        profile.WriteInt("Config", "Undo", 5);
        outcome += std::to_string(profile.Sync());
        outcome += test_support::ReadFile(file) == old ? " kept" : " changed";
        outcome += " told " + std::to_string(told);
        profile.Remove("Config", "Big");
        outcome += " then " + std::to_string(profile.Sync());
        return outcome;
    };

    const auto limited = test_support::FreshFolder("profile-limit");
    ASSERT_TRUE(startWith(limited / "user.ini"));
    // The limit is set in a child process, so the test program itself can still write.
    EXPECT_EQ(test_support::RunInChild([&] {
                  return test_support::LimitFileSize(4096) ? saves(limited / "user.ini") : "no limit";
              }).outcome,
              "00 kept told 1 then 1");
    // Undo=5 was set between the two failed saves and still reached the file with the save that
    // worked.
    EXPECT_EQ(undoIn(limited / "user.ini"), 5) << "the kept changes went with the save that worked";

    const auto full = test_support::FreshFolder("profile-full");
    // The child answers 3 if even the small first save fails, and 1 if the full-disk run differs
    // from the size-limit run. A negative code means the small file system could not be set up,
    // and the test is skipped.
    const int code = test_support::RunOnSmallTmpfs(full, [&] {
        if (!startWith(full / "user.ini"))
            return 3;
        return saves(full / "user.ini") == "00 kept told 1 then 1" && undoIn(full / "user.ini") == 5 ? 0 : 1;
    });
    if (code < 0)
        GTEST_SKIP() << "no user namespaces here";
    EXPECT_EQ(code, 0);
}

TEST(Profile, MachineProfileIsReadOnly)
{
    const auto folder = test_support::FreshFolder("machine-profile");
    std::ofstream(folder / "machine.ini") << "[UserInfo]\nName=Test\n";
    Profile machine(folder / "machine.ini", true);
    EXPECT_EQ(machine.GetString("UserInfo", "Name", ""), "Test");
    // Writing is refused with false, and the value read before stays as it was.
    EXPECT_FALSE(machine.WriteString("UserInfo", "Name", "Other"));
    EXPECT_EQ(machine.GetString("UserInfo", "Name", ""), "Test");
}

TEST(StringTable, GivesCp932TextAndEmptyForUnknownIds)
{
    EXPECT_EQ(string_table::Load(string_id::kApplicationTitle), Sjis("カドリTenra5"));
    // Id 1 has no text, and it reads as an empty string rather than as an error.
    EXPECT_EQ(string_table::Load(1), "");
}

TEST(MessageBox, AnswererReceivesEveryMessage)
{
    message_box::Request seen;
    // The answerer takes the place of the dialog. It keeps a copy of the request and answers No,
    // which Show passes back.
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
    // LoadUtf8 answers empty for a number the table holds no text for.
    EXPECT_EQ(string_table::LoadUtf8(42300), "") << "a number the specified program gives another text";
}
