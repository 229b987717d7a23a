#include "framework/parts/TurnableParts.h"

double CVxTurnableParts::AngleAfterTurn(double degrees) const
{
    const int32_t mirrorBits = (m_mirror & kMirrorLeftRight ? 1 : 0) + (m_mirror & kMirrorTopBottom ? 1 : 0);
    return NormalizeAngle360(mirrorBits == 1 ? m_angle - degrees : m_angle + degrees);
}

void CVxTurnableParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    CVxRectParts::Rotate(degrees, centre);
    const uint16_t both = kMirrorLeftRight | kMirrorTopBottom;
    if (m_angle == 180 && (m_mirror & both) == both) {
        m_mirror &= uint16_t(~both);
        m_angle = 0;
        RecalcPoints();
    }
}

void CVxTurnableParts::GetBoundCorners(Corners& out, double margin)
{
    DRect b = BoundingBox(m_points.data(), int32_t(m_points.size()));
    b.Inflate(margin, margin);
    if (m_turned.empty() && m_angle == 0) {
        RectCorners(b.left, b.top, b.right, b.bottom, out);
        return;
    }
    double angle = m_angle;
    if (m_mirror & kMirrorLeftRight)
        angle = NormalizeAngle360(180 - angle);
    if (m_mirror & kMirrorTopBottom)
        angle = NormalizeAngle360(360 - angle);
    RotatedRectCorners(DegToRad(angle), b.left, b.top, b.right, b.bottom, out);
}
