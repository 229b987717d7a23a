/*
 * Gives CVxTool its do-nothing mouse handlers, its key handling and cancel, the helpers the tools
 * share for capture, mode requests, selection and part creation, and the free Shift and
 * handle-drag geometry. Host steps go through m_host and mode requests through m_owner, so Attach
 * must have run before any of these is called. A mode request is only recorded on the tool set and
 * takes effect after the event returns.
 */
#include "framework/tools/Tool.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"
#include "platform/core/WinMath.h"

#include <cmath>

void CVxTool::OnLButtonDown(CVxPartsPage*, uint32_t, double, double) {}

void CVxTool::OnMouseMove(CVxPartsPage*, uint32_t, double, double) {}

void CVxTool::OnLButtonUp(CVxPartsPage*, uint32_t, double, double) {}

void CVxTool::OnLButtonDblClk(CVxPartsPage*, uint32_t, double, double) {}

void CVxTool::OnRButtonDown(CVxPartsPage*, uint32_t, double, double) {}

void CVxTool::OnKeyDown(CVxPartsPage*, uint32_t key, uint32_t, uint32_t keyFlags)
{
    // The scroll position is read before the switch so that any scroll caused by the key can be
    // detected afterwards.
    const POINT before = m_host->GetScrollPosition();
    const bool sideways = (keyFlags & MK_CONTROL) != 0;
    switch (key) {
    case VK_ESCAPE:
        // Esc cancels with notify set and no page; the base Finish ignores both, but an override
        // may use notify to ask the host for the next mode.
        Finish(0, nullptr, 1);
        break;
    case VK_PRIOR:
        m_host->ScrollLine(sideways ? ScrollDirection::lineLeft : ScrollDirection::lineUp);
        break;
    case VK_NEXT:
        m_host->ScrollLine(sideways ? ScrollDirection::lineRight : ScrollDirection::lineDown);
        break;
    default:
        break;
    }
    // Keep an interaction in progress in step with the scrolled view: the
    // scrolled distance is a size, so it is converted as one.
    const POINT after = m_host->GetScrollPosition();
    if (after != before) {
        // The offset is before minus after in device units; a scroll from y 100 to 120 gives -20,
        // which DeviceToDocSize converts before it is added to m_current.
        DPoint shift{double(before.x - after.x), double(before.y - after.y)};
        m_host->DeviceToDocSize(shift);
        m_current.x += shift.x;
        m_current.y += shift.y;
    }
}

void CVxTool::Commit(CVxPartsPage*) {}

// The base cancel clears the part, hit and state and answers 0, meaning nothing was cancelled; it
// releases no capture.
int32_t CVxTool::Finish(int32_t, CVxPartsPage*, int32_t)
{
    m_part = nullptr;
    m_hit = 0;
    m_state = 0;
    return 0;
}

void CVxTool::Capture() { m_host->SetCapture(); }

void CVxTool::EndCapture() { m_host->ReleaseCapture(); }

void CVxTool::RequestModeAfterFinish() { m_owner->SetPendingMode(m_host->NextModeAfterFinish(m_owner)); }

void CVxTool::RequestModeAfterCreate(CVxPartsPage* page, CVxParts* part)
{
    m_owner->SetPendingMode(m_host->NextModeAfterCreate(m_owner, page, part));
}

PartsDocument* CVxTool::DocumentOf(CVxPartsPage* page) { return page ? page->GetDocument() : nullptr; }

bool CVxTool::DeselectAll(CVxPartsPage* page)
{
    if (!page || page->GetSelection().empty())
        return false;
    PartsDocument* document = DocumentOf(page);
    // The selection is copied first so the loop does not walk the list that Deselect changes.
    const std::vector<CVxParts*> selected = page->GetSelection();
    for (CVxParts* part : selected) {
        page->Deselect(part);
        if (document)
            document->PartsListAddPart(part, 0, 1);
        part->Invalidate(m_host, 1);
    }
    return true;
}

void CVxTool::AddCreatedPart(CVxPartsPage* page, CVxParts* part, bool selectIt)
{
    page->AddPart(part);
    if (selectIt)
        page->Select(part, 0);
    if (PartsDocument* document = DocumentOf(page))
        document->PartsListAddPart(part, page->IsSelected(part), 1);
}

void CVxTool::SuppressContextMenu() { m_host->m_contextMenu = 0; }

namespace {
// Zero counts as positive, so Diagonal never gives a zero component a negative sign.
double SignOf(double v) { return v < 0 ? -1.0 : 1.0; }
} // namespace

DPoint AxisOnly(DPoint d)
{
    // On a tie x is kept: (3, -3) becomes (3, 0).
    if (std::fabs(d.y) > std::fabs(d.x))
        d.x = 0;
    else
        d.y = 0;
    return d;
}

DPoint Diagonal(DPoint d)
{
    // Example: (6, -2) has the larger x, so x becomes 2 with its sign kept, giving (2, -2); a tie
    // such as (3, -3) comes back unchanged.
    if (std::fabs(d.y) > std::fabs(d.x))
        d.y = std::fabs(d.x) * SignOf(d.y);
    else
        d.x = std::fabs(d.y) * SignOf(d.x);
    return d;
}

DPoint Rounded(const DPoint& d) { return {double(RoundHalfAway(d.x)), double(RoundHalfAway(d.y))}; }

HandleScale ScaleOfHandleDrag(CVxEventDefine* host, CVxParts* part, int32_t handle, const DPoint& d)
{
    DPoint hp;
    DPoint op;
    part->GetHandlePoint(hp, host, handle);
    part->GetOppositeHandlePoint(op, host, handle);
    // Each axis's factor comes from the anchor coordinate and the handle's new and old coordinate,
    // so x and y scale independently.
    return {HandleScaleFactor(op.x, hp.x + d.x, hp.x), HandleScaleFactor(op.y, hp.y + d.y, hp.y), op};
}

void DrawHandleDragFeedback(CVxEventDefine* host, CVxParts* part, bool direct, int32_t handle, const DPoint& d)
{
    if (direct) {
        part->DrawMoveHandleFeedback(host, handle, d.x, d.y);
        return;
    }
    // Feedback and ApplyHandleDrag share ScaleOfHandleDrag, so what is drawn during the drag
    // matches the edit applied on release.
    const HandleScale s = ScaleOfHandleDrag(host, part, handle, d);
    part->DrawScaleFeedback(host, s.sx, s.sy, s.anchor.x, s.anchor.y);
}

void ApplyHandleDrag(CVxEventDefine* host, CVxParts* part, bool direct, int32_t handle, const DPoint& d)
{
    if (direct) {
        part->MoveHandle(host, handle, d.x, d.y);
        return;
    }
    const HandleScale s = ScaleOfHandleDrag(host, part, handle, d);
    part->Scale(host, s.sx, s.sy, s.anchor.x, s.anchor.y);
}
