/*
 * Reads files and lists folders for tests, and produces the id of a child process that has already
 * ended.
 */
#include "tests/support/TestFiles.h"

#include "platform/core/WholeFile.h"

#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

std::vector<uint8_t> ReadFile(const std::filesystem::path& file)
{
    // The largest limit means no file is refused for its size.
    return ReadWholeFile(file, std::numeric_limits<uint64_t>::max());
}

std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

int EndedProcessId()
{
    // The child exits at once and waitpid reaps it, so its id is freed before it is returned.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace test_support
