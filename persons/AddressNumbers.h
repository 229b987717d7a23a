#pragma once
// The house-number part of Japanese addresses in CP932 text: bringing kanji
// numerals, full-width digits and dashes into one form, finding where the
// number part begins and ends, and splitting an address around it.
//
// The texts are expected in full-width form (ToFullWidth), with CR LF as the
// only single-byte content. They are walked character by character, so a
// stray single-byte character never makes the walk read half a character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Byte position of the first full-width digit (kanji digits do not count),
// or -1.
int32_t FindFirstDigit(std::string_view text);

// The length, in characters, of the longest run of consecutive full-width
// digits; 0 when there is none.
int32_t LongestFullWidthDigitRun(std::string text);

// Byte position where the number part that starts at the first full-width
// digit ends: digits, the number-part words (丁目, 番地, 号, dashes, Ａ-Ｒ,
// ａ-ｇ …) and a direction word (東西南北) followed by a digit. -1 when there
// is no digit or the number part runs to the end of the text.
int32_t FindNumberEnd(std::string_view text);

// Turns the kanji numerals around each occurrence of marker into full-width
// digits (十五 → １５, 二十 → ２０, 十 → １０). With needsNumberAfter set, an
// occurrence must be followed by a digit and one more character, else the
// pass ends there. The marker 番 leaves texts holding 麻布 alone (十番 is a
// place name).
void NormalizeBlockNumber(std::string& text, std::string_view marker, int32_t needsNumberAfter);

// NormalizeBlockNumber with each block marker (丁目, 丁, 番地, 番, 号, 地割,
// 線, の, ノ and the dashes) in turn: 三丁目十五番地二 → ３丁目１５番地２.
void NormalizeAddressNumbers(std::string& text);

// Every full-width digit becomes its kanji digit (１ → 一, ０ → 〇).
void FullWidthDigitsToKanji(std::string& text);

// Every full-width digit becomes its ASCII digit, one byte shorter each.
void FullWidthDigitsToAscii(std::string& text);

// Dashes (ー ― ‐ －) standing between two number characters (full-width or
// kanji digit, 十) become dash (‐ when none is given); a － elsewhere becomes
// ―.
void NormalizeAddressDashes(std::string& text, std::optional<std::string_view> dash = std::nullopt);

// Splits text into the part before the first full-width digit, the number
// part and the rest; all three are emptied first. Without a digit the whole
// text is before; a number part that runs to the end leaves rest empty.
void SplitAddressAtNumber(std::string text, std::string& before, std::string& number, std::string& rest);

// SplitAddressAtNumber for an address of several lines: when the number
// part would run to the end and a line break stands before the first digit
// (not at the very start), everything from the digit on goes to rest.
void SplitAddressAtNumberLines(std::string text, std::string& before, std::string& number, std::string& rest);

// Removes every CR LF from part.
void StripAddressLineBreaks(std::string& part);
