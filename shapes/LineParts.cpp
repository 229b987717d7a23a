/*
 * Implements the straight line part, whose geometry is just its two end points in m_points, with
 * its pen and arrowhead blocks. Copying, Clone and Serialize carry the line and arrowhead blocks
 * after the box part's data, and loading or copying clears m_turned. The direction is changed by
 * turning the two points about their midpoint, while AddPoint and CommitPoints hold the box angle
 * at 0. Drawing goes straight to the DC unless the block effect asks for transparency or an edge
 * blur; then it goes off screen, with records of the angle, the mirror flag and the bytes of both
 * blocks.
 */
#include "shapes/LineParts.h"

#include "framework/dc/VxFDC.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/ShapeCommon.h"

#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxLineParts, CVxRectParts, 9, true)

CVxLineParts::CVxLineParts()
{
    m_turned.clear();
    InitDrawParams(&m_line, &m_arrow, nullptr);
}

CVxLineParts::CVxLineParts(const CVxLineParts& other) : CVxRectParts(other), m_line(other.m_line), m_arrow(other.m_arrow)
{
    m_turned.clear();
}

CVxLineParts::~CVxLineParts() = default;

std::unique_ptr<CVxParts> CVxLineParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxLineParts(*this)); }

void CVxLineParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        StoreLineBlock(ar, m_line);
        StoreArrowBlock(ar, m_arrow);
        return;
    }
    m_turned.clear();
    LoadLineBlock(ar, m_line);
    LoadArrowBlock(ar, m_arrow);
}

// Calls the CVxParts version directly, passing over any CVxRectParts override; the same holds for
// MoveHandle, Rotate, Flip, the three feedback methods, DrawOutline and GetBoundCorners.
void CVxLineParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    CVxParts::Scale(event, sx, sy, ax, ay);
}

void CVxLineParts::MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy)
{
    CVxParts::MoveHandle(event, handle, dx, dy);
}

void CVxLineParts::Rotate(double degrees, const DPoint* centre) { CVxParts::Rotate(degrees, centre); }

void CVxLineParts::Flip(CVxEventDefine* event, int32_t leftRight) { CVxParts::Flip(event, leftRight); }

double CVxLineParts::GetAngle()
{
    // Fewer than two points have no direction, so the angle is 0; otherwise the start-to-end
    // vector's angle is converted from radians to degrees.
    if (m_points.size() < 2)
        return 0.0;
    return VectorAngle(m_points[1].x - m_points[0].x, m_points[1].y - m_points[0].y) * 180.0 / kPi;
}

void CVxLineParts::SetAngle(double degrees)
{
    // A locked line, or one without both points, keeps its direction.
    if (m_locked || m_points.size() < 2)
        return;
    // The box centre of the two end points is their midpoint, so the line turns in place and keeps
    // its length.
    const DPoint c = BoundingBox(m_points.data(), 2).CenterPoint();
    // First turns the line back to direction 0, then to the requested one; for a line at 30
    // degrees and SetAngle(90), the points turn by -30 and then by +90.
    RotatePoints(-DegToRad(GetAngle()), c.x, c.y, m_points.data(), 2);
    RotatePoints(DegToRad(degrees), c.x, c.y, m_points.data(), 2);
}

void CVxLineParts::AddPoint(double x, double y)
{
    // Both ends start at the press point, so a new line has zero length until its end handle is
    // dragged.
    m_points = {{x, y}, {x, y}};
    m_angle = 0;
}

void CVxLineParts::GetHandlePoint(DPoint& out, CVxEventDefine*, int32_t index)
{
    // An index outside the two points leaves out as it was.
    if (index >= 0 && std::size_t(index) < m_points.size())
        out = m_points[index];
}

void CVxLineParts::CommitPoints(int32_t)
{
    // The direction lives in the points, so committing clears the turned state and the box angle.
    m_turned.clear();
    m_angle = 0;
}

void CVxLineParts::GetBoundCorners(Corners& out, double margin) { CVxParts::GetBoundCorners(out, margin); }

void CVxLineParts::GetExtentCorners(Corners& out, double margin)
{
    // Passing true makes the allowance count arrowheads, so the invalidated and painted area
    // covers them as well as the pen width.
    GetBoundCorners(out, std::max(shape::PaintAllowance(m_line, m_arrow, true), margin));
}

int32_t CVxLineParts::GetOutlineRgn(QPainterPath& region, CVxEventDefine* event, int32_t device)
{
    // Without an event there is no handle size, so the base region is used; a line missing a point
    // also falls back.
    if (!event || m_points.size() < 2)
        return CVxParts::GetOutlineRgn(region, nullptr, device);
    const DPoint h = event->GetHandleSize(this);
    DPoint ends[2] = {m_points[0], m_points[1]};
    const DPoint c = BoundingBox(ends, 2).CenterPoint();
    const double direction = DegToRad(GetAngle());
    // Turns the ends back to direction 0, which leaves the end point to the right of the start so
    // the rectangle below is ordered left to right.
    RotatePoints(-direction, c.x, c.y, ends, 2);
    Corners corners;
    // The band reaches 1.5 handle sizes past each end and to each side; with a 4 by 4 handle size
    // and ends (0,0) and (10,0) it spans (-6,-6) to (16,6).
    RectCorners(ends[0].x - 1.5 * h.x, ends[0].y - 1.5 * h.y, ends[1].x + 1.5 * h.x, ends[1].y + 1.5 * h.y, corners);
    // The band's corners are turned back to the line's real direction.
    RotatePoints(direction, c.x, c.y, corners.data(), 4);
    // The event goes to CornerRegion only when device is nonzero.
    region = CornerRegion(corners, device ? event : nullptr);
    return 1;
}

void CVxLineParts::Invalidate(CVxEventDefine* event, int32_t) { InvalidateExtent(event); }

void CVxLineParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    CVxParts::DrawScaleFeedback(event, sx, sy, ax, ay);
}

void CVxLineParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    CVxParts::DrawMoveHandleFeedback(event, index, dx, dy);
}

void CVxLineParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    CVxParts::DrawRotateFeedback(event, degrees);
}

void CVxLineParts::DrawOutline(GdiDC& dc, const DPoint* extra) { CVxParts::DrawOutline(dc, extra); }

// Reads both points unchecked; Draw calls it only after finding two points.
void CVxLineParts::DrawLine(GdiDC& dc)
{
    CVxFDC fdc(dc);
    fdc.SetDrawParams(&m_line, &m_arrow, nullptr, nullptr);
    fdc.DrawLine(m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y);
}

void CVxLineParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    if (m_points.size() < 2)
        return;
    // Without transparency or edge blur the line is drawn directly, with no off-screen pass.
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        DrawLine(dc);
        return;
    }
    OffScreenDrawing drawing;
    drawing.draw = [this](GdiDC& target) { DrawLine(target); };
    // The records hold the box angle and mirror flag, then the line and arrowhead blocks as bytes,
    // which together describe what the callback draws.
    drawing.records = [this] {
        StockParams records;
        records.push_back(std::make_unique<CStockParamRectParts>(m_angle, m_mirror));
        std::vector<uint8_t> bytes;
        shape::AppendBytes(bytes, m_line);
        shape::AppendBytes(bytes, m_arrow);
        records.push_back(std::make_unique<CStockParamBlocks>(std::move(bytes)));
        return records;
    };
    DrawOffScreen(dc, *this, drawing);
}

int32_t CVxLineParts::GetParam(int32_t code, void* block, int32_t)
{
    switch (code) {
    // The caller's block must be of the type the code names; unknown codes answer 0 and copy
    // nothing.
    case propLine: *static_cast<LINE_PARAM*>(block) = m_line; return 1;
    case propArrow: *static_cast<ARROW_PARAM*>(block) = m_arrow; return 1;
    case propBlockEffect: *static_cast<BLOCK_EFFECT_PARAM*>(block) = m_blockEffect; return 1;
    default: return 0;
    }
}

int32_t CVxLineParts::SetParam(int32_t code, const void* block, int32_t)
{
    switch (code) {
    case propColorReplace:
        // A colour replacement maps only the pen colour; the arrowhead block is left as it is.
        m_line.color = MapColor(*static_cast<const ColorReplaceList*>(block), m_line.color);
        return 1;
    case propLine: m_line = *static_cast<const LINE_PARAM*>(block); return 1;
    case propArrow: m_arrow = *static_cast<const ARROW_PARAM*>(block); return 1;
    case propBlockEffect: m_blockEffect = *static_cast<const BLOCK_EFFECT_PARAM*>(block); return 1;
    default: return 0;
    }
}
