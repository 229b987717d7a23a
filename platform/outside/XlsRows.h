#pragma once
// The rows of a worksheet as the workbook helper (kadri-xls) hands them to
// the program on its standard output: per row a 32-bit little-endian cell
// count, per cell a 32-bit length and the UTF-8 bytes, then the count
// 0xFFFFFFFF. The program reads them as outside bytes: every count and
// length is checked against what arrived and against the limits below.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xls_rows {

using Rows = std::vector<std::vector<std::string>>;

constexpr uint32_t kEndOfRows = 0xFFFFFFFF;
// What one workbook may bring: bytes in all, and the rows and columns of
// an Excel 97-2003 worksheet.
constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
constexpr std::size_t kMaxRows = 65536;
constexpr uint32_t kMaxCellsPerRow = 256;

std::string Encode(const Rows& rows);
// False (rows empty) for anything but one complete, well-formed stream.
bool Decode(std::string_view bytes, Rows& rows);

} // namespace xls_rows
