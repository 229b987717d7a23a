// Two instances of the program on one user data folder: the first takes its
// lock; the second, a child process here, is refused the lock and then
// writes none of the user data (persons, palette, user sheets, designs,
// restores), so nothing the first one saved is lost to it.
#include "app/document/Kadri7Doc.h"
#include "app/startup/UserDataBackup.h"
#include "paper/UserSheetList.h"
#include "persons/CardDataFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/FileLock.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/UserDataLock.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"
#include "app/ui/ColorPalette.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using doc_test::MessageLog;

class NoBackupUi : public BackupUi {
public:
    explicit NoBackupUi(fs::path folder) : m_folder(std::move(folder)) {}
    std::optional<fs::path> BrowseBackupFolder() override { return m_folder; }
    OverwriteAnswer AskOverwrite(const std::string&, const std::string&) override { return {true, true}; }
    void PersonDataRestored() override {}
    void DesignsRestored() override {}

private:
    fs::path m_folder;
};

class UserDataLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(data);
        ASSERT_TRUE(WriteFileAtomically(persons, {'o', 'w', 'n', 'e', 'r'}));
        ASSERT_TRUE(WriteFileAtomically(DefaultPaletteFile(), std::vector<uint8_t>(kPaletteBytes, 7)));
        ASSERT_TRUE(WriteFileAtomically(data / "USER.LLI", {'s', 'h', 'e', 'e', 't'}));
        // A backup to restore from.
        for (const char* name : {"KADRI.PFD", "USER.LLI"})
            ASSERT_TRUE(WriteFileAtomically(backup / name, {'o', 'l', 'd'}));
    }

    std::vector<std::vector<uint8_t>> Files() const
    {
        return {test_support::ReadFile(persons), test_support::ReadFile(DefaultPaletteFile()), test_support::ReadFile(data / "USER.LLI")};
    }

    fs::path data = ProgramFolders::UserDataFolder();
    fs::path persons = CProfileStore::DefaultPath(data);
    fs::path backup = test_support::FreshFolder("user-data-backup");
};

TEST_F(UserDataLockTest, SecondInstanceWritesNoneOfTheUserData)
{
    // The first instance; its lock is not this process's own state, which
    // the child would inherit.
    auto first = std::make_unique<FileLock>(user_data_lock::LockFileOf(data));
    ASSERT_EQ(first->Take(), FileLock::Result::taken);
    const auto before = Files();
    const fs::path exported = backup / "exported.pal";

    const std::string outcome = test_support::RunInChild([&] {
        MessageLog log;
        std::string result = user_data_lock::Take(data) ? "ours" : "theirs";
        CProfileStore store;
        result += " persons:" + std::to_string(store.Save(persons));
        result += " palette:" + std::to_string(SavePaletteFile());
        result += " exported:" + std::to_string(SavePaletteFile(exported));
        result += " sheets:" + std::to_string(UserSheetList().SaveForEditing(data));
        CKadri7Doc design;
        result += " design:" + std::to_string(CKadri7Doc::SaveAsUserDesign("design", design));
        NoBackupUi ui(backup);
        UserDataBackup restore(data, ui);
        restore.RestorePersonData();
        restore.RestoreUserSheets();
        restore.RestoreUserDesigns();
        for (const std::string& text : log.texts)
            result += " | " + text;
        return result;
    }).outcome;

    const std::string notOurs = " | 別のカドリが起動しているため、名刺データ、パレット、ユーザーシート、登録デザインは変更できません。";
    EXPECT_EQ(outcome, "theirs persons:0 palette:0 exported:1 sheets:0 design:0" + notOurs + notOurs + notOurs + notOurs);
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(fs::exists(CKadri7Doc::GetUserDesignPath("design", 1)));
    EXPECT_TRUE(fs::exists(exported)) << "a copy of the palette elsewhere is the user's own";

    // Once the first instance ends, the next one owns the user data.
    first.reset();
    EXPECT_EQ(test_support::RunInChild([&] {
                  const bool ours = user_data_lock::Take(data);
                  return std::string(ours && user_data_lock::MayWrite() && CProfileStore().Save(persons) ? "saved" : "refused");
              }).outcome,
              "saved");
}

} // namespace
