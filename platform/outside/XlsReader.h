#pragma once
// Excel 97-2003 workbooks (.xls), read by the helper program kadri-xls
// (libfreexl) in a process of its own: a workbook that makes the library
// fault, hang or run away ends the helper, never the program.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

enum class XlsReadOutcome {
    read,       // the rows of the first worksheet
    unreadable, // no readable workbook (no regular file, damaged, encrypted, no worksheet), or the helper failed
    cancelled,  // the user stopped the reading
    timedOut,   // the helper did not finish within the time limit
    noHelper,   // the helper program is missing or does not start
};

struct XlsReadOptions {
    // Empty: XlsHelperPath().
    std::filesystem::path helper;
    int timeLimitMs = 60000;
    // Asked while the helper reads (the interface keeps running meanwhile);
    // true stops the reading.
    std::function<bool()> cancelled;
};

// The helper beside the program, else the one of the build folder.
std::filesystem::path XlsHelperPath();

// The cells of the first worksheet as UTF-8 text, row by row; each row
// without its trailing empty cells. Numbers are written as the shortest
// decimal text, dates and times as "YYYY-MM-DD" / "HH:MM:SS". Events are
// processed while the helper reads. Anything but read leaves rows empty.
XlsReadOutcome ReadXlsFirstSheet(const std::filesystem::path& workbook, std::vector<std::vector<std::string>>& rows,
                                 const XlsReadOptions& options = {});
