#pragma once
// The pictures of the sheet-copy buttons, drawn in code: a sheet of cards
// with the cards a button acts on marked, in the normal and the disabled
// look.
#include <QImage>
#include <cstdint>

namespace sheet_copy {
enum class Picture : int32_t { all, column, row, chosen, deleteOne, deleteAll };
QImage ButtonPicture(Picture picture, bool disabled);
} // namespace sheet_copy
