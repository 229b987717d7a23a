/*
 * Holds what every point-chain part shares: the line, arrowhead and fill blocks with a closed
 * flag, the geometric edits on the points, feedback drawn from an edited copy, and the property
 * codes. Serialize writes the base part, then the three blocks, then the closed flag, and reads
 * them back in that order. Turning and mirroring move the fill's gradient along with the points.
 * Drawing loads the blocks into a CVxFDC and hands it to the subclass's DrawPath, either directly
 * or through the off-screen rendering when the block effect is set.
 */
#include "shapes/PathParts.h"

#include "framework/dc/VxFDC.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/ShapeCommon.h"

#include <algorithm>
#include <cmath>

KADRI_IMPLEMENT_ABSTRACT_CLASS(CVxPathParts, CVxParts, 9)

CVxPathParts::CVxPathParts() { InitDrawParams(&m_line, &m_arrow, &m_fill); }

CVxPathParts::CVxPathParts(const CVxPathParts& other)
    : CVxParts(other), m_line(other.m_line), m_arrow(other.m_arrow), m_fill(other.m_fill), m_closed(other.m_closed)
{
}

CVxPathParts::~CVxPathParts() = default;

void CVxPathParts::Serialize(Archive& ar)
{
    CVxParts::Serialize(ar);
    if (ar.IsStoring()) {
        StoreLineBlock(ar, m_line);
        StoreArrowBlock(ar, m_arrow);
        StoreFillBlock(ar, m_fill);
        ar << m_closed;
        return;
    }
    LoadLineBlock(ar, m_line);
    LoadArrowBlock(ar, m_arrow);
    // Resetting first means whatever the versioned fill load leaves unread holds the default
    // values rather than the part's old ones.
    m_fill = FILL_PARAM{};
    LoadFillBlockForVersion(ar, m_fill);
    ar >> m_closed;
}

void CVxPathParts::Scale(CVxEventDefine*, double sx, double sy, double ax, double ay)
{
    // Locked parts and parts without points are not scaled.
    if (m_locked || m_points.empty())
        return;
    const DRect old = BoundingBox(m_points.data(), int32_t(m_points.size()));
    Corners c;
    RectCorners(old.left, old.top, old.right, old.bottom, c);
    // Only the box's corners are mapped through the anchor, to find where the scaled box lies.
    for (DPoint& p : c)
        p = {ax + sx * (p.x - ax), ay + sy * (p.y - ay)};
    const DRect scaled = BoundingBox(c.data(), 4);
    for (DPoint& p : m_points)
        p = {scaled.left + std::fabs(sx) * (p.x - old.left), scaled.top + std::fabs(sy) * (p.y - old.top)};
    CommitPoints(1);
}

void CVxPathParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    // The box before turning is needed so the gradient can be moved from the old box to the new
    // one.
    const DRect old = BoundingBox(m_points.data(), int32_t(m_points.size()));
    CVxParts::Rotate(degrees, centre);
    shape::TurnGradient(m_fill, degrees, old, BoundingBox(m_points.data(), int32_t(m_points.size())));
}

void CVxPathParts::Flip(CVxEventDefine*, int32_t leftRight)
{
    if (m_locked)
        return;
    const DRect box = BoundingBox(m_points.data(), int32_t(m_points.size()));
    for (DPoint& p : m_points) {
        if (leftRight)
            p.x = box.left + box.right - p.x;
        else
            p.y = box.top + box.bottom - p.y;
    }
    CommitPoints(1);
    shape::MirrorGradient(m_fill, leftRight != 0);
}

void CVxPathParts::GetExtentCorners(Corners& out, double margin)
{
    // Arrowheads add to the allowance only for an open path.
    GetBoundCorners(out, std::max(shape::PaintAllowance(m_line, m_arrow, m_closed == 0), margin));
}

void CVxPathParts::Invalidate(CVxEventDefine* event, int32_t) { InvalidateExtent(event); }

void CVxPathParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    // The scaling is applied to the copy handed to the callback, and the box of what was drawn is
    // kept in m_feedbackBox; the move and turn feedback below work the same way.
    m_feedbackBox = shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) { copy.Scale(event, sx, sy, ax, ay); });
}

void CVxPathParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    m_feedbackBox =
        shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) { copy.MoveHandle(event, index, dx, dy); });
}

void CVxPathParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    m_feedbackBox = shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) { copy.Rotate(degrees, nullptr); });
}

void CVxPathParts::DrawWithBlocks(GdiDC& dc, intptr_t clipMode)
{
    // DrawnFill makes a local fill for this DC, so m_fill itself never changes by drawing.
    const FILL_PARAM fill = shape::DrawnFill(m_fill, dc);
    CVxFDC fdc(dc);
    fdc.SetDrawParams(&m_line, &m_arrow, &fill, nullptr);
    DrawPath(fdc, clipMode);
}

void CVxPathParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    if (m_points.empty())
        return;
    // Clip mode is 1 only when an event is given and asks for clipping.
    const intptr_t clipMode = event && event->m_clipMode ? 1 : 0;
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        DrawWithBlocks(dc, clipMode);
        return;
    }
    OffScreenDrawing drawing;
    // Kinds whose ClipsOffScreen answers false draw their band drawings unclipped.
    const intptr_t bandClip = ClipsOffScreen() ? clipMode : 0;
    drawing.draw = [this, bandClip](GdiDC& target) { DrawWithBlocks(target, bandClip); };
    drawing.records = [this] {
        StockParams records;
        std::vector<uint8_t> bytes;
        shape::AppendBytes(bytes, m_line);
        shape::AppendBytes(bytes, m_arrow);
        shape::AppendBytes(bytes, m_fill);
        // The records hold the blocks, the closed flag and the kind's own bytes from
        // AppendKindBytes.
        shape::AppendBytes(bytes, m_closed);
        AppendKindBytes(bytes);
        records.push_back(std::make_unique<CStockParamBlocks>(std::move(bytes)));
        return records;
    };
    drawing.softenPasses = SoftenPasses();
    DrawOffScreen(dc, *this, drawing);
}

int32_t CVxPathParts::GetParam(int32_t code, void* block, int32_t)
{
    switch (code) {
    // The face-name code is acknowledged with 1 but nothing is copied.
    case propFaceNames: return 1;
    case propFill: *static_cast<FILL_PARAM*>(block) = m_fill; return 1;
    // The block holds an index in; the answer is what FillColorByIndex gives for it.
    case propFillColor: return shape::FillColorByIndex(m_fill, *static_cast<int32_t*>(block));
    case propLine: *static_cast<LINE_PARAM*>(block) = m_line; return 1;
    case propBlockEffect: *static_cast<BLOCK_EFFECT_PARAM*>(block) = m_blockEffect; return 1;
    default: return 0;
    }
}

int32_t CVxPathParts::SetParam(int32_t code, const void* block, int32_t)
{
    switch (code) {
    case propFaceNames: return 1;
    case propFill: m_fill = *static_cast<const FILL_PARAM*>(block); return 1;
    case propLine: m_line = *static_cast<const LINE_PARAM*>(block); return 1;
    case propArrow: m_arrow = *static_cast<const ARROW_PARAM*>(block); return 1;
    case propBlockEffect: m_blockEffect = *static_cast<const BLOCK_EFFECT_PARAM*>(block); return 1;
    // Unknown codes answer 0 and leave the part unchanged.
    default: return 0;
    }
}
