// Rotated shapes: each is turned into a polygon of double points, filled by
// the fill mode and then outlined with the pen.
#include "framework/dc/FDC.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

// Rotates (x, y) about (cx, cy) by the angle whose cosine and sine are given. With y growing
// downward, a positive angle turns points counterclockwise on screen. For example, at 90° (cosA 0,
// sinA 1) the point (cx + 1, cy) becomes (cx, cy - 1).
DPoint TurnPoint(double x, double y, double cosA, double sinA, double cx, double cy)
{
    return {cx + (x - cx) * cosA + (y - cy) * sinA, cy + (y - cy) * cosA - (x - cx) * sinA};
}

// Gives the directions, in radians, from the centre of the bounding box to the start and end
// points. The y offsets are scaled by rx / ry, so each direction is measured as if the ellipse
// were stretched to a circle of radius rx. The scaling is used only when both radii exceed 1;
// otherwise the raw offsets are used.
void EllipseDirections(double l, double t, double r, double b, DPoint start, DPoint end, double& from, double& to)
{
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const double rx = (r - l) / 2, ry = (b - t) / 2;
    const double yScale = rx > 1 && ry > 1 ? rx / ry : 1.0;
    from = VectorAngle(start.x - mx, (start.y - my) * yScale);
    to = VectorAngle(end.x - mx, (end.y - my) * yScale);
}

namespace {
void AppendUnique(std::vector<DPoint>& points, const DPoint& p)
{
    if (points.empty() || !(points.back() == p))
        points.push_back(p);
}

// Directions of an arc in degrees; the end lies past the start, a full turn
// when they coincide.
void ArcDirections(double l, double t, double r, double b, DPoint start, DPoint end, double& from, double& to)
{
    EllipseDirections(l, t, r, b, start, end, from, to);
    from *= 180.0 / kPi;
    to *= 180.0 / kPi;
    // A non-increasing end is pushed forward by one turn. For example, from 300 and to 30 gives to
    // 390, an arc of 90°. Equal directions give exactly 360°.
    if (to <= from)
        to += 360.0;
}

// Angles are in degrees, counterclockwise from the positive x axis. The sine term is subtracted,
// so positive angles move toward smaller y.
DPoint EllipsePoint(double mx, double my, double rx, double ry, double degrees)
{
    const double a = DegToRad(degrees);
    return {mx + rx * std::cos(a), my - ry * std::sin(a)};
}
} // namespace

int32_t CFDC::AppendEllipseArc(std::vector<DPoint>& points, double mx, double my, double rx, double ry, double start,
                               double end, double angle, double cx, double cy) const
{
    // (rx + ry) * π is roughly the full ellipse perimeter, so this value is about half of it. It
    // is the length covered by a 180° sweep.
    const int32_t perimeter = TruncToInt((rx + ry) * kPi / 2);
    const int32_t pixels = LogicalToDeviceX(perimeter);
    // The step in degrees is chosen so that each step advances about one device pixel along the
    // half perimeter. For example, radii 10 and 10 at 1:1 mapping give 31 pixels and a step of 180
    // / 31 = 5°. Radii of 100 give 314 pixels, where integer division yields 0 and the minimum
    // raises it to 1°. Tiny shapes under 4 pixels get 45°, which is eight points per turn.
    const int32_t step = pixels < 4 ? 45 : std::max(180 / pixels, 1);
    const double phi = DegToRad(NormalizeAngle360(angle));
    const double cosA = std::cos(phi), sinA = std::sin(phi);
    // The end angle is reached only when (end - start) is a multiple of the step. Callers that
    // need the exact end point append it themselves.
    for (double theta = start; theta <= end; theta += step) {
        const DPoint p = EllipsePoint(mx, my, rx, ry, theta);
        AppendUnique(points, TurnPoint(p.x, p.y, cosA, sinA, cx, cy));
    }
    // The count includes any points the vector held before this call, not just the ones appended
    // here.
    return int32_t(points.size());
}

int32_t CFDC::AppendArcBetweenPoints(std::vector<DPoint>& points, double l, double t, double r, double b, DPoint start,
                                     DPoint end, double angle, double cx, double cy, BOOL withCentre) const
{
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const double rx = (r - l) / 2, ry = (b - t) / 2;
    double from = 0, to = 0;
    ArcDirections(l, t, r, b, start, end, from, to);
    const double phi = DegToRad(NormalizeAngle360(angle));
    const double cosA = std::cos(phi), sinA = std::sin(phi);
    // The centre goes first, so a pie polygon runs centre, arc, and back to the centre when
    // closed.
    if (withCentre)
        points.push_back(TurnPoint(mx, my, cosA, sinA, cx, cy));
    // The exact start point is appended before the sampled arc. The loop's first sample is
    // computed the same way, so AppendUnique drops it as a duplicate.
    const DPoint first = EllipsePoint(mx, my, rx, ry, from);
    AppendUnique(points, TurnPoint(first.x, first.y, cosA, sinA, cx, cy));
    AppendEllipseArc(points, mx, my, rx, ry, from, to, angle, cx, cy);
    // The sampled loop can stop short of the end direction, so the exact end point is added here.
    const DPoint last = EllipsePoint(mx, my, rx, ry, to);
    AppendUnique(points, TurnPoint(last.x, last.y, cosA, sinA, cx, cy));
    return int32_t(points.size());
}

// Bounds of the unrotated arc, sampled every whole degree plus the exact end, and including the
// centre for pies. Pies and chords use this box as the fill frame instead of the full ellipse
// rectangle.
DRect CFDC::GetArcBounds(double l, double t, double r, double b, DPoint start, DPoint end, BOOL withCentre) const
{
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const double rx = (r - l) / 2, ry = (b - t) / 2;
    double from = 0, to = 0;
    ArcDirections(l, t, r, b, start, end, from, to);
    std::vector<DPoint> points;
    for (double theta = from; theta <= to; theta += 1.0)
        AppendUnique(points, EllipsePoint(mx, my, rx, ry, theta));
    AppendUnique(points, EllipsePoint(mx, my, rx, ry, to));
    if (withCentre)
        AppendUnique(points, DPoint{mx, my});
    return BoundingBox(points.data(), int32_t(points.size()));
}

std::vector<DPoint> CFDC::GetRoundRectPoints(double l, double t, double r, double b, double cornerWidth,
                                             double cornerHeight, double angle, double cx, double cy) const
{
    // Corner radii are half the corner sizes, clamped to between 0 and half the side. A negative
    // corner size gives a square corner; an oversized one makes the arcs meet.
    const double rx = std::clamp(cornerWidth / 2, 0.0, std::max((r - l) / 2, 0.0));
    const double ry = std::clamp(cornerHeight / 2, 0.0, std::max((b - t) / 2, 0.0));
    std::vector<DPoint> points;
    // The four quarter arcs run top-left, bottom-left, bottom-right, then top-right, which is
    // counterclockwise on screen. With zero radii, every sample of an arc equals its corner point,
    // so AppendUnique leaves one point per corner and the result is a plain four-point rectangle.
    AppendEllipseArc(points, l + rx, t + ry, rx, ry, 90, 180, angle, cx, cy);
    AppendEllipseArc(points, l + rx, b - ry, rx, ry, 180, 270, angle, cx, cy);
    AppendEllipseArc(points, r - rx, b - ry, rx, ry, 270, 360, angle, cx, cy);
    AppendEllipseArc(points, r - rx, t + ry, rx, ry, 0, 90, angle, cx, cy);
    return points;
}

std::vector<DPoint> CFDC::GetEllipsePoints(double l, double t, double r, double b, double angle, double cx,
                                           double cy) const
{
    std::vector<DPoint> points;
    AppendEllipseArc(points, (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, 0, 360, angle, cx, cy);
    return points;
}

std::vector<DPoint> CFDC::GetPiePoints(double l, double t, double r, double b, DPoint start, DPoint end, double angle,
                                       double cx, double cy) const
{
    std::vector<DPoint> points;
    AppendArcBetweenPoints(points, l, t, r, b, start, end, angle, cx, cy, 1);
    return points;
}

std::vector<DPoint> CFDC::GetArcPoints(double l, double t, double r, double b, DPoint start, DPoint end, double angle,
                                       double cx, double cy) const
{
    std::vector<DPoint> points;
    AppendArcBetweenPoints(points, l, t, r, b, start, end, angle, cx, cy, 0);
    return points;
}

int32_t CFDC::DrawRect(double l, double t, double r, double b, double angle, double cx, double cy)
{
    Corners corners;
    RectCorners(l, t, r, b, corners);
    // The corners are rotated in place. The fill still receives the unrotated rectangle and the
    // angle as its frame.
    RotatePoints(DegToRad(NormalizeAngle360(angle)), cx, cy, corners.data(), 4);
    FillPolygon(corners.data(), 4, DRect{l, t, r, b}, angle, cx, cy);
    return StrokePoints(corners.data(), 4, 1);
}

void CFDC::DrawRoundRect(double l, double t, double r, double b, double cornerWidth, double cornerHeight, double angle,
                         double cx, double cy)
{
    const std::vector<DPoint> points = GetRoundRectPoints(l, t, r, b, cornerWidth, cornerHeight, angle, cx, cy);
    if (points.empty()) {
        DrawRect(l, t, r, b, angle, cx, cy);
        return;
    }
    FillPolygon(points.data(), int32_t(points.size()), DRect{l, t, r, b}, angle, cx, cy);
    StrokePoints(points.data(), int32_t(points.size()), 1);
}

void CFDC::DrawEllipse(double l, double t, double r, double b, double angle, double cx, double cy)
{
    const std::vector<DPoint> points = GetEllipsePoints(l, t, r, b, angle, cx, cy);
    FillPolygon(points.data(), int32_t(points.size()), DRect{l, t, r, b}, angle, cx, cy);
    StrokePoints(points.data(), int32_t(points.size()), 1);
}

int32_t CFDC::DrawPie(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                      double cy)
{
    const std::vector<DPoint> points = GetPiePoints(l, t, r, b, start, end, angle, cx, cy);
    // The fill frame includes the centre because the pie polygon contains it.
    FillPolygon(points.data(), int32_t(points.size()), GetArcBounds(l, t, r, b, start, end, 1), angle, cx, cy);
    return StrokePoints(points.data(), int32_t(points.size()), 1);
}

int32_t CFDC::DrawChord(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                        double cy)
{
    const std::vector<DPoint> points = GetArcPoints(l, t, r, b, start, end, angle, cx, cy);
    // The chord's polygon is the arc's own points; closing it joins the two ends with the chord
    // line.
    FillPolygon(points.data(), int32_t(points.size()), GetArcBounds(l, t, r, b, start, end, 0), angle, cx, cy);
    return StrokePoints(points.data(), int32_t(points.size()), 1);
}

int32_t CFDC::DrawArc(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                      double cy)
{
    const std::vector<DPoint> points = GetArcPoints(l, t, r, b, start, end, angle, cx, cy);
    // An arc is stroked only, never filled. Arrowheads are drawn only when stroking reported
    // something drawn and an arrow end is set.
    const int32_t drawn = StrokePoints(points.data(), int32_t(points.size()), 0);
    if (drawn && arrowEnds != arrowNoEnds)
        DrawArcArrowHeads(l, t, r, b, start, end, angle, cx, cy);
    return drawn;
}

void CFDC::DrawPolygon(const DPoint* points, int32_t count, double frameAngle)
{
    // Fewer than two points draws nothing.
    if (count < 2)
        return;
    // The fill frame is the unrotated bounding box of the points, and its centre is the pivot for
    // frameAngle.
    const DRect frame = BoundingBox(points, count);
    const DPoint centre = frame.CenterPoint();
    FillPolygon(points, count, frame, frameAngle, centre.x, centre.y);
    StrokePoints(points, count, 1);
}

void CFDC::DrawClosedBezier(const DPoint* chain, int32_t count, double frameAngle)
{
    // Fewer than four points cannot form a cubic segment, so nothing is drawn.
    if (count < 4)
        return;
    const std::vector<DPoint> flat = FlattenBezierFine(chain, count);
    // If flattening yields fewer than two points, the control points themselves are drawn as the
    // polygon.
    if (flat.size() > 1)
        DrawPolygon(flat.data(), int32_t(flat.size()), frameAngle);
    else
        DrawPolygon(chain, count, frameAngle);
}

int32_t CFDC::DrawPolyPolygon(const DPoint* points, const int32_t* counts, int32_t polygons, double frameAngle)
{
    if (polygons <= 0)
        return 0;
    int32_t total = 0;
    // Every count is checked before anything is drawn. At the first polygon with fewer than two
    // points, nothing is drawn and that polygon's index is returned.
    for (int32_t i = 0; i < polygons; ++i) {
        if (counts[i] < 2)
            return i;
        total += counts[i];
    }
    // The points of all polygons lie back to back, so one bounding box over the total count frames
    // the whole fill. The fill is done once for all polygons together.
    const DRect frame = BoundingBox(points, total);
    const DPoint centre = frame.CenterPoint();
    FillPolyPolygon(points, counts, polygons, frame, frameAngle, centre.x, centre.y);
    StrokePolyPolygon(points, counts, polygons);
    return 1;
}

void CFDC::StrokePolyPolygon(const DPoint* points, const int32_t* counts, int32_t polygons)
{
    // Each polygon is stroked as its own closed outline. The pointer is advanced past that
    // polygon's points before the next one.
    for (int32_t i = 0; i < polygons; ++i) {
        StrokePoints(points, counts[i], 1);
        points += counts[i];
    }
}
