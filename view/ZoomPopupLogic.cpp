/*
 * Builds the zoom popup's row texts from the presets, finds the row of a fixed zoom, and chooses
 * whether the popup opens below or above its anchor.
 */
#include "view/ZoomPopupLogic.h"

#include "view/ZoomRules.h"

namespace zoom_popup {

std::vector<std::string> RowTexts()
{
    std::vector<std::string> rows;
    for (const int32_t preset : zoom_rules::kPresets)
        rows.push_back(std::to_string(preset) + " %");
    return rows;
}

int32_t RowOfZoom(int32_t zoomMode, double fixedZoom)
{
    if (zoomMode != zoom_rules::kZoomFixed)
        return -1;
    for (std::size_t i = 0; i < zoom_rules::kPresets.size(); ++i)
        if (zoom_rules::kPresets[i] == fixedZoom)
            return int32_t(i);
    return -1;
}

POINT Place(const RECT& anchor, int32_t height, int32_t screenHeight)
{
    // For example, an anchor bottom of 1000, a height of 200 and a screen of 1080 give 1200 >
    // 1080, so the popup opens 200 pixels above the anchor's top.
    if (anchor.bottom + height > screenHeight)
        return {anchor.left, anchor.top - height};
    return {anchor.left, anchor.bottom};
}

} // namespace zoom_popup
