#pragma once
// Reads of whole files, bounded by the largest file of their kind the
// program writes: a larger file is refused before anything is read or
// allocated for it.
#include "platform/core/ByteStream.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

// A file larger than any of its kind this program writes.
class FileTooLargeError : public std::runtime_error {
public:
    explicit FileTooLargeError(const std::filesystem::path& path) : std::runtime_error("too large: " + path.string()) {}
};

// Reads a whole regular file of at most maxBytes, the most a file of its
// kind holds; throws std::runtime_error (FileOpenError when it cannot be
// opened, FileTooLargeError when it is larger) when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes);

// The first bytes of a file, judged before the rest is read: judge sees
// the first `bytes` bytes (all of a shorter file) and throws to refuse the
// file, so that a file of another kind is never read whole.
struct FileStartCheck {
    std::size_t bytes = 0;
    std::function<void(std::span<const uint8_t> start)> judge;
};

// A stream over a whole file read as ReadWholeFile reads it (and throwing
// as it does), for reading only: writing throws std::runtime_error. With a
// start check, the file's start is judged before storage for the whole
// file is taken; what the judge throws comes out of the constructor.
class WholeFileStream final : public InMemoryStream {
public:
    WholeFileStream(const std::filesystem::path& path, uint64_t maxBytes, const FileStartCheck& startCheck = {});
    void Write(const void* buffer, std::size_t count) override;

private:
    std::unique_ptr<uint8_t[]> m_bytes;
};

// Copies a file of at most maxBytes over path (replacing one that exists)
// through WriteFileAtomically: the target is either the old file or a
// complete copy. Returns false when the source cannot be read or the copy
// not written.
bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& path, uint64_t maxBytes);
