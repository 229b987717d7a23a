#include "platform/outside/QrMasks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace qr_masks {
namespace {

using zint_symbols::ModulePattern;

constexpr int32_t kSmallest = 21;  // version 1
constexpr int32_t kLargest = 177;  // version 40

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

int32_t ReadFormat(const ModulePattern& symbol)
{
    int32_t bits = 0;
    for (int32_t bit = 0; bit < 15; ++bit) {
        const Place place = FirstCopy(bit);
        bits |= int32_t(symbol.Dark(place.row, place.column)) << bit;
    }
    return bits;
}

// The level of a symbol whose format information says `mask`, or -1.
int32_t LevelWithMask(const ModulePattern& symbol, int32_t mask)
{
    const int32_t bits = ReadFormat(symbol);
    for (int32_t level = 0; level < 4; ++level)
        if (FormatBits(level, mask) == bits)
            return level;
    return -1;
}

// A line of modules as bits, bit i the i-th module; three words hold the
// largest symbol.
using Words = std::array<uint64_t, 3>;

void SetBit(Words& words, int32_t index)
{
    words[std::size_t(index >> 6)] |= uint64_t(1) << (index & 63);
}

void ClearBit(Words& words, int32_t index)
{
    words[std::size_t(index >> 6)] &= ~(uint64_t(1) << (index & 63));
}

Words operator^(const Words& a, const Words& b)
{
    return {a[0] ^ b[0], a[1] ^ b[1], a[2] ^ b[2]};
}

// The same line in W words, W as few as the symbol's size allows; the rules
// work on whole lines at once, a few word operations for what would
// otherwise be a branch per module.
template <int W>
struct Line {
    std::array<uint64_t, W> w{};

    explicit Line(const Words& words) { std::copy_n(words.begin(), W, w.begin()); }
    Line() = default;

    Line operator&(const Line& o) const { return Combine(o, [](uint64_t a, uint64_t b) { return a & b; }); }
    Line operator|(const Line& o) const { return Combine(o, [](uint64_t a, uint64_t b) { return a | b; }); }
    Line operator^(const Line& o) const { return Combine(o, [](uint64_t a, uint64_t b) { return a ^ b; }); }
    Line operator~() const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = ~w[i];
        return r;
    }
    int32_t Count() const
    {
        int32_t count = 0;
        for (uint64_t word : w)
            count += std::popcount(word);
        return count;
    }
    // Bit i tells module i - k (k from 1 to 63); light before the first.
    Line Before(int k) const
    {
        Line r;
        r.w[0] = w[0] << k;
        for (int i = 1; i < W; ++i)
            r.w[i] = (w[i] << k) | (w[i - 1] >> (64 - k));
        return r;
    }
    // Bit i tells module i + k (k from 1 to 63); light beyond the last.
    Line After(int k) const
    {
        Line r;
        for (int i = 0; i + 1 < W; ++i)
            r.w[i] = (w[i] >> k) | (w[i + 1] << (64 - k));
        r.w[W - 1] = w[W - 1] >> k;
        return r;
    }

private:
    template <class Op>
    Line Combine(const Line& o, Op op) const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = op(w[i], o.w[i]);
        return r;
    }
};

// Rules 1 and 3 along one line, counted the way libzint counts them so that
// the symbols stay exactly those it would make. `inside` has a bit for
// every module of the line.
template <int W>
int32_t LinePenalty(const Line<W>& dark, const Line<W>& inside)
{
    // Rule 1: 3 for a run of five of one colour, 1 more for each beyond. A
    // bit of `same` says a module has the colour of the one before; a run
    // has reached five modules where four such bits end.
    const Line<W> same = ~(dark ^ dark.Before(1)) & inside & inside.Before(1);
    const Line<W> fivePlus = same & same.Before(1) & same.Before(2) & same.Before(3);
    const Line<W> fifth = fivePlus & ~fivePlus.Before(1);
    const int32_t runs = fivePlus.Count() + 2 * fifth.Count();
    // Rule 3: 40 for a dark-light-dark-dark-dark-light-dark window with four
    // light modules before it or else after it; outside the symbol is light.
    const Line<W> window = dark & ~dark.After(1) & dark.After(2) & dark.After(3) & dark.After(4) & ~dark.After(5) &
                           dark.After(6);
    const Line<W> lightBefore = ~(dark.Before(1) | dark.Before(2) | dark.Before(3) | dark.Before(4));
    const Line<W> lightAfter = ~(dark.After(7) | dark.After(8) | dark.After(9) | dark.After(10));
    return runs + 40 * (window & (lightBefore | lightAfter)).Count();
}

template <int W>
int32_t LinesPenalty(const Words* rows, const Words* columns, int32_t size)
{
    Words all{};
    for (int32_t i = 0; i < size; ++i)
        SetBit(all, i);
    const Line<W> inside(all);
    const Line<W> pairs = inside.After(1);
    int32_t penalty = 0;
    int32_t blocks = 0;
    int32_t dark = 0;
    Line<W> above;
    for (int32_t i = 0; i < size; ++i) {
        const Line<W> row(rows[i]);
        penalty += LinePenalty(row, inside) + LinePenalty(Line<W>(columns[i]), inside);
        // Rule 2: 3 for every two-by-two block of one colour.
        if (i > 0)
            blocks += (~(above ^ above.After(1)) & ~(row ^ row.After(1)) & ~(above ^ row) & pairs).Count();
        dark += row.Count();
        above = row;
    }
    // Rule 4: 10 for every whole five per cent the dark share is off half.
    const int32_t total = size * size;
    return penalty + 3 * blocks + 10 * (std::abs(20 * dark - 10 * total) / total);
}

int32_t PenaltyOfLines(const Words* rows, const Words* columns, int32_t size)
{
    if (size <= 64)
        return LinesPenalty<1>(rows, columns, size);
    if (size <= 128)
        return LinesPenalty<2>(rows, columns, size);
    return LinesPenalty<3>(rows, columns, size);
}

#if defined(__x86_64__) || defined(__i386__)
// The same for processors that count the bits of a word in one
// instruction, the rules inlined so that every count is that instruction.
[[gnu::target("popcnt"), gnu::flatten]] int32_t PenaltyOfLinesCountingInOne(const Words* rows, const Words* columns,
                                                                             int32_t size)
{
    return PenaltyOfLines(rows, columns, size);
}
#endif

// The rules count the bits of every line of every mask.
int32_t SymbolPenalty(const Words* rows, const Words* columns, int32_t size)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool countsInOne = __builtin_cpu_supports("popcnt");
    if (countsInOne)
        return PenaltyOfLinesCountingInOne(rows, columns, size);
#endif
    return PenaltyOfLines(rows, columns, size);
}

// Transposes 64 x 64 modules: bit j of word i goes to bit i of word j. Each
// step swaps the upper right and lower left quarters of blocks half as
// large as before.
void Transpose(std::array<uint64_t, 64>& block)
{
    uint64_t low = 0x00000000FFFFFFFF; // the left half of each block's columns
    for (int half = 32; half != 0; half >>= 1, low ^= low << half)
        for (int top = 0; top < 64; top = ((top | half) + 1) & ~half) {
            const int bottom = top | half;
            const uint64_t swapped = ((block[std::size_t(top)] >> half) ^ block[std::size_t(bottom)]) & low;
            block[std::size_t(bottom)] ^= swapped;
            block[std::size_t(top)] ^= swapped << half;
        }
}

// The rows and columns of a square symbol as lines, kept alike.
struct Lines {
    int32_t size = 0;
    std::array<Words, kLargest> rows{}, columns{};

    Lines() = default;
    explicit Lines(int32_t side) : size(side) {}
    explicit Lines(const ModulePattern& symbol) : size(symbol.width)
    {
        for (int32_t row = 0; row < size; ++row)
            for (int32_t word = 0; word * 64 < size; ++word)
                rows[std::size_t(row)][std::size_t(word)] = symbol.Bits(row, word * 64);
        // The columns are the rows transposed, 64 by 64 modules at a time.
        for (int32_t across = 0; across * 64 < size; ++across)
            for (int32_t down = 0; down * 64 < size; ++down) {
                std::array<uint64_t, 64> block{};
                for (int32_t i = 0; i < 64 && down * 64 + i < size; ++i)
                    block[std::size_t(i)] = rows[std::size_t(down * 64 + i)][std::size_t(across)];
                Transpose(block);
                for (int32_t i = 0; i < 64 && across * 64 + i < size; ++i)
                    columns[std::size_t(across * 64 + i)][std::size_t(down)] = block[std::size_t(i)];
            }
    }

    void Set(int32_t row, int32_t column)
    {
        SetBit(rows[std::size_t(row)], column);
        SetBit(columns[std::size_t(column)], row);
    }
    void Put(int32_t row, int32_t column, bool dark)
    {
        if (dark) {
            Set(row, column);
            return;
        }
        ClearBit(rows[std::size_t(row)], column);
        ClearBit(columns[std::size_t(column)], row);
    }
    // Inverts the modules that are dark in `inverted`.
    void Invert(const Lines& inverted)
    {
        for (std::size_t i = 0; i < std::size_t(size); ++i) {
            rows[i] = rows[i] ^ inverted.rows[i];
            columns[i] = columns[i] ^ inverted.columns[i];
        }
    }
    void WriteFormat(int32_t bits)
    {
        for (int32_t bit = 0; bit < 15; ++bit) {
            const bool dark = (bits >> bit) & 1;
            const Place first = FirstCopy(bit);
            const Place second = SecondCopy(bit, size);
            Put(first.row, first.column, dark);
            Put(second.row, second.column, dark);
        }
    }
    void WriteTo(ModulePattern& symbol) const
    {
        for (int32_t row = 0; row < size; ++row)
            for (int32_t word = 0; word * 64 < size; ++word)
                symbol.PutBits(row, word * 64, rows[std::size_t(row)][std::size_t(word)]);
    }
    int32_t Penalty() const { return SymbolPenalty(rows.data(), columns.data(), size); }
};

// The modules each mask inverts, as lines per mask: what depends on the
// symbol's size only.
using MaskLayout = std::array<Lines, kMaskCount>;

std::unique_ptr<MaskLayout> MakeLayout(int32_t size)
{
    auto layout = std::make_unique<MaskLayout>();
    layout->fill(Lines(size));
    const std::vector<uint8_t> inversions = InversionBits(size);
    for (int32_t row = 0; row < size; ++row)
        for (int32_t column = 0; column < size; ++column)
            for (int32_t mask = 0; mask < kMaskCount; ++mask)
                if ((inversions[std::size_t(row * size + column)] >> mask) & 1)
                    (*layout)[std::size_t(mask)].Set(row, column);
    return layout;
}

const MaskLayout& LayoutFor(int32_t size)
{
    constexpr int32_t kVersions = 40;
    static std::array<std::once_flag, kVersions> made;
    static std::array<std::unique_ptr<MaskLayout>, kVersions> layouts;
    const auto index = std::size_t((size - 17) / 4 - 1);
    std::call_once(made[index], [&] { layouts[index] = MakeLayout(size); });
    return *layouts[index];
}

// The mask of the lowest penalty (the lowest-numbered among equals) for a
// symbol without mask. Each mask is tried on the symbol itself and taken
// off again; the format information is then the last mask's.
int32_t BestMask(Lines& unmasked, const MaskLayout& layout, int32_t level)
{
    int32_t best = 0;
    int32_t bestPenalty = std::numeric_limits<int32_t>::max();
    for (int32_t mask = 0; mask < kMaskCount; ++mask) {
        unmasked.Invert(layout[std::size_t(mask)]);
        unmasked.WriteFormat(FormatBits(level, mask));
        const int32_t penalty = unmasked.Penalty();
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            best = mask;
        }
        unmasked.Invert(layout[std::size_t(mask)]);
    }
    return best;
}

} // namespace

int32_t Penalty(const ModulePattern& symbol)
{
    return IsQrSize(symbol) ? Lines(symbol).Penalty() : 0;
}

int32_t MaskOf(const ModulePattern& symbol)
{
    if (!IsQrSize(symbol))
        return -1;
    for (int32_t mask = 0; mask < kMaskCount; ++mask)
        if (LevelWithMask(symbol, mask) >= 0)
            return mask;
    return -1;
}

bool Remask(ModulePattern& symbol, int32_t from, int32_t to)
{
    if (!IsQrSize(symbol) || from < 0 || from >= kMaskCount || to < 0 || to >= kMaskCount)
        return false;
    const int32_t level = LevelWithMask(symbol, from);
    if (level < 0)
        return false;
    const MaskLayout& layout = LayoutFor(symbol.width);
    Lines lines(symbol);
    lines.Invert(layout[std::size_t(from)]);
    lines.Invert(layout[std::size_t(to)]);
    lines.WriteFormat(FormatBits(level, to));
    lines.WriteTo(symbol);
    return true;
}

bool ChooseBestMask(ModulePattern& symbol)
{
    if (!IsQrSize(symbol))
        return false;
    const int32_t level = LevelWithMask(symbol, 0);
    if (level < 0)
        return false;
    const MaskLayout& layout = LayoutFor(symbol.width);
    Lines lines(symbol);
    lines.Invert(layout[0]);
    const int32_t best = BestMask(lines, layout, level);
    lines.Invert(layout[std::size_t(best)]);
    lines.WriteFormat(FormatBits(level, best));
    lines.WriteTo(symbol);
    return true;
}

} // namespace qr_masks
