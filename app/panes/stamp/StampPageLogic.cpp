/*
 * Holds the seal page's widget-free rules: turning sizes between tenths of a point and text,
 * cutting typed CP932 text, and fitting the preview.
 */
#include "app/panes/stamp/StampPageLogic.h"

#include "platform/core/Cp932.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace stamp_page {

std::string SizeText(uint16_t size)
{
    char text[32];
    if (size % 10 == 0)
        std::snprintf(text, sizeof text, "%d", size / 10);
    else
        std::snprintf(text, sizeof text, "%.1f", size / 10.0);
    return text;
}

std::optional<uint16_t> ParseSize(std::string_view text)
{
    const std::string copy(text);
    const double number = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(number) || std::fabs(number) > 1e6)
        return std::nullopt;
    // Tenths are truncated, so "12.34" gives 123; text that is not a number reads as 0 and is
    // refused.
    const int32_t v = int32_t(number * 10);
    if (v < 10 || v > 9990)
        return std::nullopt;
    return uint16_t(v);
}

std::string LimitText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t step = cp932::IsLeadByte(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
        // A double-byte character that would pass the limit is dropped whole: 127 single bytes and
        // then a lead byte stop at 127.
        if (i + step > kMaxTypedBytes)
            break;
        i += step;
    }
    // A line break is never cut in half.
    if (i > 0 && text[i - 1] == '\r')
        --i;
    return std::string(text.substr(0, i));
}

bool ApplyTransparencyRule(STAMP_PARAM& param)
{
    if (!param.Inverted())
        return true;
    param.SetStyle(param.Style() & ~STAMP_PARAM::kTransparentBack);
    return false;
}

std::optional<std::pair<double, double>> PreviewSize(double nw, double nh, double side)
{
    if (!(nw > 0) || !(nh > 0) || !(side > 0))
        return std::nullopt;
    // The longer side fills the square: natural 200 by 100 in side 100 gives 100 by 50.
    if (nh > nw)
        return std::make_pair(nw * side / nh, side);
    return std::make_pair(side, nh * side / nw);
}

} // namespace stamp_page
