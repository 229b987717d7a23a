#pragma once
// A text file read a window of lines at a time, or written from a list of
// lines. Lines are kept without their line ends: on reading a CR just before
// the LF is dropped, on writing every line ends with CR LF.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

class CTextBuffFile {
public:
    enum class Mode { read, write };

    // windowSize: how many lines GetLine keeps cached (1 for files that are
    // only written).
    explicit CTextBuffFile(int32_t windowSize);
    ~CTextBuffFile();
    CTextBuffFile(const CTextBuffFile&) = delete;
    CTextBuffFile& operator=(const CTextBuffFile&) = delete;

    // Empties the cache and opens the file; false when it cannot be opened
    // (for writing: only remembered; the file is made by WriteLines).
    bool Open(const std::filesystem::path& path, Mode mode);
    void Close();

    // Reading. A read error other than the end of the file throws
    // std::system_error with the error number and the file name.
    // 1 when a line was read into line.
    int32_t ReadLine(std::string& line);
    // Appends up to count lines to the cache; returns how many.
    int32_t ReadLines(int32_t count);
    // Reads the rest of the file into the cache; returns the last batch's size.
    int32_t ReadAllLines();
    // The number of lines (a last line without a line end counts); rewinds
    // and empties the cache.
    int32_t CountLines();
    // Reads and drops up to count lines; returns how many.
    int32_t SkipLines(int32_t count);
    // The first cached line that keeps line in the middle of the window.
    int32_t WindowStart(int32_t line) const { return line - m_windowSize / 2; }
    // Line n (from 0) through the window: 1, or 0 and an empty line past the
    // end. Reading upwards reads the file once; going back rereads from the start.
    int32_t GetLine(int32_t n, std::string& line);

    // The cached lines: what reading fetched, what writers fill.
    std::deque<std::string>& Lines() { return m_lines; }
    int32_t FirstCachedLine() const { return m_windowStart; }

    // Writes every cached line followed by CR LF; the file is replaced only
    // when all was written. False on failure.
    bool WriteLines() const;

private:
    void Rewind();
    [[noreturn]] void FailRead() const;

    int32_t m_windowSize;
    int32_t m_windowStart = 0;
    std::deque<std::string> m_lines;
    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
};
