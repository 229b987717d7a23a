#pragma once
// CBarcodeCheckSub: whether a CP932 text can be encoded in a symbology.
// Every check works on bytes; a double-byte lead byte fails every check but
// the QR check. Answers are 1 (valid) or 0. The class holds no state.
#include <cstdint>
#include <string_view>

class CBarcodeCheckSub {
public:
    // "0" to "9" only (JAN, UPC, ITF); an empty text is valid.
    int32_t IsDigits(std::string_view text) const;
    // Digits, A to Z and "-. $/+%".
    int32_t IsCode39Char(unsigned char c) const;
    int32_t IsCode39Text(std::string_view text) const;
    // Digits, letters, the space and ASCII punctuation; a marker byte 0xDB
    // when the text holds exactly count markers.
    int32_t IsCode128Char(unsigned char c) const;
    int32_t IsCode128Text(std::string_view text, int32_t count) const;
    // Whether the text holds exactly count marker bytes, the second byte of
    // double-byte characters skipped.
    int32_t CountMarkersEquals(std::string_view text, int32_t count) const;
    // Start and stop "ABCDabcd", digits and "-$:/.+" between; with
    // showMessages the failure is told (messages 42012, 42013).
    int32_t IsNw7Text(std::string_view text, int32_t showMessages) const;
    // Single bytes, and double-byte characters of the QR Kanji ranges.
    int32_t IsQrText(std::string_view text) const;
    // At least 7 bytes, the first 7 digits.
    int32_t IsPostalCodeHead(std::string_view text) const;
    // Digits, A to Z and "-"; an empty text is valid.
    int32_t IsAddressCode(std::string_view text) const;
};

// A double-byte character (lead, trail) that QR codes take in Kanji mode:
// the JIS X 0208 area of Shift-JIS.
bool IsQrKanji(unsigned char lead, unsigned char trail);
