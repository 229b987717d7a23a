/*
 * Keeps the program's single colour palette: kPaletteColumns × kPaletteRows entries of four bytes,
 * with red, green and blue in the first three. The table starts as a copy of the built-in
 * defaults. The lookup functions convert between an entry index and a COLORREF. Load and save move
 * the whole table as raw bytes, by default to "KadriT5.Pal" in the user data folder. Saving to
 * that default file also depends on user_data_lock::MayWrite.
 */
#include "app/ui/ColorPalette.h"

#include "platform/core/ByteStream.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/UserDataLock.h"

#include <cstdio>
#include <vector>

namespace {
// Row by row, RRGGBB.
constexpr std::array<uint32_t, kPaletteColumns * kPaletteRows> kDefaultColours = {
    0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0, 0xE0E0E0, 0xF0F0F0, 0xFFFFFF,
    0x800000, 0xA00000, 0xC00000, 0xFF0000, 0xFF4040, 0xFFC0C0, 0x800040, 0xC00040, 0xFF0040, 0xFF4060, 0xFF8080, 0xFFA0A0,
    0x604000, 0x804000, 0xA06000, 0xC08000, 0xE0A000, 0xFFE000, 0xC06000, 0xE06000, 0xFF6000, 0xFFA020, 0xFFC080, 0xFFE0C0,
    0xFF8000, 0xFFC000, 0xFFFF00, 0xFFFF80, 0xFFFFC0, 0xFFFFE0, 0x606000, 0x60A000, 0xA0C000, 0xE0E000, 0xFFFF60, 0xFFFFA0,
    0x004000, 0x008000, 0x00FF00, 0x80FF00, 0xC0FF00, 0xE0FFC0, 0x008040, 0x00A060, 0x00C080, 0x00E080, 0x00FFC0, 0xC0FFC0,
    0x008080, 0x00C0C0, 0x00FFFF, 0x80FFFF, 0xC0FFFF, 0xE0FFFF, 0x000060, 0x0060FF, 0x00A0FF, 0x00C0FF, 0x80C0FF, 0x80E0FF,
    0x000040, 0x000080, 0x0000C0, 0x0000FF, 0x4040FF, 0x8080FF, 0x000080, 0x404080, 0x6060C0, 0x8080C0, 0xA0A0E0, 0xC0C0FF,
    0x400080, 0x8000FF, 0xC000FF, 0xC040FF, 0xC080FF, 0xDFC0FF, 0x604080, 0x6040C0, 0x8060C0, 0x8060FF, 0xA080FF, 0xC0A0FF,
    0x800080, 0xFF00FF, 0xFF3FFF, 0xFF80FF, 0xFFC0FF, 0xFFE0FF, 0xA00080, 0xE00080, 0xFF00A0, 0xFF00C0, 0xFF60C0, 0xFFA0FF,
    0xA60020, 0xE04000, 0xFF0060, 0xFF2020, 0xFF4060, 0xFF6060, 0xFF00E0, 0xFF60E0, 0xFF80C0, 0xFFA0C0, 0xFFC0E0, 0xFFE0F0,
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

// Each RRGGBB value is split into bytes at offsets 0, 1 and 2; for example 0x123456 gives 0x12,
// 0x34, 0x56. The fourth byte stays 0 from value-initialisation.
PaletteTable MakeDefaultTable()
{
    PaletteTable table{};
    for (std::size_t i = 0; i < kDefaultColours.size(); ++i) {
        table[i * 4] = uint8_t(kDefaultColours[i] >> 16);
        table[i * 4 + 1] = uint8_t(kDefaultColours[i] >> 8);
        table[i * 4 + 2] = uint8_t(kDefaultColours[i]);
    }
    return table;
}

const PaletteTable& DefaultTable()
{
    static const PaletteTable table = MakeDefaultTable();
    return table;
}
} // namespace

PaletteTable& ColorPalette()
{
    // Copied from the defaults on first use. After that only load and reset replace it.
    static PaletteTable table = DefaultTable();
    return table;
}

PaletteTable& GetPalette(int32_t& columns, int32_t& rows)
{
    columns = kPaletteColumns;
    rows = kPaletteRows;
    return ColorPalette();
}

void ResetPaletteToDefault() { ColorPalette() = DefaultTable(); }

// COLORREF keeps red in the low byte, so entry bytes R, G, B become R | G << 8 | B << 16. An index
// outside the table gives 0.
COLORREF PaletteColour(int32_t index)
{
    if (index < 0 || index >= kPaletteColumns * kPaletteRows)
        return 0;
    const uint8_t* entry = ColorPalette().data() + index * 4;
    return COLORREF(entry[0]) | COLORREF(entry[1]) << 8 | COLORREF(entry[2]) << 16;
}

// Only the low 24 bits of colour are compared. When several entries share a colour, the lowest
// index wins. No match returns count, one past the last index.
int32_t PaletteIndexOfColour(COLORREF colour)
{
    constexpr int32_t count = kPaletteColumns * kPaletteRows;
    for (int32_t index = 0; index < count; ++index)
        if (PaletteColour(index) == (colour & 0xFFFFFF))
            return index;
    return count;
}

std::filesystem::path DefaultPaletteFile() { return ProgramFolders::UserDataFolder() / "KadriT5.Pal"; }

int32_t LoadPaletteFile(const std::optional<std::filesystem::path>& file)
{
    std::error_code error;
    // With no file given and no default file present, the palette is reset to the defaults and 1
    // is returned. A given file that cannot be opened returns 0.
    if (!file && !std::filesystem::exists(DefaultPaletteFile(), error)) {
        ResetPaletteToDefault();
        return 1;
    }
    std::FILE* stream = OpenRegularFileForReading(file ? *file : DefaultPaletteFile());
    if (!stream)
        return 0;
    PaletteTable buffer;
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), stream);
    std::fclose(stream);
    // A short file returns 0 and leaves the palette unchanged. Bytes beyond the table size are
    // never read.
    if (read != buffer.size())
        return 0;
    ColorPalette() = buffer;
    return 1;
}

int32_t SavePaletteFile(const std::optional<std::filesystem::path>& file)
{
    // A palette saved elsewhere is the user's copy; the user data's one
    // belongs to the instance that owns the user data.
    const std::filesystem::path target = file ? *file : DefaultPaletteFile();
    // A save to the default file returns 0 when user_data_lock::MayWrite refuses. A save to any
    // other path goes ahead.
    if (target.lexically_normal() == DefaultPaletteFile().lexically_normal() && !user_data_lock::MayWrite())
        return 0;
    const PaletteTable& table = ColorPalette();
    // The whole table is written as raw bytes through WriteFileAtomically. The result is 1 on
    // success and 0 on failure.
    return WriteFileAtomically(target, std::vector<uint8_t>(table.begin(), table.end())) ? 1 : 0;
}
