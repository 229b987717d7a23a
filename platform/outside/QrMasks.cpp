#include "platform/outside/QrMasks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace qr_masks {
namespace {

using zint_symbols::ModulePattern;

constexpr int32_t kSmallest = 21;  // version 1
constexpr int32_t kLargest = 177;  // version 40

// A square symbol as one row-major array of 0 (light) and 1 (dark).
struct Grid {
    int32_t size = 0;
    std::vector<uint8_t> cells;

    uint8_t& At(int32_t row, int32_t column) { return cells[std::size_t(row * size + column)]; }
    uint8_t At(int32_t row, int32_t column) const { return cells[std::size_t(row * size + column)]; }
};

bool IsQrSize(const ModulePattern& symbol)
{
    const int32_t size = symbol.width;
    if (size < kSmallest || size > kLargest || (size - 17) % 4 != 0 || int32_t(symbol.rows.size()) != size)
        return false;
    for (const auto& row : symbol.rows)
        if (int32_t(row.size()) != size)
            return false;
    return true;
}

Grid GridOf(const ModulePattern& symbol)
{
    Grid grid{symbol.width, {}};
    grid.cells.reserve(std::size_t(grid.size * grid.size));
    for (const auto& row : symbol.rows)
        for (uint8_t module : row)
            grid.cells.push_back(module ? 1 : 0);
    return grid;
}

void PutGrid(const Grid& grid, ModulePattern& symbol)
{
    for (int32_t row = 0; row < grid.size; ++row)
        for (int32_t column = 0; column < grid.size; ++column)
            symbol.rows[std::size_t(row)][std::size_t(column)] = grid.At(row, column);
}

// Whether mask `mask` inverts the module at (row, column).
bool MaskInverts(int32_t mask, int32_t row, int32_t column)
{
    switch (mask) {
    case 0: return (row + column) % 2 == 0;
    case 1: return row % 2 == 0;
    case 2: return column % 3 == 0;
    case 3: return (row + column) % 3 == 0;
    case 4: return (row / 2 + column / 3) % 2 == 0;
    case 5: return (row * column) % 2 + (row * column) % 3 == 0;
    case 6: return ((row * column) % 2 + (row * column) % 3) % 2 == 0;
    default: return ((row + column) % 2 + (row * column) % 3) % 2 == 0;
    }
}

// Centres of the alignment patterns along one side.
std::vector<int32_t> AlignmentCentres(int32_t version, int32_t size)
{
    if (version == 1)
        return {};
    const int32_t count = version / 7 + 2;
    const int32_t step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int32_t> centres(static_cast<std::size_t>(count));
    centres[0] = 6;
    for (int32_t i = count - 1, position = size - 7; i >= 1; --i, position -= step)
        centres[std::size_t(i)] = position;
    return centres;
}

// For every module, bit k set when mask k inverts it: never on the function
// patterns.
std::vector<uint8_t> InversionBits(int32_t size)
{
    std::vector<uint8_t> function(std::size_t(size * size), 0);
    const auto mark = [&](int32_t top, int32_t left, int32_t height, int32_t width) {
        for (int32_t row = top; row < top + height; ++row)
            for (int32_t column = left; column < left + width; ++column)
                function[std::size_t(row * size + column)] = 1;
    };
    // Finders with their separators and the format information beside them.
    mark(0, 0, 9, 9);
    mark(0, size - 8, 9, 8);
    mark(size - 8, 0, 8, 9);
    // Timing patterns.
    mark(6, 0, 1, size);
    mark(0, 6, size, 1);
    const int32_t version = (size - 17) / 4;
    const std::vector<int32_t> centres = AlignmentCentres(version, size);
    for (std::size_t i = 0; i < centres.size(); ++i)
        for (std::size_t j = 0; j < centres.size(); ++j) {
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j + 1 == centres.size()) ||
                                  (i + 1 == centres.size() && j == 0);
            if (!onFinder)
                mark(centres[i] - 2, centres[j] - 2, 5, 5);
        }
    if (version >= 7) {
        mark(0, size - 11, 6, 3);
        mark(size - 11, 0, 3, 6);
    }
    std::vector<uint8_t> bits(function.size(), 0);
    for (int32_t row = 0; row < size; ++row)
        for (int32_t column = 0; column < size; ++column) {
            const auto at = std::size_t(row * size + column);
            if (!function[at])
                for (int32_t mask = 0; mask < kMaskCount; ++mask)
                    bits[at] |= uint8_t(MaskInverts(mask, row, column) ? 1 << mask : 0);
        }
    return bits;
}

// The 15 format bits of an error correction level (0 L, 1 M, 2 Q, 3 H) and
// a mask: five data bits, ten BCH bits, and the fixed XOR pattern.
int32_t FormatBits(int32_t level, int32_t mask)
{
    static constexpr int32_t kLevelBits[] = {1, 0, 3, 2};
    const int32_t data = kLevelBits[level] << 3 | mask;
    int32_t remainder = data;
    for (int32_t i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return ((data << 10) | (remainder & 0x3FF)) ^ 0x5412;
}

// Where bit i (0 the lowest) of the format information lies, in the copy
// beside the top-left finder and in the copy split between the other two.
struct Place {
    int32_t row, column;
};

Place FirstCopy(int32_t bit)
{
    if (bit < 6)
        return {bit, 8};
    if (bit < 8)
        return {bit + 1, 8};
    if (bit == 8)
        return {8, 7};
    return {8, 14 - bit};
}

Place SecondCopy(int32_t bit, int32_t size)
{
    if (bit < 8)
        return {8, size - 1 - bit};
    return {size - 15 + bit, 8};
}

int32_t ReadFormat(const Grid& grid)
{
    int32_t bits = 0;
    for (int32_t bit = 0; bit < 15; ++bit) {
        const Place place = FirstCopy(bit);
        bits |= int32_t(grid.At(place.row, place.column)) << bit;
    }
    return bits;
}

void WriteFormat(Grid& grid, int32_t bits)
{
    for (int32_t bit = 0; bit < 15; ++bit) {
        const auto value = uint8_t((bits >> bit) & 1);
        const Place first = FirstCopy(bit);
        const Place second = SecondCopy(bit, grid.size);
        grid.At(first.row, first.column) = value;
        grid.At(second.row, second.column) = value;
    }
}

// The level of a symbol whose format information says `mask`, or -1.
int32_t LevelWithMask(const Grid& grid, int32_t mask)
{
    const int32_t bits = ReadFormat(grid);
    for (int32_t level = 0; level < 4; ++level)
        if (FormatBits(level, mask) == bits)
            return level;
    return -1;
}

void ApplyMask(Grid& grid, const std::vector<uint8_t>& inversions, int32_t mask)
{
    for (std::size_t at = 0; at < grid.cells.size(); ++at)
        grid.cells[at] ^= uint8_t((inversions[at] >> mask) & 1);
}

// Rules 1 and 3 along one line of modules, scored as libzint scores them so
// that the symbols stay exactly those it would make. Written without
// branches on the modules: on a symbol's noise of light and dark, mispredicted
// branches would cost more than the counting.
int32_t LinePenalty(const uint8_t* line, int32_t size)
{
    // Rule 1: 3 for a run of five of one colour, 1 more for each beyond.
    // Rule 3: 40 for a dark-light-dark-dark-dark-light-dark window with four
    // light modules before it or after it, outside the symbol being light.
    // The last 15 modules seen: four before, the window, four after.
    constexpr uint32_t kFinderLike = 0b1011101;
    int32_t penalty = 0;
    int32_t run = 0;
    uint32_t previous = 2;
    uint32_t seen = 0;
    const auto feed = [&](uint32_t module) {
        seen = ((seen << 1) | module) & 0x7FFF;
        const bool finderLike = ((seen >> 4) & 0x7F) == kFinderLike;
        const bool lightAround = ((seen >> 11) == 0) | ((seen & 0xF) == 0);
        penalty += 40 * int32_t(finderLike & lightAround);
    };
    for (int32_t i = 0; i < size; ++i) {
        const uint32_t module = line[i];
        run = (run & -int32_t(module == previous)) + 1;
        previous = module;
        penalty += 3 * int32_t(run == 5) + int32_t(run > 5);
        feed(module);
    }
    for (int32_t i = 0; i < 4; ++i)
        feed(0);
    return penalty;
}

int32_t GridPenalty(const Grid& grid)
{
    const int32_t size = grid.size;
    const uint8_t* cells = grid.cells.data();
    int32_t penalty = 0;
    std::array<uint8_t, kLargest * kLargest> columns;
    for (int32_t row = 0; row < size; ++row)
        for (int32_t column = 0; column < size; ++column)
            columns[std::size_t(column * size + row)] = cells[row * size + column];
    for (int32_t line = 0; line < size; ++line)
        penalty += LinePenalty(cells + line * size, size) + LinePenalty(columns.data() + line * size, size);
    // Rule 2: 3 for every two-by-two block of one colour.
    int32_t blocks = 0;
    for (int32_t row = 0; row + 1 < size; ++row) {
        const uint8_t* top = cells + row * size;
        const uint8_t* bottom = top + size;
        for (int32_t column = 0; column + 1 < size; ++column)
            blocks += int32_t((top[column] == top[column + 1]) & (top[column] == bottom[column]) &
                              (top[column] == bottom[column + 1]));
    }
    // Rule 4: 10 for every whole five per cent the dark share is off half.
    int32_t dark = 0;
    for (uint8_t module : grid.cells)
        dark += module;
    const int32_t total = size * size;
    return penalty + 3 * blocks + 10 * (std::abs(20 * dark - 10 * total) / total);
}

} // namespace

int32_t Penalty(const ModulePattern& symbol)
{
    return IsQrSize(symbol) ? GridPenalty(GridOf(symbol)) : 0;
}

int32_t MaskOf(const ModulePattern& symbol)
{
    if (!IsQrSize(symbol))
        return -1;
    const Grid grid = GridOf(symbol);
    for (int32_t mask = 0; mask < kMaskCount; ++mask)
        if (LevelWithMask(grid, mask) >= 0)
            return mask;
    return -1;
}

bool Remask(ModulePattern& symbol, int32_t from, int32_t to)
{
    if (!IsQrSize(symbol) || from < 0 || from >= kMaskCount || to < 0 || to >= kMaskCount)
        return false;
    Grid grid = GridOf(symbol);
    const int32_t level = LevelWithMask(grid, from);
    if (level < 0)
        return false;
    const std::vector<uint8_t> inversions = InversionBits(grid.size);
    ApplyMask(grid, inversions, from);
    ApplyMask(grid, inversions, to);
    WriteFormat(grid, FormatBits(level, to));
    PutGrid(grid, symbol);
    return true;
}

bool ChooseBestMask(ModulePattern& symbol)
{
    if (!IsQrSize(symbol))
        return false;
    Grid unmasked = GridOf(symbol);
    const int32_t level = LevelWithMask(unmasked, 0);
    if (level < 0)
        return false;
    const std::vector<uint8_t> inversions = InversionBits(unmasked.size);
    ApplyMask(unmasked, inversions, 0);
    Grid best;
    int32_t bestPenalty = std::numeric_limits<int32_t>::max();
    for (int32_t mask = 0; mask < kMaskCount; ++mask) {
        Grid candidate = unmasked;
        ApplyMask(candidate, inversions, mask);
        WriteFormat(candidate, FormatBits(level, mask));
        const int32_t penalty = GridPenalty(candidate);
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            best = std::move(candidate);
        }
    }
    PutGrid(best, symbol);
    return true;
}

} // namespace qr_masks
