#pragma once
// Pictures of the shared property controls, drawn in code: the faces of the
// palette drop-down's "PALETTE" button in its up (21 x 16) and down
// (20 x 15) state, and of the palette editor button "PALETTEL" (with a
// trailing "D" its down state); the figure drawing tools' symbols ("DRAWLINE",
// "DRAWRECT", "DRAWELLIPSE", "DRAWFAN", "DRAWREGPOLY", "DRAWPOLYLINE", and
// with a trailing "D" their disabled look).
#include <QPixmap>
#include <string_view>

namespace control_pictures {
// The picture of that resource name ("PALETTEU", "PALETTED"); a null pixmap
// for a name there is no picture of.
QPixmap Load(std::string_view name);
} // namespace control_pictures
