#pragma once
// CVxTool: the base of the mouse editing tools gathered in a CVxToolSet.
// A tool receives the view's mouse and key events in document units and
// works on the card's page through the drawing objects' operations and the
// host callback interface only.
#include "framework/geometry/Geometry.h"

#include <cstdint>

class CVxEventDefine;
class CVxParts;
class CVxPartsPage;
class CVxToolSet;
class PartsDocument;

class CVxTool {
    friend class CVxToolSet;

public:
    // The host's click mode owns the mouse (its ModeButtonDown took the press).
    static constexpr int32_t kHostClickMode = 1000;

    CVxTool() = default;
    virtual ~CVxTool() = default;
    CVxTool(const CVxTool&) = delete;
    CVxTool& operator=(const CVxTool&) = delete;

    virtual void OnLButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    virtual void OnMouseMove(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    virtual void OnLButtonUp(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    virtual void OnLButtonDblClk(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    virtual void OnRButtonDown(CVxPartsPage* page, uint32_t keyFlags, double x, double y);
    // Esc ends the interaction (asking the host for the next mode); PageUp and
    // PageDown scroll the view a line, Ctrl making it sideways.
    virtual void OnKeyDown(CVxPartsPage* page, uint32_t key, uint32_t repeat, uint32_t keyFlags);
    // Places a part built so far; only the point tool has one.
    virtual void Commit(CVxPartsPage* page);
    // Ends the interaction in progress without applying it: erases its
    // feedback, releases the capture and returns to idle. Answers 1 when
    // something was cancelled. With notify the tool may ask the host for the
    // next mode; with deleteTemplate a creation tool drops its template.
    virtual int32_t Finish(int32_t deleteTemplate, CVxPartsPage* page, int32_t notify);
    virtual int32_t IsResizing() { return 0; }

    void Attach(CVxEventDefine* host, CVxToolSet* owner)
    {
        m_host = host;
        m_owner = owner;
    }

    int32_t GetState() const { return m_state; }
    CVxParts* GetPart() const { return m_part; }
    int32_t GetHit() const { return m_hit; }
    const DPoint& GetStartPoint() const { return m_start; }
    const DPoint& GetCurrentPoint() const { return m_current; }

protected:
    // Shared steps of the tools.
    void Capture();
    void EndCapture();
    // Asks the host which mode follows a cancel, for the tool set to apply
    // when the event returns.
    void RequestModeAfterFinish();
    void RequestModeAfterCreate(CVxPartsPage* page, CVxParts* part);
    // Deselects every selected part of the page, telling the object list and
    // repainting each; answers whether anything was selected.
    bool DeselectAll(CVxPartsPage* page);
    // Puts a new part on top of the page and selects it when selectIt is set.
    void AddCreatedPart(CVxPartsPage* page, CVxParts* part, bool selectIt);
    // The document of a page, or none.
    static PartsDocument* DocumentOf(CVxPartsPage* page);
    // The host's context-menu permission is withdrawn for this right click.
    void SuppressContextMenu();

    int32_t m_state = 0;
    CVxParts* m_part = nullptr;
    int32_t m_hit = 0;
    DPoint m_start;
    DPoint m_current;
    int32_t m_fresh = 0; // 1 from a press until the first move
    CVxEventDefine* m_host = nullptr;
    CVxToolSet* m_owner = nullptr;
};

// b - a and p + d.
inline DPoint DeltaOf(const DPoint& a, const DPoint& b) { return {b.x - a.x, b.y - a.y}; }
inline DPoint Shifted(const DPoint& p, const DPoint& d) { return {p.x + d.x, p.y + d.y}; }

// Offsets under Shift: AxisOnly keeps the larger component (the other
// becomes 0); Diagonal shrinks the larger magnitude to the smaller one, each
// component keeping its sign. Rounded rounds both to whole units, half away
// from zero.
DPoint AxisOnly(DPoint d);
DPoint Diagonal(DPoint d);
DPoint Rounded(const DPoint& d);

// Scale factors of dragging handle `handle` of a part by d, about the
// opposite handle, which is returned as the anchor. A factor is 1 where the
// handle and the anchor share the coordinate.
struct HandleScale {
    double sx = 1.0;
    double sy = 1.0;
    DPoint anchor;
};
HandleScale ScaleOfHandleDrag(CVxEventDefine* host, CVxParts* part, int32_t handle, const DPoint& d);

// How a handle drag shows and applies: a direct drag moves the handle
// (MoveHandle), otherwise the part is scaled about the opposite handle.
void DrawHandleDragFeedback(CVxEventDefine* host, CVxParts* part, bool direct, int32_t handle, const DPoint& d);
void ApplyHandleDrag(CVxEventDefine* host, CVxParts* part, bool direct, int32_t handle, const DPoint& d);
