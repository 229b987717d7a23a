/*
 * Holds the position page's rules over its texts, with no widgets involved. InitProportion reads
 * the ratio of the current width and height texts into two factors, and HeightForWidth and
 * WidthForHeight use those factors to derive the other side's text. Until InitProportion runs,
 * both factors stay 1, so each side simply copies the other. CheckLeave applies the angle check
 * and then the size check, and returns the message id of the first one that fails.
 */
#include "view/PositionPageLogic.h"

#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"
#include "resources/OwnStrings.h"

#include <charconv>
#include <cmath>

namespace {
// The whole text is one finite number (surrounding blanks allowed), read
// without the locale: "", "-", "1.2.3" and "12mm" are not numbers.
bool ParseStrict(std::string_view text, double& value)
{
    // Blank text, or text made only of spaces and tabs, is not a number.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // std::from_chars rejects a leading '+', so it is dropped here; a lone "+" becomes empty and
    // then fails to parse.
    if (text.front() == '+')
        text.remove_prefix(1);
    // The fixed format rejects exponents such as "1e3"; the end check rejects trailing characters
    // such as "mm".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}
} // namespace

void PositionPageLogic::InitProportion()
{
    const double w = c_number::ToDouble(texts.width);
    const double h = c_number::ToDouble(texts.height);
    // Only the factor greater than 1 is stored; the other stays 1. For example, width 20 and
    // height 50 give heightPerWidth 2.5, and equal sides give 1 and 1. A zero side gives a factor
    // of 0.
    m_widthPerHeight = m_heightPerWidth = 1.0;
    if (h >= w)
        m_heightPerWidth = w != 0 ? h / w : 0.0;
    else
        m_widthPerHeight = h != 0 ? w / h : 0.0;
}

std::string PositionPageLogic::Step(std::string_view text, int32_t steps)
{
    // For example, "12.3" with steps -2 gives 12.1, shown as "12.1".
    return c_number::Fixed(c_number::ToDouble(text) + steps * 0.1, 1);
}

std::string PositionPageLogic::ProportionText(double value)
{
    // The value is truncated toward zero to tenths. 12.0 gives "12", and 12.37 gives 123 tenths,
    // shown as "12.3".
    const int32_t tenths = TruncToInt(value * 10);
    if (tenths % 10 == 0)
        return std::to_string(tenths / 10);
    return c_number::Fixed(tenths / 10.0, 1);
}

std::string PositionPageLogic::HeightForWidth(std::string_view widthText) const
{
    const double width = c_number::ToDouble(widthText);
    // For an initial size of 50 × 20, widthPerHeight is 2.5, so a typed width of 30 gives 12. For
    // 20 × 50, heightPerWidth is 2.5, so width 30 gives 75.
    const double height = m_heightPerWidth < m_widthPerHeight ? m_heightPerWidth * (width / m_widthPerHeight)
                                                               : m_heightPerWidth * width;
    return ProportionText(height);
}

std::string PositionPageLogic::WidthForHeight(std::string_view heightText) const
{
    const double height = c_number::ToDouble(heightText);
    const double width = m_widthPerHeight < m_heightPerWidth ? m_widthPerHeight * (height / m_heightPerWidth)
                                                              : m_widthPerHeight * height;
    return ProportionText(width);
}

bool PositionPageLogic::IsAngleValid() const
{
    const int32_t angle = c_number::ToInt(texts.angle);
    return angle >= 0 && angle <= 360;
}

bool PositionPageLogic::AreSizesValid() const
{
    double width = 0, height = 0;
    return ParseStrict(texts.width, width) && ParseStrict(texts.height, height) && width > 0 && height > 0;
}

uint32_t PositionPageLogic::CheckLeave() const
{
    // The angle is checked even when angleEditable is 0, and it is checked before the sizes, so
    // its message wins when both fail.
    if (!IsAngleValid())
        return own_string::kAngleRange;
    if (sizeEditable && !AreSizesValid())
        return own_string::kSizeNotPositive;
    return 0;
}
