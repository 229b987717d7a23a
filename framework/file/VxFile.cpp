/*
 * Wraps a POSIX file descriptor and turns errno values into the class's cause codes, never
 * throwing. ReadBlock and WriteBlock loop over partial transfers and keep a cached file position.
 * Between BeginBuffer and EndBuffer, one 128 KiB buffer serves either GetByte or PutByte,
 * depending on the mode. Flush writes pending output, or seeks back over unread input so that the
 * file position matches what was consumed. MakeTempFileName and ScopedTempFile create an
 * owner-only temporary file, and the scoped form removes it.
 */
#include "framework/file/VxFile.h"

#include "platform/core/ProgramFolders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Maps errno to a cause code, with 0 and unknown values becoming generic. A missing file counts as
// a bad path when its parent directory does not exist, which only callers passing a path can
// detect.
int32_t CauseOfErrno(int error, const std::filesystem::path& path = {})
{
    switch (error) {
    case 0: return CVxFile::generic;
    case ENOENT:
        if (!path.empty() && path.has_parent_path() && !std::filesystem::is_directory(path.parent_path()))
            return CVxFile::badPath;
        return CVxFile::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return CVxFile::badPath;
    case EMFILE:
    case ENFILE: return CVxFile::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return CVxFile::accessDenied;
    case EBADF: return CVxFile::invalidFile;
    case ESPIPE: return CVxFile::badSeek;
    case EIO: return CVxFile::hardIO;
    case ETXTBSY: return CVxFile::sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return CVxFile::diskFull;
    default: return CVxFile::generic;
    }
}
} // namespace

CVxFile::~CVxFile()
{
    // Only buffered output is written here. A read buffer is dropped without seeking back.
    if (!m_buffer.empty() && m_writeMode)
        Flush();
    Close();
}

BOOL CVxFile::SetError(int32_t cause)
{
    m_lastError = cause;
    return cause == none ? 1 : 0;
}

BOOL CVxFile::Open(const std::filesystem::path& path, uint32_t flags)
{
    // Any file already open is closed first. A successful open leaves m_lastError unchanged.
    Close();
    int oflags = O_CLOEXEC;
    // The low two bits select the access mode; the unused value 3 falls back to read-only.
    switch (flags & 0x3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
    }
    // Without modeCreate a missing file fails. With it the file is truncated unless modeNoTruncate
    // is set.
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    m_fd = ::open(path.c_str(), oflags, 0666);
    if (m_fd < 0)
        return SetError(CauseOfErrno(errno, path));
    struct stat info {};
    // open() can succeed on a directory when opened read-only, so a directory is closed again and
    // reported as accessDenied.
    if (::fstat(m_fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        Close();
        return SetError(accessDenied);
    }
    m_filePosition = 0;
    return 1;
}

void CVxFile::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

uint32_t CVxFile::ReadBlock(void* destination, uint32_t count)
{
    if (m_fd < 0) {
        SetError(invalidFile);
        return 0;
    }
    uint32_t total = 0;
    auto* out = static_cast<uint8_t*>(destination);
    // Reading stops early at end of file without recording an error. On an error the result is 0
    // even if earlier reads succeeded, while m_filePosition has already counted those bytes.
    while (total < count) {
        const ssize_t n = ::read(m_fd, out + total, count - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetError(CauseOfErrno(errno));
            return 0;
        }
        if (n == 0)
            break;
        total += uint32_t(n);
        m_filePosition += n;
    }
    return total;
}

BOOL CVxFile::WriteBlock(const void* source, uint32_t count)
{
    if (m_fd < 0)
        return SetError(invalidFile);
    uint32_t total = 0;
    const auto* in = static_cast<const uint8_t*>(source);
    // Partial writes are continued, and interrupted calls are retried.
    while (total < count) {
        const ssize_t n = ::write(m_fd, in + total, count - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SetError(CauseOfErrno(errno));
        }
        total += uint32_t(n);
        m_filePosition += n;
    }
    return 1;
}

int64_t CVxFile::Seek(int64_t offset, int whence)
{
    const off_t result = m_fd < 0 ? -1 : ::lseek(m_fd, off_t(offset), whence);
    if (result < 0) {
        SetError(m_fd < 0 ? invalidFile : badSeek);
        return -1;
    }
    // The cached position is updated only on success.
    m_filePosition = result;
    return result;
}

int64_t CVxFile::GetLength() const
{
    struct stat info {};
    return m_fd >= 0 && ::fstat(m_fd, &info) == 0 ? int64_t(info.st_size) : -1;
}

BOOL CVxFile::BeginBuffer(BOOL writeMode)
{
    // Only one buffer may be active; a second call returns 0 without recording an error.
    if (!m_buffer.empty())
        return 0;
    m_buffer.assign(kBufferSize, 0);
    m_writeMode = writeMode ? 1 : 0;
    m_length = 0;
    m_position = 0;
    return 1;
}

int32_t CVxFile::GetByte()
{
    if (m_buffer.empty() || m_writeMode) {
        m_lastError = generic;
        return -1;
    }
    if (m_position >= m_length) {
        // m_filePosition advances by the whole refill, not by the bytes consumed. Flush corrects
        // the difference.
        m_length = ReadBlock(m_buffer.data(), kBufferSize);
        m_position = 0;
        if (m_length == 0)
            return -1;
    }
    return m_buffer[m_position++];
}

BOOL CVxFile::PutByte(uint8_t byte)
{
    if (m_buffer.empty() || !m_writeMode) {
        m_lastError = generic;
        return 0;
    }
    // The full buffer is written only when the next byte arrives, so a buffer holding exactly
    // kBufferSize bytes stays pending until Flush.
    if (m_length >= kBufferSize) {
        if (!WriteBlock(m_buffer.data(), m_length))
            return 0;
        m_length = 0;
    }
    m_buffer[m_length++] = byte;
    return 1;
}

BOOL CVxFile::Flush()
{
    if (m_buffer.empty()) {
        m_lastError = generic;
        return 0;
    }
    if (m_writeMode) {
        if (m_length > 0 && !WriteBlock(m_buffer.data(), m_length))
            return 0;
    } else if (m_position < m_length) {
        // Seeks back over the unread bytes. For example, with 131072 bytes loaded and 100
        // consumed, it seeks back 130972.
        if (Seek(-int64_t(m_length - m_position), SEEK_CUR) < 0)
            return 0;
    }
    m_length = 0;
    m_position = 0;
    return 1;
}

BOOL CVxFile::EndBuffer()
{
    const BOOL flushed = Flush();
    // The buffer is released even when flushing failed, and any pending output is discarded.
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return flushed;
}

BOOL MakeTempFileName(std::string& name)
{
    const auto folder = ProgramFolders::TempFolder();
    std::string pattern = (folder / "~VxXXXXXX").string();
    // mkstemp replaces the six X's in place and creates the file exclusively.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return 0;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    name = pattern;
    return 1;
}

// On failure the path stays empty, so IsValid is false and the destructor removes nothing.
ScopedTempFile::ScopedTempFile() { MakeTempFileName(m_path); }

ScopedTempFile::~ScopedTempFile()
{
    if (!m_path.empty()) {
        std::error_code ec;
        // Removal errors are ignored through the error code.
        std::filesystem::remove(m_path, ec);
    }
}
