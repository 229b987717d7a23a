#include "platform/outside/ZintSymbols.h"

#include "platform/outside/QrMasks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <zint.h>

namespace zint_symbols {
namespace {

static_assert(std::endian::native == std::endian::little, "eight modules are read and written as one word");

// Bit k set for each byte k (from the lowest) that is not zero: the top bit
// of each byte tells whether it is, without a carry into the next, and one
// product gathers the eight top bits in the highest byte.
uint64_t NonZeroBytes(uint64_t eight)
{
    constexpr uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7F;
    const uint64_t top = (((eight & kLowSeven) + kLowSeven) | eight) & ~kLowSeven;
    return ((top >> 7) * 0x0102040810204080) >> 56;
}

// The eight modules, bytes of 0 and 1, that the bits of a byte stand for.
constexpr std::array<uint64_t, 256> kSpreadBytes = [] {
    std::array<uint64_t, 256> spread{};
    for (std::size_t bits = 0; bits < spread.size(); ++bits)
        for (int k = 0; k < 8; ++k)
            spread[bits] |= uint64_t((bits >> k) & 1) << (8 * k);
    return spread;
}();

// One row of a pattern as bits, its dark runs found a word at a time rather
// than with a branch per module.
class RowBits {
public:
    explicit RowBits(int32_t width) : m_width(width), m_words(std::size_t(width + 63) / 64) {}

    // Modules past the width are light.
    void Take(const ModulePattern& pattern, int32_t row)
    {
        for (std::size_t word = 0; word < m_words.size(); ++word)
            m_words[word] = pattern.Bits(row, int32_t(word * 64));
        if (m_width % 64 != 0)
            m_words.back() &= (uint64_t(1) << (m_width % 64)) - 1;
    }
    // The first dark (or light) module at or after `from`; the width when none.
    int32_t NextDark(int32_t from) const { return Next(from, 0); }
    int32_t NextLight(int32_t from) const { return Next(from, ~uint64_t(0)); }

private:
    int32_t Next(int32_t from, uint64_t flip) const
    {
        for (auto word = std::size_t(from >> 6); from < m_width; from = int32_t(++word * 64)) {
            const uint64_t ahead = (m_words[word] ^ flip) & (~uint64_t(0) << (from & 63));
            if (ahead != 0)
                return std::min(int32_t(word * 64) + std::countr_zero(ahead), m_width);
        }
        return m_width;
    }

    int32_t m_width;
    std::vector<uint64_t> m_words;
};

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol NewSymbol(int symbology)
{
    Symbol symbol(ZBarcode_Create());
    if (symbol) {
        symbol->symbology = symbology;
        symbol->input_mode = DATA_MODE;
        symbol->show_hrt = 1;
    }
    return symbol;
}

// The encoded rows of a symbol zint has made (one bit per module).
void TakeModules(const zint_symbol& symbol, ModulePattern& out)
{
    const int width = symbol.width;
    out.width = width;
    out.rows.assign(std::size_t(symbol.rows), std::vector<uint8_t>(std::size_t(width), 0));
    constexpr int kRowBytes = int(sizeof symbol.encoded_data[0]);
    for (int row = 0; row < symbol.rows; ++row) {
        const unsigned char* bits = symbol.encoded_data[row];
        for (int word = 0; word * 64 < width; ++word) {
            uint64_t packed = 0;
            for (int k = 0; k < 8 && word * 8 + k < kRowBytes; ++k)
                packed |= uint64_t(bits[word * 8 + k]) << (8 * k);
            out.PutBits(row, word * 64, packed);
        }
    }
    out.text = reinterpret_cast<const char*>(symbol.text);
}

bool Encode(zint_symbol& symbol, std::string_view data)
{
    if (data.empty() || data.size() > 4096)
        return false;
    const int result =
        ZBarcode_Encode(&symbol, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    return result < ZINT_ERROR;
}

} // namespace

ModulePattern QuarterTurned(const ModulePattern& pattern, int32_t clockwiseTurns)
{
    const int32_t turns = ((clockwiseTurns % 4) + 4) % 4;
    const int32_t n = pattern.width;
    if (turns == 0 || n <= 0 || int32_t(pattern.rows.size()) != n)
        return pattern;
    ModulePattern turned = pattern;
    for (int32_t row = 0; row < n; ++row)
        for (int32_t column = 0; column < n; ++column) {
            // The module that lands at (row, column).
            const bool dark = turns == 1   ? pattern.Dark(n - 1 - column, row)
                              : turns == 2 ? pattern.Dark(n - 1 - row, n - 1 - column)
                                           : pattern.Dark(column, n - 1 - row);
            turned.rows[std::size_t(row)][std::size_t(column)] = dark ? 1 : 0;
        }
    return turned;
}

uint64_t ModulePattern::Bits(int32_t row, int32_t first) const
{
    const std::vector<uint8_t>& modules = rows[std::size_t(row)];
    const std::size_t begin = std::min(modules.size(), std::size_t(first));
    const std::size_t count = std::min<std::size_t>(modules.size() - begin, 64);
    uint64_t bits = 0;
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        uint64_t eight;
        std::memcpy(&eight, modules.data() + begin + at, sizeof eight);
        bits |= NonZeroBytes(eight) << at;
    }
    for (; at < count; ++at)
        bits |= uint64_t(modules[begin + at] != 0) << at;
    return bits;
}

void ModulePattern::PutBits(int32_t row, int32_t first, uint64_t bits)
{
    std::vector<uint8_t>& modules = rows[std::size_t(row)];
    const std::size_t begin = std::min(modules.size(), std::size_t(first));
    const std::size_t count = std::min<std::size_t>(modules.size() - begin, 64);
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8)
        std::memcpy(modules.data() + begin + at, &kSpreadBytes[(bits >> at) & 0xFF], 8);
    for (; at < count; ++at)
        modules[begin + at] = uint8_t((bits >> at) & 1);
}

std::vector<ModuleBlock> DarkBlocks(const ModulePattern& pattern)
{
    std::vector<ModuleBlock> blocks;
    const int32_t width = std::max(pattern.width, 0);
    blocks.reserve(pattern.rows.size() * std::size_t(width) / 4);
    RowBits bits(width);
    // Blocks still open below, as indices into blocks, left to right.
    std::vector<std::size_t> open, next;
    for (int32_t row = 0; row < int32_t(pattern.rows.size()); ++row) {
        next.clear();
        std::size_t above = 0;
        bits.Take(pattern, row);
        for (int32_t start = bits.NextDark(0); start < width;) {
            const int32_t end = bits.NextLight(start);
            while (above < open.size() && blocks[open[above]].column < start)
                ++above;
            const bool sameRun = above < open.size() && blocks[open[above]].column == start &&
                                 blocks[open[above]].width == end - start;
            if (sameRun) {
                ++blocks[open[above]].height;
                next.push_back(open[above]);
            } else {
                blocks.push_back({start, row, end - start, 1});
                next.push_back(blocks.size() - 1);
            }
            start = bits.NextDark(end);
        }
        open.swap(next);
    }
    return blocks;
}

bool EncodeEanUpc(EanUpc kind, std::string_view digits, ModulePattern& out)
{
    // Data digits without the check digit, and the width of a full symbol.
    std::size_t dataDigits = 12;
    int symbology = BARCODE_EANX;
    int32_t width = 95;
    switch (kind) {
    case EanUpc::ean8: dataDigits = 7; width = 67; break;
    case EanUpc::ean13: break;
    case EanUpc::upcA: dataDigits = 11; symbology = BARCODE_UPCA; break;
    case EanUpc::upcE: dataDigits = 7; symbology = BARCODE_UPCE; width = 51; break;
    }
    if (digits.size() > dataDigits + 1)
        return false;
    std::string padded;
    if (digits.size() < dataDigits)
        padded.assign(dataDigits - digits.size(), '0');
    padded += digits;
    Symbol symbol = NewSymbol(symbology);
    if (!symbol || !Encode(*symbol, padded) || symbol->rows < 1 || symbol->width != width)
        return false;
    // The bars are the first row; zint adds no others without add-on.
    TakeModules(*symbol, out);
    out.rows.resize(1);
    return true;
}

bool EncodeJapanPost(std::string_view data, ModulePattern& out)
{
    // The symbol holds 20 characters; zint takes no more input than that and
    // drops what does not fit once letters take two characters each.
    constexpr std::size_t kMaxCharacters = 20;
    Symbol symbol = NewSymbol(BARCODE_JAPANPOST);
    if (!symbol || !Encode(*symbol, data.substr(0, kMaxCharacters)) || symbol->rows != 3)
        return false;
    TakeModules(*symbol, out);
    out.text.clear();
    return true;
}

int32_t EncodeQr(std::string_view cp932Bytes, int32_t level, int32_t version, ModulePattern& out, int32_t mask)
{
    if (cp932Bytes.empty() || level < 0 || level > 3 || mask < kQrBestMask || mask >= qr_masks::kMaskCount)
        return kQrBadInput;
    // No symbol has such a version, so nothing fits it.
    if (version < kQrMinVersion || version > kQrMaxVersion)
        return kQrTooLong;
    // One symbol a thread, cleared between codes: a new one is a large
    // block of memory zeroed whole, where clearing zeroes the rows used.
    thread_local const Symbol kept = NewSymbol(BARCODE_QRCODE);
    if (!kept)
        return kQrBadInput;
    zint_symbol* const symbol = kept.get();
    ZBarcode_Clear(symbol);
    symbol->option_1 = level + 1;
    symbol->option_2 = version;
    // zint's own choice of mask scores all eight far more slowly than the
    // encoding takes; the best mask is chosen from mask 0 afterwards.
    symbol->option_3 = ZINT_FULL_MULTIBYTE | ((mask == kQrBestMask ? 0 : mask) + 1) << 8;
    symbol->eci = 0;
    const int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(cp932Bytes.data()),
                                       int(cp932Bytes.size()));
    if (result == ZINT_ERROR_TOO_LONG)
        return kQrTooLong;
    if (result >= ZINT_ERROR)
        return kQrBadInput;
    // Never a silently larger symbol than asked for.
    if (symbol->width != 4 * version + 17 || symbol->rows != symbol->width)
        return kQrTooLong;
    TakeModules(*symbol, out);
    out.text.clear();
    // Should the format information not read back, mask 0 stays: a sound
    // symbol all the same.
    if (mask == kQrBestMask)
        qr_masks::ChooseBestMask(out);
    return kQrEncoded;
}

} // namespace zint_symbols
