#pragma once
// Module patterns from libzint. Only the encoded modules are taken from the
// library: what is drawn, where and how large, is decided by the callers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zint_symbols {

// A pattern of dark (1) and light (0) modules, row by row.
struct ModulePattern {
    int32_t width = 0;                       // modules per row
    std::vector<std::vector<uint8_t>> rows;  // each of width entries
    std::string text;                        // human-readable digits (EAN/UPC)
    bool Dark(int32_t row, int32_t column) const { return rows[std::size_t(row)][std::size_t(column)] != 0; }
    // Up to 64 modules of a row from column `first` as bits, module first + i
    // at bit i; light past the row's end.
    uint64_t Bits(int32_t row, int32_t first) const;
    // Sets up to 64 modules of a row from column `first` to bits as Bits
    // gives them (1 dark, 0 light); none past the row's end.
    void PutBits(int32_t row, int32_t first, uint64_t bits);
};

// A rectangle of dark modules, in modules.
struct ModuleBlock {
    int32_t column, row, width, height;
};

// The dark modules as few rectangles: the dark runs of each row, a run
// joined with the one of the same columns in the row above. Drawing these
// rather than every module keeps vector output small.
std::vector<ModuleBlock> DarkBlocks(const ModulePattern& pattern);

// A square pattern (a QR symbol) turned clockwise, as it shows on a page
// whose y axis points down, by whole quarter turns (any count; negative
// counts turn the other way).
ModulePattern QuarterTurned(const ModulePattern& pattern, int32_t clockwiseTurns);

enum class EanUpc { ean8, ean13, upcA, upcE };

// EAN-8/13 and UPC-A/E bars without quiet zones (67, 95, 95 and 51 modules).
// digits: the data without check digit (shorter data are padded with leading
// zeros), or with a check digit that must then be right. False when zint
// refuses the data.
bool EncodeEanUpc(EanUpc kind, std::string_view digits, ModulePattern& out);

// The postal customer barcode of Japan Post: three rows (upper half, the
// timing band, lower half) of 133 modules, bars on even modules. data: seven
// digits of the postal code followed by the address code (digits, A to Z and
// "-"); an address code longer than the symbol holds is cut. False when
// zint refuses the data.
bool EncodeJapanPost(std::string_view data, ModulePattern& out);

// QR results.
constexpr int32_t kQrEncoded = 0;
constexpr int32_t kQrTooLong = -1;   // the data do not fit the version, or no symbol has it
constexpr int32_t kQrBadInput = -2;  // empty data, bad level or mask
// The versions a QR symbol can have.
constexpr int32_t kQrMinVersion = 1;
constexpr int32_t kQrMaxVersion = 40;

// A QR symbol of exactly the given version (1 to 40) and level (0 L, 1 M,
// 2 Q, 3 H) for CP932 bytes: double-byte characters of the Kanji ranges go
// in Kanji mode, everything else in the other modes as bytes, without ECI.
// The version is never raised: data that do not fit give kQrTooLong.
// mask: 0 to 7 makes the symbol with that data mask; kQrBestMask takes the
// mask of the lowest penalty.
constexpr int32_t kQrBestMask = -1;
int32_t EncodeQr(std::string_view cp932Bytes, int32_t level, int32_t version, ModulePattern& out,
                 int32_t mask = kQrBestMask);

} // namespace zint_symbols
