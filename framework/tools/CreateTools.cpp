/*
 * Creates new parts from a template part that the tool owns. CVxRectTool captures the mouse on a
 * press and drags a handle of the template while drawing feedback; a multi-click template instead
 * gets a rubber line from the last point. On release it applies the drag, clones the template onto
 * the page and resets it. CVxPointTool adds one template point per click with a rubber line to the
 * pointer, and a double click clones the outline. Finish cancels whatever is in progress.
 */
#include "framework/tools/CreateTools.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"

void CVxTemplateTool::SetTemplate(std::unique_ptr<CVxParts> part) { m_template = std::move(part); }

CVxParts* CVxTemplateTool::PlaceClone(CVxPartsPage* page, bool selectIt)
{
    // The undo snapshot comes before the selection is cleared and the clone added, so it holds the
    // page as it was before all of these changes.
    m_host->PushUndo();
    DeselectAll(page);
    CVxParts* part = m_template->Clone(0).release();
    part->SetPage(page);
    AddCreatedPart(page, part, selectIt);
    return part;
}

// ---- Rectangle tool ---------------------------------------------------------

int32_t CVxRectTool::CornerForDrag(double dx, double dy) const
{
    // The quadrants in the order down-right, up-right, up-left, down-left.
    static constexpr int32_t kEight[] = {2, 4, 6, 0};
    // Example: dx 5, dy -2 is quadrant 1, so an eight-handle part drags handle 4 and a four-handle
    // part handle 2. A zero dx counts as rightward and a zero dy as downward.
    static constexpr int32_t kFour[] = {1, 2, 3, 0};
    // Without a template the count is 0, which falls to the default case and handle 0.
    const int32_t n = m_template ? m_template->GetHandleCount(m_host) : 0;
    const int32_t quadrant = dx >= 0 ? (dy >= 0 ? 0 : 1) : (dy < 0 ? 2 : 3);
    switch (n) {
    case 8:
        return kEight[quadrant];
    case 4:
        return kFour[quadrant];
    case 2:
        return 1;
    default:
        return 0;
    }
}

bool CVxRectTool::IsDirectEdit() const
{
    // True for templates with direct handles, templates that take a point on every move, and
    // templates waiting for a further click; all other templates get handle-drag feedback from the
    // delta.
    return m_template->HasDirectHandles(m_host) != 0 || m_template->AddsPointsOnMove() != 0 ||
           m_template->InClickStage(1) != 0;
}

void CVxRectTool::DrawFeedback()
{
    CVxParts* t = m_template.get();
    if (!IsDirectEdit()) {
        DrawHandleDragFeedback(m_host, t, false, m_hit, DeltaOf(m_start, m_current));
        return;
    }
    // Hit -1 is the rubber line between clicks, so the move-handle feedback gets the absolute
    // current point rather than a delta.
    if (m_hit == -1) {
        t->DrawMoveHandleFeedback(m_host, -1, m_current.x, m_current.y);
        return;
    }
    // A self-drawing template is redrawn whole with the host's display mode forced to 0, and the
    // saved mode is put back right after.
    if (t->DrawsOwnFeedback()) {
        const int32_t displayMode = m_host->m_displayMode;
        m_host->m_displayMode = 0;
        t->Redraw(m_host);
        m_host->m_displayMode = displayMode;
        return;
    }
    const DPoint d = t->AddsPointsOnMove() ? DPoint{} : DeltaOf(m_start, m_current);
    t->DrawMoveHandleFeedback(m_host, m_hit, d.x, d.y);
}

void CVxRectTool::EraseFeedback()
{
    // Feedback is erased by drawing it a second time. A self-drawing template with a real handle
    // can't be erased that way, and is left to the Invalidate calls in FinishPart and Finish.
    if (m_hit == -1 || !m_template->DrawsOwnFeedback())
        DrawFeedback();
}

DPoint CVxRectTool::ConstrainDrag(uint32_t keyFlags, DPoint d) const
{
    if (!(keyFlags & MK_SHIFT))
        return d;
    return m_template->IsStraightLine() ? AxisOnly(d) : Diagonal(d);
}

void CVxRectTool::OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    m_owner->EndPageEditing(page, false);
    m_hit = 0;
    m_state = 0;
    DPoint point{x, y};
    m_host->ConstrainPoint(point);
    m_start = point;
    // While m_fresh is 1 a release finishes nothing, so a click without a move creates no part,
    // unless the template waits for a further click, which clears it below.
    m_fresh = 1;
    if (m_host->ModeButtonDown(m_owner, page, keyFlags, point) != 0) {
        m_state = kHostClickMode;
    } else if (m_template && m_template->EditsAfterCreate() && page) {
        // A part that is edited once made (a text) is placed where the
        // button goes down; the host gives it its first box and its editor.
        m_template->AddPoint(point.x, point.y);
        m_current = point;
        FinishPart(page, false);
        return;
    } else if (m_template) {
        // Between clicks, the rubber line from the last release is erased before the new point is
        // added; hit -1 keeps the feedback a rubber line.
        if (m_template->InClickStage(1)) {
            m_fresh = 0;
            m_hit = -1;
            EraseFeedback();
        }
        m_template->AddPoint(point.x, point.y);
        m_current = point;
        if (m_template->InClickStage(1))
            DrawFeedback();
        m_state = 1;
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
    }
    m_current = point;
    // Capture is taken only for a drag or a host click; the EditsAfterCreate branch returns
    // earlier without one.
    if (m_state != 0)
        Capture();
}

void CVxRectTool::OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    if (m_state == 0) {
        m_host->OnHover(m_owner, page, point);
    } else if (m_state == kHostClickMode) {
        m_host->ConstrainPoint(point);
        m_host->ModeMouseMove(m_owner, keyFlags, point);
    } else if (m_state == 1 && m_template) {
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        if (!m_fresh)
            EraseFeedback();
        m_host->ConstrainPoint(point);
        m_host->AutoScroll(m_owner, keyFlags, point);
        // A point-per-move template grows by the pointer position, and the handle becomes its
        // newest point, e.g. index 4 after the fifth point.
        if (m_template->AddsPointsOnMove()) {
            m_template->AddPoint(point.x, point.y);
            m_hit = int32_t(m_template->GetPointCount()) - 1;
        } else if (!m_template->InClickStage(1)) {
            const DPoint d = ConstrainDrag(keyFlags, DeltaOf(m_start, point));
            m_hit = CornerForDrag(d.x, d.y);
            point = Shifted(m_start, d);
        }
        m_current = point;
        DrawFeedback();
    }
    m_host->UpdateCursor(m_owner, page, keyFlags, point);
    m_current = point;
    m_fresh = 0;
}

void CVxRectTool::ApplyDrag(bool wasInStage)
{
    if (wasInStage) {
        m_template->MoveHandle(m_host, -1, m_current.x, m_current.y);
        return;
    }
    if (m_template->AddsPointsOnMove())
        return;
    const DPoint d = DeltaOf(m_start, m_current);
    ApplyHandleDrag(m_host, m_template.get(), IsDirectEdit(), CornerForDrag(d.x, d.y), d);
}

void CVxRectTool::OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    if (m_state == kHostClickMode) {
        m_host->ConstrainPoint(point);
        m_host->ModeButtonUp(m_owner, keyFlags, point);
    } else if (m_state == 1 && m_template && !m_fresh) {
        const bool wasInStage = m_template->InClickStage(1) != 0;
        EraseFeedback();
        if (m_template->InClickStage(0) != 0) {
            // Another click follows: the drag so far is applied and a rubber
            // line runs from the release point.
            ApplyDrag(wasInStage);
            m_hit = -1;
            m_host->ConstrainPoint(point);
            m_current = point;
            DrawFeedback();
        } else {
            FinishPart(page, wasInStage);
        }
    }
    // While the template waits for a further click, capture and state 1 are kept so moves keep
    // drawing the rubber line.
    if (m_state != 0 && !(m_template && m_template->InClickStage(1))) {
        EndCapture();
        m_hit = 0;
        m_state = 0;
    }
    m_host->UpdateCursor(m_owner, page, keyFlags, point);
    m_host->SetScrollTimer(0);
}

void CVxRectTool::FinishPart(CVxPartsPage* page, bool wasInStage)
{
    if (m_template->DrawsOwnFeedback())
        m_template->Invalidate(m_host, 1);
    // Without a page nothing is placed; the template is only reset.
    if (!page) {
        m_template->ResetTemplate();
        return;
    }
    ApplyDrag(wasInStage);
    PartsDocument* document = DocumentOf(page);
    if (m_template->DrawsOwnFeedback() && document && !page->GetSelection().empty())
        document->UpdateAllViews(3, nullptr);
    CVxParts* part = PlaceClone(page, m_template->SelectAfterCreate() != 0);
    m_template->ResetTemplate();
    part->Invalidate(m_host, 1);
    if (document) {
        document->UpdateAllViews(3, part);
        document->SetModifiedFlag();
    }
    RequestModeAfterCreate(page, part);
}

void CVxRectTool::OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags)
{
    if (key == VK_ESCAPE) {
        Finish(0, page, 1);
    } else if (key == VK_SPACE) {
        if (!m_template)
            return;
        // Feedback is on screen only once a drag has moved. It is erased before the toggle and
        // redrawn after it, so the screen shows the toggled shape.
        const bool shown = m_state == 1 && !m_fresh;
        if (shown)
            EraseFeedback();
        m_template->ToggleClosed();
        if (shown)
            DrawFeedback();
    } else {
        CVxTool::OnKeyDown(page, key, repeat, keyFlags);
    }
}

void CVxRectTool::OnRButtonDown(CVxPartsPage* page, uint32_t, double, double)
{
    Finish(0, page, 1);
    SuppressContextMenu();
}

int32_t CVxRectTool::Finish(int32_t deleteTemplate, CVxPartsPage*, int32_t notify)
{
    int32_t result = 0;
    const int32_t state = m_state;
    if (state == 1 && m_template) {
        if (m_template->DrawsOwnFeedback())
            m_template->Invalidate(m_host, 1);
        if (!m_fresh)
            EraseFeedback();
        result = 1;
    }
    if (m_template)
        m_template->ResetTemplate();
    if (state != 0)
        EndCapture();
    // The next mode is requested only from idle: a first Escape cancels a drag, and a second one
    // makes the request.
    if (notify && state == 0)
        RequestModeAfterFinish();
    // With the template dropped, presses do nothing until SetTemplate supplies another one.
    if (deleteTemplate)
        m_template.reset();
    m_hit = 0;
    m_state = 0;
    return result;
}

// ---- Point tool -------------------------------------------------------------

bool CVxPointTool::HasPoints() const { return m_template && m_template->GetPointCount() > 0; }

// Each call is paired with a second at the same m_current to erase the line, so m_current must not
// change between the two calls.
void CVxPointTool::DrawRubberLine() { m_host->DrawPartFeedback(m_template.get(), &m_current); }

void CVxPointTool::OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    m_owner->EndPageEditing(page, false);
    m_hit = 0;
    DPoint point{x, y};
    if (m_host->ModeButtonDown(m_owner, page, keyFlags, point) != 0) {
        m_state = kHostClickMode;
    } else if (!m_template) {
        m_start = m_current = point;
        m_host->OnPickPoint(m_owner, point);
        return;
    } else {
        // The old line is erased before the point is added, because afterwards it would start from
        // a different last point.
        if (HasPoints())
            DrawRubberLine();
        m_host->ConstrainPoint(point);
        m_template->AddPoint(point.x, point.y);
        m_current = point;
        DrawRubberLine();
        m_fresh = 1;
    }
    m_start = m_current = point;
}

void CVxPointTool::OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    DPoint point{x, y};
    // The state is 0 between clicks: the line is erased at the old m_current and redrawn at the
    // snapped new point.
    if (m_state == 0) {
        m_host->UpdateCursor(m_owner, page, keyFlags, point);
        if (HasPoints()) {
            DrawRubberLine();
            m_host->ConstrainPoint(point);
            m_current = point;
            DrawRubberLine();
        }
    } else if (m_state == kHostClickMode) {
        m_host->ModeMouseMove(m_owner, keyFlags, point);
    }
    m_current = point;
    m_fresh = 0;
}

void CVxPointTool::OnLButtonUp(CVxPartsPage*, uint32_t keyFlags, double x, double y)
{
    if (m_state == kHostClickMode) {
        m_host->ModeButtonUp(m_owner, keyFlags, {x, y});
        m_state = 0;
    }
    m_host->SetScrollTimer(0);
}

void CVxPointTool::OnLButtonDblClk(CVxPartsPage* page, uint32_t, double, double)
{
    // Commits the outline built by earlier presses, unless the host click mode holds the mouse.
    if (m_state != kHostClickMode && m_template)
        Commit(page);
}

void CVxPointTool::Commit(CVxPartsPage* page)
{
    if (!page || !HasPoints())
        return;
    DrawRubberLine();
    CVxParts* part = PlaceClone(page, true);
    // The template's points are dropped with the same call Finish uses to abandon them.
    m_template->RemoveLastPoint(1);
    part->Invalidate(m_host, 1);
    if (PartsDocument* document = DocumentOf(page)) {
        document->UpdateAllViews(3, part);
        document->SetModifiedFlag();
    }
    RequestModeAfterCreate(page, part);
    m_state = 0;
}

void CVxPointTool::OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags)
{
    if (key == VK_ESCAPE) {
        if (Finish(0, nullptr, 1) != 0)
            SuppressContextMenu();
    } else if (key == VK_SPACE) {
        if (!HasPoints())
            return;
        DrawRubberLine();
        m_template->ToggleClosed();
        DrawRubberLine();
    } else {
        CVxTool::OnKeyDown(page, key, repeat, keyFlags);
    }
}

void CVxPointTool::OnRButtonDown(CVxPartsPage*, uint32_t, double, double)
{
    Finish(0, nullptr, 1);
    SuppressContextMenu();
}

int32_t CVxPointTool::Finish(int32_t deleteTemplate, CVxPartsPage*, int32_t notify)
{
    int32_t result = 0;
    // With points collected, they are abandoned and 1 is returned without requesting a mode; an
    // empty template requests the next mode when notify is set.
    if (m_state == 0 && HasPoints()) {
        // The points collected so far are abandoned.
        DrawRubberLine();
        m_template->RemoveLastPoint(1);
        result = 1;
    } else if (m_state == 0 && notify) {
        RequestModeAfterFinish();
    }
    if (m_template)
        m_template->ResetTemplate();
    if (m_state != 0)
        EndCapture();
    if (deleteTemplate)
        m_template.reset();
    m_hit = 0;
    m_state = 0;
    return result;
}
