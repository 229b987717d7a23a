#pragma once
// Cutting, copying and walking CP932 strings without splitting a
// double-byte character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Copies the whole characters of text that fit in maxBytes into buffer, then
// a NUL; buffer holds at least maxBytes + 1 bytes.
void CopyMbBytes(char* buffer, std::string_view text, std::size_t maxBytes);

// Takes the first character off text into character (two bytes for a pair,
// else one); false, and character empty, when text is empty.
bool GetNextMbChar(std::string_view& text, std::string& character);

// Number of characters; a lead byte counts its following byte as part of
// the same character.
int32_t CountChars(std::string_view text);

// Cuts text to at most maxBytes bytes, before a pair that would straddle the
// limit. 1 when it was cut, 0 when it was empty or short enough.
int32_t TruncateBytes(std::string& text, std::size_t maxBytes);

// Cuts text to at most maxChars characters. 1 when it was cut.
int32_t TruncateChars(std::string& text, std::size_t maxChars);

// 1 when the last character is the single byte "\": the trail byte 0x5C of
// a double-byte character such as 表 does not count.
int32_t EndsWithBackslash(std::string_view text);

// Appends one "\" unless the path already ends with one.
void AddBackslash(std::string& folder);

// Lower-case letters to upper case, the full-width ａ-ｚ included; trail
// bytes of double-byte characters are never touched.
std::string MbUpper(std::string_view text);
