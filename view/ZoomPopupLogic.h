#pragma once
// The rules of the zoom popup: its rows and where it opens (below its
// anchor, above it when it would pass the bottom of the screen).
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zoom_popup {
// "25 %" ... "400 %", one row per zoom preset.
std::vector<std::string> RowTexts();
// The row of the fixed zoom in force, -1 when the view fits (mode not 0)
// or the zoom is no preset.
int32_t RowOfZoom(int32_t zoomMode, double fixedZoom);
// Top-left corner of a popup of the height under the anchor (screen pixels).
POINT Place(const RECT& anchor, int32_t height, int32_t screenHeight);
} // namespace zoom_popup
