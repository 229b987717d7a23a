#pragma once
// The rules of the decorated-text pages without their widgets: reading the
// size box, the shape choice, the outline width list and the 3-D values.
#include "arttext/ArtTextAttr.h"

#include <cstdint>
#include <optional>
#include <string>

namespace art_rules {

// Font size in tenths of a point, 1 to 999 points.
constexpr int32_t kMinSize = 10, kMaxSize = 9990;
// The size text as tenths of a point ("12.34" gives 123), cut to 16 bits;
// none for an empty or unreadable text.
std::optional<uint16_t> SizeFromText(const std::string& text);
bool SizeInRange(int32_t tenths);

// Shape choice: 0-9 a curve kind, 10-39 an envelope row + 10.
constexpr int32_t kCurveButtons = 10, kEnvelopeButtons = 30;
int32_t SelectionOf(uint8_t engine, uint16_t shape);
// Writes the choice into the block: engine and shape, and for an envelope
// the orientation (upright for rows 3, 5 and 7, else standard).
void ApplySelection(int32_t selection, ARTTEXT_ATTR& attr);

// Outline width list: entries 0-5 are widths of 0-5 points, entry 6 any
// width from the edit (0-20).
constexpr int32_t kFreeWidthEntry = 6, kMaxOutlineWidth = 20;
int32_t OutlineListIndex(uint16_t outline, uint16_t width);
int32_t ClampOutlineWidth(int32_t width);

// 3-D ranges.
constexpr double kMaxAngle = 70.0, kMinDepth = 10.0, kMaxDepth = 200.0;
double ClampAngle(double degrees);
double ClampDepth(double depth);
// A drag in the preview of the given size from (lastX, lastY) to (x, y):
// up turns about X, right about Y, half the preview giving 90 degrees.
void DragAngles(int32_t lastX, int32_t lastY, int32_t x, int32_t y, int32_t width, int32_t height, double& angleX,
                double& angleY);
// The number of a 3-D edit (empty: none).
std::optional<double> NumberFromText(const std::string& text);

} // namespace art_rules
