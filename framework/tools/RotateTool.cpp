/*
 * Turns a selected part about the centre of its bounding box by dragging one of its handles. A
 * press on a selected handle captures the mouse and holds that part. Each move erases the rotate
 * feedback and redraws it for the new angle. On release the angle is rounded by RotationStep and,
 * if it is not zero, applied under an undo snapshot.
 */
#include "framework/tools/RotateTool.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"
#include "platform/core/WinMath.h"

double RotationStep(double degrees)
{
    // Example: 37.96 gives 380 tenths and 38 degrees; -12.34 gives -123 tenths and -12; 0.94 gives
    // 9 tenths and 0, so nothing turns.
    const int32_t tenths = TruncToInt((degrees >= 0 ? degrees + 0.05 : degrees - 0.05) * 10);
    // Integer division cuts the tenths toward zero, so the last tenth is dropped, not rounded.
    return double(tenths / 10);
}

double CVxRotateTool::RotationAngle(const DPoint& p) const
{
    Corners corners;
    m_part->GetBoundCorners(corners, 0);
    const DPoint c = BoundingBox(corners.data(), 4).CenterPoint();
    const DPoint h = m_host->GetHandleRect(m_part, m_hit).CenterPoint();
    // The difference between the directions from the centre to the pointer and to the held handle,
    // in degrees; the pointer on the handle gives 0.
    return (DirectionAngle(c.x, c.y, p.x, p.y) - DirectionAngle(c.x, c.y, h.x, h.y)) * 180 / kPi;
}

void CVxRotateTool::DrawFeedback() const { m_part->DrawRotateFeedback(m_host, RotationAngle(m_current)); }

void CVxRotateTool::OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    m_owner->EndPageEditing(page, false);
    const DPoint point{x, y};
    m_start = m_current = point;
    m_hit = 0;
    m_state = 0;
    if (m_host->ModeButtonDown(m_owner, page, keyFlags, point) != 0) {
        m_state = kHostClickMode;
        m_fresh = 1;
    } else {
        int32_t handle = 0;
        // Any handle of a selected part starts a turn; a press elsewhere leaves state 0 and takes
        // no capture.
        if (CVxParts* part = page ? page->HitTestSelectedHandle(x, y, handle, m_host) : nullptr) {
            m_part = part;
            m_hit = handle;
            m_state = 1;
            m_host->UpdateCursor(m_owner, page, keyFlags, point);
            m_fresh = 1;
        }
    }
    if (m_state != 0)
        Capture();
}

void CVxRotateTool::OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    if (m_state == 0) {
        m_host->OnHover(m_owner, page, point);
    } else if (m_state == kHostClickMode) {
        m_host->ModeMouseMove(m_owner, keyFlags, point);
    } else if (m_state == 1 && m_part) {
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        if (!m_fresh)
            DrawFeedback();
        m_host->AutoScroll(m_owner, keyFlags, point);
        m_host->ConstrainPoint(point);
        if (keyFlags & MK_SHIFT)
            point = Shifted(m_start, AxisOnly(DeltaOf(m_start, point)));
        m_current = point;
        DrawFeedback();
    }
    m_current = point;
    m_fresh = 0;
}

void CVxRotateTool::OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    m_host->ConstrainPoint(point);
    if (m_state == 1 && m_part && !m_fresh) {
        DrawFeedback();
        const double angle = RotationStep(RotationAngle(m_current));
        // A turn that rounds to nothing changes nothing.
        if (angle != 0) {
            m_host->PushUndo();
            // The part is invalidated before and after the turn so both its old and new areas
            // repaint.
            m_part->Invalidate(m_host, 1);
            m_part->Rotate(angle, nullptr);
            m_part->Invalidate(m_host, 1);
            if (PartsDocument* document = DocumentOf(page ? page : m_part->GetPage()))
                document->SetModifiedFlag();
        }
        // The next mode is requested after every completed drag, even one that rounds to no turn.
        RequestModeAfterCreate(page, m_part);
    } else if (m_state == kHostClickMode) {
        m_host->ModeButtonUp(m_owner, keyFlags, point);
    }
    m_part = nullptr;
    m_hit = 0;
    if (m_state != 0)
        EndCapture();
    m_state = 0;
    m_host->UpdateCursor(m_owner, page, keyFlags, point);
    m_host->SetScrollTimer(0);
}

void CVxRotateTool::OnRButtonDown(CVxPartsPage*, uint32_t, double, double)
{
    if (Finish(0, nullptr, 1) != 0)
        SuppressContextMenu();
}

int32_t CVxRotateTool::Finish(int32_t, CVxPartsPage*, int32_t notify)
{
    int32_t result = 0;
    // Returns 1 only when drawn feedback was erased, and then requests no mode; deleteTemplate has
    // no use here.
    if (m_state == 1 && m_part && !m_fresh) {
        DrawFeedback();
        result = 1;
    } else if (notify) {
        RequestModeAfterFinish();
    }
    if (m_state != 0)
        EndCapture();
    m_state = 0;
    m_host->SetScrollTimer(0);
    return result;
}
