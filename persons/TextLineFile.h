#pragma once
// Text files read and written as lists of lines. Lines are kept without
// their line ends; LF and CRLF ends are read alike, and lines are written
// with CRLF like the data files of the program.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A line read up to and with its LF, without that LF and a CR just before it.
std::string_view LineWithoutEnd(std::string_view line);

// Splits text into lines: a line ends at LF, a CR just before the LF is
// dropped, and a last line without a line end counts.
std::vector<std::string> SplitTextLines(std::string_view text);

// Reads the whole file into lines; false (and no lines) when it cannot be read.
bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines);

// Writes every line followed by CRLF. The file is replaced only when the
// whole text was written; false on failure.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
