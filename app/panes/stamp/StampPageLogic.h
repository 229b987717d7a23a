#pragma once
// The rules of the seal page that need no widgets: the size box's text and
// what a typed size means, the transparency rule, and the text limit.
#include "shapes/StampParam.h"

#include <optional>
#include <string>
#include <string_view>

namespace stamp_page {

constexpr std::size_t kMaxTypedBytes = 128;

// "14" for 140, "12.5" for 125.
std::string SizeText(uint16_t size);
// A typed size in points: its tenths, truncated, when they are 10 to 9990;
// nothing for other values and for text that is not a number.
std::optional<uint16_t> ParseSize(std::string_view text);
// The typed text (CP932, lines ended by CR LF) cut to the page's limit on a
// character boundary.
std::string LimitText(std::string_view text);
// An inverted seal has no transparent background: the bit is cleared; the
// answer says whether the check box stays enabled.
bool ApplyTransparencyRule(STAMP_PARAM& param);
// The preview's seal size: the natural size fitted into a square of side
// keeping its proportions; nothing when the natural size is empty.
std::optional<std::pair<double, double>> PreviewSize(double naturalWidth, double naturalHeight, double side);

} // namespace stamp_page
