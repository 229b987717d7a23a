/*
 * Geometry and text rules for the editing view: snapping points and moved rectangles to guide
 * lines or the grid, hit-testing guides, choosing resize cursors, mapping merge items to field
 * addresses, and producing numbering text. Guides are compared in device pixels through the
 * ViewMapping. The grid is worked in logical units from the card's top left, truncated to whole
 * units. Guides take precedence, and the grid is applied only when no guide caught anything.
 */
#include "view/HostRules.h"

#include "platform/core/WinMath.h"
#include "view/ViewMapping.h"
#include "view/ViewSettings.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host_rules {
namespace {

// Logical coordinates are truncated to whole units before mapping, and only the one axis is read.
int32_t DeviceY(const ViewMapping& mapping, double y) { return mapping.LogicalToDevice(POINT{0, TruncToInt(y)}).y; }
int32_t DeviceX(const ViewMapping& mapping, double x) { return mapping.LogicalToDevice(POINT{TruncToInt(x), 0}).x; }

bool Near(int32_t a, int32_t b, int32_t pixels) { return std::abs(a - b) < pixels; }

// Guide snapping needs a mapping, a guide set, the snap switch and at least one guide.
bool GuidesOn(const SnapSetup& setup)
{
    return setup.mapping && setup.guides && setup.guideSnap && !setup.guides->Empty();
}

// A positive pitch also keeps RoundToGrid from dividing by zero.
bool GridOn(const SnapSetup& setup) { return setup.gridShown && setup.gridSnap && setup.gridPitch > 0; }

// The first guide line that catches one of the edges (device positions);
// the offset's component changes by (line - edge).
bool SnapEdges(double& offset, double first, double second, const std::vector<double>& lines,
               const ViewMapping& mapping, int32_t (*device)(const ViewMapping&, double))
{
    // Lines are tried in order, and for each line the first edge is tried before the second. The
    // first catch decides, and the other edge is not aligned.
    const int32_t a = device(mapping, first);
    const int32_t b = device(mapping, second);
    for (const double line : lines) {
        const int32_t d = device(mapping, line);
        if (Near(d, a, kSnapPixels)) {
            offset += line - first;
            return true;
        }
        if (Near(d, b, kSnapPixels)) {
            offset += line - second;
            return true;
        }
    }
    return false;
}

// The edge that needs the smaller change; the second one on a tie.
double GridEdgeChange(double first, double second, double origin, int32_t pitch)
{
    // With origin 0 and pitch 10, edges 13 and 47 give changes of -3 and +3, and the tie picks +3.
    const double a = RoundToGrid(first, origin, pitch) - first;
    const double b = RoundToGrid(second, origin, pitch) - second;
    return std::fabs(a) < std::fabs(b) ? a : b;
}

} // namespace

// Adds half a pitch and truncates, so a value at or past the origin goes to the nearest grid line,
// with halves going up. For example, origin 5, pitch 10 and v 23 give 5 + 10 * trunc(2.3) = 25.
double RoundToGrid(double v, double origin, int32_t pitch)
{
    return origin + pitch * double(TruncToInt((v - origin) / pitch + 0.5));
}

// Each axis takes the first guide within kSnapPixels. If any guide caught, the grid is skipped for
// both axes. Otherwise, when the grid is on, both coordinates are rounded, and the point counts as
// snapped even if it did not move.
bool SnapPoint(DPoint& point, const SnapSetup& setup)
{
    bool snapped = false;
    if (GuidesOn(setup)) {
        const POINT device = setup.mapping->LogicalToDevice(POINT{TruncToInt(point.x), TruncToInt(point.y)});
        for (const double y : setup.guides->horizontal)
            if (Near(DeviceY(*setup.mapping, y), device.y, kSnapPixels)) {
                point.y = y;
                snapped = true;
                break;
            }
        for (const double x : setup.guides->vertical)
            if (Near(DeviceX(*setup.mapping, x), device.x, kSnapPixels)) {
                point.x = x;
                snapped = true;
                break;
            }
    }
    if (snapped || !GridOn(setup))
        return snapped;
    const double left = TruncToInt(setup.cardTopLeft.x);
    const double top = TruncToInt(setup.cardTopLeft.y);
    point.x = RoundToGrid(point.x, left, setup.gridPitch);
    point.y = RoundToGrid(point.y, top, setup.gridPitch);
    return true;
}

// Snaps by adjusting the offset so that an edge of the rectangle, moved by that offset, meets a
// guide or the grid. The edges are computed once from the incoming offset.
bool SnapOffset(DPoint& offset, const DRect& rect, const SnapSetup& setup)
{
    const DRect moved{rect.left + offset.x, rect.top + offset.y, rect.right + offset.x, rect.bottom + offset.y};
    bool snapped = false;
    if (GuidesOn(setup)) {
        snapped = SnapEdges(offset.y, moved.top, moved.bottom, setup.guides->horizontal, *setup.mapping, DeviceY);
        // SnapEdges is called before the || so the vertical guides are tried even when a
        // horizontal one has already caught.
        snapped = SnapEdges(offset.x, moved.left, moved.right, setup.guides->vertical, *setup.mapping, DeviceX) ||
                  snapped;
    }
    if (snapped || !GridOn(setup))
        return snapped;
    const double left = TruncToInt(setup.cardTopLeft.x);
    const double top = TruncToInt(setup.cardTopLeft.y);
    // Each axis moves its nearer edge onto the grid, and the rectangle keeps its size.
    offset.y += GridEdgeChange(moved.top, moved.bottom, top, setup.gridPitch);
    offset.x += GridEdgeChange(moved.left, moved.right, left, setup.gridPitch);
    return true;
}

// Horizontal guides are tried first, with the wider kGrabPixels tolerance. A hit carries 1 for a
// horizontal guide and 0 for a vertical one, along with the guide's position and the cursor to
// show.
std::optional<GuideHit> HitGuideline(const DPoint& point, const Guidelines& guides, const ViewMapping& mapping)
{
    const POINT device = mapping.LogicalToDevice(POINT{TruncToInt(point.x), TruncToInt(point.y)});
    for (const double y : guides.horizontal)
        if (Near(DeviceY(mapping, y), device.y, kGrabPixels))
            return GuideHit{1, y, view_cursor::sizeNS};
    for (const double x : guides.vertical)
        if (Near(DeviceX(mapping, x), device.x, kGrabPixels))
            return GuideHit{0, x, view_cursor::sizeWE};
    return std::nullopt;
}

// Two handles get the cross. With four or five handles the index is doubled onto the eight-handle
// pattern, so at angle 0 indices 0 to 3 give sizeNWSE, sizeNESW, sizeNWSE and sizeNESW.
view_cursor::Id ResizeCursor(int32_t handleCount, int32_t index, double angle)
{
    using namespace view_cursor;
    if (handleCount == 2)
        return cross;
    if (handleCount == 4 || handleCount == 5)
        index *= 2;
    // Normalises the angle into 0 up to 360 degrees.
    double a = std::fmod(angle, 360.0);
    if (a < 0)
        a += 360.0;
    // Each row turns the four shapes one step on.
    static constexpr std::array<double, 10> kBounds{0, 23, 67, 113, 157, 203, 247, 293, 337, 360};
    static constexpr std::array<Id, 4> kShapes{sizeNWSE, sizeNS, sizeNESW, sizeWE};
    // Each band of about 45 degrees moves the shape back one step. With eight handles, index 1
    // gives sizeNS at angle 0 and sizeNWSE at 30 degrees. An angle that lies in no band falls
    // through to sizeNESW.
    for (std::size_t row = 0; row + 1 < kBounds.size(); ++row)
        if (a >= kBounds[row] && a < kBounds[row + 1]) {
            // Keeps the column in 0 to 3 for negative indices too.
            const int32_t column = ((index % 4) + 4) % 4;
            return kShapes[std::size_t((column - int32_t(row) % 4 + 8) % 4)];
        }
    return sizeNESW;
}

// Types 1 and 2 with item index 2 to 4 go to group -1, with the index rebased to 0 to 2; other
// indices of those types keep the group FieldAddress starts with. The even types 2, 4 and 6 set
// language 1. For example, type 2 with index 3 gives group -1, index 1 and language 1.
FieldAddress MergeFieldAddress(int32_t itemType, int32_t itemIndex)
{
    FieldAddress address;
    address.index = itemIndex;
    switch (itemType) {
    case 1:
    case 2:
        if (itemIndex >= 2 && itemIndex <= 4) {
            address.group = -1;
            address.index = itemIndex - 2;
        }
        break;
    case 3:
    case 4: address.group = 0; break;
    case 5:
    case 6: address.group = 1; break;
    default: break;
    }
    address.language = itemType == 2 || itemType == 4 || itemType == 6 ? 1 : 0;
    return address;
}

// Group -1 always yields kind 1; otherwise only item index 15 yields 12, and every other index
// yields 0.
int32_t MergeTextKind(const FieldAddress& address, int32_t itemIndex)
{
    if (address.group == -1)
        return 1;
    return itemIndex == 15 ? 12 : 0;
}

namespace {

// A whole decimal number of at most 30 digits; nothing for anything else.
std::optional<__int128> ParseWhole(const std::string& text)
{
    // Leading spaces and tabs and one sign are skipped. Reading stops at the first non-digit and
    // ignores what follows, so text without digits gives zero.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    __int128 value = 0;
    int32_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Thirty digits stay below 10^30, well inside the 128-bit range.
        if (++digits > 30)
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string FormatWhole(__int128 value)
{
    const bool negative = value < 0;
    // Negating value + 1 and then adding 1 back avoids overflow on the most negative value.
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(value + 1)) + 1 : (unsigned __int128)value;
    std::string digits;
    // The do-while writes a single 0 for zero.
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return negative ? "-" + digits : digits;
}

} // namespace

// Computes start + step * n in double and prints it with %f, which gives six decimals; "5", "2"
// and n 3 give "11.000000". When neither input has a decimal point and the result has 16 or more
// integer digits, the value is recomputed exactly in 128-bit integers and printed without
// decimals. A double no longer holds every digit at that length. If either input has more than 30
// digits, the double text is kept.
std::string NumberingText(const std::string& start, const std::string& step, int32_t n)
{
    const double v = std::strtod(start.c_str(), nullptr) + std::strtod(step.c_str(), nullptr) * n;
    // 512 characters hold %f of any finite double, whose integer part has at most 309 digits.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    std::string text = buffer;
    if (start.find('.') != std::string::npos || step.find('.') != std::string::npos)
        return text;
    const std::size_t digitsStart = text[0] == '-' ? 1 : 0;
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point - digitsStart < 16)
        return text;
    const std::optional<__int128> a = ParseWhole(start);
    const std::optional<__int128> b = ParseWhole(step);
    if (!a || !b)
        return text;
    return FormatWhole(*a + *b * n);
}

} // namespace host_rules
