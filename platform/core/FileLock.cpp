#include "platform/core/FileLock.h"

#include <QCoreApplication>
#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A lock file whose owner cannot be read (its owner died between making it
// and writing into it) is given up as stale once it is this old.
constexpr std::chrono::seconds kUnreadableLockAge{10};

std::string HostName()
{
    std::array<char, 256> name{};
    return ::gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string();
}

// "pid\nprogram\nhost\n", as every instance writes and reads it.
std::string OwnerText()
{
    return std::to_string(::getpid()) + '\n' + QCoreApplication::applicationName().toStdString() + '\n' + HostName() +
           '\n';
}

struct Owner {
    long long pid = 0;
    std::string host;
};

std::optional<Owner> ReadOwner(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::array<char, 1024> buffer{};
    const ssize_t length = ::read(fd, buffer.data(), buffer.size() - 1);
    ::close(fd);
    if (length <= 0)
        return std::nullopt;
    const std::string text(buffer.data(), std::size_t(length));
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    const std::size_t third = second == std::string::npos ? second : text.find('\n', second + 1);
    if (third == std::string::npos)
        return std::nullopt;
    Owner owner;
    try {
        std::size_t used = 0;
        owner.pid = std::stoll(text.substr(0, first), &used);
        if (used != first || owner.pid <= 0)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    owner.host = text.substr(second + 1, third - second - 1);
    return owner;
}

bool IsOld(const std::filesystem::path& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    return !error && std::filesystem::file_time_type::clock::now() - written > kUnreadableLockAge;
}

// Whether the lock was left behind: its owner no longer runs on this host,
// or it names no owner and is old.
bool IsStale(const std::filesystem::path& path)
{
    const std::optional<Owner> owner = ReadOwner(path);
    if (!owner)
        return IsOld(path);
    if (owner->host != HostName())
        return false;
    return owner->pid != ::getpid() && ::kill(pid_t(owner->pid), 0) != 0 && errno == ESRCH;
}
} // namespace

FileLock::FileLock(std::filesystem::path lockFile) : m_path(std::move(lockFile)) {}

FileLock::~FileLock()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

FileLock::Result FileLock::Take()
{
    if (m_fd >= 0)
        return Result::taken;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        // The path's own bytes name the lock, whatever they are.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            const std::string owner = OwnerText();
            if (::write(fd, owner.data(), owner.size()) != ssize_t(owner.size())) {
                ::unlink(m_path.c_str());
                ::close(fd);
                return Result::unavailable;
            }
            m_fd = fd;
            return Result::taken;
        }
        if (errno != EEXIST)
            return Result::unavailable;
        if (attempt > 0 || !IsStale(m_path) || ::unlink(m_path.c_str()) != 0)
            break;
    }
    return Result::heldElsewhere;
}
