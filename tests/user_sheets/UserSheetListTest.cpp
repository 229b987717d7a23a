// The user-sheet manager's list and its file: the changes of the list, the
// file written and read back, the fallback to DEFAULT.LLI, another version
// refused, and a failed save that keeps the previous USER.LLI.
#include "paper/UserSheetList.h"
#include "persons/TextLineFile.h"
#include "platform/core/ByteStream.h"
#include "tests/support/TestSupport.h"
#include "tests/user_sheets/UserSheetSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {
namespace fs = std::filesystem;
using namespace user_sheet_test;

// Builds a free-layout sheet of two 40 x 20 mm labels at (x, 10) and (x, 40) through FreeSheet.
// The name goes through Sjis, so ProductName holds CP932 bytes. The x parameter lets a replacement
// differ from its original by its first label: the replace check below passes 30.
FORMDATA Named(const char* name, double x = 10)
{
    FORMDATA sheet = FreeSheet({{x, 10, 40, 20}, {x, 40, 40, 20}});
    sheet.ProductName = Sjis(name);
    return sheet;
}

// Names() gives CP932 bytes, so each is converted to UTF-8 to compare with the literals in these
// tests.
std::vector<std::string> NamesOf(const UserSheetList& list)
{
    std::vector<std::string> names;
    for (const std::string& name : list.Names())
        names.push_back(cp932::ToUtf8(name));
    return names;
}

TEST(UserSheetList, ChangesAppendSelectReplaceAndDelete)
{
    UserSheetList list;
    EXPECT_FALSE(list.HasSelection());
    list.ChangeSheetList(Named("一"), UserSheetList::kAppend);
    list.ChangeSheetList(Named("二"), UserSheetList::kAppend);
    // After two appends the second sheet (index 1) is the selection and the list counts as
    // modified.
    EXPECT_EQ(list.selection, 1);
    EXPECT_EQ(list.modified, 1);
    // kReplace puts the new sheet in place of the selected one at index 1: the order stays and the
    // selected sheet's first label now has x = 30.
    list.ChangeSheetList(Named("二'", 30), UserSheetList::kReplace);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"一", "二'"}));
    EXPECT_EQ(list.GetSelectedSheet()->Front.labels[0].x, 30.0);
    // Two deletes of index 0 empty the list. Selection falls back to 0, and HasSelection, not
    // selection, tells that no sheet is chosen.
    list.ChangeSheetList(*list.Sheets()[0], UserSheetList::kDelete);
    list.ChangeSheetList(*list.Sheets()[0], UserSheetList::kDelete);
    EXPECT_TRUE(list.Sheets().empty());
    EXPECT_EQ(list.selection, 0);
    EXPECT_FALSE(list.HasSelection());
}

TEST(UserSheetList, SavedFileReadsBackTheSameSheetsInOrder)
{
    const fs::path folder = test_support::FreshFolder("user-sheets-round-trip");
    UserSheetList list;
    for (const char* name : {"三番", "一番", "二番"})
        list.ChangeSheetList(Named(name), UserSheetList::kAppend);
    // SaveForEditing returns 1 on success and writes USER.LLI as text: a header whose second line
    // is the banner, the version line "ID = 5.0" at index 4, and END as the last line.
    ASSERT_EQ(list.SaveForEditing(folder), 1);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(folder / "USER.LLI", lines));
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(cp932::ToUtf8(lines[1]), ";        ミルテ 用紙定義ファイル          ;");
    EXPECT_EQ(lines[4], "ID = 5.0");
    EXPECT_EQ(lines.back(), "END");
    EXPECT_FALSE(fs::exists(folder / "USER.LLB")); // never cached

    UserSheetList again;
    // LoadForEditing takes the user folder, then the program folder. Sheets come back in append
    // order ("三番", "一番", "二番"), not sorted.
    again.LoadForEditing(folder, folder);
    EXPECT_EQ(NamesOf(again), (std::vector<std::string>{"三番", "一番", "二番"}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(again.Sheets()[i]->Front.labels, list.Sheets()[i]->Front.labels);

    // Deleting every sheet writes the frame alone.
    while (!again.Sheets().empty())
        again.ChangeSheetList(*again.Sheets()[0], UserSheetList::kDelete);
    // With no sheets the file is 7 lines: the header, a blank line at index 5 and END at index 6.
    ASSERT_EQ(again.SaveForEditing(folder), 1);
    ASSERT_TRUE(ReadTextLines(folder / "USER.LLI", lines));
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "END");
}

TEST(UserSheetList, AnotherVersionOrNoFileFallsBackToDefault)
{
    const fs::path user = test_support::FreshFolder("user-sheets-fallback-user");
    const fs::path program = test_support::FreshFolder("user-sheets-fallback-program");
    UserSheetList mine;
    mine.ChangeSheetList(Named("mine"), UserSheetList::kAppend);
    ASSERT_EQ(mine.SaveFormFile(program / "DEFAULT.LLI"), 1);
    ASSERT_EQ(mine.SaveFormFile(user / "USER.LLI"), 1);
    // A 5.2 file of the user's counts as unreadable.
    std::vector<std::string> lines = FormFileLines(mine.Sheets());
    // Index 4 is the version line, as the round-trip test shows; any ID other than 5.0 is refused.
    lines[4] = "ID = 5.2";
    ASSERT_TRUE(WriteTextLines(user / "USER.LLI", lines));
    UserSheetList list;
    list.ChangeSheetList(Named("stale"), UserSheetList::kAppend);
    {
        Messages messages;
        // LoadFormFile returns 0 on the 5.2 file. LoadForEditing still returns 1, replacing
        // "stale" with DEFAULT.LLI's sheets and showing no message.
        EXPECT_EQ(list.LoadFormFile(user / "USER.LLI", 1), 0);
        EXPECT_EQ(list.LoadForEditing(user, program), 1);
        EXPECT_TRUE(messages.texts.empty());
    }
    EXPECT_EQ(NamesOf(list), std::vector<std::string>{"mine"});
    // Neither file: the message and an empty list.
    fs::remove(program / "DEFAULT.LLI");
    Messages messages;
    // With USER.LLI refused and DEFAULT.LLI gone, LoadForEditing still returns 1, but with an
    // empty list and one message.
    EXPECT_EQ(list.LoadForEditing(user, program), 1);
    EXPECT_TRUE(list.Sheets().empty());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"用紙情報が読み込めませんでした。"});
}

// A save into a folder that became read-only, or that fills the disk
// part-way, fails with message 42039 and leaves the previous USER.LLI.
TEST(UserSheetList, AFailedSaveKeepsThePreviousUserFile)
{
    const fs::path folder = test_support::FreshFolder("user-sheets-failed-save");
    UserSheetList before, after;
    before.ChangeSheetList(Named("before"), UserSheetList::kAppend);
    // 400 sheets make the second save larger than the 64 KiB tmpfs, so in the writable case it
    // fails part-way through the write.
    for (int i = 0; i < 400; ++i) // far beyond the 64 KiB of the folder
        after.ChangeSheetList(Named("after"), UserSheetList::kAppend);
    // 0 intact with the message, 1 reported success, 2 the file changed,
    // 3 set-up failed, 4 no message.
    const auto failedSave = [&](bool readOnly) {
        return [&, readOnly] {
            if (before.SaveForEditing(folder) != 1)
                return 3;
            const std::vector<uint8_t> previous = test_support::ReadFile(folder / "USER.LLI");
            // Only the read-only case remounts the folder. The full-disk case keeps it writable,
            // so that failure comes from running out of space.
            if (readOnly && mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
                return 3;
            Messages messages;
            if (after.SaveForEditing(folder) != 0)
                return 1;
            if (messages.texts != std::vector<std::string>{"用紙情報が保存できませんでした。"})
                return 4;
            return test_support::ReadFile(folder / "USER.LLI") == previous ? 0 : 2;
        };
    };
    for (bool readOnly : {true, false}) {
        const int outcome = test_support::RunOnSmallTmpfs(folder, failedSave(readOnly));
        // A negative outcome means the small tmpfs could not be set up, so the test is skipped
        // rather than failed.
        if (outcome < 0)
            GTEST_SKIP() << "no user namespaces here";
        EXPECT_EQ(outcome, 0) << (readOnly ? "read-only folder" : "full disk");
    }
}

} // namespace
