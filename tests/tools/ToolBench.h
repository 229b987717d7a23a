#pragma once
// A recording fake host and document, test parts that report their XOR
// previews, and a bench that drives a tool set on an image view port.
#include "framework/parts/EventDefine.h"
#include "framework/parts/ImageViewPort.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

// XOR feedback on screen: every drawing toggles its key (what was drawn and
// with which arguments and geometry), so a balanced interaction leaves none.
class FeedbackLedger {
public:
    void Toggle(const std::string& key);
    std::vector<std::string> OnScreen() const;
    const std::vector<std::string>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }

private:
    std::map<std::string, int> m_shown;
    std::vector<std::string> m_log;
};

std::string DescribePoints(CVxParts* part);

class RecordingHost : public CVxEventDefine {
public:
    // Policy answers of the test.
    int32_t pointEdit = 0;
    int32_t canDrag = 1;
    int32_t canCopy = 1;
    int32_t clickMode = 0;     // ModeButtonDown's answer
    GuideLine* guide = nullptr; // HitGuide's answer
    int32_t nextAfterFinish = -1; // -1: keep the current mode
    int32_t nextAfterCreate = -1;

    FeedbackLedger ledger;
    int32_t undoSnapshots = 0;
    int32_t captures = 0;
    int32_t releases = 0;
    bool captured = false;
    std::vector<DPoint> picked;
    std::vector<std::string> calls; // host notifications by name

    int32_t IsPointEdit(CVxParts*) override { return pointEdit; }
    int32_t CanDragSelection() override { return canDrag; }
    int32_t CanCopyOnDrag() override { return canCopy; }
    bool SetCapture() override;
    void ReleaseCapture() override;
    int32_t NextModeAfterFinish(ToolSetState* tools) override;
    int32_t NextModeAfterCreate(ToolSetState* tools, CVxPartsPage* page, CVxParts* part) override;
    GuideLine* HitGuide(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint&) override { return guide; }
    void DragGuide(ToolSetState*, GuideLine*, const DPoint&) override { calls.push_back("DragGuide"); }
    void DropGuide(ToolSetState*, GuideLine*, const DPoint&) override { calls.push_back("DropGuide"); }
    int32_t ModeButtonDown(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint&) override;
    void ModeMouseMove(ToolSetState*, uint32_t, const DPoint&) override { calls.push_back("ModeMouseMove"); }
    void ModeButtonUp(ToolSetState*, uint32_t, const DPoint&) override { calls.push_back("ModeButtonUp"); }
    void OnPickPoint(ToolSetState*, const DPoint& point) override { picked.push_back(point); }
    void OnDoubleClick(CVxPartsPage* page) override;
    void DrawRubberBand(ToolSetState* tools) override;
    void DrawSelectionMoveFeedback(CVxPartsPage* page, double dx, double dy) override;
    void DrawPartFeedback(CVxParts* part, const DPoint* extra) override;
    void DrawHandles(GdiDC&, CVxParts*, CVxPartsPage*, int32_t) override { calls.push_back("DrawHandles"); }
    void PushUndo() override { ++undoSnapshots; }
};

class RecordingDocument : public PartsDocument {
public:
    int32_t IsPartShown(CVxEventDefine*, CVxParts* part) override { return part->IsShown(); }
    void PartsListAddPart(CVxParts* part, int32_t selected, int32_t) override { listRows.push_back({part, selected}); }
    void PartsListRemovePart(CVxParts* part, int32_t) override { listRemoved.push_back(part); }
    void UpdateAllViews(int32_t hint, CVxParts*) override { updates.push_back(hint); }
    void SetModifiedFlag() override { ++modified; }

    struct Row {
        CVxParts* part;
        int32_t selected;
    };
    std::vector<Row> listRows;
    std::vector<CVxParts*> listRemoved;
    std::vector<int32_t> updates;
    int32_t modified = 0;
};

// Options of the test parts.
struct TestPartOptions {
    int32_t addsPointsOnMove = 0;
    int32_t straightLine = 0;
    int32_t clickStages = 0; // clicks a new part waits for after its drag
    int32_t hasAdjustHandle = 0;
    int32_t drawsOwnFeedback = 0;
};

// A rectangle part whose previews are reported to the ledger of its host.
class TestRect : public CVxRectParts {
public:
    explicit TestRect(const DRect& rect = {}, TestPartOptions options = {});
    int32_t IsStraightLine() override { return m_options.straightLine; }
    int32_t HasAdjustHandle() override { return m_options.hasAdjustHandle; }
    int32_t InClickStage(int32_t advance) override;
    void AddPoint(double x, double y) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void ResetTemplate() override { m_stage = 0; }
    std::unique_ptr<CVxParts> Clone(int32_t share) override;

    // Points given to the loose end (handle -1) during click stages.
    std::vector<DPoint> stagePoints;

private:
    TestPartOptions m_options;
    int32_t m_stage = 0;
};

// A polyline: points in a row, with a closed flag.
class TestPoly : public CVxParts {
public:
    explicit TestPoly(TestPartOptions options = {}) : m_options(options) {}
    int32_t AddsPointsOnMove() override { return m_options.addsPointsOnMove; }
    int32_t IsPointPath() override { return 1; }
    int32_t DrawsOwnFeedback() override { return m_options.drawsOwnFeedback; }
    // Records the host's display mode at each full redraw.
    void Redraw(CVxEventDefine* event) override;
    void ToggleClosed() override { closed = !closed; }
    void ResetTemplate() override { ClearPoints(); }
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;

    bool closed = false;
    std::vector<int32_t> redrawDisplayModes;

private:
    TestPartOptions m_options;
};

// A tool set attached to a recording host on an image view port, with a page
// of a recording document.
struct ToolBench {
    ToolBench();
    ~ToolBench();

    ImageViewPort port{800, 600};
    RecordingHost host;
    RecordingDocument document;
    CVxPartsPage page{&document};
    CVxToolSet tools;

    template <class Part, class... Args> Part* Add(Args&&... args)
    {
        auto* part = new Part(std::forward<Args>(args)...);
        page.AddPart(part);
        return part;
    }

    void Press(double x, double y, uint32_t flags = 0) { tools.OnLButtonDown(&page, flags, x, y); }
    void Move(double x, double y, uint32_t flags = 0) { tools.OnMouseMove(&page, flags, x, y); }
    void Release(double x, double y, uint32_t flags = 0) { tools.OnLButtonUp(&page, flags, x, y); }
    void DoubleClick(double x, double y) { tools.OnLButtonDblClk(&page, 0, x, y); }
    void RightClick(double x, double y) { tools.OnRButtonDown(&page, 0, x, y); }
    void Key(uint32_t key, uint32_t flags = 0) { tools.OnKeyDown(&page, key, 1, flags); }
    // Press, a few moves on the way, release.
    void Drag(DPoint from, DPoint to, uint32_t flags = 0, int steps = 3);
    // A rectangle template for the rectangle tool.
    void StartRectTool(TestPartOptions options = {});

    // The client surface as it was when Snapshot was taken.
    void Snapshot() { before = port.Image().copy(); }
    bool SurfaceUnchanged() { return port.Image() == before; }
    QImage before;
};

// The stored points of a part, for comparisons.
std::vector<DPoint> Stored(const CVxParts* part);
