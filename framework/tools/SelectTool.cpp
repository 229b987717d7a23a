/*
 * Selects, moves and reshapes parts. A press starts one of five drags, checked in this order: a
 * host click mode, a guide, a handle of a selected part, a move of the selection, or a rubber band
 * over empty space. A press on a rotation handle instead switches to rotate mode and forwards the
 * press. Each move erases the old feedback by drawing it again, then draws the new one. The
 * release applies the drag under an undo snapshot and marks the document modified. Arrow keys
 * nudge the selection one unit.
 */
#include "framework/tools/SelectTool.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>


int32_t CVxSelectTool::MapHandleForAspect(int32_t handle, int32_t* mapped) const
{
    if (m_part && m_part->GetHandleCount(m_host) == 8 && handle % 2 != 0) {
        if (mapped)
            *mapped = 1;
        // On an eight-handle part an odd handle moves to the next even one, e.g. 3 to 4 and 7
        // wrapping to 0; *mapped is only ever set, never cleared.
        return (handle + 1) % 8;
    }
    return handle;
}

int32_t CVxSelectTool::RotationHandle(CVxParts* part) const
{
    // In point editing a point path has no rotation handle (-1) and other parts use 2; otherwise 8
    // or 9 handles give 2, 4 or 5 give 1, and any other count -1.
    if (m_host->IsPointEdit(part) != 0)
        return part->IsPointPath() ? -1 : 2;
    const int32_t n = part->GetHandleCount(m_host);
    if (n == 8 || n == 9)
        return 2;
    if (n == 4 || n == 5)
        return 1;
    return -1;
}

int32_t CVxSelectTool::AdjustHandle(CVxParts* part) const
{
    if (!part->HasAdjustHandle())
        return -1;
    return part->HasDirectHandles(m_host) ? 8 : 4;
}

bool CVxSelectTool::IsDirectDrag() const
{
    return m_part->HasDirectHandles(m_host) != 0 || m_hit == AdjustHandle(m_part);
}

void CVxSelectTool::DrawHandleFeedback() const
{
    const DPoint d = DeltaOf(m_start, m_current);
    const bool direct = IsDirectDrag();
    // Direct drags show the rounded delta, the same one ReleaseHandle applies.
    DrawHandleDragFeedback(m_host, m_part, direct, DragHandle(), direct ? Rounded(d) : d);
}

void CVxSelectTool::DrawMoveFeedback(CVxPartsPage* page) const
{
    const DPoint d = DeltaOf(m_start, m_current);
    m_host->DrawSelectionMoveFeedback(page ? page : m_part->GetPage(), d.x, d.y);
}

void CVxSelectTool::OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    m_state = idle;
    m_guide = nullptr;
    if (m_owner->EndPageEditing(page, true)) {
        if (PartsViewPort* view = m_host->GetView())
            view->SetFocus();
        return;
    }
    const DPoint point{x, y};
    m_hit = 0;
    m_start = m_current = point;
    m_aspect = 0;
    if (m_host->ModeButtonDown(m_owner, page, keyFlags, point) != 0) {
        Capture();
        m_state = kHostClickMode;
        m_fresh = 1;
        return;
    }
    m_guide = m_host->HitGuide(m_owner, page, keyFlags, point);
    if (m_guide) {
        Capture();
        m_state = guideDrag;
        m_fresh = 1;
        return;
    }
    int32_t handle = 0;
    CVxParts* part = page ? page->HitTestSelectedHandle(x, y, handle, m_host) : nullptr;
    // The tool set switches to rotate mode and the new tool receives this same press.
    if (part && handle == RotationHandle(part)) {
        m_owner->SetMode(CVxToolSet::rotateMode, page, nullptr);
        m_owner->GetCurrentTool()->OnLButtonDown(page, keyFlags, x, y);
        return;
    }
    if (part) {
        Capture();
        m_part = part;
        m_hit = handle;
        // Other handles start from the handle's own point, so the delta is its displacement; the
        // adjust handle keeps the pressed point.
        if (handle != AdjustHandle(part)) {
            part->GetHandlePoint(m_start, m_host, handle);
            m_current = m_start;
        }
        m_host->ConstrainPoint(m_current);
        m_state = handleDrag;
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        DrawHandleFeedback();
        m_fresh = 1;
        return;
    }
    PressOnPart(page, page ? page->PartFromPoint(x, y, m_host) : nullptr, keyFlags, point);
    m_fresh = 1;
}

void CVxSelectTool::PressOnPart(CVxPartsPage* page, CVxParts* part, uint32_t keyFlags, const DPoint& point)
{
    if (!part) {
        Capture();
        m_state = rubberBand;
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        return;
    }
    PartsDocument* document = DocumentOf(page);
    const int32_t toggle = (keyFlags & MK_SHIFT) ? 1 : 0;
    // Without Shift, pressing an unselected part clears the rest of the selection first. A copy of
    // the selection is walked because Deselect changes it.
    if (!toggle && !page->IsSelected(part) && !page->GetSelection().empty()) {
        const std::vector<CVxParts*> selected = page->GetSelection();
        for (CVxParts* other : selected) {
            page->Deselect(other);
            if (document)
                document->PartsListAddPart(other, 0, 1);
            DrawPartHandles(other, page);
        }
        if (document)
            document->UpdateAllViews(3, nullptr);
    }
    if (page->Select(part, toggle) != 0) {
        DrawPartHandles(part, page);
        if (document) {
            document->UpdateAllViews(3, part);
            document->PartsListAddPart(part, page->IsSelected(part), 1);
        }
    }
    // If the press left the part unselected, the tool stays idle and takes no capture.
    if (page->IsSelected(part)) {
        Capture();
        m_part = part;
        m_state = moveSelection;
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
    }
}

void CVxSelectTool::OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    switch (m_state) {
    case idle:
        m_host->OnHover(m_owner, page, point);
        break;
    case kHostClickMode:
        m_host->ModeMouseMove(m_owner, keyFlags, point);
        break;
    case guideDrag:
        m_host->DragGuide(m_owner, m_guide, point);
        break;
    case rubberBand:
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        if (!m_fresh)
            m_host->DrawRubberBand(m_owner);
        m_host->AutoScroll(m_owner, keyFlags, point);
        m_current = point;
        m_host->DrawRubberBand(m_owner);
        break;
    case moveSelection:
        // While the host refuses the drag, m_fresh stays set, so the release moves nothing.
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        // A selection the host does not let move shows nothing and stays.
        if (!m_part || m_host->CanDragSelection() == 0)
            return;
        // MoveSelection and MoveHandle set m_current and m_fresh themselves, so these cases skip
        // the shared update below.
        MoveSelection(page, keyFlags, point);
        return;
    case handleDrag:
        if (!m_part)
            break;
        MoveHandle(page, keyFlags, point);
        return;
    default:
        break;
    }
    m_current = point;
    m_fresh = 0;
}

void CVxSelectTool::MoveSelection(CVxPartsPage* page, uint32_t keyFlags, const DPoint& point)
{
    DPoint d = DeltaOf(m_start, point);
    if (keyFlags & MK_SHIFT)
        d = AxisOnly(d);
    DRect bounds;
    if (page)
        page->GetSelectionBounds(bounds);
    m_host->ConstrainOffset(d, bounds);
    const DPoint moved = Shifted(m_start, d);
    if (!m_fresh)
        DrawMoveFeedback(page);
    m_host->AutoScroll(m_owner, keyFlags, moved);
    m_current = moved;
    m_fresh = 0;
    DrawMoveFeedback(page);
}

DPoint CVxSelectTool::AdjustHandlePoint(const DPoint& nh, double angle) const
{
    // For a turned part, q (the first point) is rotated by the negative angle about the opposite
    // handle, into the same frame as nh.
    DPoint q = m_part->GetPoints()[0];
    if (angle != 0) {
        DPoint op;
        m_part->GetOppositeHandlePoint(op, m_host, MapHandleForAspect(m_hit));
        RotatePoint(DegToRad(-angle), op.x, op.y, q);
    }
    const double v = nh.x - q.x;
    const double w = nh.y - q.y;
    // Example: q (0,0), nh (30,20) and a 100 by 50 box give r 20 and (20,20), under the cap of 25;
    // nh (-5,10) gives r 0 and q itself.
    double r = v > 0 && w > 0 ? std::min(v, w) : 0.0;
    const DRect box = BoundingBox(m_part->GetPoints(), int32_t(m_part->GetPointCount()));
    r = std::min(r, std::min(box.Width(), box.Height()) / 2);
    return {q.x + r, q.y + r};
}

DPoint CVxSelectTool::ConstrainHandleDelta(uint32_t& keyFlags, const DPoint& p)
{
    const int32_t n = m_part->GetHandleCount(m_host);
    const bool pointPath = m_host->IsPointEdit(m_part) == 1 && m_part->IsPointPath() != 0;
    // On eight- or nine-handle parts without Ctrl, even handles always keep the aspect and odd
    // ones never do; handle 8 and point paths are left as pressed.
    if (!(keyFlags & MK_CONTROL) && (n == 8 || n == 9) && m_hit < 8 && !pointPath) {
        if (m_hit % 2 == 0)
            keyFlags |= MK_SHIFT;
        else
            keyFlags &= ~MK_SHIFT;
    }
    // Ctrl with Shift drops Ctrl. keyFlags is changed in place and the caller passes it on to
    // SetDragKeys.
    if ((keyFlags & MK_CONTROL) && (keyFlags & MK_SHIFT))
        keyFlags &= ~MK_CONTROL;

    // m_aspect tells whether the delta was constrained: 0 on the early return, 1 on every path
    // that reaches the end.
    m_aspect = 0;
    DPoint d = DeltaOf(m_start, p);
    if (!(keyFlags & MK_SHIFT) || pointPath)
        return d;
    const bool adjust = m_hit == AdjustHandle(m_part);
    if (IsDirectDrag() || m_part->IsPointPath() || adjust) {
        const int32_t mapped = MapHandleForAspect(m_hit);
        DPoint hp;
        DPoint op;
        m_part->GetHandlePoint(hp, m_host, mapped);
        m_part->GetOppositeHandlePoint(op, m_host, mapped);
        const bool straight = m_part->IsStraightLine() != 0;
        double angle = 0;
        // The handle and delta are turned back by the part's angle, first adjusted for mirroring
        // (bit 1 gives 180 minus it, bit 2 gives 360 minus it), so the aspect is kept in the
        // part's own frame.
        if (m_part->GetAngle() != 0 && !straight) {
            angle = m_part->GetAngle();
            if (m_part->GetMirror() & 1)
                angle = NormalizeAngle360(180 - angle);
            if (m_part->GetMirror() & 2)
                angle = NormalizeAngle360(360 - angle);
            RotatePoint(DegToRad(-angle), op.x, op.y, hp);
            RotatePoint(DegToRad(-angle), 0, 0, d);
        }
        DPoint nh = Shifted(hp, d);
        if (straight) {
            const DPoint kept = AxisOnly(DeltaOf(op, nh));
            nh = Shifted(op, kept);
        } else {
            // Example: op (0,0), hp (100,50), d (20,30) give sx 1.2, sy 1.6, s 1.2 and nh
            // (120,60). An axis where the two handles coincide counts as scale 1.
            const double sx = hp.x != op.x ? (nh.x - op.x) / (hp.x - op.x) : 1.0;
            const double sy = hp.y != op.y ? (nh.y - op.y) / (hp.y - op.y) : 1.0;
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            nh = {op.x + (hp.x - op.x) * s * (sx < 0 ? -1 : 1), op.y + (hp.y - op.y) * s * (sy < 0 ? -1 : 1)};
        }
        if (adjust)
            nh = AdjustHandlePoint(nh, angle);
        d = DeltaOf(hp, nh);
        if (angle != 0)
            RotatePoint(DegToRad(angle), 0, 0, d);
    } else {
        d = Diagonal(d);
    }
    m_aspect = 1;
    return d;
}

void CVxSelectTool::MoveHandle(CVxPartsPage* page, uint32_t keyFlags, const DPoint& point)
{
    m_host->UpdateCursor(m_owner, page, keyFlags, point);
    DrawHandleFeedback();
    m_host->AutoScroll(m_owner, keyFlags, point);
    DPoint p = point;
    m_host->ConstrainPoint(p);

    const int32_t previousAspect = m_aspect;
    const int32_t previousHit = m_hit;
    // The current aspect and hit are kept so a rejected step can redraw exactly the feedback
    // erased above.
    DPoint d = ConstrainHandleDelta(keyFlags, p);
    m_part->SetDragKeys(m_host, keyFlags, m_hit, d, m_start);

    // A drag that would collapse the part keeps the previous feedback.
    const bool direct = IsDirectDrag();
    const HandleScale s = ScaleOfHandleDrag(m_host, m_part, direct ? MapHandleForAspect(m_hit) : m_hit, d);
    // A zero scale on either axis would collapse the part; in a direct drag a straight line is
    // never treated as collapsing.
    const bool collapses = direct ? m_part->IsStraightLine() == 0 && (s.sx == 0 || s.sy == 0) : (s.sx == 0 || s.sy == 0);
    if (collapses) {
        m_aspect = previousAspect;
        m_hit = previousHit;
        DrawHandleFeedback();
        return;
    }
    m_current = Shifted(m_start, direct ? Rounded(d) : d);
    m_fresh = 0;
    DrawHandleFeedback();
}

void CVxSelectTool::OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    switch (m_state) {
    case kHostClickMode:
        m_host->ConstrainPoint(point);
        m_host->ModeButtonUp(m_owner, keyFlags, point);
        break;
    case handleDrag:
        if (m_part)
            ReleaseHandle(page);
        break;
    case moveSelection:
        if (m_part && !m_fresh)
            ReleaseSelection(page, keyFlags);
        break;
    case guideDrag:
        if (m_guide)
            m_host->DropGuide(m_owner, m_guide, point);
        break;
    case rubberBand:
        ReleaseRubberBand(page, keyFlags);
        break;
    default:
        break;
    }
    ResetToIdle();
    m_host->UpdateCursor(m_owner, page, keyFlags, point);
    m_host->SetScrollTimer(0);
}

void CVxSelectTool::ReleaseHandle(CVxPartsPage* page)
{
    DrawHandleFeedback();
    // A press with no move leaves the part alone and takes no undo snapshot.
    if (m_fresh)
        return;
    const DPoint d = DeltaOf(m_start, m_current);
    const bool direct = IsDirectDrag();
    m_host->PushUndo();
    m_part->Invalidate(m_host, 1);
    ApplyHandleDrag(m_host, m_part, direct, DragHandle(), direct ? Rounded(d) : d);
    m_part->Invalidate(m_host, 1);
    if (PartsDocument* document = DocumentOf(page ? page : m_part->GetPage()))
        document->SetModifiedFlag();
}

void CVxSelectTool::ReleaseSelection(CVxPartsPage* page, uint32_t keyFlags)
{
    DrawMoveFeedback(page);
    if (!page || m_part->IsLocked())
        return;
    const DPoint d = DeltaOf(m_start, m_current);
    // Ctrl copies only where the host allows copying on drag; otherwise a Ctrl-drag is an ordinary
    // move.
    const bool copy = (keyFlags & MK_CONTROL) && m_host->CanCopyOnDrag() != 0;
    // A move of nothing changes nothing; a copy always does.
    if (!copy && d.x == 0 && d.y == 0)
        return;
    m_host->PushUndo();
    PartsDocument* document = DocumentOf(page);
    const std::vector<CVxParts*> selected = page->GetSelection();
    if (copy) {
        std::vector<CVxParts*> copies; // the latest copy first
        for (CVxParts* source : selected) {
            CVxParts* copy = source->Clone(0).release();
            copy->SetPage(page);
            copies.insert(copies.begin(), copy);
            page->AddPart(copy);
            copy->Offset(d.x, d.y);
            page->Deselect(source);
            source->Invalidate(m_host, 1);
            if (document)
                document->PartsListAddPart(source, 0, 1);
        }
        // The parts list learns of the copies unselected in selection order, then each copy is
        // selected in reverse order.
        if (document)
            for (auto it = copies.rbegin(); it != copies.rend(); ++it)
                document->PartsListAddPart(*it, 0, 1);
        for (CVxParts* copy : copies) {
            page->Select(copy, 0);
            copy->Invalidate(m_host, 1);
            if (document)
                document->PartsListAddPart(copy, 1, 1);
        }
        if (document)
            document->UpdateAllViews(3, nullptr);
    } else {
        for (CVxParts* part : selected) {
            part->Invalidate(m_host, 1);
            part->Offset(d.x, d.y);
            part->Invalidate(m_host, 1);
        }
    }
    if (document)
        document->SetModifiedFlag();
}

void CVxSelectTool::ReleaseRubberBand(CVxPartsPage* page, uint32_t keyFlags)
{
    if (!m_fresh)
        m_host->DrawRubberBand(m_owner);
    if (!page)
        return;
    DRect area{m_start.x, m_start.y, m_current.x, m_current.y};
    // Normalizing lets the band run in any direction, e.g. start (50,40) and current (10,70) give
    // (10,40)-(50,70).
    area.NormalizeRect();
    // Only the parts whose selection changed are returned, and only they get their handles
    // redrawn.
    const std::vector<CVxParts*> changed = page->SelectInRect(area, m_host, (keyFlags & MK_SHIFT) ? 1 : 0);
    for (CVxParts* part : changed)
        DrawPartHandles(part, page);
    if (!changed.empty())
        if (PartsDocument* document = DocumentOf(page))
            document->UpdateAllViews(3, nullptr);
}

void CVxSelectTool::ResetToIdle()
{
    m_part = nullptr;
    m_hit = 0;
    if (m_state != idle)
        EndCapture();
    m_state = idle;
    m_guide = nullptr;
}

void CVxSelectTool::OnLButtonDblClk(CVxPartsPage* page, uint32_t, double, double) { m_host->OnDoubleClick(page); }

void CVxSelectTool::OnRButtonDown(CVxPartsPage* page, uint32_t, double, double)
{
    if (Finish(0, page, 1) != 0)
        SuppressContextMenu();
}

int32_t CVxSelectTool::Finish(int32_t, CVxPartsPage* page, int32_t notify)
{
    int32_t result = 0;
    // Erases whatever the drag drew and returns 1 only if something was on screen; unlike the
    // creation tools, the next mode is requested whenever notify is set.
    switch (m_state) {
    case handleDrag:
        if (m_part) {
            DrawHandleFeedback();
            if (!m_fresh) {
                m_part->Invalidate(m_host, 1);
                result = 1;
            }
        }
        break;
    case moveSelection:
        if (m_part && !m_fresh) {
            DrawMoveFeedback(page);
            m_part->Invalidate(m_host, 1);
            result = 1;
        }
        break;
    case guideDrag:
        if (m_guide) {
            m_host->InvalidateArea(nullptr, 1);
            result = 1;
        }
        break;
    case rubberBand:
        if (!m_fresh) {
            m_host->DrawRubberBand(m_owner);
            result = 1;
        }
        break;
    default:
        break;
    }
    ResetToIdle();
    m_host->SetScrollTimer(0);
    if (notify)
        RequestModeAfterFinish();
    return result;
}

void CVxSelectTool::OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags)
{
    switch (key) {
    case VK_ESCAPE:
        Finish(0, page, 1);
        return;
    case VK_LEFT:
        Nudge(page, {-1, 0});
        return;
    case VK_UP:
        Nudge(page, {0, -1});
        return;
    case VK_RIGHT:
        Nudge(page, {1, 0});
        return;
    case VK_DOWN:
        Nudge(page, {0, 1});
        return;
    default:
        CVxTool::OnKeyDown(page, key, repeat, keyFlags);
        return;
    }
}

void CVxSelectTool::Nudge(CVxPartsPage* page, const DPoint& offset)
{
    if (!page)
        return;
    const std::vector<CVxParts*>& selected = page->GetSelection();
    // Nothing moves when no selected part is unlocked, which includes an empty selection.
    if (std::none_of(selected.begin(), selected.end(), [](CVxParts* part) { return part->IsLocked() == 0; }))
        return;
    DRect bounds;
    page->GetSelectionBounds(bounds);
    DPoint d = offset;
    m_host->ConstrainOffset(d, bounds);
    if (d.x == 0 && d.y == 0)
        return;
    m_host->PushUndo();
    for (CVxParts* part : selected) {
        part->Invalidate(m_host, 1);
        part->Offset(d.x, d.y);
        part->Invalidate(m_host, 1);
    }
    if (PartsDocument* document = DocumentOf(page))
        document->SetModifiedFlag();
}

void CVxSelectTool::DrawPartHandles(CVxParts* part, CVxPartsPage* page)
{
    // Handles are drawn only when the host supplies a device context, and the context is released
    // when dc leaves scope.
    if (std::unique_ptr<GdiDC> dc = m_host->GetPreparedClientDC())
        m_host->DrawHandles(*dc, part, page, 0);
}
