#include "framework/parts/TurnableParts.h"

double CVxTurnableParts::AngleAfterTurn(double degrees) const { return MirroredAngleAfterTurn(degrees); }

void CVxTurnableParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    CVxRectParts::Rotate(degrees, centre);
    UnmirrorHalfTurn();
}

void CVxTurnableParts::GetBoundCorners(Corners& out, double margin)
{
    DRect b = BoundingBox(m_points.data(), int32_t(m_points.size()));
    b.Inflate(margin, margin);
    if (m_turned.empty() && m_angle == 0) {
        RectCorners(b.left, b.top, b.right, b.bottom, out);
        return;
    }
    RotatedRectCorners(DegToRad(ShownAngle(m_angle)), b.left, b.top, b.right, b.bottom, out);
}

double CVxTurnableParts::ShownAngle(double angle) const
{
    if (m_mirror & kMirrorLeftRight)
        angle = NormalizeAngle360(180 - angle);
    if (m_mirror & kMirrorTopBottom)
        angle = NormalizeAngle360(360 - angle);
    return angle;
}
