#pragma once
// CVxToolSet: the four editing tools of a view and the mode that picks the
// current one. The view hands it every mouse and key event in document
// units; a mode switch a tool asks for during an event waits until that
// event returns (never after a mouse move).
#include "framework/parts/EventDefine.h"
#include "framework/tools/CreateTools.h"
#include "framework/tools/RotateTool.h"
#include "framework/tools/SelectTool.h"

#include <memory>

class PartsViewPort;

class CVxToolSet final : public ToolSetState {
public:
    enum Mode : int32_t { selectMode = 0, rectMode = 1, pointMode = 2, rotateMode = 3 };

    CVxToolSet();
    ~CVxToolSet();
    CVxToolSet(const CVxToolSet&) = delete;
    CVxToolSet& operator=(const CVxToolSet&) = delete;

    // Binds the set to a view and its host: the host's view becomes the view,
    // and every tool gets the host and the set.
    void Attach(PartsViewPort* view, CVxEventDefine* host);

    void OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    void OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    void OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    void OnLButtonDblClk(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    void OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    void OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags);
    int32_t IsResizing();

    void SetPendingMode(int32_t mode);
    void ApplyPendingMode(CVxPartsPage* page);
    // The view's immediate switch. The template (for modes 1 and 2) belongs to
    // the set from now on; the previous template is deleted.
    void SetMode(int32_t mode, CVxPartsPage* page, std::unique_ptr<CVxParts> part);

    // Ends in-place editing on the page: an emptied part is removed, another
    // one is selected when selectKept is set; the view becomes active again.
    // Answers whether a part was being edited.
    bool EndPageEditing(CVxPartsPage* page, bool selectKept);

    int32_t GetMode() const override { return m_mode; }
    DPoint GetToolStartPoint() const override { return m_current->GetStartPoint(); }
    DPoint GetToolCurrentPoint() const override { return m_current->GetCurrentPoint(); }

    CVxTool* GetCurrentTool() const { return m_current; }
    CVxEventDefine* GetHost() const { return m_host; }
    int32_t HasPendingMode() const { return m_pending; }
    int32_t GetPendingMode() const { return m_pendingMode; }
    CVxSelectTool& SelectTool() { return m_selectTool; }
    CVxRectTool& RectTool() { return m_rectTool; }
    CVxPointTool& PointTool() { return m_pointTool; }
    CVxRotateTool& RotateTool() { return m_rotateTool; }

private:
    // Applies a switch requested during the event that just returned.
    void AfterEvent(CVxPartsPage* page);

    int32_t m_mode = selectMode;
    CVxTool* m_current = nullptr;
    CVxEventDefine* m_host = nullptr;
    int32_t m_pending = 0;
    int32_t m_pendingMode = 0;
    CVxSelectTool m_selectTool;
    CVxRectTool m_rectTool;
    CVxPointTool m_pointTool;
    CVxRotateTool m_rotateTool;
};
