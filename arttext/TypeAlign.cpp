/*
 * Lays the characters of a decorated text along a path chosen by the block's shape number (arch,
 * circle, straight or slanted line, or cubic wave), measures the result, stores it and draws it
 * flat or in 3-D. BuildPath makes the path from the writing extent at the current scale. Layout
 * measures the path, spreads the characters along it, turns each cell to the path's direction and
 * derives the text box, the extruded box (through CText3D::Measure for 3-D blocks) and the offsets
 * between them. SetAttr, UpdateAttr and ScaleBy snapshot the object first and end in KeepStorable,
 * which rolls back to the snapshot, keeping only the new block, when any stored value leaves the
 * range Sane accepts; Serialize checks the same rule on reading. Draw lays out again, builds glyph
 * outlines with GlyphChains and hands them to the painter.
 */
#include "arttext/TypeAlign.h"

#include "arttext/ArtDraw.h"
#include "arttext/ArtGlyphSource.h"
#include "arttext/ArtShared.h"
#include "arttext/Henkei.h"
#include "arttext/Text3D.h"
#include "framework/geometry/PointTurn.h"
#include "framework/outline/Bezier.h"
#include "platform/core/Archive.h"

#include <algorithm>
#include <cmath>

KADRI_IMPLEMENT_CLASS(CTypeAlign, Serializable, 0, false)

namespace {

// a0 = pi/2 - 1: an arch spans 2 rad, so its length is the text's length.
constexpr double kArchStart = kPi / 2.0 - 1.0;
// With 1440 steps a turn, each step gains a quarter degree of angle; PlaceOnEllipse stops on the
// first step that reaches the distance, so a character can land up to one step beyond it.
constexpr double kEllipseStep = kPi / 720.0; // 0.25 degree
// A walk around an ellipse stops after four turns, whatever the distance.
constexpr int32_t kEllipseStepLimit = 4 * 1440;
// Stored values must be finite and within ±1e9; Sane applies this to every value Storable checks
// and to what Layout produces.
constexpr double kLimit = 1e9;

double Distance(const DPoint& a, const DPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// An ellipse inscribed in a box; fabs keeps the radii positive even when the box's corners are
// reversed.
struct Ellipse {
    DPoint centre;
    double rx = 0.0;
    double ry = 0.0;

    explicit Ellipse(const DRect& box)
        : centre(box.CenterPoint()), rx(std::fabs(box.Width()) / 2.0), ry(std::fabs(box.Height()) / 2.0) {}
    // Radii differing by more than 1 % of their mean.
    bool IsEllipse() const { return rx + ry > 0.0 && std::fabs(rx - ry) * 2.0 / (rx + ry) > 0.01; }
    double AngleOf(const DPoint& p) const { return VectorAngle(p.x - centre.x, p.y - centre.y); }
    // The point of the ellipse at polar angle a (y up).
    DPoint Polar(double a) const
    {
        // A zero radius would divide by zero in rho, so a flat ellipse collapses to its centre.
        if (rx <= 0.0 || ry <= 0.0)
            return centre;
        const double c = std::cos(a), s = std::sin(a);
        // From (rho cos a / rx)² + (rho sin a / ry)² = 1: with rx = 2 and ry = 1, a = 0 gives rho
        // 2 and a = pi/2 gives rho 1.
        const double rho = 1.0 / std::sqrt(c * c / (rx * rx) + s * s / (ry * ry));
        // y is subtracted because drawing coordinates grow downwards while the angle is measured
        // with y up.
        return {centre.x + rho * c, centre.y - rho * s};
    }
};

// NaN and infinities fail isfinite, so they are rejected along with magnitudes beyond kLimit.
bool Sane(double v) { return std::isfinite(v) && std::fabs(v) <= kLimit; }
bool Sane(const DPoint& p) { return Sane(p.x) && Sane(p.y); }

} // namespace

// Copies the path fields of the source's path kind only, and the 3-D extras only when the source's
// block is 3-D; the block itself and the laid-out characters are not copied, and the result is
// always true.
bool CTypeAlign::CopyFrom(const CTypeAlign& other)
{
    m_scale = other.m_scale;
    m_drawOrigin = other.m_drawOrigin;
    m_textSize = other.m_textSize;
    m_textOffset = other.m_textOffset;
    m_overallSize = other.m_overallSize;
    m_pathType = other.m_pathType;
    m_outer = other.m_outer;
    switch (other.m_pathType) {
    case pathArc:
    case pathEllipse:
        m_ellipse = other.m_ellipse;
        m_start = other.m_start;
        m_end = other.m_end;
        break;
    case pathLine:
        m_line = other.m_line;
        break;
    case pathCubic:
        m_curve = other.m_curve;
        break;
    default:
        break;
    }
    if (other.m_attr.threeD != 0) {
        m_extrudedSize = other.m_extrudedSize;
        m_extrusionOffset = other.m_extrusionOffset;
        m_mirror = other.m_mirror;
        m_rotation = other.m_rotation;
    }
    return true;
}

bool CTypeAlign::Storable() const
{
    // The same values Serialize writes, in the same groups: the four sizes and offsets, the fields
    // of the current path kind, and for a 3-D block the extrusion and the rotation, packed into a
    // point's x so Sane can test it.
    std::vector<DPoint> points{m_drawOrigin, m_textSize, m_textOffset, m_overallSize};
    if (m_pathType == pathArc || m_pathType == pathEllipse)
        points.insert(points.end(), {{m_ellipse.left, m_ellipse.top}, {m_ellipse.right, m_ellipse.bottom}, m_start, m_end});
    else if (m_pathType == pathLine)
        points.insert(points.end(), m_line.begin(), m_line.end());
    else if (m_pathType == pathCubic)
        points.insert(points.end(), m_curve.begin(), m_curve.end());
    if (m_attr.threeD != 0)
        points.insert(points.end(), {m_extrudedSize, m_extrusionOffset, {m_rotation, 0.0}});
    // The scale must also be positive and at most 1e6; a zero or negative scale fails.
    return std::all_of(points.begin(), points.end(), [](const DPoint& p) { return Sane(p); }) && m_scale > 0.0 &&
           m_scale <= 1e6;
}

void CTypeAlign::KeepStorable(const CTypeAlign& before)
{
    if (Storable())
        return;
    // The block stays as asked; the scale and the curve stay as they were,
    // and the text is laid out on them.
    const ARTTEXT_ATTR attr = m_attr;
    *this = before;
    m_attr = attr;
    // Layout clears the characters and zeroes the sizes if its own results leave Sane's range.
    Layout();
}

void CTypeAlign::SetAttr(const ARTTEXT_ATTR& attr, double scale)
{
    // Snapshot for KeepStorable, taken before anything changes so a rejected change can be rolled
    // back.
    const CTypeAlign before = *this;
    m_scale = scale;
    m_attr = attr;
    // The path is always rebuilt here, since its size follows the writing extent at the new scale;
    // any path resized by ScaleBy is replaced.
    BuildPath();
    Layout();
    KeepStorable(before);
}

void CTypeAlign::UpdateAttr(const ARTTEXT_ATTR& attr)
{
    const CTypeAlign before = *this;
    const uint16_t oldKind = m_attr.shape;
    m_attr = attr;
    // The path is rebuilt only when the shape changes, so a path resized by ScaleBy keeps its size
    // when only other settings change.
    if (attr.shape != oldKind)
        BuildPath();
    Layout();
    KeepStorable(before);
}

void CTypeAlign::BuildPath()
{
    // w and h are the writing extent at the current scale; s is half of it along the writing
    // direction, and c and q place the arch ends at angles a0 and pi - a0 of a circle of radius s.
    const DPoint extent = CArtShared(m_scale).WritingExtent(m_attr);
    const double w = extent.x;
    const double h = extent.y;
    const bool horizontal = IsHorizontal();
    const double s = (horizontal ? w : h) / 2.0;
    const double c = s * std::cos(kArchStart);
    const double q = s * std::sin(kArchStart);
    auto arc = [&](WORD type, uint8_t outer, DRect box, DPoint start, DPoint end) {
        m_pathType = type;
        m_outer = outer;
        m_ellipse = box;
        m_start = start;
        m_end = end;
    };
    auto line = [&](DPoint p0, DPoint p1) {
        m_pathType = pathLine;
        m_outer = 0;
        m_line = {p0, p1};
    };
    auto cubic = [&](DPoint p0, DPoint p1, DPoint p2, DPoint p3) {
        m_pathType = pathCubic;
        m_outer = 0;
        m_curve = {p0, p1, p2, p3};
    };
    // Shape 0, horizontal, w = 100: the circle of diameter 100 lies below the baseline with centre
    // (50, h + 50); the arch runs over its top from angle a0 to pi - a0, 2 rad or 100 long, the
    // text's width, and outer = 1 starts the text at m_end, the left end.
    switch (m_attr.shape) {
    case 0:
        if (horizontal)
            arc(pathArc, 1, {0, h, w, h + w}, {s + c, h + s - q}, {s - c, h + s - q});
        else
            arc(pathArc, 1, {-h, 0, 0, h}, {q - s, s + c}, {q - s, s - c});
        break;
    // The arch mirrored: the circle lies above the baseline, the arch runs under it from angle pi
    // + a0 to 2pi - a0, and the text starts at m_start, the left end.
    case 1:
        if (horizontal)
            arc(pathArc, 0, {0, h - w, w, h}, {s - c, h - s + q}, {s + c, h - s + q});
        else
            arc(pathArc, 0, {0, 0, h, h}, {s - q, s - c}, {s - q, s + c});
        break;
    case 2:
        if (horizontal) {
            // A circle whose circumference equals the writing width, hanging under the baseline;
            // start and end are both its lowest point, so the path is closed. Example: w = 62.83
            // gives r = 10, a box 20 across.
            const double r = w / (2.0 * kPi);
            arc(pathEllipse, 1, {w / 2 - r, h, w / 2 + r, h + 2 * r}, {w / 2, h + 2 * r}, {w / 2, h + 2 * r});
        } else {
            const double r = h / (2.0 * kPi);
            arc(pathEllipse, 1, {-2 * r, h / 2 - r, 0, h / 2 + r}, {-2 * r, h / 2}, {-2 * r, h / 2});
        }
        break;
    case 3: {
        // This circle has circumference 2 (w + h) in either direction and sits above the baseline
        // (or right of the column), starting and ending at its point farthest from the text.
        const double r = (w + h) / kPi;
        if (horizontal)
            arc(pathEllipse, 0, {w / 2 - r, h - 2 * r, w / 2 + r, h}, {w / 2, h - 2 * r}, {w / 2, h - 2 * r});
        else
            arc(pathEllipse, 0, {0, h / 2 - r, 2 * r, h / 2 + r}, {2 * r, h / 2}, {2 * r, h / 2});
        break;
    }
    case 4:
        // A straight path along the baseline, or down the column at x = 0 for vertical writing.
        horizontal ? line({0, h}, {w, h}) : line({0, 0}, {0, h});
        break;
    case 5:
        // A symmetric curve whose ends lie 0.0665 of the width in from each side and whose control
        // points stand 0.342 of the width above them.
        if (horizontal)
            cubic({0.0665 * w, h + w / 2}, {0.4315 * w, h + w / 2 - 0.342 * w}, {0.5685 * w, h + w / 2 - 0.342 * w},
                  {0.9335 * w, h + w / 2});
        else
            cubic({-h / 2, 0.0665 * h}, {-h / 2 + 0.342 * h, 0.4315 * h}, {-h / 2 + 0.342 * h, 0.5685 * h},
                  {-h / 2, 0.9335 * h});
        break;
    case 6:
    case 7: {
        // f flips the sign of the control offsets, so shape 7 is shape 6's wave reflected across
        // the straight line between its ends.
        const double f = m_attr.shape == 6 ? 1.0 : -1.0;
        if (horizontal)
            cubic({0, h}, {w / 3, h - f * 0.192 * w}, {2 * w / 3, h + f * 0.192 * w}, {w, h});
        else
            cubic({0, 0}, {f * 0.192 * h, h / 3}, {-f * 0.192 * h, 2 * h / 3}, {0, h});
        break;
    }
    case 8:
        // Diagonals across the w by h box: for horizontal writing shape 8 rises from the lower
        // left to the upper right and shape 9 falls from the upper left.
        horizontal ? line({0, h}, {w, 0}) : line({0, 0}, {w, h});
        break;
    case 9:
        horizontal ? line({0, 0}, {w, h}) : line({w, 0}, {0, h});
        break;
    // Any other shape leaves the previous path in place.
    default:
        break;
    }
}

double CTypeAlign::PathLength() const
{
    switch (m_pathType) {
    case pathArc: {
        const Ellipse e(m_ellipse);
        const double from = e.AngleOf(m_start);
        double to = e.AngleOf(m_end);
        // A circle: the sweep from start to end angle, wrapped into 0..2pi, times the radius; the
        // shape-0 arch gives 2 rad × s = w.
        if (!e.IsEllipse()) {
            double sweep = to - from;
            if (sweep < 0.0)
                sweep += 2.0 * kPi;
            return e.rx * sweep;
        }
        if (to < from)
            to += 2.0 * kPi;
        // An ellipse arc is summed as chords 1 degree apart from the start angle, then one last
        // chord to the end point.
        double length = 0.0;
        DPoint last = e.Polar(from);
        for (double a = from + DegToRad(1.0); a < to; a += DegToRad(1.0)) {
            const DPoint p = e.Polar(a);
            length += Distance(last, p);
            last = p;
        }
        return length + Distance(last, m_end);
    }
    case pathEllipse: {
        const Ellipse e(m_ellipse);
        // A full circle is 2 pi r; an ellipse is four times its first quadrant, summed as 90
        // chords of 1 degree.
        if (!e.IsEllipse())
            return 2.0 * kPi * e.rx;
        double quarter = 0.0;
        DPoint last = e.Polar(0.0);
        for (int degrees = 1; degrees <= 90; ++degrees) {
            const DPoint p = e.Polar(DegToRad(degrees));
            quarter += Distance(last, p);
            last = p;
        }
        return 4.0 * quarter;
    }
    case pathLine:
        return Distance(m_line[0], m_line[1]);
    case pathCubic: {
        double x[4], y[4], ax[4], ay[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = m_curve[i].x;
            y[i] = m_curve[i].y;
        }
        BezierCoefficients(x, y, ax, ay);
        // The subdivision count is a fifth of a quick length estimate, held between 2 and 2047, so
        // longer curves get more pieces.
        return BezierLength(x, y, ax, ay, std::clamp(BezierLengthCoarse(x, y, ax, ay) / 5, 2, 2047));
    }
    default:
        return 0.0;
    }
}

std::vector<double> CTypeAlign::DistributeChars(const double* advances, int32_t count, double length) const
{
    std::vector<double> centres;
    if (count <= 0)
        return centres;
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i)
        sum += advances[i];
    const bool closed = IsCircleKind();
    // Open paths put the spare length (length - sum) in count - 1 gaps so the text runs from end
    // to end; closed paths split it into count gaps and start half a gap in, so the gap across the
    // seam matches. Example, open: advances 10, 20, 10 on length 60 give gap 10 and centres 5, 30,
    // 55. Text longer than the path gives negative gaps and overlap.
    const double gap = closed ? (length - sum) / count : count > 1 ? (length - sum) / (count - 1) : 0.0;
    double start = closed ? gap / 2.0 : 0.0;
    for (int32_t i = 0; i < count; ++i) {
        centres.push_back(start + advances[i] / 2.0);
        start += advances[i] + gap;
    }
    return centres;
}

PlacedChar CTypeAlign::PlaceOnEllipse(double distance) const
{
    const Ellipse e(m_ellipse);
    // Outer paths start at m_end and move with decreasing angle; the others start at m_start and
    // move with increasing angle.
    const DPoint first = m_outer != 0 ? m_end : m_start;
    PlacedChar placed;
    if (!e.IsEllipse()) {
        const double r = e.rx;
        // A zero radius puts every character on the start point, with the default direction.
        if (r <= 0.0) {
            placed.position = first;
            return placed;
        }
        // On a circle, distance / r is the angle travelled; outer paths travel the other way.
        const double theta = e.AngleOf(first) + (m_outer != 0 ? -1.0 : 1.0) * distance / r;
        placed.position = {e.centre.x + r * std::cos(theta), e.centre.y - r * std::sin(theta)};
        // The tangent at theta + pi/2 with y negated for drawing coordinates; it points towards
        // increasing angle even on outer paths, which CharAngle allows for.
        placed.direction = {std::cos(theta + kPi / 2.0), -std::sin(theta + kPi / 2.0)};
        return placed;
    }
    // An ellipse is walked in quarter-degree steps, adding chord lengths until the distance is
    // reached or four turns are done; a negative distance walks the other way.
    double step = m_outer != 0 ? -kEllipseStep : kEllipseStep;
    if (distance < 0.0)
        step = -step;
    const double target = std::fabs(distance);
    double a = e.AngleOf(first);
    DPoint last = e.Polar(a);
    double sum = 0.0;
    for (int32_t k = 0; sum < target && k < kEllipseStepLimit; ++k) {
        a += step;
        const DPoint p = e.Polar(a);
        sum += Distance(last, p);
        last = p;
    }
    // The circle's tangent (-sin a, -cos a) with the component along the shorter axis scaled by
    // the square of the radius ratio: with rx = 2 and ry = 1 the y part is scaled by 1/4.
    const double mx = e.ry <= e.rx ? 1.0 : e.rx * e.rx / (e.ry * e.ry);
    const double my = e.ry <= e.rx ? e.ry * e.ry / (e.rx * e.rx) : 1.0;
    placed.position = last;
    placed.direction = {-std::sin(a) * mx, -std::cos(a) * my};
    return placed;
}

PlacedChar CTypeAlign::PlaceChar(double distance, double length) const
{
    PlacedChar placed;
    switch (m_pathType) {
    case pathArc:
    case pathEllipse:
        return PlaceOnEllipse(distance);
    case pathLine: {
        placed.position = m_line[0];
        // A path shorter than 1e-6 keeps every character at its start point, avoiding a division
        // by a near-zero length.
        if (length < 1e-6)
            return placed;
        const DPoint delta{m_line[1].x - m_line[0].x, m_line[1].y - m_line[0].y};
        // Linear interpolation by distance / length; the direction is the line's unit vector.
        placed.position = {m_line[0].x + delta.x * distance / length, m_line[0].y + delta.y * distance / length};
        placed.direction = {delta.x / length, delta.y / length};
        return placed;
    }
    case pathCubic: {
        double x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            x[i] = m_curve[i].x;
            y[i] = m_curve[i].y;
        }
        BezierPointAtLength(x, y, distance, &placed.position.x, &placed.position.y);
        // The parameter is recovered from the point found by arc length, and the derivative there
        // gives the direction, not normalised; Layout uses only its angle.
        const double t = BezierNearestParam(x, y, placed.position.x, placed.position.y);
        placed.direction = {BezierDerivative(x, t), BezierDerivative(y, t)};
        return placed;
    }
    default:
        return placed;
    }
}

double CTypeAlign::CharAngle(const DPoint& direction) const
{
    // Upright characters never turn with the path.
    if (m_attr.orientation == artUpright)
        return 0.0;
    const double c = NormalizeAngle2Pi(std::atan2(-direction.y, direction.x));
    // Shapes 0 and 2 start at m_end and walk against the tangent PlaceOnEllipse returns, so half a
    // turn is subtracted. Example: at the top of the shape-0 circle the tangent is (-1, 0), c =
    // pi, and the angle becomes 0, so the middle character stands straight.
    const bool standsOutside = m_attr.shape == 0 || m_attr.shape == 2;
    if (IsHorizontal())
        return standsOutside ? c - kPi : c;
    // Vertical writing turns a further quarter turn so the column lies along the path; the outer
    // shapes differ from the rest by half a turn.
    return standsOutside ? c - kPi / 2.0 : c - 3.0 * kPi / 2.0;
}

void CTypeAlign::Layout()
{
    m_chars.clear();
    const int32_t count = ArtCharCount(m_attr);
    // Characters are laid out only for a known shape and non-empty text; otherwise m_chars stays
    // empty and the sizes below come out zero.
    if (m_attr.shape < kKinds && count > 0) {
        double advances[kArtTextMaxChars], heights[kArtTextMaxChars];
        CArtShared(m_scale).GetCharSizes(advances, heights, m_attr);
        const bool horizontal = IsHorizontal();
        const double column = CArtShared(m_scale).WritingExtent(m_attr).x;
        const double length = PathLength();
        // Horizontal writing spreads characters by their advances, vertical writing by their
        // heights.
        const std::vector<double> centres = DistributeChars(horizontal ? advances : heights, count, length);
        for (int32_t i = 0; i < count; ++i) {
            PlacedChar placed = PlaceChar(centres[i], length);
            placed.angle = CharAngle(placed.direction);
            const DPoint& p = placed.position;
            const double h = advances[i], v = heights[i], e = m_attr.descents[i];
            // Horizontal cells stand on the path, shifted by the character's descent and 1.2 times
            // its height tall; vertical cells are centred half a column to the right of the path.
            // The corners are then turned by the character's angle about its point on the path.
            const double left = horizontal ? p.x - h / 2.0 : p.x + column / 2.0 - h / 2.0;
            const double top = horizontal ? p.y - v + e : p.y + e - v / 2.0;
            RectCorners(left, top, left + h, top + 1.2 * v, placed.cell);
            RotatePoints(placed.angle, p.x, p.y, placed.cell.data(), 4);
            m_chars.push_back(placed);
        }
    }
    Polygons cells;
    for (const PlacedChar& placed : m_chars) {
        cells.points.insert(cells.points.end(), placed.cell.begin(), placed.cell.end());
        cells.counts.push_back(4);
    }
    // The bounding box of every turned cell; m_textOffset moves its top-left to the origin, so
    // drawing adds the offset to the requested place.
    const DRect box = cells.points.empty() ? DRect{} : BoundingBox(cells.points.data(), int32_t(cells.points.size()));
    m_textOffset = {-box.left, -box.top};
    m_textSize = {box.Width(), box.Height()};
    m_extrudedSize = m_textSize;
    // For 3-D text Measure widens m_extrudedSize to the extruded box and returns where the text
    // box lies in it; flat text keeps the extruded size equal to the text size and the previous
    // extrusion offset.
    if (m_attr.threeD != 0 && !m_chars.empty())
        m_extrusionOffset = CText3D::Measure(m_attr, box.left, box.top, m_extrudedSize, std::move(cells));
    m_overallSize = m_extrudedSize;
    // A path too degenerate to place characters on (a box of almost no
    // size stretched far) lays out nothing, so that what the engine stores
    // stays within what it reads back.
    if (!Sane(m_textOffset) || !Sane(m_textSize) || !Sane(m_extrudedSize) || !Sane(m_extrusionOffset)) {
        m_chars.clear();
        m_textOffset = m_textSize = m_extrudedSize = m_extrusionOffset = m_overallSize = {};
    }
}

void CTypeAlign::ScaleGeometry(double sx, double sy)
{
    // Multiplies every path coordinate by sx horizontally and sy vertically; the characters and
    // sizes change only when Layout runs.
    auto scale = [&](DPoint& p) {
        p.x *= sx;
        p.y *= sy;
    };
    switch (m_pathType) {
    case pathArc:
    case pathEllipse:
        // Scaling a circle's box unevenly turns it into an ellipse, which PathLength and
        // PlaceOnEllipse then walk in steps.
        m_ellipse = {m_ellipse.left * sx, m_ellipse.top * sy, m_ellipse.right * sx, m_ellipse.bottom * sy};
        scale(m_start);
        scale(m_end);
        break;
    case pathLine:
        std::for_each(m_line.begin(), m_line.end(), scale);
        break;
    case pathCubic:
        std::for_each(m_curve.begin(), m_curve.end(), scale);
        break;
    default:
        break;
    }
}

void CTypeAlign::ScaleBy(double sx, double sy, double targetWidth, double targetHeight, bool scaleFont,
                         bool singlePass)
{
    const CTypeAlign before = *this;
    // The first pass applies the given factors, then the laid-out size sets factors that bring it
    // to the target, which the second pass applies to correct for text that does not scale with
    // the path. Example: target width 200 and a first result of 250 give sx = 0.8.
    for (int pass = 0; pass < (singlePass ? 1 : 2); ++pass) {
        ScaleGeometry(sx, sy);
        if (scaleFont) {
            // The font size follows the horizontal factor only, rounded and held between 10 and
            // 9990, and the block is measured again before Layout.
            m_attr.style.size = uint16_t(std::clamp<long>(std::lround(m_attr.style.size * sx), 10, 9990));
            CArtShared(m_scale).Measure(m_attr);
        }
        Layout();
        // A laid-out size of 1 or less gives no usable ratio, so the factors become 1.
        const bool sized = m_overallSize.x > 1.0 && m_overallSize.y > 1.0;
        sx = sized ? targetWidth / m_overallSize.x : 1.0;
        sy = sized ? targetHeight / m_overallSize.y : 1.0;
    }
    KeepStorable(before);
}

DPoint CTypeAlign::MeasureNatural(ARTTEXT_ATTR& attr, bool remeasure) const
{
    const CArtShared shared(m_scale);
    // Remeasuring resets the caller's block to size 10 first; attr is changed in place, so the
    // caller sees the new measurements.
    if (remeasure) {
        attr.style.size = 10;
        shared.Measure(attr);
    }
    double advances[kArtTextMaxChars], heights[kArtTextMaxChars];
    shared.GetCharSizes(advances, heights, attr);
    const int32_t count = ArtCharCount(attr);
    const double a = count > 0 ? *std::max_element(advances, advances + count) : 0.0;
    const double b = count > 0 ? *std::max_element(heights, heights + count) : 0.0;
    DPoint size;
    switch (attr.shape) {
    case 2:
    case 3:
        size = {2 * b, 2 * b};
        break;
    case 4:
        size = {1.5 * a, b};
        break;
    case 8:
    case 9:
        size = {1.5 * a, 1.5 * b};
        break;
    default:
        size = {1.5 * b, 1.5 * b};
        break;
    }
    // For 3-D the plain box is extruded and size becomes the extruded size; the returned offset is
    // not needed.
    if (attr.threeD != 0) {
        Polygons box{{{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}}, {4}};
        CText3D::Measure(attr, 0, 0, size, std::move(box));
    }
    return size;
}

TextChains CTypeAlign::GlyphChains(const ArtGlyphSource& source, const DPoint& origin, double rotation,
                                   const DPoint& centre) const
{
    TextChains chains;
    const std::string_view text = ArtText(m_attr);
    // Every cell is as tall as the font's cell height, not the laid-out character height.
    const double cellHeight = source.TextMetrics().tmHeight;
    const double column = CArtShared(m_scale).WritingExtent(m_attr).x;
    const double turn = DegToRad(rotation);
    int32_t k = 0;
    // k indexes the text and i the laid-out characters; both advance together and the loop stops
    // at the shorter.
    for (std::size_t i = 0; i < m_chars.size() && std::size_t(k) < text.size(); ++i, ++k) {
        // The entry is added before the outline is read, so a character with no outline keeps an
        // empty entry and the chains stay one per laid-out character.
        CharChains& character = chains.emplace_back();
        const uint32_t code = CArtShared::GetChar(text.data(), text.size(), k);
        CharOutline outline;
        GLYPHMETRICS metrics;
        if (!ReadCharOutline(source, code, outline, metrics))
            continue;
        // The cell stands on the curve (horizontal writing) or beside it,
        // centred on the column (vertical writing).
        const PlacedChar& placed = m_chars[i];
        const double u = placed.angle;
        // mid is the path point moved in the character's turned frame: half the cell height above
        // it for horizontal writing, half a column beside it for vertical writing.
        const double a = IsHorizontal() ? 0.0 : column / 2.0;
        const double b = IsHorizontal() ? -cellHeight / 2.0 : 0.0;
        const DPoint mid{placed.position.x + a * std::cos(u) + b * std::sin(u),
                         placed.position.y - a * std::sin(u) + b * std::cos(u)};
        const double half = m_attr.advances[i] / 2.0;
        Corners cell;
        RotatedRectCorners(u, mid.x - half, mid.y - cellHeight / 2.0, mid.x + half, mid.y + cellHeight / 2.0, cell);
        // Corner 3 of the turned cell, shifted into the drawing, is where the glyph outline
        // begins; a drawing rotation turns that point about centre.
        DPoint glyphOrigin{cell[3].x + origin.x, cell[3].y + origin.y};
        if (rotation != 0.0)
            RotatePoint(turn, centre.x, centre.y, glyphOrigin);
        // Glyph outlines have y up, so each point is flipped, put at the glyph origin and turned
        // about it by the character's angle plus the drawing rotation.
        const PointTurn glyphTurn(u + turn, glyphOrigin);
        for (const std::vector<DPoint>& contour : outline.contours) {
            std::vector<DPoint>& chain = character.emplace_back();
            chain.reserve(contour.size());
            for (const DPoint& q : contour)
                chain.push_back(glyphTurn({glyphOrigin.x + q.x, glyphOrigin.y - q.y}));
        }
    }
    return chains;
}

bool CTypeAlign::Draw(GdiDC& dc, const ArtGlyphSource& source, double x, double y, double rotation, WORD mirror,
                      const DPoint& centre, intptr_t clipContext)
{
    // What is kept of the drawing is stored: a place or a turn beyond what
    // the reader takes (a part far off) leaves the last one kept.
    if (Sane(rotation))
        m_rotation = rotation;
    m_mirror = mirror;
    if (Sane(DPoint{x, y}))
        m_drawOrigin = {x, y};
    // Layout runs on every draw, since the laid-out characters are not stored.
    Layout();
    // Adding m_textOffset moves the top-left of the laid-out text box to (x, y).
    const DPoint origin{x + m_textOffset.x, y + m_textOffset.y};
    const ArtPlacement placement{centre, rotation, mirror, clipContext};
    ArtTextPainter painter(dc, m_attr, m_scale);
    if (m_attr.threeD != 0) {
        const DRect box{x, y, x + m_textSize.x, y + m_textSize.y};
        // 3-D text gets unrotated chains, the rotation travelling in placement; when Draw3D
        // returns false the text falls through to the flat drawing below.
        if (painter.Draw3D(GlyphChains(source, origin, 0.0, centre), box, m_extrudedSize, m_extrusionOffset,
                           placement))
            return true;
    }
    // The gradient is laid out on the character cells.
    std::vector<DPoint> corners;
    for (const PlacedChar& placed : m_chars)
        for (const DPoint& corner : placed.cell)
            corners.push_back({corner.x + origin.x, corner.y + origin.y});
    const DRect cells = corners.empty() ? DRect{} : BoundingBox(corners.data(), int32_t(corners.size()));
    // Flat chains already carry the rotation, and PlaceChains is given 0 for it alongside the
    // mirror bits.
    TextChains chains = GlyphChains(source, origin, rotation, centre);
    PlaceChains(chains, {centre, 0.0, mirror, clipContext});
    painter.Draw2D(chains, cells, placement);
    // False when a 3-D block fell back to the flat form.
    return m_attr.threeD == 0;
}

void CTypeAlign::Serialize(Archive& ar)
{
    // Writes the scale, the four sizes and offsets, the path kind and outer flag, the raw
    // attribute block, the fields of that path kind, then for 3-D the extrusion, mirror and
    // rotation; loading reads in exactly this order.
    if (ar.IsStoring()) {
        ar << m_scale;
        for (const DPoint* p : {&m_drawOrigin, &m_textSize, &m_textOffset, &m_overallSize})
            StoreDPoint(ar, *p);
        ar << uint16_t(m_pathType) << m_outer;
        ar.WriteBytes(&m_attr, sizeof m_attr);
        if (m_pathType == pathArc || m_pathType == pathEllipse) {
            StoreDRect(ar, m_ellipse);
            StoreDPoint(ar, m_start);
            StoreDPoint(ar, m_end);
        } else if (m_pathType == pathLine) {
            for (const DPoint& p : m_line)
                StoreDPoint(ar, p);
        } else if (m_pathType == pathCubic) {
            for (const DPoint& p : m_curve)
                StoreDPoint(ar, p);
        }
        if (m_attr.threeD != 0) {
            StoreDPoint(ar, m_extrudedSize);
            StoreDPoint(ar, m_extrusionOffset);
            ar << uint16_t(m_mirror) << m_rotation;
        }
        return;
    }
    // Read into a copy: a damaged engine leaves this one as it was.
    CTypeAlign read;
    ar >> read.m_scale;
    for (DPoint* p : {&read.m_drawOrigin, &read.m_textSize, &read.m_textOffset, &read.m_overallSize})
        LoadDPoint(ar, *p);
    uint16_t pathType = 0;
    ar >> pathType >> read.m_outer;
    read.m_pathType = pathType;
    LoadAttr(ar, read.m_attr);
    // Which path fields follow depends on the kind just read, and the 3-D fields on the block just
    // read, as when writing.
    if (pathType == pathArc || pathType == pathEllipse) {
        LoadDRect(ar, read.m_ellipse);
        LoadDPoint(ar, read.m_start);
        LoadDPoint(ar, read.m_end);
    } else if (pathType == pathLine) {
        for (DPoint& p : read.m_line)
            LoadDPoint(ar, p);
    } else if (pathType == pathCubic) {
        for (DPoint& p : read.m_curve)
            LoadDPoint(ar, p);
    }
    if (read.m_attr.threeD != 0) {
        LoadDPoint(ar, read.m_extrudedSize);
        LoadDPoint(ar, read.m_extrusionOffset);
        uint16_t mirror = 0;
        ar >> mirror >> read.m_rotation;
        read.m_mirror = mirror;
    }
    // Storable applies the ranges checked on every change, and a failure is reported to the
    // archive as badIndex; the copy holds no laid-out characters, which Draw lays out again.
    if (!read.Storable())
        ar.Fail(ArchiveException::badIndex);
    *this = read;
}
