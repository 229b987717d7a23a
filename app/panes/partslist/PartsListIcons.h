#pragma once
// The 24 kind icons of the object list (16 x 16), drawn in code in the
// order of their indexes.
#include <QImage>
#include <cstdint>

namespace parts_list {
// Index 0 ... kIconCount - 1; any other index gives the blank icon 0.
QImage KindIcon(int32_t index);
} // namespace parts_list
