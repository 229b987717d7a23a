#pragma once
// Encoders of the linear symbologies into bar and space elements. CODE 39,
// NW-7 and ITF have narrow and wide elements whose ratio the caller chooses;
// CODE 128, EAN and UPC elements are whole modules (narrow counts).
#include "codes/BarcodeParam.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One element: narrow x narrow width + wide x wide width. Elements alternate
// bar, space, bar … starting with a bar. A guard bar of EAN/UPC reaches down
// into the text line.
struct BarElement {
    uint16_t narrow = 0;
    uint16_t wide = 0;
    bool guard = false;
    friend bool operator==(const BarElement&, const BarElement&) = default;
};

struct LinearSymbol {
    std::vector<BarElement> elements;
    std::string text; // human-readable text (CP932); EAN/UPC: all digits
    // Sum of the narrow and of the wide counts.
    int32_t NarrowCount() const;
    int32_t WideCount() const;
};

// CODE 39 with start and stop "*", a narrow gap between characters and, when
// asked, the modulo-43 check character. Digits, A-Z and "-. $/+%".
bool EncodeCode39(std::string_view data, bool check, LinearSymbol& out);
// NW-7 (Codabar): data with its start and stop characters (A-D, a-d); no
// check character (the widths the barcode object measures have none).
bool EncodeNw7(std::string_view data, LinearSymbol& out);
// ITF: digits, the modulo-10 check digit (weights 3, 1 from the right) when
// asked, a leading zero when the count is odd.
bool EncodeItf(std::string_view data, bool check, LinearSymbol& out);
// CODE 128 in sets A and B: printable bytes and the special codes, one per
// marker byte 0xDB in order; a byte or code the current set lacks latches to
// the other set. The modulo-103 check symbol when asked.
bool EncodeCode128(std::string_view data, bool check, std::span<const int32_t> specials, LinearSymbol& out);
// EAN-8/13, UPC-A/E module runs (patterns from libzint).
bool EncodeEanUpc(int32_t type, std::string_view data, LinearSymbol& out);

// CODE 128 sets.
constexpr int32_t kCode128SetA = 0;
constexpr int32_t kCode128SetB = 1;
// The set a CODE 128 text starts in.
int32_t Code128StartSet(std::string_view data, std::span<const int32_t> specials);
// Whether a set holds a data byte / a special code.
bool Code128SetHasByte(int32_t set, unsigned char byte);
bool Code128SetHasSpecial(int32_t set, int32_t code);
