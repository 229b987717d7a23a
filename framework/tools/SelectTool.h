#pragma once
// CVxSelectTool: selects parts by click, Shift-click and rubber band, moves
// the selection (Ctrl-drag copies it), drags handles to resize or reshape a
// part, drags the host's guide lines, nudges the selection with the arrow
// keys and hands a press on the rotation handle to the rotate tool.
#include "framework/tools/Tool.h"

struct GuideLine;

class CVxSelectTool : public CVxTool {
public:
    enum State : int32_t { idle = 0, handleDrag = 1, moveSelection = 2, guideDrag = 3, rubberBand = 4 };

    void OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnLButtonDblClk(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y) override;
    void OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags) override;
    int32_t Finish(int32_t deleteTemplate, CVxPartsPage* page, int32_t notify) override;
    int32_t IsResizing() override { return m_state == handleDrag && m_part ? 1 : 0; }

    // With 8 handles an edge handle becomes the next corner (setting mapped);
    // other handles stay.
    int32_t MapHandleForAspect(int32_t handle, int32_t* mapped = nullptr) const;
    // The handle that turns the part, or -1 when it has none.
    int32_t RotationHandle(CVxParts* part) const;
    // The adjust handle of a part that has one, else -1.
    int32_t AdjustHandle(CVxParts* part) const;

private:
    bool IsDirectDrag() const;
    // The handle the drag feedback and the edit use.
    int32_t DragHandle() const { return m_aspect ? MapHandleForAspect(m_hit) : m_hit; }
    // The feedback of the state in progress at the current point; drawing it
    // again erases it.
    void DrawHandleFeedback() const;
    void DrawMoveFeedback(CVxPartsPage* page) const;
    // The Shift and Ctrl rules of a handle drag: the constrained delta for
    // the snapped mouse point p. Answers the delta; sets the aspect flag.
    DPoint ConstrainHandleDelta(uint32_t& keyFlags, const DPoint& p);
    // Shift drag of the adjust handle: the handle keeps a square offset from
    // the part's first point.
    DPoint AdjustHandlePoint(const DPoint& nh, double angle) const;

    void PressOnPart(CVxPartsPage* page, CVxParts* part, uint32_t keyFlags, const DPoint& point);
    void MoveHandle(CVxPartsPage* page, uint32_t keyFlags, const DPoint& point);
    void MoveSelection(CVxPartsPage* page, uint32_t keyFlags, const DPoint& point);
    void ReleaseHandle(CVxPartsPage* page);
    void ReleaseSelection(CVxPartsPage* page, uint32_t keyFlags);
    void ReleaseRubberBand(CVxPartsPage* page, uint32_t keyFlags);
    void Nudge(CVxPartsPage* page, const DPoint& offset);
    void ResetToIdle();
    // The host draws (or takes away) a part's handles on the view.
    void DrawPartHandles(CVxParts* part, CVxPartsPage* page);

    GuideLine* m_guide = nullptr;
    int32_t m_aspect = 0;
};
