/*
 * Maps preset indices to menu commands and back, and works out the zoom for each mode from the
 * client area and the page size. It also steps between presets and thins the grid. Every fitted or
 * fixed zoom is clamped to 25–400.
 */
#include "view/ZoomRules.h"

#include "view/ViewMapping.h"

#include <algorithm>
#include <limits>

namespace zoom_rules {

int32_t ZoomCommandForIndex(int32_t index)
{
    // An out-of-range index falls back to the first command.
    if (index < 0 || index >= int32_t(kPresets.size()))
        return kFirstPresetCommand;
    return kFirstPresetCommand + index;
}

int32_t ZoomIndexForCommand(int32_t command)
{
    const int32_t index = command - kFirstPresetCommand;
    return index >= 0 && index < int32_t(kPresets.size()) ? index : int32_t(kPresets.size());
}

double FitZoom(int32_t mode, double fixedZoom, const FitInput& in)
{
    double zoom = fixedZoom;
    if (mode != kZoomFixed) {
        // The scroll bars' extents are subtracted, and the floor of 16 pixels keeps the zoom
        // positive on a tiny client area.
        const int32_t width = std::max(in.clientWidth - in.vScrollWidth, 16);
        const int32_t height = std::max(in.clientHeight - in.hScrollHeight, 16);
        // An empty card or sheet fits at any zoom: the largest.
        constexpr double any = std::numeric_limits<double>::infinity();
        // For example, at 96 dpi a width of 800 shows 800 * 254 / 96 = 2116.7 units. For a card
        // 2000 units wide that is 105.8 %, and 0.95 of it is 100.5 %.
        const double zx = in.size.x > 0 ? width * 254.0 / in.dpiX * 100.0 / in.size.x : any;
        const double zy = in.size.y > 0 ? height * 254.0 / in.dpiY * 100.0 / in.size.y : any;
        // Fit whole takes the smaller zoom so both axes fit; with both sizes empty, infinity
        // clamps to 400.
        if (mode == kZoomFitWidth)
            zoom = zx * 0.95;
        else if (mode == kZoomFitHeight)
            zoom = zy * 0.95;
        else
            zoom = (zy < zx ? zy : zx) * 0.95;
    }
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

std::optional<double> NextZoomIn(double current)
{
    if (current >= kMaxZoom)
        return std::nullopt;
    // The presets ascend, so the first one above wins: 120 steps to 150.
    for (const int32_t preset : kPresets)
        if (preset > current)
            return double(preset);
    return std::nullopt;
}

std::optional<double> NextZoomOut(double current)
{
    if (current <= kMinZoom)
        return std::nullopt;
    // Scanning from the top gives the largest preset below: 120 steps to 100.
    for (auto it = kPresets.rbegin(); it != kPresets.rend(); ++it)
        if (*it < current)
            return double(*it);
    return std::nullopt;
}

int32_t GridPitch(int32_t pitch, bool thinning, const ViewMapping& mapping)
{
    int32_t multiplier = 1;
    // At 96 dpi and 25 % a pitch of 10 is about 1 pixel. The multiplier then stops at 10 (100
    // units, 9 pixels) even though that is still under 10 pixels.
    if (thinning)
        while (mapping.LengthToDevice(multiplier * pitch) < 10 && multiplier < 10)
            ++multiplier;
    return multiplier * pitch;
}

} // namespace zoom_rules
