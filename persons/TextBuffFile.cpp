/*
 * Reads a text file through a sliding cache of up to windowSize lines, or collects lines to be
 * written. ReadLine is the only place that pulls lines from the stream, and ReadLines, SkipLines,
 * CountLines and GetLine are built on it, so each of them moves the shared file position. GetLine
 * relies on m_windowStart being the line number of the cache's first line. Writing does not use
 * the stream: WriteLines hands the cache to WriteTextLines.
 */
#include "persons/TextBuffFile.h"

#include "persons/TextLineFile.h"
#include "platform/core/ByteStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/types.h>
#include <system_error>
#include <vector>

// A window below 1 is raised to 1; with a window of 0, ReadAllLines would call ReadLines(0)
// forever.
CTextBuffFile::CTextBuffFile(int32_t windowSize) : m_windowSize(std::max(windowSize, 1)) {}

CTextBuffFile::~CTextBuffFile() { Close(); }

bool CTextBuffFile::Open(const std::filesystem::path& path, Mode mode)
{
    Close();
    m_lines.clear();
    m_windowStart = 0;
    m_path = path;
    if (mode == Mode::write)
        return true;
    m_file = OpenRegularFileForReading(path);
    return m_file != nullptr;
}

void CTextBuffFile::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void CTextBuffFile::FailRead() const
{
    // errno is saved first because the following call may change it. Clearing the stream's error
    // indicator lets a later read try again.
    const int error = errno;
    if (m_file)
        std::clearerr(m_file);
    throw std::system_error(error, std::generic_category(), m_path.string());
}

void CTextBuffFile::Rewind()
{
    if (m_file)
        std::rewind(m_file);
}

int32_t CTextBuffFile::ReadLine(std::string& line)
{
    line.clear();
    if (!m_file)
        return 0;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    // getline allocates the buffer, and the buffer is freed on every path before FailRead throws.
    // A result of -1 without ferror means the end of the file.
    const ssize_t length = ::getline(&buffer, &capacity, m_file);
    if (length > 0)
        line.assign(LineWithoutEnd(std::string_view(buffer, std::size_t(length))));
    std::free(buffer);
    if (length < 0 && std::ferror(m_file))
        FailRead();
    return length > 0 ? 1 : 0;
}

int32_t CTextBuffFile::ReadLines(int32_t count)
{
    int32_t read = 0;
    std::string line;
    while (read < count && ReadLine(line)) {
        m_lines.push_back(std::move(line));
        ++read;
    }
    return read;
}

int32_t CTextBuffFile::ReadAllLines()
{
    int32_t batch = 0;
    do
        batch = ReadLines(m_windowSize);
    while (batch == m_windowSize);
    // The loop stops at the first short batch, so the result is that batch's size, not the total.
    // It is 0 when the file ended exactly on a batch boundary.
    return batch;
}

int32_t CTextBuffFile::CountLines()
{
    Rewind();
    const int32_t count = SkipLines(INT32_MAX);
    Rewind();
    m_windowStart = 0;
    m_lines.clear();
    return count;
}

int32_t CTextBuffFile::SkipLines(int32_t count)
{
    int32_t skipped = 0;
    std::string line;
    while (skipped < count && ReadLine(line))
        ++skipped;
    return skipped;
}

int32_t CTextBuffFile::GetLine(int32_t n, std::string& line)
{
    line.clear();
    if (n < 0)
        return 0;
    const int32_t target = WindowStart(n);
    if (n < m_windowStart) {
        Rewind();
        m_lines.clear();
        m_windowStart = target > 0 ? SkipLines(target) : 0;
        ReadLines(m_windowSize);
    } else if (n - m_windowStart >= int32_t(m_lines.size())) {
        // Cached lines before target are dropped first; only once the cache is empty are the
        // remaining lines skipped in the file.
        while (m_windowStart < target && !m_lines.empty()) {
            m_lines.pop_front();
            ++m_windowStart;
        }
        if (target > m_windowStart)
            m_windowStart += SkipLines(target - m_windowStart);
        ReadLines(m_windowSize - int32_t(m_lines.size()));
    }
    const int32_t offset = n - m_windowStart;
    // Past the end of the file the cache ends before n, so the result is 0.
    if (offset < 0 || offset >= int32_t(m_lines.size()))
        return 0;
    line = m_lines[std::size_t(offset)];
    return 1;
}

bool CTextBuffFile::WriteLines() const
{
    return WriteTextLines(m_path, std::vector<std::string>(m_lines.begin(), m_lines.end()));
}
