#pragma once
// What kind of drawing object a part is, for the host's cursor, handle and
// double-click rules. Kinds are asked by their stored class names, so the
// rules hold for every kind whether or not its subsystem is linked in.
class CVxParts;

namespace part_kind {
bool IsKindOf(const CVxParts* part, const char* className);
// A group, a metafile picture or a calendar.
bool IsGroupLike(const CVxParts* part);
bool IsPolyline(const CVxParts* part);
bool IsBezier(const CVxParts* part);
bool IsFreeText(const CVxParts* part);
bool IsFigure(const CVxParts* part);
bool IsRectBased(const CVxParts* part);
// A picture object marked as the card's decorative frame.
bool IsDecoFrame(const CVxParts* part);
} // namespace part_kind
