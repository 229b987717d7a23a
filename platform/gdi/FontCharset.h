#pragma once
// Text of outside files (metafile text records, font face names) is bytes in
// the code page of the character set of the font it is drawn with. These
// decode it by that character set.
#include "platform/gdi/FontFaces.h"

#include <QString>
#include <cstddef>
#include <string_view>
#include <vector>

// Character sets of a font description, besides ANSI_CHARSET and
// SHIFTJIS_CHARSET.
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE JOHAB_CHARSET = 130;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;

// The iconv name of the code page a character set stands for. The default
// character set, and those without a code page of their own (OEM, Mac), are
// the system's code page 932; the symbol set reads as code page 1252.
const char* CharsetCodePage(BYTE charset);

// One character of decoded text and the bytes it came from.
struct DecodedChar {
    QString text; // one character (two UTF-16 units beyond the BMP); U+FFFD when not decodable
    std::size_t offset = 0;
    std::size_t length = 0; // 1, or 2 for a double-byte character
};

// The text split into characters by the code page's lead-byte rules, each
// decoded. Bytes the code page lacks become U+FFFD, never a lost string.
std::vector<DecodedChar> DecodeCharacters(BYTE charset, std::string_view bytes);
QString DecodeText(BYTE charset, std::string_view bytes);
