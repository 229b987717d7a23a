/*
 * Converts between a FRAME_SHADOW record and the page's edited fields, and between offsets in
 * tenths of a millimetre and their texts. Load clamps the stored offsets to ±200. Typed and
 * focus-left texts both go through ReadNumber and then TenthsOf, so they round the same way.
 */
#include "app/panes/text/TextShadowLogic.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>

namespace {
// The whole text as a number ("-" or "1x" are none).
std::optional<double> ReadNumber(const std::string& text)
{
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped first;
    // an empty or all-space text ends with begin == end and is rejected.
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ')
        ++begin;
    if (begin < end && *begin == '+')
        ++begin;
    double value = 0;
    const auto [last, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || last != end || begin == end)
        return std::nullopt;
    return value;
}

int32_t TenthsOf(double millimetres)
{
    // The rounding is done by the one-decimal text: 1.26 becomes the text 1.3, then 13 tenths.
    return int32_t(c_number::ToDouble(c_number::Fixed(millimetres, 1)) * 10);
}
} // namespace

void TextShadowLogic::Load(const FRAME_SHADOW& shadow)
{
    on = shadow.on != 0;
    fillKind = shadow.fill.kind;
    hatchKind = shadow.fill.hatchKind;
    colour = shadow.fill.color;
    background = shadow.fill.background;
    dx = std::clamp(shadow.dx, -kMaxOffset, kMaxOffset);
    dy = std::clamp(shadow.dy, -kMaxOffset, kMaxOffset);
}

void TextShadowLogic::Store(FRAME_SHADOW& shadow) const
{
    shadow.on = on ? 1 : 0;
    shadow.fill.kind = fillKind;
    shadow.fill.color = colour;
    // Only a pattern writes the hatch and background, so switching a shadow back to a colour keeps
    // the pattern that was stored.
    if (fillKind == 2) {
        shadow.fill.hatchKind = hatchKind;
        shadow.fill.background = background;
    }
    shadow.dx = dx;
    shadow.dy = dy;
}

std::string TextShadowLogic::OffsetText(int32_t offset) { return c_number::Fixed(offset / 10.0, 1); }

std::optional<int32_t> TextShadowLogic::TypedOffset(const std::string& text)
{
    const std::optional<double> value = ReadNumber(text);
    // The limits are ±20.0 mm. An out-of-range text gives nothing, so while typing the page keeps
    // the previous offset.
    if (!value || *value < -kMaxOffset / 10.0 || *value > kMaxOffset / 10.0)
        return std::nullopt;
    return TenthsOf(*value);
}

int32_t TextShadowLogic::LeftOffset(const std::string& text, int32_t offset)
{
    const std::optional<double> value = ReadNumber(text);
    if (!value)
        return offset;
    // Here an out-of-range number is clamped instead: "25" becomes 20.0, then 200. "abc" returns
    // the offset unchanged.
    return TenthsOf(std::clamp(*value, -kMaxOffset / 10.0, kMaxOffset / 10.0));
}

int32_t TextShadowLogic::SpunOffset(int32_t offset, int32_t delta)
{
    // Delta counts spin steps of 0.1 mm, and the result stays within ±200.
    return std::clamp(offset + delta, -kMaxOffset, kMaxOffset);
}
