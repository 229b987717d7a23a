/*
 * Implements the byte streams the archive works over: a view over bytes in memory, a growable
 * memory buffer, a FILE-backed stream, and a stream that reads a whole file into memory first.
 * Opening for reading accepts only regular files, so FIFOs and devices are refused instead of
 * waited on. Saving writes a work file beside the target, which replaces the target only after
 * every byte was written and synced and, when asked, read back and checked; save failures come
 * back as error codes rather than exceptions. CopyAside keeps one copy of a damaged file next to
 * it.
 */
#include "platform/core/ByteStream.h"
#include "platform/core/WholeFile.h"
#include "platform/core/WorkFile.h"
#include "platform/core/WrittenCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

std::size_t InMemoryStream::Read(void* buffer, std::size_t count)
{
    // Reading at or past the end gives 0; otherwise at most the bytes left are copied, and the
    // position advances by that many.
    if (m_position >= m_size)
        return 0;
    const std::size_t n = std::min<uint64_t>(count, m_size - m_position);
    std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

void MemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    const uint64_t position = Position();
    // Writing past the end grows the vector, zero-filling any gap. Because resize can move the
    // storage, ReadFrom gets the new data and size before the copy. For example, 10 bytes written
    // at position 4 of an empty stream give 14 bytes and position 14.
    if (position + count > m_bytes.size()) {
        m_bytes.resize(position + count);
        ReadFrom(m_bytes.data(), m_bytes.size());
    }
    std::memcpy(m_bytes.data() + position, buffer, count);
    Seek(position + count);
}

std::vector<uint8_t> MemoryStream::TakeBytes()
{
    // Moves the bytes out and leaves an empty stream at position 0, with its view pointed at the
    // cleared vector.
    std::vector<uint8_t> bytes = std::move(m_bytes);
    m_bytes.clear();
    ReadFrom(m_bytes.data(), 0);
    Seek(0);
    return bytes;
}

std::FILE* OpenRegularFileForReading(const std::filesystem::path& path, OpenFailure* failure)
{
    OpenFailure ignored;
    // The reason is set on every path; a null failure pointer writes into a local instead.
    OpenFailure& reason = failure ? *failure : ignored;
    reason = OpenFailure::none;
    // Without O_NONBLOCK opening a FIFO waits for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = errno == ENOENT || errno == ENOTDIR ? OpenFailure::missing : OpenFailure::other;
        return nullptr;
    }
    struct stat status {};
    // When fstat fails, status stays zeroed, so the reason becomes notRegular rather than folder.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? OpenFailure::folder : OpenFailure::notRegular;
        ::close(fd);
        return nullptr;
    }
    // Once the file is known to be regular, O_NONBLOCK is cleared again so later reads block
    // normally.
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        reason = OpenFailure::other;
        // errno is kept across close so the caller still sees why fcntl or fdopen failed.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

FileStream::FileStream(const std::filesystem::path& path, Mode mode)
{
    // Writing creates or truncates the file with fopen; reading goes through
    // OpenRegularFileForReading and records the size once, at open.
    if (mode == Mode::write) {
        m_file = std::fopen(path.c_str(), "wb");
        if (!m_file)
            throw FileOpenError(path, OpenFailure::other, errno);
        return;
    }
    OpenFailure failure = OpenFailure::none;
    m_file = OpenRegularFileForReading(path, &failure);
    if (!m_file) {
        // errno only means something when open itself failed; a folder or a non-regular file was
        // opened, so it reports 0.
        const bool opened = failure == OpenFailure::folder || failure == OpenFailure::notRegular;
        throw FileOpenError(path, failure, opened ? 0 : errno);
    }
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
    // The position counts only the bytes actually read, so it stays exact after a short read at
    // the end.
    const std::size_t n = std::fread(buffer, 1, count, m_file);
    m_position += n;
    return n;
}

void FileStream::Write(const void* buffer, std::size_t count)
{
    // A short fwrite throws; the size grows when writing runs past the old end.
    if (std::fwrite(buffer, 1, count, m_file) != count)
        throw std::runtime_error("write failed");
    m_position += count;
    m_size = std::max(m_size, m_position);
}

uint64_t FileStream::Position() const { return m_position; }

void FileStream::Seek(uint64_t position)
{
    // Positions beyond off_t's range are refused before fseeko, so the cast cannot wrap.
    if (position > uint64_t(std::numeric_limits<off_t>::max()) || ::fseeko(m_file, off_t(position), SEEK_SET) != 0)
        throw std::runtime_error("seek failed");
    m_position = position;
}

uint64_t FileStream::Size() const { return m_size; }

namespace {

// Reads the whole regular file of at most maxBytes into the storage that
// storage gives for its size, after startCheck judged its start; throws as
// ReadWholeFile does.
void ReadWholeFileInto(const std::filesystem::path& path, uint64_t maxBytes, const FileStartCheck& startCheck,
                       const std::function<uint8_t*(std::size_t)>& storage)
{
    FileStream stream(path, FileStream::Mode::read);
    // The size is checked before any storage is requested, so a file over maxBytes allocates
    // nothing.
    if (stream.Size() > maxBytes)
        throw FileTooLargeError(path);
    const std::size_t size = std::size_t(stream.Size());
    // Only the first startCheck.bytes bytes (fewer for a shorter file) are read before judge runs,
    // and judge can throw to refuse the file before the whole of it is loaded.
    std::vector<uint8_t> start(std::min(size, startCheck.bytes));
    if (stream.Read(start.data(), start.size()) != start.size())
        throw std::runtime_error("cannot read " + path.string());
    if (startCheck.judge)
        startCheck.judge(start);
    // The start already read is copied into the storage and the rest is read after it, so each
    // byte is read from the file once.
    uint8_t* const bytes = storage(size);
    std::copy(start.begin(), start.end(), bytes);
    const std::size_t rest = size - start.size();
    if (stream.Read(bytes + start.size(), rest) != rest)
        throw std::runtime_error("cannot read " + path.string());
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes)
{
    std::vector<uint8_t> bytes;
    ReadWholeFileInto(path, maxBytes, {}, [&bytes](std::size_t size) {
        // Resizing zero-fills the vector before the read overwrites it.
        bytes.resize(size);
        return bytes.data();
    });
    return bytes;
}

WholeFileStream::WholeFileStream(const std::filesystem::path& path, uint64_t maxBytes,
                                 const FileStartCheck& startCheck)
{
    std::size_t read = 0;
    // The storage is filled by the read: it is not cleared first.
    ReadWholeFileInto(path, maxBytes, startCheck, [this, &read](std::size_t size) {
        // make_unique_for_overwrite leaves the bytes uninitialised; read records the size so
        // ReadFrom gets it after the storage exists.
        m_bytes = std::make_unique_for_overwrite<uint8_t[]>(size);
        read = size;
        return m_bytes.get();
    });
    ReadFrom(m_bytes.get(), read);
}

void WholeFileStream::Write(const void*, std::size_t) { throw std::runtime_error("stream is for reading"); }

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // A single piece holding all the bytes.
    const std::span<const uint8_t> whole(bytes);
    return WritePiecesAtomically(path, {&whole, 1});
}

namespace {

std::error_code LastSystemError() { return std::error_code(errno, std::generic_category()); }

// The file a save through path replaces: the end of its chain of links.
std::filesystem::path SaveTarget(const std::filesystem::path& path)
{
    std::filesystem::path target = path;
    std::error_code error;
    // At most 40 links are followed, so a loop of links ends. A relative link is resolved against
    // the folder of the link that holds it, and an unreadable link stops at the last path reached.
    for (int32_t depth = 0; depth < 40 && std::filesystem::is_symlink(target, error); ++depth) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// The whole of a work file, read back through its descriptor; false when it
// cannot be read, with error saying why.
bool ReadBack(int fd, std::vector<uint8_t>& bytes, std::error_code& error)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = LastSystemError();
        return false;
    }
    // The buffer takes the size fstat reports and pread fills it from offset 0, so the
    // descriptor's file position does not matter; an interrupted call is retried.
    bytes.resize(std::size_t(status.st_size));
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Shorter than it was a moment ago: not what was written.
            error = n < 0 ? LastSystemError() : std::make_error_code(std::errc::io_error);
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Messages for the SaveRefusal codes; an unknown value gets a general text.
class SaveRefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "save refusal"; }
    std::string message(int value) const override
    {
        switch (SaveRefusal(value)) {
        case SaveRefusal::notRegularFile: return "the file to replace is not a regular file";
        case SaveRefusal::notProduced: return "what was to be written could not be made";
        case SaveRefusal::notReadBack: return "the written file was refused when read back";
        }
        return "the save was refused";
    }
};

} // namespace

std::error_code make_error_code(SaveRefusal refusal)
{
    // A function-local static gives every code the same category object, which error_code
    // comparison relies on.
    static const SaveRefusalCategory category;
    return {int(refusal), category};
}

bool WritePiecesAtomically(const std::filesystem::path& path, std::span<const std::span<const uint8_t>> pieces)
{
    return WriteFileAtomicallyFrom(path, [pieces](const FileSink& write) {
        // all_of stops at the first piece the sink refuses, and produce then reports false.
        return std::all_of(pieces.begin(), pieces.end(), write);
    });
}

bool WriteFileAtomicallyFrom(const std::filesystem::path& path, const std::function<bool(const FileSink&)>& produce)
{
    // An empty error_code means success, so it maps to true.
    return !WriteFileAtomicallyChecked(path, produce, {});
}

std::error_code WriteFileAtomicallyChecked(const std::filesystem::path& path,
                                           const std::function<bool(const FileSink&)>& produce,
                                           const WrittenCheck& check)
{
    // The file is written as a work file beside the target and put in its
    // place only when every byte reached the disc: a full disk or
    // a file-size limit leaves the previous file as it was. All by the
    // path's bytes, whatever they are.
    const std::filesystem::path target = SaveTarget(path);
    // A missing target is allowed; an existing one must be a writable regular file, and a
    // directory or any other kind is refused before a work file is made.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    if (exists && !S_ISREG(existing.st_mode))
        return SaveRefusal::notRegularFile;
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return LastSystemError();
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    // Every step below that fails says why in error (or else it is told as
    // an input-output error).
    const auto failure = [&error] { return error ? error : std::make_error_code(std::errc::io_error); };
    const std::unique_ptr<WorkFile> work = WorkFile::Create(folder, "save", error);
    if (!work)
        return failure();
    // The work file takes the old file's permission bits, so the replacement keeps its mode.
    if (exists && ::fchmod(work->Descriptor(), existing.st_mode & 07777) != 0)
        return LastSystemError();
    bool produced = false;
    // Exceptions from produce other than bad_alloc count as not produced; an error set by a
    // failing write is returned in preference to the general refusal.
    try {
        produced = produce([&work, &error](std::span<const uint8_t> bytes) { return work->Write(bytes, error); });
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    } catch (const std::exception&) {
    }
    if (!produced)
        return error ? error : make_error_code(SaveRefusal::notProduced);
    // A delayed write error shows at the sync.
    if (!work->Sync(error))
        return failure();
    // The check sees the bytes as read back from the work file on disc, not the bytes handed to
    // the sink.
    if (check) {
        try {
            std::vector<uint8_t> written;
            if (!ReadBack(work->Descriptor(), written, error))
                return failure();
            if (!check(written))
                return SaveRefusal::notReadBack;
        } catch (const std::bad_alloc&) {
            return std::make_error_code(std::errc::not_enough_memory);
        } catch (const std::exception&) {
            return SaveRefusal::notReadBack;
        }
    }
    // Only here does the target change; every earlier return leaves it as it was.
    if (!work->MoveIntoPlace(target, true, error))
        return failure();
    return {};
}

bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& path, uint64_t maxBytes)
{
    // Any read failure, including a file above maxBytes, gives false; otherwise the copy is
    // written atomically.
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(source, maxBytes);
    } catch (const std::exception&) {
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

namespace {
// Whether two regular files hold the same bytes (false when either cannot be read).
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // Files of different sizes, or whose sizes cannot be read, give false before any byte is read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(a, ec) || !std::filesystem::is_regular_file(b, ec) ||
        std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec)
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> first(OpenRegularFileForReading(a), &std::fclose);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> second(OpenRegularFileForReading(b), &std::fclose);
    if (!first || !second)
        return false;
    // The files are compared in 64 KiB blocks; a block shorter than full marks the end of both and
    // counts as equal when neither file had a read error.
    std::vector<char> left(1 << 16), right(1 << 16);
    for (;;) {
        const std::size_t n = std::fread(left.data(), 1, left.size(), first.get());
        if (std::fread(right.data(), 1, right.size(), second.get()) != n ||
            !std::equal(left.begin(), left.begin() + std::ptrdiff_t(n), right.begin()))
            return false;
        if (n < left.size())
            return !std::ferror(first.get()) && !std::ferror(second.get());
    }
}
} // namespace

std::filesystem::path CopyAside(const std::filesystem::path& file)
{
    // Tries the file's name with .bad added, then .2.bad, and so on up to .999.bad.
    for (int32_t n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? ".bad" : "." + std::to_string(n) + ".bad";
        std::error_code ec;
        // The same damaged file is kept once, however often it is read.
        if (SameContent(file, aside))
            return aside;
        // A name already taken by a different file, or one whose existence cannot be checked,
        // moves on to the next number.
        if (std::filesystem::exists(aside, ec) || ec)
            continue;
        // Only a regular file is copied: a FIFO or a device is not read.
        if (std::filesystem::copy_file(file, aside, ec))
            return aside;
        // A failed copy ends the search, and the empty path is returned.
        break;
    }
    return {};
}
