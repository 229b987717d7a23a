/*
 * Pure helpers for the decorated-text pages, kept apart from the widgets. They parse the size and
 * number edits, map the shape buttons to engine and shape, map the outline width to its list
 * entry, and clamp the 3-D values. They also turn a drag into angle changes.
 */
#include "app/panes/arttext/ArtPageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art_rules {

// strtod reads only the leading number, so "12abc" gives 12; text with no number, or infinity or
// NaN, gives none.
std::optional<double> NumberFromText(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<uint16_t> SizeFromText(const std::string& text)
{
    const std::optional<double> points = NumberFromText(text);
    // Values beyond a billion are refused before scaling, so the int64 cast cannot overflow.
    if (!points || std::fabs(*points) > 1e9)
        return std::nullopt;
    // "12.34" gives 123.4, then 123. A negative "-5" gives -50, which wraps in the 16-bit cast to
    // 65486, and SizeInRange then rejects it.
    return uint16_t(int64_t(*points * 10));
}

bool SizeInRange(int32_t tenths) { return tenths >= kMinSize && tenths <= kMaxSize; }

int32_t SelectionOf(uint8_t engine, uint16_t shape)
{
    // An envelope with shape 4 gives selection 14; a curve keeps its shape as the selection.
    return engine == artEngineEnvelope ? shape + kCurveButtons : shape;
}

void ApplySelection(int32_t selection, ARTTEXT_ATTR& attr)
{
    // A negative selection leaves the block untouched.
    if (selection < 0)
        return;
    if (selection >= kCurveButtons) {
        const int32_t row = selection - kCurveButtons;
        attr.engine = artEngineEnvelope;
        attr.shape = uint16_t(row);
        // For example, selection 13 gives row 3: envelope engine, shape 3, upright.
        attr.orientation = (row == 3 || row == 5 || row == 7) ? artUpright : artStandard;
    } else {
        attr.engine = artEngineCurve;
        attr.shape = uint16_t(selection);
    }
}

int32_t OutlineListIndex(uint16_t outline, uint16_t width)
{
    if (outline != 1)
        return 0;
    // With the outline on, widths 0-5 pick their own entry and any wider width picks the free
    // entry; width 12 gives 6.
    return width > kFreeWidthEntry ? kFreeWidthEntry : width;
}

int32_t ClampOutlineWidth(int32_t width) { return std::clamp(width, 0, kMaxOutlineWidth); }

double ClampAngle(double degrees) { return std::clamp(degrees, -kMaxAngle, kMaxAngle); }

double ClampDepth(double depth) { return std::clamp(depth, kMinDepth, kMaxDepth); }

void DragAngles(int32_t lastX, int32_t lastY, int32_t x, int32_t y, int32_t width, int32_t height, double& angleX,
                double& angleY)
{
    // Halves are held at least 1 so a tiny preview never divides by zero. With a height of 200,
    // dragging up 10 pixels adds 10*90/100 = 9 degrees to X.
    const int32_t halfHeight = std::max(height / 2, 1);
    const int32_t halfWidth = std::max(width / 2, 1);
    angleX = ClampAngle(angleX + double((lastY - y) * 90) / halfHeight);
    angleY = ClampAngle(angleY + double((x - lastX) * 90) / halfWidth);
}

} // namespace art_rules
