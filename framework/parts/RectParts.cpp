/*
 * Implements the turnable, mirrorable box. m_points holds the unturned box as two corners, and
 * m_turned holds the same points turned by m_angle about their centre. GetPoints answers the
 * turned copy, so code that edits drawing points works on m_turned and must end with CommitPoints.
 * CommitPoints turns the points back into m_points, puts the smaller x and y first and, with its
 * flag, rebuilds m_turned. RecalcPoints goes the other way after m_points or the angle change.
 * Handles, feedback and drawing take their corners from m_points and the angle.
 */
#include "framework/parts/RectParts.h"

#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/gdi/GdiDC.h"

#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxRectParts, CVxParts, 9, true)

CVxRectParts::CVxRectParts()
{
    m_points.assign(2, DPoint{});
    RecalcPoints();
}

CVxRectParts::CVxRectParts(const DRect& rect)
{
    m_points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    RecalcPoints();
}

CVxRectParts::CVxRectParts(const CVxRectParts& other)
    : CVxParts(other), m_angle(other.m_angle), m_mirror(other.m_mirror)
{
    RecalcPoints();
}

CVxRectParts::~CVxRectParts() = default;

void CVxRectParts::TakePlaceOf(const CVxRectParts& other)
{
    m_points = other.m_points;
    m_blockEffect = other.m_blockEffect;
    m_angle = other.m_angle;
    m_mirror = other.m_mirror;
    m_feedbackBox = DRect();
    // Rebuilds m_turned from the taken points and angle; without it GetPoints would still answer
    // this part's earlier turned points.
    RecalcPoints();
}

void CVxRectParts::Serialize(Archive& ar)
{
    CVxParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_angle << m_mirror;
        return;
    }
    // Every rectangle kind stores exactly its two corners.
    if (GetPointCount() != 2)
        ar.Fail(ArchiveException::badIndex);
    ar >> m_angle >> m_mirror;
    // No tool makes an angle that is not a number; such a file is damaged.
    if (!std::isfinite(m_angle))
        ar.Fail(ArchiveException::badIndex);
    // Builds the turned copy for the loaded angle, so GetPoints agrees with the file.
    RecalcPoints();
}

void CVxRectParts::ClearPoints()
{
    CVxParts::ClearPoints();
    // An empty m_turned makes GetPoints fall back to the base points.
    m_turned.clear();
}

void CVxRectParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    // A turned box whose handles are not direct scales evenly by the smaller factor in its own
    // frame, so its proportions stay; e.g. sx 2 and sy 0.5 both become 0.5. Otherwise each axis
    // scales by its own factor.
    if (event && HasDirectHandles(event) == 0) {
        const double s = std::min(sx, sy);
        ScaleTurned(GetPoints(), {ax, ay}, m_angle, s, s);
    } else {
        ScalePoints(ax, ay, GetPoints(), sx, sy);
    }
    CommitPoints(1);
}

void CVxRectParts::HandleDragFactors(const Corners& c, int32_t handle, double dx, double dy, DPoint& anchor, double& sx,
                                     double& sy) const
{
    DPoint dragged;
    HandleCornerAndAnchor(c, handle, dragged, anchor);
    DPoint moved{dragged.x + dx, dragged.y + dy};
    DPoint from = dragged;
    // With an angle, the dragged point and its target are turned back about the anchor, so the
    // factors measure the drag along the box's own sides.
    if (m_angle != 0) {
        const double a = DegToRad(m_angle);
        RotatePoint(-a, anchor.x, anchor.y, moved);
        RotatePoint(-a, anchor.x, anchor.y, from);
    }
    sx = HandleScaleFactor(anchor.x, moved.x, from.x);
    sy = HandleScaleFactor(anchor.y, moved.y, from.y);
    // Handles 1 and 5 change only the height and 3 and 7 only the width; the even handles are the
    // corners and scale both ways.
    if (handle == 1 || handle == 5)
        sx = 1;
    if (handle == 3 || handle == 7)
        sy = 1;
}

void CVxRectParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (m_locked || handle < 0 || handle > 7 || GetPointCount() != 2)
        return;
    // Matches the box AddPoint leaves: unturned, with the second point one unit further in x and
    // one less in y, an order CommitPoints would have swapped.
    const bool justStarted = m_angle == 0 && m_points[1].x == m_points[0].x + 1 && m_points[1].y == m_points[0].y - 1;
    Corners c;
    GetBoundCorners(c, 0);
    DPoint anchor;
    double sx = 1;
    double sy = 1;
    if (justStarted) {
        // The 1-unit box stretches so that its corner follows the pointer.
        anchor = c[3];
        // E.g. dx 40 and dy -30 give sx 40 and sy 30, a box 40 by 30 from the anchor corner.
        sx = dx;
        sy = -dy;
    } else {
        HandleDragFactors(c, handle, dx, dy, anchor, sx, sy);
    }
    ScaleTurned(GetPoints(), anchor, m_angle, sx, sy);
    CommitPoints(1);
}

void CVxRectParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    if (GetPointCount() > 1) {
        // The centre of the unturned box is also the centre of the turned one.
        const DPoint c = centre ? *centre : BoundingBox(m_points.data(), int32_t(m_points.size())).CenterPoint();
        DPoint* points = GetPoints();
        const int32_t count = int32_t(GetPointCount());
        // Undoing the old angle and applying the new one about c turns the points by the change of
        // angle; a centre away from the box's also moves the box.
        RotatePoints(-DegToRad(m_angle), c.x, c.y, points, count);
        // E.g. at 30 degrees a turn of 350 gives 20; CVxTurnableParts overrides this computation.
        m_angle = AngleAfterTurn(degrees);
        RotatePoints(DegToRad(m_angle), c.x, c.y, points, count);
    }
    CommitPoints(1);
}

double CVxRectParts::AngleAfterTurn(double degrees) const { return NormalizeAngle360(m_angle + degrees); }

double CVxRectParts::MirroredAngleAfterTurn(double degrees) const
{
    const int32_t mirrorBits = (m_mirror & kMirrorLeftRight ? 1 : 0) + (m_mirror & kMirrorTopBottom ? 1 : 0);
    // E.g. at 30 degrees with only left-right set, a turn of 10 gives 20; with neither or both
    // bits set it gives 40.
    return NormalizeAngle360(mirrorBits == 1 ? m_angle - degrees : m_angle + degrees);
}

void CVxRectParts::UnmirrorHalfTurn()
{
    const uint16_t both = kMirrorLeftRight | kMirrorTopBottom;
    if (m_angle == 180 && (m_mirror & both) == both) {
        m_mirror &= uint16_t(~both);
        m_angle = 0;
        RecalcPoints();
    }
}

void CVxRectParts::SetAngle(double degrees)
{
    if (m_locked)
        return;
    m_angle = NormalizeAngle360(degrees);
    // The turned copy is rebuilt before CommitPoints turns it back into m_points; flag 0 skips a
    // second rebuild.
    RecalcPoints();
    CommitPoints(0);
}

void CVxRectParts::SetStandardRatio()
{
    Corners k;
    GetBoundCorners(k, 0);
    const DRect b = BoundingBox(k.data(), 4);
    DRect box = b;
    if (m_angle != 0) {
        Corners unturned;
        RotatedRectCorners(-DegToRad(m_angle), b.left, b.top, b.right, b.bottom, unturned);
        box = BoundingBox(unturned.data(), 4);
    }
    const double w = box.Width();
    const double h = box.Height();
    double sx = 1;
    double sy = 1;
    // The longer side shrinks to the shorter: an upright box 200 wide and 100 high gives sx 0.5, a
    // 100 by 100 square. A box with no width or height keeps both factors at 1.
    if (h > w)
        sy = w / h;
    else if (w != 0)
        sx = h / w;
    // A null event makes Scale take the per-axis branch, about the first corner.
    Scale(nullptr, sx, sy, k[0].x, k[0].y);
}

void CVxRectParts::Flip(CVxEventDefine*, int32_t leftRight)
{
    if (m_locked)
        return;
    m_mirror ^= leftRight ? kMirrorLeftRight : kMirrorTopBottom;
}

void CVxRectParts::AddPoint(double x, double y)
{
    // Starts a new box one unit each way, unturned, in the order MoveHandle takes as just started.
    m_points = {{x, y}, {x + 1, y - 1}};
    m_angle = 0;
    RecalcPoints();
}

void CVxRectParts::RemoveLastPoint(int32_t) {}

int32_t CVxRectParts::GetHandleCount(CVxEventDefine* event) { return HasDirectHandles(event) ? 8 : 4; }

void CVxRectParts::GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    Corners corners;
    GetBoundCorners(corners, 0);
    if (HasDirectHandles(event) == 0) {
        const DRect b = BoundingBox(corners.data(), 4);
        RectCorners(b.left, b.top, b.right, b.bottom, corners);
        // Handle i of four maps to handle 2i of eight, a corner of the axis-parallel bounds; e.g.
        // 1 becomes 2.
        index *= 2;
    }
    out = HandleOfCorners(corners, index);
}

int32_t CVxRectParts::HasDirectHandles(CVxEventDefine* event)
{
    return (event && event->IsPointEdit(this) != 0) || m_angle == 0 ? 1 : 0;
}

// m_turned is empty only after ClearPoints.
DPoint* CVxRectParts::GetPoints() { return m_turned.empty() ? CVxParts::GetPoints() : m_turned.data(); }

void CVxRectParts::RecalcPoints()
{
    m_turned = m_points;
    if (m_angle != 0 && !m_turned.empty()) {
        const DPoint c = BoundingBox(m_points.data(), int32_t(m_points.size())).CenterPoint();
        RotatePoints(DegToRad(m_angle), c.x, c.y, m_turned.data(), int32_t(m_turned.size()));
    }
}

void CVxRectParts::CommitPoints(int32_t flag)
{
    // The copy is folded back only when it holds as many points as m_points; otherwise m_points
    // stay.
    if (m_turned.size() == m_points.size()) {
        m_points = m_turned;
        if (m_angle != 0 && !m_points.empty()) {
            const DPoint c = BoundingBox(m_turned.data(), int32_t(m_turned.size())).CenterPoint();
            RotatePoints(-DegToRad(m_angle), c.x, c.y, m_points.data(), int32_t(m_points.size()));
        }
    }
    // Puts the smaller x and y first: (10, 5) and (4, 8) become (4, 5) and (10, 8).
    if (m_points.size() >= 2) {
        if (m_points[1].x < m_points[0].x)
            std::swap(m_points[0].x, m_points[1].x);
        if (m_points[1].y < m_points[0].y)
            std::swap(m_points[0].y, m_points[1].y);
    }
    if (flag)
        RecalcPoints();
}

void CVxRectParts::GetBoundCorners(Corners& out, double margin)
{
    DRect b = BoundingBox(m_points.data(), int32_t(m_points.size()));
    if (margin != 0)
        b.Inflate(margin, margin);
    if (m_angle == 0)
        RectCorners(b.left, b.top, b.right, b.bottom, out);
    else if (m_angle == 90 || m_angle == 180 || m_angle == 270)
        QuarterTurnCorners(int32_t(m_angle), b.left, b.top, b.right, b.bottom, out);
    else
        RotatedRectCorners(DegToRad(m_angle), b.left, b.top, b.right, b.bottom, out);
}

void CVxRectParts::GetInflatedCorners(Corners& out, double margin)
{
    DRect b = BoundingBox(m_points.data(), int32_t(m_points.size()));
    b.Inflate(margin, margin);
    if (m_angle != 0)
        RotatedRectCorners(DegToRad(m_angle), b.left, b.top, b.right, b.bottom, out);
    else
        RectCorners(b.left, b.top, b.right, b.bottom, out);
}

int32_t CVxRectParts::ToggleMirror(uint16_t bit)
{
    m_mirror ^= bit;
    // E.g. at 180 degrees with left-right set, toggling top-bottom leaves angle 0 and m_mirror 0,
    // every bit cleared.
    if (m_angle == 180 && (m_mirror & 3) == 3) {
        // Mirrored both ways is a half turn.
        m_angle = 0;
        m_mirror = 0;
        RecalcPoints();
    }
    return 1;
}

int32_t CVxRectParts::FlipLeftRight() { return ToggleMirror(kMirrorLeftRight); }

int32_t CVxRectParts::FlipTopBottom() { return ToggleMirror(kMirrorTopBottom); }

void CVxRectParts::FlipFoldingHalfTurns(int32_t leftRight)
{
    if (m_locked)
        return;
    if (leftRight)
        FlipLeftRight();
    else
        FlipTopBottom();
}

void CVxRectParts::DragHandle(int32_t handle, double dx, double dy, double& sx, double& sy)
{
    sx = 1;
    sy = 1;
    if (handle < 0 || handle > 7 || GetPointCount() != 2)
        return;
    Corners c;
    GetInflatedCorners(c, 0);
    const bool mirrorX = m_mirror & kMirrorLeftRight;
    const bool mirrorY = m_mirror & kMirrorTopBottom;
    // With exactly one mirror bit, handle h is taken as (6 - h) mod 8: 0 and 6 swap, as do 2 and
    // 4, and 1 and 5, while 3 and 7 stay.
    if (mirrorX != mirrorY)
        handle = (6 - handle + 8) % 8;
    DPoint anchor;
    // On a mirrored axis the delta enters negated for the factors, and afterwards the points move
    // by the delta on that axis.
    HandleDragFactors(c, handle, mirrorX ? -dx : dx, mirrorY ? -dy : dy, anchor, sx, sy);
    ScaleTurned(GetPoints(), anchor, m_angle, sx, sy);
    DPoint* points = GetPoints();
    for (uint32_t i = 0; i < GetPointCount(); ++i) {
        if (mirrorX)
            points[i].x += dx;
        if (mirrorY)
            points[i].y += dy;
    }
    CommitPoints(1);
    sx = std::fabs(sx);
    sy = std::fabs(sy);
}

// The share flag is unused; the copy constructor rebuilds the turned copy.
std::unique_ptr<CVxParts> CVxRectParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxRectParts(*this)); }

DRect CVxRectParts::OwnFrame(std::vector<DPoint> points, Corners& corners) const
{
    const int32_t count = int32_t(points.size());
    const double a = DegToRad(m_angle);
    // Turns the copy back about its own centre, boxes it, and turns that box's corners by the
    // angle again.
    if (a != 0) {
        const DPoint c = BoundingBox(points.data(), count).CenterPoint();
        RotatePoints(-a, c.x, c.y, points.data(), count);
    }
    const DRect box = BoundingBox(points.data(), count);
    if (a != 0)
        RotatedRectCorners(a, box.left, box.top, box.right, box.bottom, corners);
    else
        RectCorners(box.left, box.top, box.right, box.bottom, corners);
    return box;
}

void CVxRectParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (!event || GetPointCount() != 2)
        return;
    // Previews on a copy the even scale by the smaller factor; the part is untouched.
    const double s = std::min(sx, sy);
    std::vector<DPoint> copy(GetPoints(), GetPoints() + 2);
    ScaleTurned(copy.data(), {ax, ay}, m_angle, s, s);
    Corners corners;
    OwnFrame(copy, corners);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

void CVxRectParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    if (!event || index < 0 || index > 7 || GetPointCount() != 2)
        return;
    Corners c;
    GetBoundCorners(c, 0);
    DPoint anchor;
    double sx = 1;
    double sy = 1;
    HandleDragFactors(c, index, dx, dy, anchor, sx, sy);
    std::vector<DPoint> copy(GetPoints(), GetPoints() + 2);
    ScaleTurned(copy.data(), anchor, m_angle, sx, sy);
    Corners corners;
    m_feedbackBox = OwnFrame(copy, corners);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

void CVxRectParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    if (!event || GetPointCount() < 2)
        return;
    std::vector<DPoint> copy(GetPoints(), GetPoints() + GetPointCount());
    const int32_t count = int32_t(copy.size());
    const DPoint c = BoundingBox(copy.data(), count).CenterPoint();
    // The outline as the turn will leave it (a mirrored kind turns the other way).
    const double turned = DegToRad(AngleAfterTurn(degrees));
    // Unlike Rotate, this always turns about the box centre and changes only a copy.
    RotatePoints(-DegToRad(m_angle), c.x, c.y, copy.data(), count);
    RotatePoints(turned, c.x, c.y, copy.data(), count);
    Corners corners;
    RotatedRectFromDiagonal(turned, {copy[0].x, copy[0].y, copy[1].x, copy[1].y}, corners, 1);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

void CVxRectParts::Draw(GdiDC& dc, CVxEventDefine*)
{
    Corners c;
    GetBoundCorners(c, 0);
    const POINT polygon[4] = {c[0].ToPoint(), c[1].ToPoint(), c[2].ToPoint(), c[3].ToPoint()};
    dc.Polygon(polygon, 4);
    DrawOutlineWithChevron(dc, c);
}

void CVxRectParts::DrawOutline(GdiDC& dc, const DPoint*)
{
    Corners c;
    GetBoundCorners(c, 0);
    // Outline only; the extra points are not used.
    DrawOutlineWithChevron(dc, c);
}
