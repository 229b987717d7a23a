// Lock files between instances of the program: a second holder is refused,
// a lock dies with its holder, and one left by a process that no longer runs
// is taken over. The other instance is a child process.
#include "platform/core/FileLock.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

std::string Name(FileLock::Result result)
{
    switch (result) {
    case FileLock::Result::taken:
        return "taken";
    case FileLock::Result::heldElsewhere:
        return "held elsewhere";
    case FileLock::Result::unavailable:
        return "unavailable";
    }
    return "?";
}

// What another instance gets when it asks for the lock.
std::string TakeInAnotherProcess(const fs::path& path)
{
    return test_support::RunInChild([&] { return Name(FileLock(path).Take()); }).outcome;
}

class FileLockTest : public ::testing::Test {
protected:
    fs::path folder = test_support::FreshFolder("file-lock");
    fs::path path = folder / ".card.kd5.lock";
};

TEST_F(FileLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    {
        FileLock first(path);
        ASSERT_EQ(first.Take(), FileLock::Result::taken);
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(first.Take(), FileLock::Result::taken) << "taking a held lock again";
        EXPECT_EQ(TakeInAnotherProcess(path), "held elsewhere");
        EXPECT_TRUE(fs::exists(path)) << "the refused instance leaves the lock alone";
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(TakeInAnotherProcess(path), "taken");
}

TEST_F(FileLockTest, LockOfADeadProcessIsTakenOver)
{
    // The child takes the lock and ends without giving it up, as a crash does.
    const auto run = test_support::RunInChild([&] { return Name((new FileLock(path))->Take()); });
    ASSERT_EQ(run.outcome, "taken");
    ASSERT_TRUE(fs::exists(path));
    FileLock lock(path);
    EXPECT_EQ(lock.Take(), FileLock::Result::taken);
    EXPECT_EQ(TakeInAnotherProcess(path), "held elsewhere");
}

TEST_F(FileLockTest, UnreadableLockIsTakenOverOnlyWhenOld)
{
    // A lock file whose owner never wrote into it.
    std::ofstream(path).close();
    EXPECT_EQ(FileLock(path).Take(), FileLock::Result::heldElsewhere) << "it may be being written now";
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    FileLock lock(path);
    EXPECT_EQ(lock.Take(), FileLock::Result::taken);
}

TEST_F(FileLockTest, NoPlaceForALockIsNotAnotherHolder)
{
    EXPECT_EQ(FileLock(folder / "missing" / ".card.kd5.lock").Take(), FileLock::Result::unavailable);
}

} // namespace
