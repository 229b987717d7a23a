/*
 * Adapts box rotation to mirrored content. Turns change the angle through MirroredAngleAfterTurn,
 * and a mirrored half turn is folded away after each rotation. Corners are turned by the angle the
 * mirrored drawing shows.
 */
#include "framework/parts/TurnableParts.h"

#include <QPolygonF>

double CVxTurnableParts::AngleAfterTurn(double degrees) const { return MirroredAngleAfterTurn(degrees); }

void CVxTurnableParts::Rotate(double degrees, const DPoint* centre)
{
    // Tested here as well, so a locked part never reaches UnmirrorHalfTurn and keeps its mirror
    // bits.
    if (m_locked)
        return;
    CVxRectParts::Rotate(degrees, centre);
    UnmirrorHalfTurn();
}

void CVxTurnableParts::GetBoundCorners(Corners& out, double margin)
{
    DRect b = BoundingBox(m_points.data(), int32_t(m_points.size()));
    b.Inflate(margin, margin);
    // Even at angle 0, a present turned copy takes the turned path, since a mirrored box shows at
    // another angle: left-right at 0 shows at 180.
    if (m_turned.empty() && m_angle == 0) {
        RectCorners(b.left, b.top, b.right, b.bottom, out);
        return;
    }
    RotatedRectCorners(DegToRad(ShownAngle(m_angle)), b.left, b.top, b.right, b.bottom, out);
}

double CVxTurnableParts::ShownAngle(double angle) const
{
    // E.g. 30 with left-right gives 150; with both bits set, 360 - 150 = 210.
    if (m_mirror & kMirrorLeftRight)
        angle = NormalizeAngle360(180 - angle);
    if (m_mirror & kMirrorTopBottom)
        angle = NormalizeAngle360(360 - angle);
    return angle;
}

QTransform CVxTurnableParts::ContentTransform(const DRect& box)
{
    QTransform turn;
    if (m_points.size() != 2 || (m_angle == 0 && m_mirror == 0))
        return turn;
    Corners c;
    GetBoundCorners(c, 0);
    // The corner each content corner lands on: mirroring swaps them.
    static constexpr int kCorner[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1}};
    const int* k = kCorner[m_mirror & (kMirrorLeftRight | kMirrorTopBottom)];
    const QPolygonF from{QPointF(box.left, box.top), QPointF(box.right, box.top), QPointF(box.right, box.bottom),
                         QPointF(box.left, box.bottom)};
    QPolygonF to;
    for (int i = 0; i < 4; ++i)
        to << QPointF(c[std::size_t(k[i])].x, c[std::size_t(k[i])].y);
    // When quadToQuad fails, as for a degenerate quad, content is drawn untransformed.
    if (!QTransform::quadToQuad(from, to, turn))
        turn = QTransform();
    return turn;
}

void CVxTurnableParts::ResizeBoxFromBoundsTopLeft(double width, double height)
{
    Corners corners;
    GetBoundCorners(corners, 0);
    const DRect bound = BoundingBox(corners.data(), int32_t(corners.size()));
    SetRectPoints(DRect{bound.left, bound.top, bound.left + width, bound.top + height});
    // Rebuilds the turned copy for the new box.
    RecalcPoints();
}

void CVxTurnableParts::ResizeBoxFromFirstPoint(double width, double height)
{
    if (GetPointCount() < 1)
        return;
    const DPoint first = m_points[0];
    SetRectPoints(DRect{first.x, first.y, first.x + width, first.y + height});
    RecalcPoints();
}
