#pragma once
// PointTurn: a turn by one angle about one centre for points that are only
// drawn (outlines of a text, of a glyph): the cosine and sine are worked out
// once, where RotatePoint works out each point's angle and distance again.
// The two agree but for the last bits, so points a document keeps turn with
// RotatePoint, which gives the values stored files hold.
#include "framework/geometry/Geometry.h"

#include <cmath>

class PointTurn {
public:
    // angle: radians counter-clockwise as seen on screen (y down).
    PointTurn(double angle, const DPoint& centre)
        : m_cos(std::cos(angle)), m_sin(std::sin(angle)), m_centre(centre)
    {
    }

    DPoint operator()(const DPoint& point) const
    {
        const double dx = point.x - m_centre.x, dy = point.y - m_centre.y;
        return {m_centre.x + dx * m_cos + dy * m_sin, m_centre.y + dy * m_cos - dx * m_sin};
    }
    void Apply(DPoint* points, std::size_t count) const
    {
        for (std::size_t i = 0; i < count; ++i)
            points[i] = (*this)(points[i]);
    }

private:
    double m_cos;
    double m_sin;
    DPoint m_centre;
};
