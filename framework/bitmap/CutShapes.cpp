/*
 * Turns a picture's cut-out settings into device geometry. BuildCutoutPolygon holds the rectangle
 * within reach and shrinks it to the inner rectangle. It then makes the outline: points generated
 * around the centre for the kinds GeneratedShapeOf knows, a triangle for kind 4, a flattened
 * Bezier table for the kinds CutShapeTable knows, and otherwise the inner rectangle. Placement
 * then offsets, turns and mirrors those points. MakeCutoutRegion makes a region from the polygon,
 * or the union of scaled polygons for free-form cut-outs, and MakeCutoutMask paints that region
 * black on a white 1-bit picture.
 */
#include "framework/bitmap/CutShapes.h"

#include "framework/bitmap/Dib.h"
#include "framework/geometry/RectCentre.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Shapes whose points are generated around the centre: point count, inner
// radius percent of the odd points, start angle.
struct GeneratedShape {
    int32_t count;
    int32_t innerPercent;
    double startAngle;
};

// Odd-numbered points sit at innerPercent of the radius, so 100 gives a regular polygon and less
// gives a star. Kind 3 has 10 points with the odd ones at 55 %, a five-pointed star. Kind 2 has 4
// points: top, right, bottom and left. Kind 1 with 90 points comes close to an ellipse. Other
// kinds give no value and fall through to the other outlines.
std::optional<GeneratedShape> GeneratedShapeOf(int32_t kind)
{
    switch (kind) {
    case 1: return GeneratedShape{90, 100, 0.0};
    case 2: return GeneratedShape{4, 100, 0.0};
    case 3: return GeneratedShape{10, 55, 0.0};
    case 6: return GeneratedShape{5, 100, 0.0};
    case 7: return GeneratedShape{6, 100, std::numbers::pi / 6};
    case 11: return GeneratedShape{40, 75, 0.0};
    case 19: return GeneratedShape{10, 38, 0.0};
    default: return std::nullopt;
    }
}

// A set mirror bit turns the shape the other way.
int32_t MirroredAngle(int32_t angle, uint32_t mirrorFlags)
{
    // Each set bit reflects the angle: 30 with bit 0 becomes 330, and with both bits it goes to
    // 330 and back to 30. The result is brought into 0..359 either way.
    if (angle != 0) {
        if (mirrorFlags & 1)
            angle = 360 - angle;
        if (mirrorFlags & 2)
            angle = 360 - angle;
    }
    return NormaliseAngle(angle);
}

// Coordinates beyond this reach lie far outside any device. A damaged
// record's rectangle is held within it, so that the shape arithmetic below
// stays within 32 bits.
constexpr int32_t kReach = 1 << 26;

RECT WithinReach(const RECT& r)
{
    const auto held = [](int32_t v) { return std::clamp(v, -kReach, kReach); };
    return {held(r.left), held(r.top), held(r.right), held(r.bottom)};
}

RECT InnerRect(const RECT& outer, const ImageEffect& effect)
{
    RECT inner = outer;
    // Without a cut-out the inner rectangle is the outer one. Otherwise the margin on each side is
    // half of the part not kept: width 200 with cutoutWidth 60 gives dx = 200 x 40 / 200 = 40, an
    // inner width of 120, centred.
    if (effect.CutoutShape != kCutoutNone) {
        const int32_t dx = MulDiv(outer.right - outer.left, 100 - effect.cutoutWidth, 200);
        const int32_t dy = MulDiv(outer.bottom - outer.top, 100 - effect.cutoutHeight, 200);
        inner = {outer.left + dx, outer.top + dy, outer.right - dx, outer.bottom - dy};
    }
    return inner;
}

// Where the points of a shape are put: the inner rectangle's centre and half
// sizes, the offset and the turn.
struct Placement {
    double cx, cy, rx, ry;
    int32_t ox, oy;
    int32_t angle;
    double phi;
    uint32_t mirrorFlags;

    // The offset is a percentage of the outer size, not the inner one: offset 10 on an outer width
    // of 300 moves the shape 30 units. phi is the negated turn in radians, so the rotation
    // formulas below turn a positive angle counter-clockwise on a page whose y grows downward.
    Placement(const RECT& inner, const RECT& outer, const ImageEffect& effect, uint32_t flags, int32_t turn)
        : cx(CentreOf(inner).x), cy(CentreOf(inner).y),
          rx((double(inner.right) - inner.left) / 2.0), ry((double(inner.bottom) - inner.top) / 2.0),
          ox(effect.CutoutShape != kCutoutNone ? MulDiv(outer.right - outer.left, effect.cutoutOffsetX, 100) : 0),
          oy(effect.CutoutShape != kCutoutNone ? MulDiv(outer.bottom - outer.top, effect.cutoutOffsetY, 100) : 0),
          angle(turn), phi(-turn * std::numbers::pi / 180.0), mirrorFlags(flags)
    {
    }

    // Reflects about the inner rectangle's centre, so an offset is mirrored along with the shape.
    // It runs after the turn, which already used the angle as reversed by MirroredAngle.
    void Mirror(std::vector<POINT>& points) const
    {
        for (POINT& p : points) {
            if (mirrorFlags & 1)
                p.x = TruncToInt(2 * cx - p.x);
            if (mirrorFlags & 2)
                p.y = TruncToInt(2 * cy - p.y);
        }
    }

    // Point i lies at t = 2 pi i / count + startAngle, measured from the top toward +x. At t = 0
    // the point is (cx + ox, cy + oy - ry), the top. The offset is added before turning, so the
    // turn is about the inner centre and carries the offset round with it.
    std::vector<POINT> Generated(const GeneratedShape& shape) const
    {
        std::vector<POINT> points(std::size_t(shape.count));
        const double c = std::cos(phi), s = std::sin(phi);
        for (int32_t i = 0; i < shape.count; ++i) {
            const double t = 2 * std::numbers::pi * i / shape.count + shape.startAngle;
            const double k = (i & 1) ? shape.innerPercent / 100.0 : 1.0;
            double u = ox + std::sin(t) * rx * k;
            double w = oy - std::cos(t) * ry * k;
            if (angle != 0) {
                const double turnedU = u * c - w * s;
                w = w * c + u * s;
                u = turnedU;
            }
            points[std::size_t(i)] = {TruncToInt(cx + u), TruncToInt(cy + w)};
        }
        Mirror(points);
        return points;
    }

    // The points are already in device units. At angle 0 only the offset is added. Otherwise each
    // point is taken relative to the centre, offset, and turned with the same formula as
    // Generated.
    void Given(std::vector<POINT>& points) const
    {
        const double c = std::cos(phi), s = std::sin(phi);
        for (POINT& p : points) {
            if (angle == 0) {
                p.x += ox;
                p.y += oy;
            } else {
                const double u = p.x - cx + ox, w = p.y - cy + oy;
                p = {TruncToInt(cx + u * c - w * s), TruncToInt(cy + u * s + w * c)};
            }
        }
        Mirror(points);
    }
};

// The table scaled into the inner rectangle and flattened; the step divisor
// grows until every segment fits.
std::vector<POINT> BuildBezierPolygon(const RECT& inner, std::span<const CutShapePoint> table)
{
    // A table of 3 n + 1 points has n segments: 13 points give 4. Table coordinates are 256ths of
    // the inner size.
    const int32_t segments = int32_t(table.size() - 1) / 3;
    std::vector<POINT> controls;
    controls.reserve(table.size());
    for (const CutShapePoint& p : table)
        controls.push_back({inner.left + MulDiv(inner.right - inner.left, p.x, 256),
                            inner.top + MulDiv(inner.bottom - inner.top, p.y, 256)});
    // The first try uses divisor 6. When the capacity cut flattening short, the next divisor is
    // scaled from the share of segments done: 10 segments of which 4 fit give (60 + 24 - 6) / 4 =
    // 19, and none done gives 64. A larger divisor means fewer steps, and so fewer points, per
    // segment.
    FlattenResult result = FlattenCutoutBezier(6, controls, segments);
    if (result.segments >= segments)
        return std::move(result.points);
    int32_t divisor = result.segments == 0 ? 64 : (6 * segments + 6 * result.segments - 6) / result.segments;
    if (divisor > 2048)
        return {};
    // The divisor doubles until every segment fits. Once it passes 2048 the outline is given up,
    // and the empty result makes BuildCutoutPolygon return no polygon.
    for (;;) {
        result = FlattenCutoutBezier(divisor, controls, segments);
        if (result.segments >= segments)
            return std::move(result.points);
        divisor *= 2;
        if (divisor > 2046 && divisor != 2048)
            return {};
    }
}

struct Extent {
    int32_t width = 0;
    int32_t height = 0;
};

// Largest minus smallest x and y over all points of all polygons.
Extent GetPolygonListExtent(const CutoutPolygonList& polygons)
{
    // The first point seeds all four bounds. An empty list, or one of empty polygons, gives an
    // extent of 0 x 0, which MakeFreeFormRegion refuses.
    bool any = false;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const CutoutPolygon& polygon : polygons)
        for (const POINT& p : polygon) {
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    return {maxX - minX, maxY - minY};
}

// One free-form polygon scaled from the reference size into the inner
// rectangle and placed like a given shape.
std::vector<POINT> BuildPolygonFromList(const CutoutPolygon& polygon, const Extent& reference, const RECT& givenRect,
                                        const ImageEffect& effect, uint32_t mirrorFlags, int32_t angle)
{
    const RECT deviceRect = WithinReach(givenRect);
    const RECT inner = InnerRect(deviceRect, effect);
    std::vector<POINT> points;
    points.reserve(polygon.size());
    // Each coordinate is multiplied by inner size over extent and added to the inner corner: with
    // an extent width of 50 and an inner width of 200, x = 10 goes to inner.left + 40.
    for (const POINT& p : polygon)
        points.push_back({inner.left + MulDiv(p.x, inner.right - inner.left, reference.width),
                          inner.top + MulDiv(p.y, inner.bottom - inner.top, reference.height)});
    // Free-form polygons take the offset, turn and mirror exactly as built-in shapes do.
    Placement(inner, deviceRect, effect, mirrorFlags, MirroredAngle(angle, mirrorFlags)).Given(points);
    return points;
}

QRegion PolygonRegion(const std::vector<POINT>& points)
{
    // Alternate fill: areas the outline encloses an even number of times are left out.
    return GdiDC::CreatePolygonRgn(points.data(), int32_t(points.size()), ALTERNATE);
}

// Free-form polygons: the union of their regions; a polygon without area
// makes none. A list whose extent is empty (nothing to scale from) makes no
// region.
BOOL MakeFreeFormRegion(QRegion& region, const RECT& deviceRect, const ImageEffect& effect, uint32_t mirrorFlags,
                        int32_t angle, const CutoutPolygonList* polygons)
{
    if (polygons == nullptr || polygons->empty())
        return 0;
    const Extent reference = GetPolygonListExtent(*polygons);
    if (reference.width <= 0 || reference.height <= 0)
        return 0;
    bool first = true;
    for (const CutoutPolygon& polygon : *polygons) {
        // A polygon of fewer than 3 points makes no region. Before any region exists it ends the
        // whole call with 0; after one exists it is skipped.
        if (polygon.size() < 3) {
            if (first)
                return 0;
            continue;
        }
        const QRegion part = PolygonRegion(BuildPolygonFromList(polygon, reference, deviceRect, effect, mirrorFlags, angle));
        // The first part replaces whatever region held; later parts are united with it.
        region = first ? part : region.united(part);
        first = false;
    }
    return 1;
}

} // namespace

FlattenResult FlattenCutoutBezier(int32_t divisor, std::span<const POINT> controls, int32_t segments)
{
    // A divisor below 1 falls back to 6, so the division below never divides by zero.
    if (divisor < 1)
        divisor = 6;
    FlattenResult result;
    if (controls.empty())
        return result;
    // The first control point starts the outline. Each segment then adds its inner points and its
    // end point, so a shared end point appears once.
    result.points.push_back(controls[0]);
    for (int32_t n = 0; n < segments && std::size_t(3 * n + 3) < controls.size(); ++n) {
        const POINT& p0 = controls[std::size_t(3 * n)];
        const POINT& p1 = controls[std::size_t(3 * n + 1)];
        const POINT& p2 = controls[std::size_t(3 * n + 2)];
        const POINT& p3 = controls[std::size_t(3 * n + 3)];
        int32_t length = 0;
        // A segment whose four controls coincide gets length 0, which the clamp raises to 2 steps.
        if (!(p0 == p1 && p1 == p2 && p2 == p3)) {
            const int32_t tx = -(3 * (p1.x + p2.x) + p3.x) / 8;
            const int32_t ty = -(3 * (p1.y + p2.y) + p3.y) / 8;
            const int32_t qx = p0.x - tx;
            const int32_t qy = p0.y - ty;
            // The estimate is a sum of absolute coordinate differences built from the controls.
            // From 3 up it is divided by the divisor, so a larger divisor gives fewer steps.
            length = std::abs(tx) + std::abs(qy - p0.y) + std::abs(qx - p3.x) + std::abs(qy - p3.y);
            if (length >= 3)
                length /= divisor;
        }
        length = std::clamp(length, 2, 2048);
        // A segment that would pass the capacity is not started. The result then has fewer
        // segments than asked for, which BuildBezierPolygon reads as a call for a larger divisor.
        if (result.points.size() + std::size_t(length) > std::size_t(kCutoutFlattenCapacity))
            break;
        // The cubic Bezier in power form relative to a0, with 0.5 added before the cast. For
        // a0..a3 = 0, 0, 0, 8 at s = 0.5, only the cubic term is left: 8 x 0.125 = 1, and 1.5
        // truncates to 1.
        const auto along = [](int32_t a0, int32_t a1, int32_t a2, int32_t a3, float s) {
            const float v = 3.0f * float(a0 - 2 * a1 + a2) * s * s + float(a3 + 3 * (a1 - a2) - a0) * s * s * s +
                            3.0f * float(a1 - a0) * s + 0.5f;
            return a0 + int32_t(v);
        };
        for (int32_t k = 1; k < length; ++k) {
            const float s = float(k) / float(length);
            result.points.push_back({along(p0.x, p1.x, p2.x, p3.x, s), along(p0.y, p1.y, p2.y, p3.y, s)});
        }
        result.points.push_back(p3);
        ++result.segments;
    }
    return result;
}

std::vector<POINT> CDIB::BuildCutoutPolygon(const RECT& givenRect, const ImageEffect& effect, uint32_t mirrorFlags,
                                            int32_t angle)
{
    const RECT deviceRect = WithinReach(givenRect);
    const int32_t kind = effect.CutoutShape;
    const int32_t turn = MirroredAngle(angle, mirrorFlags);
    const RECT inner = InnerRect(deviceRect, effect);
    const Placement placement(inner, deviceRect, effect, mirrorFlags, turn);
    // Generated kinds return here, already turned and mirrored.
    if (const auto generated = GeneratedShapeOf(kind))
        return placement.Generated(*generated);
    std::vector<POINT> points;
    if (kind == 4) {
        // Kind 4 is a triangle with its apex at the top centre.
        points = {{TruncToInt(CentreOf(inner).x), inner.top}, {inner.right, inner.bottom}, {inner.left, inner.bottom}};
    } else if (const auto table = CutShapeTable(kind); !table.empty()) {
        points = BuildBezierPolygon(inner, table);
        if (points.empty())
            return {};
    } else {
        // Every remaining kind is the inner rectangle itself.
        points = {{inner.left, inner.top}, {inner.right, inner.top}, {inner.right, inner.bottom}, {inner.left, inner.bottom}};
    }
    placement.Given(points);
    return points;
}

BOOL CDIB::MakeCutoutRegion(QRegion& region, const RECT& deviceRect, const ImageEffect& effect, uint32_t mirrorFlags,
                            int32_t angle, const CutoutPolygonList* freeFormPolygons)
{
    // Free-form cut-outs take their outline from the polygons. For other kinds, a Bezier shape
    // that cannot be flattened gives an empty polygon and so no region.
    if (effect.CutoutShape == kCutoutFreeForm)
        return MakeFreeFormRegion(region, deviceRect, effect, mirrorFlags, angle, freeFormPolygons);
    const std::vector<POINT> points = BuildCutoutPolygon(deviceRect, effect, mirrorFlags, angle);
    if (points.empty())
        return 0;
    region = PolygonRegion(points);
    return 1;
}

DibBlock CDIB::MakeCutoutMask(const ImageEffect& effect, int32_t width, int32_t height,
                              const CutoutPolygonList* freeFormPolygons)
{
    // Two colour-table entries in blue, green, red, reserved order: index 0 black, index 1 white.
    const uint8_t table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    DibBlock mask = MakeDib(BITMAPINFOHEADER{}, width, height, 1, table, 2);
    if (mask.empty())
        return mask;
    const DibView view = *DibView::Of(mask);
    // Every bit set to 1 makes the whole mask white, row padding included.
    std::fill(view.Pixels(), view.Pixels() + view.RowBytes() * std::size_t(height), uint8_t(0xFF));
    QRegion region;
    // With no shape region the whole picture becomes the region, so the mask turns all black.
    if (!MakeCutoutRegion(region, RECT{0, 0, width, height}, effect, 0, 0, freeFormPolygons))
        region = QRegion(0, 0, width, height);
    // Clipped to the picture, so every rectangle below lies within its rows and columns.
    region &= QRegion(0, 0, width, height);
    // QRect's right() and bottom() are inclusive, hence <=. y counts from the top while DIB rows
    // are stored bottom-up, so y = 0 is row height - 1.
    for (const QRect& r : region)
        for (int32_t y = r.top(); y <= r.bottom(); ++y) {
            uint8_t* row = view.Row(height - 1 - y);
            for (int32_t x = r.left(); x <= r.right(); ++x)
                DibView::SetIndexAt(row, x, 1, 0);
        }
    return mask;
}
