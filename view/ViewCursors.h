#pragma once
// The mouse cursors of the editing view: the system shapes, and the
// program's own (pencil, curve point, rotation, copy and move arrows,
// magnifiers) drawn once in code.
#include "view/HostRules.h"

#include <QCursor>

namespace view_cursor {
QCursor CursorFor(Id id);
} // namespace view_cursor
