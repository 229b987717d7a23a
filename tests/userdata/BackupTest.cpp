// Backup and restore of the user's data: person data, user sheets and
// designs come back byte for byte, questions are asked where files exist,
// existing targets are really replaced and failures are reported.
#include "app/document/Kadri7Doc.h"
#include "app/startup/UserDataBackup.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <deque>
#include <gtest/gtest.h>

namespace {
using doc_test::MessageLog;

// Answers the folder chooser and the overwrite question from queues.
class FakeBackupUi : public BackupUi {
public:
    // Returns whatever `folder` holds. SetUp points it at the fresh target folder. A test can
    // point it elsewhere, as FailuresAreReported does with an empty folder, so that a restore
    // finds nothing.
    std::optional<std::filesystem::path> BrowseBackupFolder() override { return folder; }
    // Records each question as the verb converted to UTF-8, a space, then the file name (for
    // example "保存 a.DSF"). Every question gets the same stored answer.
    OverwriteAnswer AskOverwrite(const std::string& verb, const std::string& name) override
    {
        questions.push_back(cp932::ToUtf8(verb) + " " + name);
        return answer;
    }
    // Counted so a test can check that a successful restore requests one reload, and a declined or
    // missing one requests none.
    void PersonDataRestored() override { ++personReloads; }
    void DesignsRestored() override { ++designReloads; }

    std::optional<std::filesystem::path> folder;
    // The first field chooses overwrite (true) or cancel; the second makes the choice hold for the
    // rest of the run. This follows the test's own notes where it sets {true, true} and {false,
    // true}.
    OverwriteAnswer answer{true, false};
    std::vector<std::string> questions;
    int personReloads = 0, designReloads = 0;
};


// Builds reproducible content: byte i is the seed character at i modulo the seed length, plus 7*i,
// truncated to 8 bits. With seed "ab" and size 3 this gives 'a', 'b'+7, 'a'+14. Different seeds
// and sizes make each file distinguishable after a copy. The seed must not be empty, since its
// length is the divisor.
std::vector<uint8_t> Bytes(const std::string& seed, std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed[i % seed.size()] + i * 7);
    return bytes;
}

// Parent folders are created first so that nested design paths can be written. An ASSERT failure
// in this void helper returns only from the helper, not from the calling test.
void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
}

std::vector<uint8_t> Read(const std::filesystem::path& file) { return test_support::ReadFile(file); }

class Backup : public ::testing::Test {
protected:
    // Both folders are named after the running test, so tests never share data or backups. The set
    // holds one person file, one sheet file and three designs across both orientation folders, one
    // of them with a Japanese name.
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        data = test_support::FreshFolder("backup-data-" + name);
        target = test_support::FreshFolder("backup-target-" + name);
        ui.folder = target;
        files = {
            {data / "KADRI.PFD", Bytes("persons", 5000)},
            {data / "USER.LLI", Bytes("sheets", 700)},
            {Landscape(data) / "a.DSF", Bytes("design a", 3000)},
            {Landscape(data) / "名刺.DSF", Bytes("design b", 10)},
            {Portrait(data) / "c.DSF", Bytes("design c", 400)},
        };
        for (const auto& [file, bytes] : files)
            Write(file, bytes);
    }

    // Orientation 1 is the landscape design folder; Portrait uses 0.
    static std::filesystem::path Landscape(const std::filesystem::path& base)
    {
        return CKadri7Doc::GetUserDesignFolder(base, 1);
    }
    static std::filesystem::path Portrait(const std::filesystem::path& base)
    {
        return CKadri7Doc::GetUserDesignFolder(base, 0);
    }
    // The same file under the backup folder.
    std::filesystem::path InTarget(const std::filesystem::path& file) const
    {
        // Maps a file under the data folder to the same relative path under the backup folder, so
        // data/TempUser/... becomes target/TempUser/....
        return target / std::filesystem::relative(file, data);
    }

    std::filesystem::path data, target;
    std::vector<std::pair<std::filesystem::path, std::vector<uint8_t>>> files;
    FakeBackupUi ui;
};

TEST_F(Backup, SavedAndRestoredDataComeBackByteIdentical)
{
    // One object performs both the saves and the restores. Saving into an empty target asks
    // nothing and reports one success message per kind.
    UserDataBackup run(data, ui);
    {
        MessageLog messages;
        run.SavePersonData();
        run.SaveUserSheets();
        run.SaveUserDesigns();
        const std::string folder = target.string();
        EXPECT_EQ(messages.texts, (std::vector<std::string>{
                                      folder + " に 名刺データ KADRI.PFD が保存されました。",
                                      folder + " に ユーザーシートデータ USER.LLI が保存されました。",
                                      folder + " に ユーザーデザインデータ(TempUserフォルダ)が保存されました。"}));
    }
    // All five files, including both orientation folders, must arrive unchanged.
    for (const auto& [file, bytes] : files)
        EXPECT_EQ(Read(InTarget(file)), bytes) << InTarget(file);

    // The user's data are lost or changed; the backup brings them back.
    std::filesystem::remove(data / "KADRI.PFD");
    // Of the three kinds, only the sheet file still exists at restore time. That is why exactly
    // one overwrite question appears, answered Yes by the message log.
    Write(data / "USER.LLI", Bytes("changed", 9));
    std::filesystem::remove_all(data / "TempUser");
    {
        MessageLog yes(message_box::idYes);
        run.RestorePersonData();
        run.RestoreUserSheets();
        run.RestoreUserDesigns();
        EXPECT_EQ(yes.texts, std::vector<std::string>{"ユーザーシートデータを上書きします。\nよろしいですか？"})
            << "only the sheets existed; no message on success";
    }
    for (const auto& [file, bytes] : files)
        EXPECT_EQ(Read(file), bytes) << file;
    EXPECT_EQ(ui.personReloads, 1);
    EXPECT_EQ(ui.designReloads, 1);
    // No design is asked about, because the whole TempUser folder was removed before restoring.
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(Backup, AnsweringNoCopiesNothing)
{
    // An existing backup of the person file makes the save ask before replacing it.
    const auto old = Bytes("old backup", 33);
    Write(target / "KADRI.PFD", old);
    UserDataBackup backup(data, ui);
    MessageLog no(message_box::idNo);
    backup.SavePersonData();
    EXPECT_EQ(no.texts, std::vector<std::string>{"すでに名刺データがあります。\n上書きしてよろしいですか？"});
    EXPECT_EQ(Read(target / "KADRI.PFD"), old);

    // Cleared so that the restore's question is checked on its own.
    no.texts.clear();
    backup.RestorePersonData();
    EXPECT_EQ(no.texts, std::vector<std::string>{"名刺データを上書きします。\nよろしいですか？"});
    // files[0] is KADRI.PFD; answering No leaves the user's copy as SetUp wrote it.
    EXPECT_EQ(Read(data / "KADRI.PFD"), files[0].second);
    EXPECT_EQ(ui.personReloads, 0);
}

TEST_F(Backup, ExistingDesignsAreReallyOverwrittenAfterOneQuestion)
{
    UserDataBackup backup(data, ui);
    // The destination holds all three designs with other content.
    for (const auto& [file, bytes] : files)
        if (file.extension() == ".DSF")
            Write(InTarget(file), Bytes("stale", 50));
    // Every design already exists in the target, so the first design asks and the "all" answer
    // covers the rest.
    ui.answer = {true, true}; // "上書きする" with "以降すべて"
    MessageLog messages;
    backup.SaveUserDesigns();
    // One question covers both orientation runs, so the "all" choice carries from the landscape
    // folder into the portrait one.
    EXPECT_EQ(ui.questions, std::vector<std::string>{"保存 a.DSF"});
    for (const auto& [file, bytes] : files) {
        if (file.extension() == ".DSF") {
            EXPECT_EQ(Read(InTarget(file)), bytes) << file;
        }
    }

    // "キャンセルする" with "以降すべて": nothing more is asked or copied.
    for (const auto& [file, bytes] : files)
        if (file.extension() == ".DSF")
            Write(InTarget(file), Bytes("kept", 20));
    ui.questions.clear();
    ui.answer = {false, true};
    // copyAll is passed in and out. It starts as kAskEach and is turned into kSkipAll by a cancel
    // with "all". The call still returns 1 here, although nothing is copied.
    int32_t copyAll = UserDataBackup::kAskEach;
    EXPECT_EQ(backup.CopyDesignFiles(UserDataBackup::kRestore, Landscape(target), Landscape(data), copyAll), 1);
    EXPECT_EQ(copyAll, UserDataBackup::kSkipAll);
    EXPECT_EQ(ui.questions, std::vector<std::string>{"取り込み a.DSF"});
    // files[2] is a.DSF; the data copy keeps its original bytes, not the "kept" ones.
    EXPECT_EQ(Read(Landscape(data) / "a.DSF"), files[2].second);
}

TEST_F(Backup, FailuresAreReported)
{
    UserDataBackup backup(data, ui);
    // The portrait folder cannot be made in the backup folder: the
    // landscape designs are saved, the portrait run does not happen.
    Write(target / "TempUser" / "縦長", Bytes("a file", 4));
    {
        MessageLog messages;
        backup.SaveUserDesigns();
        EXPECT_EQ(messages.texts, std::vector<std::string>{"ユーザーデザインデータを保存できませんでした。"});
        EXPECT_EQ(Read(Landscape(target) / "a.DSF"), files[2].second);
    }
    // A design whose target cannot be replaced (a folder stands there).
    std::filesystem::remove(Landscape(target) / "名刺.DSF");
    // A folder with content now occupies the design's path, so the copy onto it must fail.
    std::filesystem::create_directories(Landscape(target) / "名刺.DSF" / "inside");
    ui.answer = {true, true};
    int32_t copyAll = UserDataBackup::kAskEach;
    MessageLog messages;
    // The return value 0 reports the failed file, yet the loop continues to the other designs.
    EXPECT_EQ(backup.CopyDesignFiles(UserDataBackup::kSave, Landscape(data), Landscape(target), copyAll), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"デザイン名刺.DSFの保存に失敗しました。"});
    EXPECT_EQ(Read(Landscape(target) / "a.DSF"), files[2].second) << "the run goes on";

    // Nothing to restore, and a person file missing in the backup.
    const auto empty = test_support::FreshFolder("backup-empty");
    ui.folder = empty;
    MessageLog missing;
    backup.RestoreUserDesigns();
    backup.RestorePersonData();
    EXPECT_EQ(missing.texts, (std::vector<std::string>{"取り込むユーザーデザインデータが見つかりませんでした。",
                                                       empty.string() + " に 名刺データ KADRI.PFD がありませんでした。"}));
    EXPECT_EQ(ui.personReloads, 0);
}

TEST_F(Backup, DesignsEnableTheSaveCommand)
{
    // Returns 1 when any design file exists under the folder, 0 otherwise.
    EXPECT_EQ(UserDataBackup::HasUserDesigns(data), 1);
    EXPECT_EQ(UserDataBackup::HasUserDesigns(target), 0);
    // A lowercase .dsf in the portrait folder is enough.
    Write(Portrait(target) / "x.dsf", Bytes("x", 1));
    EXPECT_EQ(UserDataBackup::HasUserDesigns(target), 1) << "the extension in any case";
}

} // namespace
