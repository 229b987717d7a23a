// Work files of saves: a save shows no file of its own while it writes, a
// save killed at any moment leaves the old or the new file and nothing
// that outlives the next save, and the work files of processes that ended
// are cleared away while those of running processes are left alone.
#include "platform/core/ByteStream.h"
#include "platform/core/WorkFile.h"
#include "platform/core/WrittenCheck.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A plain name and a CP932 one (カード.kd5), as our users' files have.
const char* const kNames[] = {"card.kd5", "\x83\x4A\x81\x5B\x83\x68.kd5"};

// A large document's bytes: pieces of 64 KiB, each filled with fill.
constexpr std::size_t kPieceBytes = 64 << 10;
constexpr int32_t kPieces = 64;

std::vector<uint8_t> Contents(uint8_t fill) { return std::vector<uint8_t>(kPieceBytes * kPieces, fill); }

TEST(WorkFile, ASaveShowsNoFileOfItsOwnWhileItWrites)
{
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const fs::path folder = test_support::FreshFolder("work-file-hidden");
        const fs::path file = folder / name;
        ASSERT_TRUE(WriteFileAtomically(file, Contents('a')));
        std::vector<std::set<std::string>> seen;
        const std::vector<uint8_t> piece(kPieceBytes, 'b');
        const std::error_code failure = WriteFileAtomicallyChecked(
            file,
            [&](const FileSink& write) {
                seen.push_back(test_support::NamesIn(folder));
                return write(piece);
            },
            [&](const std::vector<uint8_t>& written) {
                seen.push_back(test_support::NamesIn(folder));
                return written == piece;
            });
        ASSERT_FALSE(failure) << failure.message();
        for (const std::set<std::string>& names : seen)
            EXPECT_EQ(names, std::set<std::string>{name}) << "while writing and while checking";
        EXPECT_EQ(test_support::ReadFile(file), piece);
        EXPECT_EQ(test_support::NamesIn(folder), std::set<std::string>{name});
    }
}

TEST(WorkFile, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFileAndNothingPastTheNextSave)
{
    const std::vector<uint8_t> first = Contents('a');
    const std::vector<uint8_t> second = Contents('b');
    // Steps counted over the child's saves: each writes kPieces pieces and
    // then checks what it wrote; the child is killed once it reaches the
    // step, wherever it then is.
    const int32_t steps[] = {0, 1, kPieces / 2, kPieces - 1, kPieces, kPieces + 1, kPieces + 2, 2 * kPieces + 1,
                             3 * kPieces + 7};
    for (const char* name : kNames) {
        for (const int32_t step : steps) {
            SCOPED_TRACE(std::string(name) + ", step " + std::to_string(step));
            const fs::path folder = test_support::FreshFolder("work-file-killed");
            const fs::path file = folder / name;
            ASSERT_TRUE(WriteFileAtomically(file, first));
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                int32_t done = 0;
                const auto reached = [&] {
                    if (done++ == step)
                        (void)!::write(ready[1], "k", 1);
                };
                for (int32_t save = 0;; ++save) {
                    const std::vector<uint8_t>& bytes = save % 2 == 0 ? second : first;
                    WriteFileAtomicallyChecked(
                        file,
                        [&](const FileSink& write) {
                            for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes) {
                                reached();
                                if (!write(std::span<const uint8_t>(bytes).subspan(at, kPieceBytes)))
                                    return false;
                            }
                            return true;
                        },
                        [&](const std::vector<uint8_t>& written) {
                            reached();
                            return written == bytes;
                        });
                }
            }
            ::close(ready[1]);
            char signal = 0;
            const ssize_t told = ::read(ready[0], &signal, 1);
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ::close(ready[0]);
            ASSERT_EQ(told, 1) << "the child ended before the step";
            ASSERT_TRUE(WIFSIGNALED(status));
            // The work file has a name only from its link to the rename; a
            // kill between the two leaves that name, and the next save into
            // the folder clears it.
            std::set<std::string> others = test_support::NamesIn(folder);
            ASSERT_EQ(others.erase(name), 1u);
            EXPECT_LE(others.size(), 1u);
            for (const std::string& other : others)
                EXPECT_EQ(other.rfind(".kadri-save-" + std::to_string(child) + "-", 0), 0u) << other;
            RemoveStaleWorkFiles(folder);
            EXPECT_EQ(test_support::NamesIn(folder), std::set<std::string>{name});
            const std::vector<uint8_t> left = test_support::ReadFile(file);
            EXPECT_TRUE(left == first || left == second) << "a file of " << left.size() << " bytes";
        }
    }
}

TEST(WorkFile, ASaveClearsTheWorkFilesOfEndedProcessesOnly)
{
    const std::string ended = std::to_string(test_support::EndedProcessId());
    const std::string running = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const fs::path folder = test_support::FreshFolder("work-file-stale");
        const std::vector<std::string> cleared = {".kadri-save-" + ended + "-0", ".kadri-save-" + ended + "-17",
                                                  ".kadri-print-" + ended + "-3"};
        const std::vector<std::string> kept = {
            ".kadri-save-" + running + "-2", ".kadri-print-" + running + "-0", ".kadri-save-" + self + "-9",
            // Not work files of ours: another kind, no process, no number.
            ".kadri-other-" + ended + "-1", ".kadri-save-x-1", ".kadri-save-" + ended, "notes-" + ended + ".txt",
            std::string("\x83\x4A\x81\x5B\x83\x68-") + ended};
        // Made directly: a save would clear them already.
        for (const std::vector<std::string>* names : {&cleared, &kept})
            for (const std::string& work : *names)
                std::ofstream(folder / work) << "w";
        ASSERT_TRUE(WriteFileAtomically(folder / name, {'d'}));

        std::set<std::string> expected(kept.begin(), kept.end());
        expected.insert(name);
        EXPECT_EQ(test_support::NamesIn(folder), expected);
    }
}

} // namespace
