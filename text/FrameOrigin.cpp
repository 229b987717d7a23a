/*
 * Shifts every point by the first point's offset and zeroes the angle while the guard lives; the
 * destructor writes the saved points and angle back.
 */
#include "text/FrameParts.h"

CVxFrameParts::AtOrigin::AtOrigin(CVxFrameParts& frame)
    : m_frame(frame), m_points(frame.m_points), m_angle(frame.m_angle)
{
    if (!frame.m_points.empty()) {
        const DPoint first = frame.m_points.front();
        for (DPoint& p : frame.m_points)
            p = {p.x - first.x, p.y - first.y};
    }
    frame.m_angle = 0;
}

CVxFrameParts::AtOrigin::~AtOrigin()
{
    m_frame.m_points = m_points;
    m_frame.m_angle = m_angle;
}
