/*
 * Pure functions behind the frame page. UpdateEnables turns a FramePageState into the set of
 * controls to enable, and the spacing helpers parse the text of the two spacing boxes and bound it
 * to FRAME_TEXT_STYLE's spacing limits.
 */
#include "app/panes/text/TextFrameLogic.h"

#include "text/FrameTextStyle.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace text_frame {

FramePageEnables UpdateEnables(const FramePageState& s)
{
    // Every conversion option below requires one of groups 1, 3 and 5.
    const bool japanese = s.group == 1 || s.group == 3 || s.group == 5;
    const bool name = japanese && s.fieldKind == 2;
    const bool address = japanese && (s.fieldKind == 3 || s.fieldKind == 4);
    const int32_t k = s.fieldKind;
    const bool textLike = japanese && (k == 0 || k == 1 || (k >= 5 && k <= 9));

    FramePageEnables e;
    e.justify = !(name && s.nameCheck);
    // Character spacing needs justify enabled, another alignment and, on a bound frame, an
    // unscaled width; for example, widthScale 90 on a bound frame disables it.
    e.charSpacing = e.justify && s.alignment != kJustify && (!s.bound || s.widthScale == 100.0);
    e.lineSpacing = s.group == 0;
    e.nameCheck = name;
    e.fullWidth = (name && !s.nameCheck) || address || textLike;
    // The options gate in sequence: kanji digits needs full width checked, vertical-only needs
    // both, and lot numbers needs full width without kanji digits.
    e.kanjiDigits = (address || textLike) && s.fullWidth;
    e.lotNumbers = address && s.fullWidth && !s.kanjiDigits;
    e.verticalOnly = (address || textLike) && s.fullWidth && s.kanjiDigits;
    e.alignLeft = name && s.nameCheck && s.alignment == kJustify;
    return e;
}

int16_t ClampSpacing(int32_t value)
{
    return int16_t(std::clamp<int32_t>(value, FRAME_TEXT_STYLE::kMinSpacing, FRAME_TEXT_STYLE::kMaxSpacing));
}

int32_t SpacingValue(const std::string& text)
{
    // A number too long for an int reads as the nearest one that fits.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::optional<int16_t> TypedSpacing(const std::string& text)
{
    const int32_t value = SpacingValue(text);
    if (value < FRAME_TEXT_STYLE::kMinSpacing || value > FRAME_TEXT_STYLE::kMaxSpacing)
        return std::nullopt;
    return int16_t(value);
}

} // namespace text_frame
