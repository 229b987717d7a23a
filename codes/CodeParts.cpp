/*
 * Holds what every code object shares. Scale and MoveHandle first move the stored points through
 * the turnable base, then refit the code through the subclass's FitToBoxOnScreen, using the box
 * size that the change implies. SetStandardRatio and FitNaturalSize work the other way: they
 * resize the points to the natural size or to the stored boxWidth and boxHeight. The feedback
 * methods repeat a drag or turn on copies, so the outline follows the mirrored result without
 * moving the points, and they keep its bounds in m_feedbackBox. A locked object ignores scaling
 * and handle drags.
 */
#include "codes/CodeParts.h"

#include "framework/parts/EventDefine.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <cmath>
#include <vector>

// The static image and DC are built on the first call and then shared by every caller.
GdiDC& BarcodeScreenDC()
{
    static QImage image(1, 1, QImage::Format_RGB32);
    static GdiDC dc(image);
    return dc;
}

void CVxCodeParts::FitAfterDrag(const DRect& old, double sx, double sy)
{
    // The old box's absolute sizes are multiplied by the factors and truncated toward zero: a 100
    // x 40 box scaled by 1.5 asks for a 150 x 60 fit.
    FitToBoxOnScreen(TruncToInt(std::fabs(old.Width()) * sx), TruncToInt(std::fabs(old.Height()) * sy));
}

void CVxCodeParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (m_locked)
        return;
    // Taken before the base scale moves the points, because the fit size comes from the old box.
    const DRect old = GetRectPoints();
    CVxTurnableParts::Scale(event, sx, sy, ax, ay);
    FitAfterDrag(old, sx, sy);
}

void CVxCodeParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (m_locked)
        return;
    const DRect old = GetRectPoints();
    double sx = 1;
    double sy = 1;
    DragHandle(handle, dx, dy, sx, sy);
    // Factors left at 1 mean the drag did not resize the box, so the code is not refitted.
    if (sx == 1 && sy == 1)
        return;
    // Absolute values, so a negative factor still gives a positive box size.
    FitAfterDrag(old, std::fabs(sx), std::fabs(sy));
}

void CVxCodeParts::SetStandardRatio()
{
    if (GetPointCount() != 2)
        return;
    const CodeSize natural = NaturalSizeOnScreen();
    boxWidth = natural.width;
    boxHeight = natural.height;
    ResizeBoxFromBoundsTopLeft(boxWidth, boxHeight);
}

void CVxCodeParts::FitNaturalSize(const DPoint*, CVxEventDefine*)
{
    ResizeBoxFromFirstPoint(boxWidth, boxHeight);
}

void CVxCodeParts::Flip(CVxEventDefine*, int32_t leftRight) { FlipFoldingHalfTurns(leftRight); }

void CVxCodeParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    if (!event || index < 0 || index > 7 || GetPointCount() != 2)
        return;
    // The drag of DragHandle on a copy of the points.
    const bool mirrorX = m_mirror & kMirrorLeftRight;
    const bool mirrorY = m_mirror & kMirrorTopBottom;
    // With exactly one mirror bit the handle numbers are reflected: 0 reads 6, 1 reads 5, while 3
    // and 7 stay.
    if (mirrorX != mirrorY)
        index = (6 - index + 8) % 8;
    Corners c;
    GetInflatedCorners(c, 0);
    DPoint anchor;
    double sx = 1;
    double sy = 1;
    HandleDragFactors(c, index, mirrorX ? -dx : dx, mirrorY ? -dy : dy, anchor, sx, sy);
    std::vector<DPoint> copy(GetPoints(), GetPoints() + 2);
    ScaleTurned(copy.data(), anchor, m_angle, sx, sy);
    for (DPoint& point : copy) {
        if (mirrorX)
            point.x += dx;
        if (mirrorY)
            point.y += dy;
    }
    Corners corners;
    m_feedbackBox = OwnFrame(copy, corners);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

void CVxCodeParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    if (!event || GetPointCount() != 2)
        return;
    DRect box = GetRectPoints();
    box.NormalizeRect();
    Corners corners;
    // The box is turned by the angle the object will show after the turn, with the mirror bits
    // taken into account.
    RotatedRectCorners(DegToRad(ShownAngle(MirroredAngleAfterTurn(degrees))), box.left, box.top, box.right, box.bottom, corners);
    m_feedbackBox = BoundingBox(corners.data(), int32_t(corners.size()));
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

bool CVxCodeParts::ShowsCrossedBox(const GdiDC& dc, CVxEventDefine* event)
{
    return !dc.IsPrinting() && !(event && event->m_printImage);
}

void CVxCodeParts::DrawCrossedBox(GdiDC& dc, const DRect& box)
{
    const int32_t l = TruncToInt(box.left);
    const int32_t t = TruncToInt(box.top);
    const int32_t r = TruncToInt(box.right);
    const int32_t b = TruncToInt(box.bottom);
    // Saving first lets RestoreDC(-1) put back the pen and brush that were selected before.
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
    dc.SelectBrush(GdiBrush::Null());
    dc.Rectangle(l, t, r, b);
    dc.MoveTo(l, t);
    dc.LineTo(r, b);
    dc.MoveTo(r, t);
    dc.LineTo(l, b);
    dc.RestoreDC(-1);
}
