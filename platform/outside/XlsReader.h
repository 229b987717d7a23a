#pragma once
// Excel 97-2003 workbooks (.xls) read through libfreexl.
#include <filesystem>
#include <string>
#include <vector>

// The cells of the first worksheet as UTF-8 text, row by row; each row
// without its trailing empty cells. Numbers are written as the shortest
// decimal text, dates and times as "YYYY-MM-DD" / "HH:MM:SS". False when the
// file is no readable workbook (damaged, encrypted, no worksheet). The
// library reads in a child process, so a workbook that makes it fault or
// hang (two minutes at most) only fails the read.
bool ReadXlsFirstSheet(const std::filesystem::path& workbook, std::vector<std::vector<std::string>>& rows);
