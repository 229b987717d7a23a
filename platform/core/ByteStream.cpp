#include "platform/core/ByteStream.h"

#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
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

FileStream::FileStream(const std::filesystem::path& path, Mode mode)
{
    m_file = std::fopen(path.c_str(), mode == Mode::read ? "rb" : "wb");
    if (!m_file)
        throw std::runtime_error("cannot open " + path.string());
    if (mode == Mode::read) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        m_size = ec ? 0 : size;
    }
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
    // Unbuffered, so that every failed write (a full disk, a file-size
    // limit) shows in its own result: a buffered save file can fail its last
    // flush and still commit, replacing the old file with a short one.
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const char* data = reinterpret_cast<const char*>(bytes.data());
    for (std::size_t done = 0; done < bytes.size();) {
        const qint64 written = file.write(data + done, qint64(bytes.size() - done));
        if (written <= 0) {
            file.cancelWriting();
            return false;
        }
        done += std::size_t(written);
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
