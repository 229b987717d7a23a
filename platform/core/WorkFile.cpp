/*
 * Makes and places the work file of a save. Create first clears stale work names from the folder,
 * then opens a nameless O_TMPFILE file or, failing that, a named one under a fresh work name.
 * Write and Sync fill it. MoveIntoPlace gives a nameless file a work name, closes it, renames it
 * over the target and syncs the folder. The process id inside each work name lets
 * RemoveStaleWorkFiles tell which leftovers belong to processes that are gone.
 */
#include "platform/core/WorkFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr std::string_view kWorkPrefix = ".kadri-";
// The kinds of work whose files are looked after here.
constexpr std::array<std::string_view, 2> kKinds = {"save", "print"};

std::error_code LastSystemError() { return std::error_code(errno, std::generic_category()); }

// A work name in folder not given out before by this process.
std::filesystem::path NextWorkName(const std::filesystem::path& folder, const char* kind)
{
    // Shared by every thread of the process, so no name repeats within it; the pid in the name
    // keeps processes apart, as in ".kadri-save-4242-0".
    static std::atomic<uint32_t> counter{0};
    return folder / (std::string(kWorkPrefix) + kind + "-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++));
}

// The process that made a work file of that name; 0 when the name is not
// one of a work file.
pid_t WorkFileOwner(std::string_view name)
{
    // ".kadri-print-77-3" gives 77; ".kadri-print-77" gives 0, because a '-' must follow the pid.
    if (name.substr(0, kWorkPrefix.size()) != kWorkPrefix)
        return 0;
    name.remove_prefix(kWorkPrefix.size());
    for (const std::string_view kind : kKinds) {
        // The size test keeps name[kind.size()] within the name.
        if (name.size() <= kind.size() || name.substr(0, kind.size()) != kind || name[kind.size()] != '-')
            continue;
        const std::string_view rest = name.substr(kind.size() + 1);
        pid_t pid = 0;
        const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        return failure == std::errc() && pid > 0 && end != rest.data() + rest.size() && *end == '-' ? pid : 0;
    }
    return 0;
}

// Signal 0 only tests for the process. EPERM means it runs under another user, so only ESRCH
// counts as gone.
bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Brings the folder's entries onto the disc.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Renames work over target; without replace, fails when target exists.
bool Rename(const std::filesystem::path& work, const std::filesystem::path& target, bool replace,
            std::error_code& error)
{
    if (!replace) {
        if (::renameat2(AT_FDCWD, work.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        error = LastSystemError();
        // File systems that cannot refuse to replace are asked first.
        if (errno != EINVAL)
            return false;
        error.clear();
        // A failed existence check refuses the rename just as an existing target does.
        if (std::filesystem::exists(target, error) || error) {
            if (!error)
                error = std::make_error_code(std::errc::file_exists);
            return false;
        }
    }
    if (::rename(work.c_str(), target.c_str()) == 0)
        return true;
    error = LastSystemError();
    return false;
}

} // namespace

std::unique_ptr<WorkFile> WorkFile::Create(const std::filesystem::path& folder, const char* kind,
                                           std::error_code& error)
{
    RemoveStaleWorkFiles(folder);
    // The file lives on the folder's file system, so the final rename stays within one file
    // system.
    const int nameless = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (nameless >= 0)
        return std::unique_ptr<WorkFile>(new WorkFile(folder, kind, nameless, {}));
    // The file system keeps no file without a name: the work file has one
    // from the start.
    for (int32_t attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path named = NextWorkName(folder, kind);
        const int fd = ::open(named.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::unique_ptr<WorkFile>(new WorkFile(folder, kind, fd, std::move(named)));
        error = LastSystemError();
        if (errno != EEXIST)
            break;
    }
    return nullptr;
}

WorkFile::~WorkFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // MoveIntoPlace clears m_named after a successful rename, so only a work file that never took
    // its place is unlinked here.
    if (!m_named.empty())
        ::unlink(m_named.c_str());
}

std::filesystem::path WorkFile::Path() const
{
    return m_named.empty() ? std::filesystem::path("/proc/self/fd/" + std::to_string(m_fd)) : m_named;
}

bool WorkFile::Write(std::span<const uint8_t> bytes, std::error_code& error)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        // An interrupted write is retried, and a partial write moves the span on to the bytes not
        // yet written.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A file that takes nothing more has no room left.
            error = written < 0 ? LastSystemError() : std::make_error_code(std::errc::no_space_on_device);
            return false;
        }
        bytes = bytes.subspan(std::size_t(written));
    }
    return true;
}

bool WorkFile::Sync(std::error_code& error)
{
    // Descriptors that cannot be synced report EINVAL or EROFS, and these count as synced.
    if (::fsync(m_fd) == 0 || errno == EINVAL || errno == EROFS)
        return true;
    error = LastSystemError();
    return false;
}

bool WorkFile::LinkUnderWorkName(std::error_code& error)
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int32_t attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path named = NextWorkName(m_folder, m_kind);
        // Through /proc needs no privilege; AT_EMPTY_PATH is the way
        // without /proc.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno != EEXIST && ::linkat(m_fd, "", AT_FDCWD, named.c_str(), AT_EMPTY_PATH) == 0)) {
            m_named = std::move(named);
            return true;
        }
        error = LastSystemError();
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool WorkFile::Close(std::error_code& error)
{
    const int fd = m_fd;
    // The descriptor is marked closed before close runs, even if close fails, so the destructor
    // never closes it twice and a later MoveIntoPlace returns false.
    m_fd = -1;
    if (::close(fd) == 0)
        return true;
    error = LastSystemError();
    return false;
}

bool WorkFile::MoveIntoPlace(const std::filesystem::path& target, bool replace, std::error_code& error)
{
    if (m_fd < 0)
        return false;
    // A nameless file cannot be renamed. If no name can be linked, the file is closed and its
    // contents are lost.
    if (m_named.empty() && !LinkUnderWorkName(error)) {
        std::error_code ignored;
        Close(ignored);
        return false;
    }
    // If the rename fails, m_named is kept, so the destructor removes the work name.
    if (!Close(error) || !Rename(m_named, target, replace, error))
        return false;
    m_named.clear();
    SyncFolder(m_folder);
    return true;
}

void RemoveStaleWorkFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    // The scan stops at the first directory error. Work names of this process are left alone,
    // since this process still runs.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t owner = WorkFileOwner(it->path().filename().native());
        if (owner > 0 && !Runs(owner))
            ::unlink(it->path().c_str());
    }
}
