/*
 * Holds the select, rect, point and rotate tools, sends each event to the current one and changes
 * the current tool either at once through SetMode or later through a pending request. A tool calls
 * SetPendingMode during an event; AfterEvent applies it after press, release, double click, right
 * press and Esc, never after a move. Every event is dropped while no host is attached.
 */
#include "framework/tools/ToolSet.h"

#include "framework/parts/Parts.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"

// The select tool is current from the start.
CVxToolSet::CVxToolSet() : m_current(&m_selectTool) {}

CVxToolSet::~CVxToolSet() = default;

void CVxToolSet::Attach(PartsViewPort* view, CVxEventDefine* host)
{
    if (host)
        host->SetView(view);
    m_host = host;
    // Every tool gets the same host and this set as owner.
    for (CVxTool* tool : {static_cast<CVxTool*>(&m_selectTool), static_cast<CVxTool*>(&m_rectTool),
                          static_cast<CVxTool*>(&m_pointTool), static_cast<CVxTool*>(&m_rotateTool)})
        tool->Attach(host, this);
}

void CVxToolSet::AfterEvent(CVxPartsPage* page)
{
    if (!m_pending)
        return;
    // The flag is cleared before applying, so one request switches once.
    m_pending = 0;
    ApplyPendingMode(page);
}

void CVxToolSet::OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    if (!m_host)
        return;
    m_current->OnLButtonDown(page, keyFlags, x, y);
    AfterEvent(page);
}

void CVxToolSet::OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    if (m_host)
        m_current->OnMouseMove(page, keyFlags, x, y);
}

void CVxToolSet::OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    if (!m_host)
        return;
    m_current->OnLButtonUp(page, keyFlags, x, y);
    AfterEvent(page);
}

void CVxToolSet::OnLButtonDblClk(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    if (!m_host)
        return;
    m_current->OnLButtonDblClk(page, keyFlags, x, y);
    AfterEvent(page);
}

void CVxToolSet::OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y)
{
    if (!m_host)
        return;
    m_current->OnRButtonDown(page, keyFlags, x, y);
    AfterEvent(page);
}

void CVxToolSet::OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags)
{
    if (!m_host)
        return;
    m_current->OnKeyDown(page, key, repeat, keyFlags);
    // Only Esc is followed by the pending check; a request made on another key waits for the next
    // press, release, double click or right press.
    if (key == VK_ESCAPE)
        AfterEvent(page);
}

int32_t CVxToolSet::IsResizing() { return m_host ? m_current->IsResizing() : 0; }

void CVxToolSet::SetPendingMode(int32_t mode)
{
    m_pendingMode = mode;
    m_pending = 1;
}

// Unknown modes fall back to the select tool, while m_mode still records m_pendingMode itself
// rather than standsFor.
void CVxToolSet::ApplyPendingMode(CVxPartsPage*)
{
    CVxTool* chosen = &m_selectTool;
    int32_t standsFor = selectMode;
    switch (m_pendingMode) {
    case rectMode:
        chosen = &m_rectTool;
        standsFor = rectMode;
        break;
    case pointMode:
        chosen = &m_pointTool;
        standsFor = pointMode;
        break;
    case rotateMode:
        chosen = &m_rotateTool;
        standsFor = rotateMode;
        break;
    default:
        break;
    }
    // The current tool is cancelled, dropping any template, only when the mode changes; a request
    // for rectMode while in rectMode keeps the interaction in progress.
    if (m_mode != standsFor)
        m_current->Finish(1, nullptr, 0);
    m_current = chosen;
    m_mode = m_pendingMode;
}

void CVxToolSet::SetMode(int32_t mode, CVxPartsPage* page, std::unique_ptr<CVxParts> part)
{
    // An in-place edit on the page is ended first, keeping its part selected.
    if (page && page->GetActivePart())
        EndPageEditing(page, true);
    // Unlike ApplyPendingMode, the current tool is always cancelled here, even for the same mode,
    // before a new template is given.
    m_current->Finish(1, nullptr, 0);
    switch (mode) {
    case rectMode:
        m_current = &m_rectTool;
        m_rectTool.SetTemplate(std::move(part));
        break;
    case pointMode:
        m_current = &m_pointTool;
        m_pointTool.SetTemplate(std::move(part));
        break;
    case rotateMode:
        m_current = &m_rotateTool;
        m_rotateTool.m_part = nullptr;
        break;
    default:
        m_current = &m_selectTool;
        m_selectTool.m_part = nullptr;
        break;
    }
    m_mode = mode;
}

bool CVxToolSet::EndPageEditing(CVxPartsPage* page, bool selectKept)
{
    CVxParts* part = page ? page->GetActivePart() : nullptr;
    if (!part)
        return false;
    // EndEdit may itself change the active part, so it is cleared only if it is still this part.
    part->EndEdit(page);
    if (page->GetActivePart() == part)
        page->SetActivePart(nullptr);
    PartsDocument* document = page->GetDocument();
    // A part left empty is taken off both the parts list and the page; otherwise it may be
    // reselected and reported as selected.
    if (part->IsEmpty()) {
        if (document)
            document->PartsListRemovePart(part, 1);
        page->RemovePart(part, 1);
    } else if (selectKept) {
        page->Select(part, 0);
        if (document)
            document->PartsListAddPart(part, 1, 1);
    }
    // The view is activated again after the edit ends.
    if (m_host && m_host->GetView())
        m_host->GetView()->Activate();
    return true;
}
