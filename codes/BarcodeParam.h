#pragma once
// BARCODE_PARAM: the 736-byte parameter block of the barcode library entry.
// The block is kept as typed fields and packed to and from its byte form
// field by field at the offsets below; bytes not listed stay zero.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class Archive;

// Type codes of the block.
enum BarcodeType : int32_t {
    barcodeJan8 = 0,
    barcodeJan13 = 1,
    barcodeCode39 = 2,
    barcodeCode128 = 3,
    barcodeUpcA = 4,
    barcodeUpcE = 5,
    barcodeNw7 = 6,
    barcodeItf = 7,
    barcodeCustomer = 8, // postal customer barcode
};

// CODE 128 special codes as stored: FNC1 to FNC4 are -1 to -4, control codes
// their CODE 128 values 64 (NUL) to 95 (US/DEL). Each stands in the data as
// one byte kCode128Marker.
constexpr int32_t kCode128Fnc1 = -1;
constexpr int32_t kCode128Fnc4 = -4;
constexpr unsigned char kCode128Marker = 0xDB;
constexpr int32_t kMaxSpecialCodes = 32;
using SpecialCodes = std::array<int32_t, kMaxSpecialCodes>;

struct BARCODE_PARAM {
    static constexpr std::size_t kSize = 736;
    static constexpr std::size_t kDataBytes = 128;
    static constexpr std::size_t kFaceBytes = 32;
    // Offsets of the fields in the packed block.
    static constexpr std::size_t kTypeOffset = 0;
    static constexpr std::size_t kDataOffset = 4;
    static constexpr std::size_t kHeightOffset = 136;
    static constexpr std::size_t kNarrowOffset = 144;
    static constexpr std::size_t kCheckOffset = 152;
    static constexpr std::size_t kMarginsOffset = 156;
    static constexpr std::size_t kShowTextOffset = 160;
    static constexpr std::size_t kRatioOffset = 168;
    static constexpr std::size_t kTextSizeOffset = 176;
    static constexpr std::size_t kFaceOffset = 180;
    static constexpr std::size_t kSpecialCountOffset = 212;
    static constexpr std::size_t kSpecialCodesOffset = 216;
    static constexpr std::size_t kBearerOffset = 728;

    int32_t type = barcodeJan13;
    std::string data;        // CP932, at most kDataBytes bytes
    double heightCm = 0.0;   // bar height (long bar of the customer barcode)
    double narrowMm = 0.0;   // narrow bar (module) width
    int32_t checkDigit = 0;
    int32_t margins = 0;
    int32_t showText = 0;
    double ratio = 0.0;      // wide : narrow
    int32_t textSize = 0;    // tenths of a point
    std::string faceName;    // CP932, fewer than kFaceBytes bytes
    int32_t specialCount = 0;
    SpecialCodes specialCodes{};
    int32_t bearerFrame = 0;

    using Block = std::array<uint8_t, kSize>;
    // The byte form; data and face are cut on a character boundary so that
    // their terminators fit, a special count is limited to 0..32.
    Block Pack() const;
    // Reads a block; fails (nullopt) on a special count outside 0..32. A data
    // or face field without terminator ends at the field's end.
    static std::optional<BARCODE_PARAM> Unpack(std::span<const uint8_t, kSize> block);
};
static_assert(sizeof(BARCODE_PARAM::Block) == 736);

// The special codes of a CODE 128 barcode as documents store them: 132 bytes,
// the count then 32 codes. A stored count outside 0..32 is refused with the
// archive's generic error and the values are left as they were.
void StoreSpecialCodes(Archive& ar, int32_t count, const SpecialCodes& codes);
void LoadSpecialCodes(Archive& ar, int32_t& count, SpecialCodes& codes);
