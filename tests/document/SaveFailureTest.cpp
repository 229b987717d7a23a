// A save that fails says so in its first line, then names the file and the
// cause; the old file keeps its bytes, nothing is left beside it and the
// document stays modified. Each save runs in a child process under the
// conditions of its case: a full or read-only disc (a private 64 KiB tmpfs),
// a file-size limit, a file or folder without write permission (a child of
// root first gives up the privilege that passes over permissions).
#include "DocumentTestSupport.h"

#include "framework/parts/RectParts.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>

using namespace doc_test;

namespace {
namespace fs = std::filesystem;

// "名刺.kd5" in CP932 bytes.
const char* const kCp932Name = "\x96\xbc\x8e\x68.kd5";

// For work in a child: the process gives up the privilege to pass over file
// permissions (root's), so that a file or folder without write permission
// refuses it as it refuses any user.
bool GiveUpPassingPermissions()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const uint32_t bit = CAP_TO_MASK(capability);
        __user_cap_data_struct& word = data[CAP_TO_INDEX(capability)];
        word.effective &= ~bit;
        word.permitted &= ~bit;
        word.inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

std::string Yes(bool value) { return value ? "yes" : "no"; }

struct Case {
    const char* what;
    const char* name;
    bool onSmallDisc; // the folder is a private 64 KiB tmpfs
    // Run after the old file was saved, to make the next save fail; false
    // when that cannot be done here.
    std::function<bool(const fs::path& folder, const fs::path& file)> spoil;
    const char* cause;
};

TEST(SaveFailure, TheMessageNamesTheFileAndTheCauseAndTheOldFileStays)
{
    const Case cases[] = {
        {"the disc is full", kCp932Name, true, [](const fs::path&, const fs::path&) { return true; },
         "ディスクの空き容量が足りません。"},
        {"the disc is read-only", "card.kd5", true,
         [](const fs::path& folder, const fs::path&) {
             return ::mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
         },
         "読み取り専用のドライブです。"},
        {"the file would pass the file-size limit", kCp932Name, false,
         [](const fs::path&, const fs::path&) { return test_support::LimitFileSize(16 << 10); },
         "ファイルが大きすぎます。"},
        {"the file may not be written", "card.kd5", false,
         [](const fs::path&, const fs::path& file) {
             return ::chmod(file.c_str(), 0444) == 0 && GiveUpPassingPermissions();
         },
         "アクセスが許可されていません。"},
        {"the folder takes no new file", kCp932Name, false,
         [](const fs::path& folder, const fs::path&) {
             return ::chmod(folder.c_str(), 0555) == 0 && GiveUpPassingPermissions();
         },
         "アクセスが許可されていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = test_support::FreshFolder("save-failure");
        const fs::path file = folder / c.name;
        const test_support::ChildRun run = test_support::RunInChild([&]() -> std::string {
            if (c.onSmallDisc && !test_support::MountSmallTmpfs(folder))
                return "no namespace";
            TwoBlockDocument document;
            document.Front().AddPart(new CVxRectParts(DRect{-20, -20, 20, 20}));
            if (document.doc.DoSave(file) != 1)
                return "the old file was not saved";
            const std::vector<uint8_t> old = test_support::ReadFile(file);
            // Far more than the small disc holds or the limit lets a file grow to.
            for (int32_t i = 0; i < 2000; ++i)
                document.Front().AddPart(new CVxRectParts(DRect{0, 0, double(i % 90 + 1), 10}));
            document.doc.SetModifiedFlag(1);
            if (SaveBytes(document.doc).size() < (64 << 10))
                return "the document is too small";
            if (!c.spoil(folder, file))
                return "not spoilt";
            MessageLog log;
            const BOOL saved = document.doc.DoSave(file);
            std::string outcome = "saved " + std::to_string(saved) + ", modified " +
                                  std::to_string(document.doc.IsModified()) + ", old file kept " +
                                  Yes(test_support::ReadFile(file) == old) + ", others " +
                                  std::to_string(test_support::NamesIn(folder).size() - 1);
            for (const std::string& text : log.texts)
                outcome += "\n" + text;
            return outcome;
        });
        ::chmod(folder.c_str(), 0755);
        if (run.outcome == "no namespace") {
            std::printf("%s: skipped, no user namespaces here\n", c.what);
            continue;
        }
        EXPECT_EQ(run.outcome, "saved 0, modified 1, old file kept yes, others 0\n" + SaveFailedText(file, c.cause));
    }
}

// Where a folder or a FIFO stands under the name, nothing is written and
// the message says what is there.
TEST(SaveFailure, WhatIsNoRegularFileIsLeftAsItIsAndTold)
{
    const fs::path folder = test_support::FreshFolder("save-failure-not-a-file");
    const fs::path standing = folder / "card.kd5";
    const fs::path fifo = folder / kCp932Name;
    fs::create_directory(standing);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::set<std::string> names = test_support::NamesIn(folder);
    struct Target {
        fs::path path;
        const char* cause;
    };
    for (const Target& target : {Target{standing, "フォルダです。"}, Target{fifo, "通常のファイルではありません。"}}) {
        SCOPED_TRACE(target.path.string());
        TwoBlockDocument document;
        document.doc.SetModifiedFlag(1);
        MessageLog log;
        EXPECT_EQ(document.doc.DoSave(target.path), 0);
        EXPECT_EQ(log.texts, std::vector<std::string>{SaveFailedText(target.path, target.cause)});
        EXPECT_EQ(document.doc.IsModified(), 1);
    }
    EXPECT_TRUE(fs::is_directory(standing) && fs::is_empty(standing));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(test_support::NamesIn(folder), names);
}

} // namespace
