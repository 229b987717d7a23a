#pragma once
// A file that never throws: failures become cause codes in a last-error
// field and a 0 result. An optional 128 KiB buffer serves byte-wise reading
// or writing without a system call per byte.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CVxFile {
public:
    // Cause codes of file errors.
    enum Cause : int32_t {
        none = 0, generic = 1, fileNotFound = 2, badPath = 3, tooManyOpenFiles = 4, accessDenied = 5,
        invalidFile = 6, removeCurrentDir = 7, directoryFull = 8, badSeek = 9, hardIO = 10,
        sharingViolation = 11, lockViolation = 12, diskFull = 13, endOfFile = 14,
    };
    // Open flags.
    enum OpenFlags : uint32_t {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        modeCreate = 0x1000, modeNoTruncate = 0x2000,
    };
    static constexpr uint32_t kBufferSize = 131072;

    CVxFile() = default;
    // Pending buffered output is written; a failure to write it is recorded
    // in the last-error field before the file closes.
    ~CVxFile();
    CVxFile(const CVxFile&) = delete;
    CVxFile& operator=(const CVxFile&) = delete;

    // Stores the cause; returns 1 when the cause is none, else 0.
    BOOL SetError(int32_t cause);
    int32_t GetLastError() const { return m_lastError; }

    BOOL Open(const std::filesystem::path& path, uint32_t flags);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    uint32_t ReadBlock(void* destination, uint32_t count);
    BOOL WriteBlock(const void* source, uint32_t count);
    // Moves the file position; returns the new position or -1 (cause recorded).
    int64_t Seek(int64_t offset, int whence);
    // The file position, kept here so that asking costs no system call; -1
    // when no file is open.
    int64_t GetPosition() const { return m_fd < 0 ? -1 : m_filePosition; }
    int64_t GetLength() const;

    BOOL BeginBuffer(BOOL writeMode);
    int32_t GetByte();
    BOOL PutByte(uint8_t byte);
    BOOL Flush();
    BOOL EndBuffer();

private:
    int m_fd = -1;
    int64_t m_filePosition = 0;
    int32_t m_lastError = none;
    BOOL m_writeMode = 0;
    std::vector<uint8_t> m_buffer;
    uint32_t m_length = 0;
    uint32_t m_position = 0;
};

// A unique, empty, owner-only file "~Vx…" in the temporary folder; on
// success name receives its full path and 1 is returned, else 0 and name is
// unchanged. The caller removes the file.
BOOL MakeTempFileName(std::string& name);

// A temporary file made by MakeTempFileName and removed when this goes.
class ScopedTempFile {
public:
    ScopedTempFile();
    ~ScopedTempFile();
    ScopedTempFile(const ScopedTempFile&) = delete;
    ScopedTempFile& operator=(const ScopedTempFile&) = delete;
    bool IsValid() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
