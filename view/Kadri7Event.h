#pragma once
// CKadri7Event: the host of the editing view's tools and drawing objects.
// Through it they capture the mouse, convert units with the view's mapping,
// snap to guide lines and the grid, scroll the view while dragging, get
// their cursors and handles, move guide lines, and read the merged person
// texts and serial numbers of the card being drawn. It also keeps the
// view's undo and redo lists and the content tip.
#include "framework/parts/EventDefine.h"
#include "view/ContentsTip.h"
#include "view/HostRules.h"
#include "view/UndoHistory.h"

#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <map>

class CKadri7View;
class PersonFieldSource;

// The guide line a press grabbed, while it is dragged.
struct GuideLine {
    int32_t horizontal = 0;
    double position = 0;
    view_cursor::Id cursor = view_cursor::unchanged;
    int32_t shown = 0;   // the XOR line is on the view
    double shownAt = 0;  // where it is drawn
};

class CTextEditWindow;
class CVxTextParts;

class CKadri7Event final : public CVxEventDefine {
public:
    static constexpr int32_t kAutoScrollMs = 50;
    static constexpr int32_t kAutoScrollStep = 5;
    static constexpr int32_t kPropertiesCommand = 32871;

    CKadri7Event();
    ~CKadri7Event() override;

    // The view the host works for (null: none, the defaults of the base apply).
    void SetHostView(CKadri7View* view);
    // The view's preferences the host follows: the undo limit, the handle
    // style ("HandleFrameView") and the double-click action ("DClickType").
    void ReadSettings();
    CKadri7View* GetHostView() const { return m_hostView; }
    // The persons merge frames show; null shows none.
    void SetPersonFields(const PersonFieldSource* persons) { m_persons = persons; }
    const PersonFieldSource* GetPersonFields() const { return m_persons; }

    // --- The host interface ----------------------------------------------------
    int32_t IsPointEdit(CVxParts* part) override;
    DPoint GetHandleSize(CVxParts* part) override;
    void ConstrainPoint(DPoint& point) override;
    void ConstrainOffset(DPoint& offset, const DRect& rect) override;
    void AutoScroll(ToolSetState* tools, uint32_t keyFlags, const DPoint& point) override;
    int32_t NextModeAfterFinish(ToolSetState* tools) override;
    int32_t NextModeAfterCreate(ToolSetState* tools, CVxPartsPage* page, CVxParts* part) override;
    void OnDoubleClick(CVxPartsPage* page) override;
    GuideLine* HitGuide(ToolSetState* tools, CVxPartsPage* page, uint32_t keyFlags, const DPoint& point) override;
    void DragGuide(ToolSetState* tools, GuideLine* guide, const DPoint& point) override;
    void DropGuide(ToolSetState* tools, GuideLine* guide, const DPoint& point) override;
    void OnPickPoint(ToolSetState* tools, const DPoint& point) override;
    void DrawHandles(GdiDC& dc, CVxParts* part, CVxPartsPage* page, int32_t flag) override;
    void UpdateCursor(ToolSetState* tools, CVxPartsPage* page, uint32_t keyFlags, const DPoint& point) override;
    void OnHover(ToolSetState* tools, CVxPartsPage* page, const DPoint& point) override;
    void PushUndo() override;
    int32_t OpenTextEditor(CVxParts* part, CVxPartsPage* page) override;
    void CloseTextEditor() override;
    void FocusTextEditor() override;
    int32_t GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind, int32_t group,
                         int32_t option) override;
    int32_t GetNumberingText(int32_t printing, std::string start, std::string step, std::string& out) override;
    int32_t IsDataMerge() override;
    void SetScrollTimer(int32_t flag) override;
    int32_t GetDocumentFlag(int32_t flag) override;

    // The field kind of a merge frame's item in the person store; 0 without
    // a view or for an index below 0.
    int32_t GetMergeFieldKind(int32_t itemType, int32_t itemIndex);

    // --- Undo and redo -------------------------------------------------------
    int32_t CanUndo() const { return m_history.CanUndo(); }
    int32_t CanRedo() const { return m_history.CanRedo(); }
    void PushRedoSnapshot();
    // Both answer whether the card changed.
    bool Undo();
    bool Redo();
    void ClearHistory() { m_history.Clear(); }
    // The handle frames shown are forgotten (their parts are gone).
    void ForgetFrames() { m_frames.clear(); }
    UndoHistory& History() { return m_history; }

    // --- Other services of the view ------------------------------------------
    // The cursor over a resize handle of a part.
    view_cursor::Id GetResizeCursor(CVxParts* part, int32_t handle);
    // Keeps one solid frame, on the primary selected part (the tail when
    // last is set, else the head).
    void RedrawGroupFeedback(CVxPartsPage* page, int32_t last);
    // The card rectangle cut to the printer's printable area.
    DRect GetPrintableCardRect();
    CContentsTip& ContentsTip() { return m_tip; }
    bool IsAutoScrollTimerRunning() const { return m_scrollTimer.isActive(); }

private:
    // A free text the text tool just made takes the document's blocks for
    // new text and its first box within the printable part of the card.
    void SetUpNewText(CVxTextParts& text);
    host_rules::SnapSetup SnapSetupOfView() const;
    // The frame a part shows in frame style: 0 none, 1 dotted, 2 solid.
    int32_t FrameOf(const CVxParts* part) const;
    void DrawFrameHandles(GdiDC& dc, CVxParts* part, CVxPartsPage* page, int32_t erase);
    void DrawInvertingHandles(GdiDC& dc, CVxParts* part);
    // Handles with a colour of their own: the rotation handle and the like.
    bool IsSpecialHandle(CVxParts* part, int32_t index);
    // The handle that adjusts a figure's shape, drawn as a circle.
    bool IsCircleHandle(CVxParts* part, int32_t index);
    void DrawGuideXor(GuideLine& guide, double position);
    void ShowTip(const std::string& caption, const DPoint& point);
    view_cursor::Id HoverCursor(ToolSetState* tools, CVxPartsPage* page, const DPoint& point);
    view_cursor::Id DragCursor(ToolSetState* tools, uint32_t keyFlags);
    int32_t PersonIndexFor(const MergeTextRequest& request);

    CKadri7View* m_hostView = nullptr;
    QPointer<CTextEditWindow> m_textEditor;
    const PersonFieldSource* m_persons = nullptr;
    QTimer m_scrollTimer;
    CContentsTip m_tip;
    UndoHistory m_history;
    GuideLine m_guide;
    bool m_tipTouched = false; // the hover just now showed or hid the tip
    int32_t m_handleFrameView = 1;  // 1 frame style, 0 inverting style
    int32_t m_doubleClickType = 0;  // non-zero: a double click opens the properties
    // Frame style: what each part shows (by serial) and the device area it covers.
    struct ShownFrame {
        int32_t frame = 0;
        QPainterPath area;
    };
    std::map<uint32_t, ShownFrame> m_frames;
};
