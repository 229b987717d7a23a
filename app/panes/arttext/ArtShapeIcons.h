#pragma once
// The pictures of the shape page's buttons, drawn from the engines' own
// tables: a row of boxes laid along each curve kind, and the outline between
// the top and bottom curves of each envelope row.
#include <QPixmap>
#include <cstdint>

namespace art_icons {
constexpr int32_t kSide = 32;
QPixmap CurveIcon(int32_t kind);
QPixmap EnvelopeIcon(int32_t row);
} // namespace art_icons
