#pragma once
// The pictures of the tool buttons, drawn in code: for each command a
// symbol, and for each of the five button states (normal, hot, pressed,
// latched, disabled) a picture of the button's size.
#include <QPixmap>
#include <array>
#include <cstdint>

namespace tool_pictures {
using Pictures = std::array<QPixmap, 5>;
// The five pictures of a button. set 1 gives the alternative symbol of the
// design (photo), sheet (single card) and front/back (back) buttons.
Pictures Make(int32_t commandId, QSize size, int32_t set = 0);
} // namespace tool_pictures
