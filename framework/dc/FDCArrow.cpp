// Arrowheads at the ends of open figures and arcs.
#include "framework/dc/FDC.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

// Builds the head from a unit vector along (dx, dy). The base point lies L back from the tip, and
// the wings stand off it perpendicularly by L times the tangent of half the opening angle. For
// example, tip (0, 0), direction (1, 0), length 10 and angle 30 give t ≈ 0.268, base (10, 0), p1
// (10, −2.68) and p2 (10, 2.68).
void CFDC::DrawArrowHead(double x, double y, double dx, double dy)
{
    // A zero direction would divide by a zero length below, so it falls back to +x and the head
    // opens to the right of the tip.
    if (dx == 0.0 && dy == 0.0)
        dx = 100.0;
    const double len = std::sqrt(dx * dx + dy * dy);
    // The width is at least 1 so a zero-width pen still draws a visible head; h is half of width +
    // 1, so width 3 gives h = 2.
    const double w = std::max(penWidth, 1.0);
    const double h = (w + 1) / 2;
    double L = arrowLength;
    // Filled kinds reach h further back, in step with the widening of their wings by h below.
    if (arrowKind == arrowTriangle || arrowKind == arrowFourPoint)
        L += h;
    // The opening angle is the full angle between the wings, so its half is used; clamping to
    // 1..80 keeps the tangent finite and non-zero.
    const double t = std::tan(DegToRad(std::clamp(arrowAngle, 1.0, 80.0)) / 2);
    const DPoint base{x + L * dx / len, y + L * dy / len};
    const DPoint wing{L * t * dy / len, -L * t * dx / len};
    const DPoint p1{base.x + wing.x, base.y + wing.y};
    const DPoint p2{base.x - wing.x, base.y - wing.y};

    // The old pen and brush are restored after the switch, so every case, including an early
    // break, leaves the DC's selection as it found it.
    const GdiPen oldPen = m_dc.GetPen();
    const GdiBrush oldBrush = m_dc.GetBrush();
    switch (arrowKind) {
    // A filled circle of diameter L centred on the tip itself, not on the base; corners and size
    // are truncated toward zero.
    case arrowCircle: {
        const int32_t left = TruncToInt(x - L / 2);
        const int32_t top = TruncToInt(y - L / 2);
        m_dc.SelectBrush(GdiBrush::Solid(penColor));
        m_dc.SelectPen(GdiPen::Create(PS_SOLID, TruncToInt(w), penColor));
        m_dc.Ellipse(left, top, left + TruncToInt(L), top + TruncToInt(L));
        break;
    }
    case arrowTriangle:
    case arrowFourPoint: {
        // The polygon is widened by h on each wing so that it covers what an
        // outline of the line width around the nominal triangle would.
        const DPoint u1{p1.x - x, p1.y - y};
        const DPoint u2{p2.x - x, p2.y - y};
        const double n1 = std::sqrt(u1.x * u1.x + u1.y * u1.y);
        const double n2 = std::sqrt(u2.x * u2.x + u2.y * u2.y);
        if (n1 == 0.0 || n2 == 0.0)
            break;
        // Offsets of length h perpendicular to each wing, on the side away from the axis: for the
        // example above, o1 points toward −y like p1 and o2 toward +y like p2.
        const DPoint o1{h * u1.y / n1, -h * u1.x / n1};
        const DPoint o2{-h * u2.y / n2, h * u2.x / n2};
        const POINT a0 = RoundToPoint(x + o1.x, y + o1.y), a1 = RoundToPoint(p1.x + o1.x, p1.y + o1.y);
        const POINT b0 = RoundToPoint(x + o2.x, y + o2.y), b1 = RoundToPoint(p2.x + o2.x, p2.y + o2.y);
        const POINT c0 = RoundToPoint(p1.x, p1.y), c1 = RoundToPoint(p2.x, p2.y);
        // polygon[0] is where the widened first wing meets the base line p1-p2, polygon[1] where
        // the two widened wings meet near the tip, and polygon[2] where the second wing meets the
        // base.
        POINT polygon[4];
        // A head so small that its construction lines meet nowhere is not drawn.
        if (!IntersectLines(a0, a1, c0, c1, &polygon[0]) || !IntersectLines(a0, a1, b0, b1, &polygon[1]) ||
            !IntersectLines(b0, b1, c0, c1, &polygon[2]))
            break;
        int32_t count = 3;
        // The fourth vertex lies on the axis halfway between tip and base, inside the triangle, so
        // the back edge is notched inward.
        if (arrowKind == arrowFourPoint)
            polygon[count++] = RoundToPoint((x + base.x) / 2, (y + base.y) / 2);
        m_dc.SelectBrush(GdiBrush::Solid(penColor));
        // No outline is drawn, because the widening by h already covers the line width.
        m_dc.SelectPen(StockPen(NULL_PEN));
        m_dc.Polygon(polygon, count);
        break;
    }
    // Open kinds are two strokes from one wing end through the tip to the other, drawn with a
    // solid pen of the line width.
    default: {
        m_dc.SelectPen(GdiPen::Create(PS_SOLID, TruncToInt(w), penColor));
        const POINT a = RoundToPoint(p1.x, p1.y), tip = RoundToPoint(x, y), b = RoundToPoint(p2.x, p2.y);
        m_dc.MoveTo(a.x, a.y);
        m_dc.LineTo(tip.x, tip.y);
        m_dc.LineTo(b.x, b.y);
        break;
    }
    }
    m_dc.SelectPen(oldPen);
    m_dc.SelectBrush(oldBrush);
}

// Tips lie on the unrotated ellipse at the directions from EllipseDirections, with y taken upward
// (my − ry·sin). Each direction is the tangent pointing into the arc: toward increasing angle at
// the start and toward decreasing angle at the end. Tip and direction are then rotated.
void CFDC::DrawArcArrowHeads(double l, double t, double r, double b, DPoint start, DPoint end, double angle,
                             double cx, double cy)
{
    // Nothing is drawn unless arrowEnds shares a bit with arrowBoth.
    if (!(arrowEnds & arrowBoth))
        return;
    const double phi = DegToRad(NormalizeAngle360(angle));
    const double cosA = std::cos(phi), sinA = std::sin(phi);
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const double rx = (r - l) / 2, ry = (b - t) / 2;
    double thetaStart = 0, thetaEnd = 0;
    EllipseDirections(l, t, r, b, start, end, thetaStart, thetaEnd);
    auto turnPoint = [&](double px, double py) { return TurnPoint(px, py, cosA, sinA, cx, cy); };
    // Direction vectors are turned about the origin, so they are only rotated and never moved.
    auto turnVector = [&](double vx, double vy) { return TurnPoint(vx, vy, cosA, sinA, 0, 0); };
    if (arrowEnds & arrowStart) {
        // For the box (0, 0, 20, 20) and a start direction of 0, the tip is (20, 10) and the
        // direction is (0, −10), so the head extends upward along the arc.
        const DPoint tip = turnPoint(mx + rx * std::cos(thetaStart), my - ry * std::sin(thetaStart));
        const DPoint dir = turnVector(-rx * std::sin(thetaStart), -ry * std::cos(thetaStart));
        DrawArrowHead(tip.x, tip.y, dir.x, dir.y);
    }
    if (arrowEnds & arrowEnd) {
        const DPoint tip = turnPoint(mx + rx * std::cos(thetaEnd), my - ry * std::sin(thetaEnd));
        const DPoint dir = turnVector(rx * std::sin(thetaEnd), ry * std::cos(thetaEnd));
        DrawArrowHead(tip.x, tip.y, dir.x, dir.y);
    }
}
