#pragma once
// The program's one colour palette: 144 entries of red, green, blue and a
// zero byte, 12 columns by 12 rows in row order, with its built-in default.
// Its file (".PAL") is the 576 bytes of the table, nothing else; the default
// file is "KadriT5.Pal" in the user data folder.
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

constexpr int32_t kPaletteColumns = 12;
constexpr int32_t kPaletteRows = 12;
constexpr std::size_t kPaletteBytes = 576;
using PaletteTable = std::array<uint8_t, kPaletteBytes>;

// The table the program works with.
PaletteTable& ColorPalette();
// The table with its grid size (12 columns, 12 rows).
PaletteTable& GetPalette(int32_t& columns, int32_t& rows);
// Copies the built-in table over it.
void ResetPaletteToDefault();
// The entry's red, green and blue as a COLORREF; 0 outside the table.
COLORREF PaletteColour(int32_t index);
// The first entry, row by row, whose red, green and blue equal the colour's;
// 144 when none does.
int32_t PaletteIndexOfColour(COLORREF colour);
// The default palette file in the user data folder.
std::filesystem::path DefaultPaletteFile();
// Loads a palette file (none: the default file). A missing default file
// resets the table and answers 1; a file of at least 576 bytes gives the
// table its first 576 bytes and answers 1; anything else (a shorter file,
// a folder, a FIFO, refused without waiting) leaves the table as it is and
// answers 0.
int32_t LoadPaletteFile(const std::optional<std::filesystem::path>& file = std::nullopt);
// Writes the table (none: the default file); the old file is replaced only
// by a complete new one. 0 when it cannot be written.
int32_t SavePaletteFile(const std::optional<std::filesystem::path>& file = std::nullopt);
