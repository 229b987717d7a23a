#pragma once
// The rules of the editing view's host that need no widget: snapping to
// guide lines and the grid, the guide-line hit test, the cursor for a resize
// handle by the part's angle, the field a merge frame reads, and the text
// of a serial number. CKadri7Event applies them with the view's state.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

class ViewMapping;
struct Guidelines;

// Cursors the view shows: the system shapes, and the program's own by their
// resource numbers.
namespace view_cursor {
enum Id : int32_t {
    unchanged = 0,
    arrow = 1,
    cross,
    ibeam,
    sizeAll,
    sizeNS,
    sizeWE,
    sizeNWSE,
    sizeNESW,
    pencil = 962,
    curvePoint = 963,
    rotate = 964,
    copyMove = 970,
    move = 971,
    zoomIn = 973,
    zoomOut = 980,
    moveHover = 982,
    copyMoveDrag = 984,
};
} // namespace view_cursor

namespace host_rules {

// A point this close to a guide line (device pixels, strictly) snaps to it;
// a press this close grabs it.
constexpr int32_t kSnapPixels = 6;
constexpr int32_t kGrabPixels = 3;

// What snapping reads of the view.
struct SnapSetup {
    const ViewMapping* mapping = nullptr;
    const Guidelines* guides = nullptr;
    bool guideSnap = false; // snap to guide lines
    bool gridShown = false;
    bool gridSnap = false;
    int32_t gridPitch = 0; // 0.1 mm, the setting (not the thinned display pitch)
    DPoint cardTopLeft;    // the grid's origin, cut to integers when used
};

// Guide lines first, each axis on its own; only when neither axis caught a
// guide line, the grid. Answers whether anything snapped (the canvas clamp
// is the host's).
bool SnapPoint(DPoint& point, const SnapSetup& setup);
// The same for a rectangle moved by the offset: a guide line catches the
// top (left) edge before the bottom (right) one; the grid moves the edge
// that needs the smaller change, the bottom (right) one on a tie.
bool SnapOffset(DPoint& offset, const DRect& rect, const SnapSetup& setup);
// The grid line nearest to v: origin + pitch * trunc((v - origin) / pitch + 0.5).
double RoundToGrid(double v, double origin, int32_t pitch);

// A guide line under a point: horizontal ones are searched first.
struct GuideHit {
    int32_t horizontal = 0; // 1 horizontal, 0 vertical
    double position = 0;
    view_cursor::Id cursor = view_cursor::unchanged;
};
std::optional<GuideHit> HitGuideline(const DPoint& point, const Guidelines& guides, const ViewMapping& mapping);

// The cursor over resize handle index of a part with handleCount handles
// turned by angle degrees.
view_cursor::Id ResizeCursor(int32_t handleCount, int32_t index, double angle);

// Where a merge frame's field lies in the person store.
struct FieldAddress {
    int32_t group = -2;   // -2 names, -1 images, 0 personal, 1 company
    int32_t language = 0; // 0 Japanese, 1 English
    int32_t index = 0;
};
FieldAddress MergeFieldAddress(int32_t itemType, int32_t itemIndex);
// The text kind a merge text has: 1 an image file name, 12 the phone-book
// QR item, else 0.
int32_t MergeTextKind(const FieldAddress& address, int32_t itemIndex);

// start + step x n formatted with "%f"; when neither text holds a decimal
// point and the integer part has 16 or more digits, the exact integer.
std::string NumberingText(const std::string& start, const std::string& step, int32_t n);

} // namespace host_rules
