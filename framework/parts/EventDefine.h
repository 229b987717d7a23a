#pragma once
// The host callback interface: everything a drawing object or an editing tool
// needs of the view it works in (capture, handle sizes, unit conversion,
// constraints, XOR feedback, invalidation, undo, mode policy, merge texts).
// The base class is a plain host on a view port; the editing view derives
// its own host and overrides the policy operations.
#include "framework/geometry/Geometry.h"
#include "framework/parts/PartsViewPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CVxParts;
class GdiDC;
class CVxPartsPage;

// What the host's base operations read of the tool set that calls them; the
// tool set implements it. Its current tool's start and current points are
// those of the interaction in progress.
class ToolSetState {
public:
    virtual int32_t GetMode() const = 0;
    virtual DPoint GetToolStartPoint() const = 0;
    virtual DPoint GetToolCurrentPoint() const = 0;

protected:
    ~ToolSetState() = default;
};

// A guide line of the view, opaque here: the tools only hand back what
// HitGuide returned.
struct GuideLine;

// The field a merge frame asks the host for.
struct MergeTextRequest {
    int32_t reserved = 0;
    int32_t item = 0;     // the frame's item index
    int32_t printing = 0; // whether the DC being drawn is a printer's
};

class CVxEventDefine {
public:
    CVxEventDefine() = default;
    virtual ~CVxEventDefine() = default;
    CVxEventDefine(const CVxEventDefine&) = delete;
    CVxEventDefine& operator=(const CVxEventDefine&) = delete;

    virtual int32_t CanDragSelection();
    virtual int32_t CanCopyOnDrag();
    // Captures the mouse for the view; answers whether it held it already.
    virtual bool SetCapture();
    virtual void ReleaseCapture();
    virtual int32_t IsPointEdit(CVxParts* part);
    // Half the handle size in document units.
    virtual DPoint GetHandleSize(CVxParts* part);
    virtual DRect GetHandleRect(CVxParts* part, int32_t index);
    virtual void ConstrainPoint(DPoint& point);
    virtual void ConstrainRect(DRect& margins, const DRect& rect);
    virtual void ConstrainOffset(DPoint& offset, const DRect& rect);
    virtual void AutoScroll(ToolSetState* tools, uint32_t keyFlags, const DPoint& point);
    virtual int32_t NextModeAfterFinish(ToolSetState* tools);
    virtual int32_t NextModeAfterCreate(ToolSetState* tools, CVxPartsPage* page, CVxParts* part);
    virtual void OnDoubleClick(CVxPartsPage* page);
    virtual GuideLine* HitGuide(ToolSetState* tools, CVxPartsPage* page, uint32_t keyFlags, const DPoint& point);
    virtual void DragGuide(ToolSetState* tools, GuideLine* guide, const DPoint& point);
    virtual void DropGuide(ToolSetState* tools, GuideLine* guide, const DPoint& point);
    virtual int32_t ModeButtonDown(ToolSetState* tools, CVxPartsPage* page, uint32_t keyFlags, const DPoint& point);
    virtual void ModeMouseMove(ToolSetState* tools, uint32_t keyFlags, const DPoint& point);
    virtual void ModeButtonUp(ToolSetState* tools, uint32_t keyFlags, const DPoint& point);
    virtual void OnPickPoint(ToolSetState* tools, const DPoint& point);
    // A focus rectangle between the current tool's start and current points
    // (drawn again, it is gone).
    virtual void DrawRubberBand(ToolSetState* tools);
    // XOR outlines of the page's selected, unlocked parts moved by (dx, dy).
    virtual void DrawSelectionMoveFeedback(CVxPartsPage* page, double dx, double dy);
    // XOR outline of one part, with a rubber band to the extra point if given.
    virtual void DrawPartFeedback(CVxParts* part, const DPoint* extra);
    // XOR outline of one part moved by the offset.
    virtual void DrawPartMoveFeedback(CVxParts* part, const DPoint& offset);
    // Fills the part's handles: 0 red, 6 blue, the others black; grey when locked.
    virtual void DrawHandles(GdiDC& dc, CVxParts* part, CVxPartsPage* page, int32_t flag);
    // Invalidates a rectangle in document units, or the whole view for null.
    virtual int32_t InvalidateArea(const DRect* area, int32_t erase);
    virtual void UpdateCursor(ToolSetState* tools, CVxPartsPage* page, uint32_t keyFlags, const DPoint& point);
    virtual void OnHover(ToolSetState* tools, CVxPartsPage* page, const DPoint& point);
    virtual void PushUndo();
    // Opens an editor of the part's text over the view; answers whether one
    // opened. Closing it ends the editing. None here.
    virtual int32_t OpenTextEditor(CVxParts* part, CVxPartsPage* page);
    virtual void CloseTextEditor();
    // The open editor takes the keyboard.
    virtual void FocusTextEditor();
    // Conversions through the view's mapping; points are cut to integers first.
    virtual void DocToDeviceSize(DPoint& size);
    virtual void DocToDeviceRect(DRect& rect);
    virtual void DocToDevicePoint(DPoint& point);
    virtual void DeviceToDocSize(DPoint& size);
    virtual void DeviceToDocRect(DRect& rect);
    virtual void DeviceToDocPoint(DPoint& point);
    virtual double GetUnitsPerInch();
    virtual DPoint GetCanvasSize();
    // The merged text of a person's field; 0 when there is none.
    virtual int32_t GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind, int32_t group, int32_t option);
    virtual int32_t BuildPersonQrText(int32_t kind, int32_t start);
    virtual int32_t GetNumberingText(int32_t printing, std::string start, std::string step, std::string& out);
    virtual int32_t IsDataMerge();
    virtual void SetScrollTimer(int32_t flag);
    virtual int32_t GetDocumentFlag(int32_t flag);
    // Scrolls the view one line, and the view's scroll position in device
    // pixels ((0, 0) without a view).
    virtual void ScrollLine(ScrollDirection direction);
    virtual POINT GetScrollPosition();

    // A client DC of the view prepared for drawing; null without a view.
    std::unique_ptr<GdiDC> GetPreparedClientDC();
    // Runs a drawing on a prepared client DC in the feedback style: dotted
    // black cosmetic pen, no brush, R2_XORPEN. Drawn twice, it is gone.
    void DrawXorFeedback(const std::function<void(GdiDC&)>& draw);

    PartsViewPort* GetView() const { return m_view; }
    void SetView(PartsViewPort* view) { m_view = view; }

    // Switched by the host around special renderings; objects only read them.
    int32_t m_contextMenu = 1;  // the view shows its context menu only while non-zero
    int32_t m_clipMode = 0;     // handed to the drawing DC
    int32_t m_plainImage = 0;   // no handles or highlights (thumbnails)
    int32_t m_printImage = 0;   // an image of printed output: no guides
    int32_t m_displayMode = 2;  // 1: objects draw their guide outlines

private:
    using PointConversion = void (CVxEventDefine::*)(DPoint&);
    void ConvertRect(DRect& rect, PointConversion convert);
    void ConvertSize(DPoint& size, PointConversion convert);

    PartsViewPort* m_view = nullptr;
};

// The canvas: 8000 x 8000 units centred on the origin.
constexpr double kCanvasSize = 8000.0;
