#pragma once
// TextStyleLogic: the rules of the text style page without widgets: how the
// character size is shown and read back, which size of the standard list it
// selects, when the size controls are offered, and the Latin font that can
// follow the Japanese one.
#include "text/FrameTextStyle.h"

#include <cstdint>
#include <optional>
#include <string>

namespace text_style {

enum StyleBit : uint16_t { kBold = 1, kItalic = 2, kUnderline = 4 };
constexpr uint16_t kGivenSize = 2;

// 140 → "14", 105 → "10.5".
std::string SizeText(int16_t charSize);
// A typed size: the value when it lies from 1.0 to 999.0, else nothing.
std::optional<double> TypedSize(const std::string& text);
// The stored size of a size text: points × 10, truncated ("12.34" → 123).
int16_t SizeFromText(const std::string& text);
// The entry of the standard size list that shows the text ("%d" of a whole
// number), or -1.
int32_t FindSizeInList(const std::string& text);
// The list's selection: the entry, except none while a bound frame sizes
// itself (mode not "指定").
int32_t SizeListSelection(const std::string& text, uint16_t sizeMode, bool bound);
// The size edit and list are offered without a frame or in mode "指定".
bool SizeControlsEnabled(bool bound, uint16_t sizeMode);
// The Latin bold and italic are offered unless the Latin font follows the
// Japanese one.
bool LatinStyleEnabled(const FRAME_TEXT_STYLE& style);
// The Latin box shows "same as Japanese" when both faces are equal.
bool LatinShownAsJapanese(const FRAME_TEXT_STYLE& style);
// When the Latin font follows the Japanese one it takes its face and style.
void SyncLatinFont(FRAME_TEXT_STYLE& style);
void SetBit(uint16_t& bits, uint16_t bit, bool on);
// The Latin font follows the Japanese one (on) or takes its own face.
void SetLatinFollows(FRAME_TEXT_STYLE& style, bool follows, const std::string& ownFace);

} // namespace text_style
