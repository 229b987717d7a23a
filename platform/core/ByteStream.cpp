#include "platform/core/ByteStream.h"

#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

std::size_t MemoryStream::Read(void* buffer, std::size_t count)
{
    if (m_position >= m_bytes.size())
        return 0;
    const std::size_t n = std::min<uint64_t>(count, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

void MemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    if (m_position + count > m_bytes.size())
        m_bytes.resize(m_position + count);
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
}

std::FILE* OpenRegularFileForReading(const std::filesystem::path& path, OpenFailure* failure)
{
    OpenFailure ignored;
    OpenFailure& reason = failure ? *failure : ignored;
    reason = OpenFailure::none;
    // Without O_NONBLOCK opening a FIFO waits for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ENOENT || errno == ENOTDIR ? OpenFailure::missing : OpenFailure::other;
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? OpenFailure::folder : OpenFailure::notRegular;
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        reason = OpenFailure::other;
        ::close(fd);
    }
    return file;
}

FileStream::FileStream(const std::filesystem::path& path, Mode mode)
{
    if (mode == Mode::write) {
        m_file = std::fopen(path.c_str(), "wb");
        if (!m_file)
            throw FileOpenError(path, OpenFailure::other);
        return;
    }
    OpenFailure failure = OpenFailure::none;
    m_file = OpenRegularFileForReading(path, &failure);
    if (!m_file)
        throw FileOpenError(path, failure);
    struct stat status {};
    m_size = ::fstat(::fileno(m_file), &status) == 0 ? uint64_t(status.st_size) : 0;
}

FileStream::~FileStream()
{
    if (m_file)
        std::fclose(m_file);
}

std::size_t FileStream::Read(void* buffer, std::size_t count)
{
    const std::size_t n = std::fread(buffer, 1, count, m_file);
    m_position += n;
    return n;
}

void FileStream::Write(const void* buffer, std::size_t count)
{
    if (std::fwrite(buffer, 1, count, m_file) != count)
        throw std::runtime_error("write failed");
    m_position += count;
    m_size = std::max(m_size, m_position);
}

uint64_t FileStream::Position() const { return m_position; }

void FileStream::Seek(uint64_t position)
{
    if (position > uint64_t(std::numeric_limits<off_t>::max()) || ::fseeko(m_file, off_t(position), SEEK_SET) != 0)
        throw std::runtime_error("seek failed");
    m_position = position;
}

uint64_t FileStream::Size() const { return m_size; }

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    FileStream stream(path, FileStream::Mode::read);
    std::vector<uint8_t> bytes(stream.Size());
    if (stream.Read(bytes.data(), bytes.size()) != bytes.size())
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    const std::span<const uint8_t> whole(bytes);
    return WritePiecesAtomically(path, {&whole, 1});
}

bool WritePiecesAtomically(const std::filesystem::path& path, std::span<const std::span<const uint8_t>> pieces)
{
    // Unbuffered, so that every failed write (a full disk, a file-size
    // limit) shows in its own result: a buffered save file can fail its last
    // flush and still commit, replacing the old file with a short one.
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    for (const std::span<const uint8_t> piece : pieces) {
        const char* data = reinterpret_cast<const char*>(piece.data());
        for (std::size_t done = 0; done < piece.size();) {
            const qint64 written = file.write(data + done, qint64(piece.size() - done));
            if (written <= 0) {
                file.cancelWriting();
                return false;
            }
            done += std::size_t(written);
        }
    }
    // The save file ignores a failed sync; a delayed write error shows here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        file.cancelWriting();
        return false;
    }
    return file.error() == QFileDevice::NoError && file.commit();
}

bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(source);
    } catch (const std::exception&) {
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

std::filesystem::path CopyAside(const std::filesystem::path& file)
{
    for (int32_t n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? ".bad" : "." + std::to_string(n) + ".bad";
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec)
            continue;
        // Only a regular file is copied: a FIFO or a device is not read.
        if (std::filesystem::copy_file(file, aside, ec))
            return aside;
        break;
    }
    return {};
}
