#pragma once
// The faces of the line page's arrowhead kinds: a short line ending in the
// kind's head, drawn by the line figure itself so that the picture matches
// what the card shows.
#include <QPixmap>

#include <cstdint>

namespace arrow_head_pictures {
// The head of that kind (0 open V, 1 triangle, 2 four-point, 3 circle) in
// dark ink, or grey when disabled.
QPixmap Face(int32_t kind, bool disabled);
} // namespace arrow_head_pictures
