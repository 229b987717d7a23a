// Helpers shared by the roads of a frame's text layout.
#include "text/FrameParts.h"

#include <algorithm>

// Saves the points and angle, then moves the first point to the origin and clears the angle.
// Layout therefore measures the unturned box at the origin.
CVxFrameParts::AtOrigin::AtOrigin(CVxFrameParts& frame)
    : m_frame(frame), m_points(frame.m_points), m_angle(frame.m_angle)
{
    if (!frame.m_points.empty()) {
        const DPoint first = frame.m_points.front();
        for (DPoint& p : frame.m_points)
            p = {p.x - first.x, p.y - first.y};
    }
    frame.m_angle = 0;
    // The drawing points follow, so the layout measures the unturned box.
    frame.RecalcPoints();
}

CVxFrameParts::AtOrigin::~AtOrigin()
{
    // Restores the saved points and angle even when the layout returns early.
    m_frame.m_points = m_points;
    m_frame.m_angle = m_angle;
    m_frame.RecalcPoints();
}

FitBox CVxFrameParts::TextFitBox()
{
    const DRect bound = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    const bool vertical = m_style.direction == 0;
    FitBox box;
    // Along is the length a line runs in, across is the room for stacking lines, for either
    // writing direction.
    box.along = vertical ? bound.Height() : bound.Width();
    box.across = vertical ? bound.Width() : bound.Height();
    box.unitsPerInch = m_unitsPerInch;
    return box;
}

void CVxFrameParts::ResetLayoutValues()
{
    // Read before the reset: in size mode 1 the spacing the fitter chose is kept, not the style's
    // spacing.
    const double fittedSpacing = m_layout.charSpacing;
    m_layout = {};
    m_layout.lineSpacing = m_style.LayoutLineSpacing();
    m_layout.charSpacing = m_style.sizeMode == 1 ? fittedSpacing : m_style.LayoutCharSpacing();
    m_layout.charSize = std::max(m_style.size * m_unitsPerInch / 720.0, 1.0);
    m_layout.widthRatio = m_style.widthRatio;
}
