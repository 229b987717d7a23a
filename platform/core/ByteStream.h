#pragma once
// Seekable byte streams under the archive: a file or a block of memory.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Reads up to count bytes; returns how many were read.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes all bytes or throws std::runtime_error.
    virtual void Write(const void* buffer, std::size_t count) = 0;
    virtual uint64_t Position() const = 0;
    virtual void Seek(uint64_t position) = 0;
    virtual uint64_t Size() const = 0;
    uint64_t Remaining() const { return Size() - Position(); }
};

// A stream read from a block of memory: a reader takes its bytes in place,
// without a virtual call and a copy for each number.
class InMemoryStream : public ByteStream {
public:
    InMemoryStream(const InMemoryStream&) = delete;
    InMemoryStream& operator=(const InMemoryStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) final;
    uint64_t Position() const final { return m_position; }
    void Seek(uint64_t position) final { m_position = position; }
    uint64_t Size() const final { return m_size; }

    // The next count bytes, read past; null, and the stream not moved, when
    // fewer remain.
    const uint8_t* ReadInPlace(std::size_t count)
    {
        if (m_position > m_size || m_size - m_position < count)
            return nullptr;
        const uint8_t* bytes = m_data + m_position;
        m_position += count;
        return bytes;
    }

protected:
    InMemoryStream() = default;
    // Where the bytes are: told again whenever they move or change size.
    void ReadFrom(const uint8_t* data, std::size_t size)
    {
        m_data = data;
        m_size = size;
    }

private:
    const uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    uint64_t m_position = 0;
};

class MemoryStream final : public InMemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) { ReadFrom(m_bytes.data(), m_bytes.size()); }
    MemoryStream(const void* data, std::size_t size)
        : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
    {
        ReadFrom(m_bytes.data(), m_bytes.size());
    }

    void Write(const void* buffer, std::size_t count) override;

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes();

private:
    std::vector<uint8_t> m_bytes;
};

// Why a file could not be opened for reading.
enum class OpenFailure { none, missing, folder, notRegular, other };

// Opens a regular file for reading without ever waiting: a FIFO, a device
// or a folder is refused at once, whatever its name. Null on failure, with
// the reason in failure when it is given (and in errno when the file did not
// open: failures missing and other).
std::FILE* OpenRegularFileForReading(const std::filesystem::path& path, OpenFailure* failure = nullptr);

// A file that could not be opened, and why: the kind of failure and the
// system's error number of the failed open (0 for a folder or a file that is
// not regular: those open, but are not read).
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::filesystem::path& path, OpenFailure failure, int error)
        : std::runtime_error("cannot open " + path.string()), m_failure(failure), m_error(error) {}
    OpenFailure Failure() const { return m_failure; }
    int Error() const { return m_error; }

private:
    OpenFailure m_failure;
    int m_error;
};

// A file opened for reading (the whole size is known up front) or writing.
// The stream keeps its own position, so asking for it costs no system call.
class FileStream final : public ByteStream {
public:
    enum class Mode { read, write };
    // Throws FileOpenError when the file cannot be opened; only a regular
    // file is opened for reading (see OpenRegularFileForReading).
    FileStream(const std::filesystem::path& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    uint64_t Position() const override;
    void Seek(uint64_t position) override;
    uint64_t Size() const override;

private:
    std::FILE* m_file = nullptr;
    uint64_t m_size = 0;
    uint64_t m_position = 0;
};

// Replaces path with bytes only when everything was written: a failed save
// leaves the previous file as it was. Returns false on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// WriteFileAtomically of pieces written one after the other.
bool WritePiecesAtomically(const std::filesystem::path& path, std::span<const std::span<const uint8_t>> pieces);
// Takes bytes for the file being written; false when they could not be written.
using FileSink = std::function<bool(std::span<const uint8_t>)>;
// WriteFileAtomically of what produce hands to its sink, in order, without
// holding the file in memory; produce returns false to fail the save.
bool WriteFileAtomicallyFrom(const std::filesystem::path& path, const std::function<bool(const FileSink&)>& produce);

// Copies a file that could not be read beside itself as "NAME.bad" (or
// "NAME.<n>.bad" when that is taken), so that a later save over it loses
// nothing. Returns the copy; empty when none could be made.
std::filesystem::path CopyAside(const std::filesystem::path& file);
