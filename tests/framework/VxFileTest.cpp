/*
 * Exercises CVxFile's byte buffering, its position tracking, its error codes and the
 * temporary-file helpers, each test working on files in a fresh folder. The tests follow the order
 * of calls CVxFile expects: Open, then BeginBuffer with 0 to read or 1 to write, then GetByte or
 * PutByte. Pending written bytes go out on PutByte when the buffer is full, and on EndBuffer or
 * destruction. GetLastError reports the cause of the last failure, and SetError replaces it.
 */
#include "framework/file/VxFile.h"
#include "tests/support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Byte i holds i % 251, so in a file shorter than 251 bytes each byte equals its offset and a read
// can be checked against where it came from.
std::filesystem::path WriteFile(const std::string& name, std::size_t size)
{
    const auto path = test_support::FreshFolder("vxfile-" + name) / name;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i)
        out.put(char(i % 251));
    return path;
}
} // namespace

TEST(VxFile, ByteReadingEndsWithMinusOneAndNoError)
{
    CVxFile file;
    ASSERT_TRUE(file.Open(WriteFile("five", 5), CVxFile::modeRead));
    ASSERT_TRUE(file.BeginBuffer(0));
    // While a buffer is active, a second BeginBuffer fails.
    EXPECT_FALSE(file.BeginBuffer(0)); // the first buffer stays
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(file.GetByte(), i);
    // End of file gives -1 and leaves the error at 0, which tells the end of the file apart from a
    // failure.
    EXPECT_EQ(file.GetByte(), -1);
    EXPECT_EQ(file.GetLastError(), 0);
    // Writing into a read buffer fails and sets the error to 1.
    EXPECT_FALSE(file.PutByte(1));
    EXPECT_EQ(file.GetLastError(), 1);
}

TEST(VxFile, FlushAfterReadingPutsThePositionBack)
{
    CVxFile file;
    ASSERT_TRUE(file.Open(WriteFile("big", 200000), CVxFile::modeRead));
    ASSERT_TRUE(file.BeginBuffer(0));
    for (int i = 0; i < 10; ++i)
        file.GetByte();
    // The buffer may have read ahead beyond the 10 bytes taken; Flush must set the file position
    // back to the 10 that were actually consumed.
    EXPECT_TRUE(file.Flush());
    EXPECT_EQ(file.GetPosition(), 10);
}

TEST(VxFile, PositionFollowsReadsWritesAndSeeksWithoutAsking)
{
    const auto path = WriteFile("position", 1000);
    // Asking for the position makes no seek call (one kills the child).
    const auto run = test_support::RunInChild([&] {
        CVxFile file;
        if (!file.Open(path, CVxFile::modeRead) || !test_support::ForbidSystemCall(SYS_lseek))
            return std::string("not set up");
        std::string positions;
        uint8_t block[300];
        for (int i = 0; i < 5; ++i) {
            file.ReadBlock(block, sizeof block);
            positions += std::to_string(file.GetPosition()) + " ";
        }
        return positions;
    });
    // A 1000-byte file read in 300-byte blocks: 300, 600 and 900, then a short read of 100
    // reaching 1000, then 1000 again at the end.
    EXPECT_EQ(run.outcome, "300 600 900 1000 1000 ");

    CVxFile file;
    ASSERT_TRUE(file.Open(path, CVxFile::modeReadWrite));
    EXPECT_EQ(file.GetPosition(), 0);
    // Seek returns the new position: 1000 - 10 = 990.
    EXPECT_EQ(file.Seek(-10, SEEK_END), 990);
    EXPECT_EQ(file.GetPosition(), 990);
    ASSERT_TRUE(file.WriteBlock("abc", 3));
    EXPECT_EQ(file.GetPosition(), 993);
    // A negative absolute position is refused with -1.
    EXPECT_EQ(file.Seek(-5, SEEK_SET), -1);
    EXPECT_EQ(file.GetPosition(), 993) << "a failed seek keeps the position";
    file.Close();
    // A closed file reports -1.
    EXPECT_EQ(file.GetPosition(), -1);
}

TEST(VxFile, BufferedWritingWritesFullBlocksThenTheRest)
{
    const auto path = test_support::FreshFolder("vxfile-write") / "out.bin";
    CVxFile file;
    ASSERT_TRUE(file.Open(path, CVxFile::modeCreate | CVxFile::modeWrite));
    ASSERT_TRUE(file.BeginBuffer(1));
    // Exactly kBufferSize bytes fill the buffer without writing anything; the next byte pushes out
    // the full block, and EndBuffer writes the one remaining byte.
    for (uint32_t i = 0; i < CVxFile::kBufferSize; ++i)
        ASSERT_TRUE(file.PutByte(uint8_t(i)));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    ASSERT_TRUE(file.PutByte(0xAB));
    EXPECT_EQ(std::filesystem::file_size(path), CVxFile::kBufferSize);
    EXPECT_TRUE(file.EndBuffer());
    EXPECT_EQ(std::filesystem::file_size(path), CVxFile::kBufferSize + 1);
}

TEST(VxFile, PendingBytesAreWrittenWhenTheFileGoes)
{
    const auto path = test_support::FreshFolder("vxfile-pending") / "out.bin";
    {
        CVxFile file;
        ASSERT_TRUE(file.Open(path, CVxFile::modeCreate | CVxFile::modeWrite));
        ASSERT_TRUE(file.BeginBuffer(1));
        file.PutByte('x');
        file.PutByte('y');
    }
    // Destroying the file wrote the two bytes that were still pending.
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
}

TEST(VxFile, FailuresReturnZeroWithTheirCause)
{
    CVxFile file;
    // A missing parent folder gives badPath, a missing file in an existing folder gives
    // fileNotFound, and a folder opened as a file gives accessDenied.
    EXPECT_EQ(file.Open("/nonexistent-folder-of-test/x.bin", CVxFile::modeRead), 0);
    EXPECT_EQ(file.GetLastError(), CVxFile::badPath);
    const auto folder = test_support::FreshFolder("vxfile-missing");
    EXPECT_EQ(file.Open(folder / "missing.bin", CVxFile::modeRead), 0);
    EXPECT_EQ(file.GetLastError(), CVxFile::fileNotFound);
    EXPECT_EQ(file.Open(folder, CVxFile::modeRead), 0);
    EXPECT_EQ(file.GetLastError(), CVxFile::accessDenied);
    EXPECT_EQ(file.WriteBlock("x", 1), 0); // nothing open
    EXPECT_EQ(file.Flush(), 0);            // no buffer
    EXPECT_EQ(file.GetLastError(), 1);
    // SetError returns the error it replaces, here 1.
    EXPECT_EQ(file.SetError(0), 1);
}

TEST(VxFile, TemporaryNamesAreUniqueOwnerOnlyAndRemovedAfterUse)
{
    std::string first;
    std::string second;
    // Each name is created as an empty file with no group or other permissions, and the caller
    // must remove it; ScopedTempFile removes its own file when it goes out of scope.
    ASSERT_TRUE(MakeTempFileName(first));
    ASSERT_TRUE(MakeTempFileName(second));
    EXPECT_NE(first, second);
    for (const auto& name : {first, second}) {
        const std::filesystem::path path(name);
        EXPECT_EQ(path.filename().string().rfind("~Vx", 0), 0u);
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        const auto perms = std::filesystem::status(path).permissions();
        EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
        std::filesystem::remove(path);
    }
    std::string kept;
    {
        ScopedTempFile temp;
        ASSERT_TRUE(temp.IsValid());
        kept = temp.Path();
        EXPECT_TRUE(std::filesystem::exists(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
