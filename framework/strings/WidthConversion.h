#pragma once
// Half-width and full-width forms of CP932 text: ASCII and katakana, with the
// voiced and semi-voiced sound marks.
#include <cstdint>
#include <string>
#include <string_view>

// Full-width letters, hiragana and katakana to their half-width forms; a
// voiced or semi-voiced kana gives its letter followed by ﾞ or ﾟ (ガ and が
// give ｶﾞ). 0 when some double-byte character has no half-width form (it is
// kept) or only an inexact one (ヵ ヶ ヮ ヰ ヱ ゎ ゐ ゑ, which become the
// half-width letter of another kana).
int32_t ToHalfWidth(std::string& text);

// Like ToHalfWidth, but only the voiced and semi-voiced katakana get a
// sound mark (が gives ｶ), and at the first double-byte character without a
// half-width form it stops: 0, with what was converted so far in out.
int32_t ToHalfWidthStrict(std::string_view text, std::string& out);

// Printable ASCII and half-width katakana to full-width; ｶﾞ gives ガ, a
// lone ﾞ or ﾟ gives ゛ or ゜. Control bytes other than CR and LF are dropped.
// Always 1: every printable byte has a full-width form.
int32_t ToFullWidth(std::string& text);

// ToFullWidth as a new string; with convertHyphen 0 a "-" stays half-width.
std::string MakeFullWidth(std::string_view text, int32_t convertHyphen);

// The 21 voiced katakana (バ … ゴ, ヴ) and the five semi-voiced ones (パ … ポ),
// as double-byte codes (lead byte << 8 | trail byte).
int32_t IsVoicedKana(uint16_t code);
int32_t IsSemiVoicedKana(uint16_t code);
