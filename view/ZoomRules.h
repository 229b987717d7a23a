#pragma once
// The zoom of the editing view: the presets and their commands, the zoom in
// force for each mode (fixed, fit width, fit height, fit whole), the steps of
// zooming in and out, and the thinning of the grid at small zooms.
#include "framework/geometry/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>

class ViewMapping;

namespace zoom_rules {

inline constexpr std::array<int32_t, 8> kPresets{25, 50, 75, 100, 150, 200, 300, 400};
inline constexpr double kMinZoom = 25.0, kMaxZoom = 400.0;
// Commands 32925-32932 set the presets.
inline constexpr int32_t kFirstPresetCommand = 32925;

enum ZoomMode : int32_t { kZoomFixed = 0, kZoomFitWidth = 1, kZoomFitHeight = 2, kZoomFitWhole = 3 };

// The command of preset index 0-7; another index gives the first command.
int32_t ZoomCommandForIndex(int32_t index);
// The preset index of a command; 8 for any other command.
int32_t ZoomIndexForCommand(int32_t command);

// What the fitted zooms are computed from: the card's or sheet's size in
// 0.1 mm, the client area, the scroll bars' extents and the screen's dots
// per inch.
struct FitInput {
    DPoint size;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t vScrollWidth = 0;
    int32_t hScrollHeight = 0;
    int32_t dpiX = 96;
    int32_t dpiY = 96;
};
// The zoom in force in percent, clamped to 25-400: the fixed zoom in mode 0,
// else 0.95 of the fitted width, height or the smaller of both.
double FitZoom(int32_t mode, double fixedZoom, const FitInput& input);

// The next preset above (below) the zoom in force; none at the limit.
std::optional<double> NextZoomIn(double current);
std::optional<double> NextZoomOut(double current);

// The grid's drawn pitch in 0.1 mm: the pitch, or with thinning the
// smallest multiple (at most ten times) at least 10 pixels apart.
int32_t GridPitch(int32_t pitch, bool thinning, const ViewMapping& mapping);

} // namespace zoom_rules
