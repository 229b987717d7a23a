#include "platform/core/FileLock.h"

#include <QLockFile>
#include <chrono>

namespace {
// A lock file whose owner cannot be read (its owner died between making it
// and writing into it) is given up as stale once it is this old.
constexpr std::chrono::seconds kUnreadableLockAge{10};

bool IsOldUnreadableLock(QLockFile& lock, const std::filesystem::path& path)
{
    qint64 pid = 0;
    QString host, program;
    if (lock.getLockInfo(&pid, &host, &program))
        return false;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    return !error && std::filesystem::file_time_type::clock::now() - written > kUnreadableLockAge;
}
} // namespace

FileLock::FileLock(std::filesystem::path lockFile)
    : m_path(std::move(lockFile)), m_lock(std::make_unique<QLockFile>(QString::fromStdString(m_path.string())))
{
    // A lock lasts as long as its owner runs, however long that is: only a
    // dead owner makes it stale.
    m_lock->setStaleLockTime(0);
}

FileLock::~FileLock() = default;

FileLock::Result FileLock::Take()
{
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return Result::taken;
    if (m_lock->error() == QLockFile::LockFailedError && IsOldUnreadableLock(*m_lock, m_path) &&
        m_lock->removeStaleLockFile() && m_lock->tryLock(0))
        return Result::taken;
    return m_lock->error() == QLockFile::LockFailedError ? Result::heldElsewhere : Result::unavailable;
}
