/*
 * Records the XOR previews drawn by the tool code, so tests can check that every preview drawn is
 * also erased. The recording host and the test parts build a text key for each feedback call from
 * the part's current points and the call's arguments. They toggle that key in the host's ledger
 * and then pass the call on to the base class. Parts reach the ledger only when the event object
 * they are given is a RecordingHost. The host also counts captures and logs notifications by name,
 * and the bench attaches the tool set to an image view port and the host before taking its first
 * surface snapshot.
 */
#include "ToolBench.h"

#include <cstdio>

// Each call is appended to the log, and the key's presence on screen flips. If erase removes
// nothing, the key was absent and is inserted; otherwise the erase itself takes it off. For
// example, toggling "a" twice leaves it off screen with two log entries.
void FeedbackLedger::Toggle(const std::string& key)
{
    m_log.push_back(key);
    if (m_shown.erase(key) == 0)
        m_shown[key] = 1;
}

// Keys come back in std::map order, which is sorted. The stored count is never read.
std::vector<std::string> FeedbackLedger::OnScreen() const
{
    std::vector<std::string> keys;
    for (const auto& [key, count] : m_shown)
        keys.push_back(key);
    return keys;
}

namespace {
// Three decimals, so two points that differ by less than 0.0005 in both coordinates give the same
// key. snprintf truncates rather than overruns if the text is longer than the buffer.
std::string Describe(const DPoint& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f,%.3f)", p.x, p.y);
    return text;
}

// Six decimals for scalars such as scale factors and angles.
std::string Describe(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// Any other event type, or a null event, records nothing. The caller still passes the draw on to
// the base class.
void Record(CVxEventDefine* event, const std::string& key)
{
    if (auto* host = dynamic_cast<RecordingHost*>(event))
        host->ledger.Toggle(key);
}
} // namespace

// Reads GetPointCount entries from the GetPoints array and joins them with no separator. For
// example, two points give "[(1.000,2.000)(3.000,4.000)]".
std::string DescribePoints(CVxParts* part)
{
    std::string text = "[";
    const DPoint* points = part->GetPoints();
    for (uint32_t i = 0; i < part->GetPointCount(); ++i)
        text += Describe(points[i]);
    return text + "]";
}

std::vector<DPoint> Stored(const CVxParts* part) { return part->GetStoredPoints(); }

namespace {
// The ledger keys of the feedback the test parts draw.
void RecordScale(CVxEventDefine* event, CVxParts* part, double sx, double sy, double ax, double ay)
{
    // The key includes the part's points at drawing time, so a preview erases only if it is
    // redrawn against the same geometry. If the part changes in between, the two keys differ and
    // both stay on screen.
    Record(event, "scale " + DescribePoints(part) + Describe(sx) + Describe(sy) + Describe(DPoint{ax, ay}));
}

void RecordMoveHandle(CVxEventDefine* event, CVxParts* part, int32_t index, double dx, double dy)
{
    Record(event, "handle " + DescribePoints(part) + std::to_string(index) + Describe(DPoint{dx, dy}));
}

void RecordRotate(CVxEventDefine* event, CVxParts* part, double degrees)
{
    Record(event, "rotate " + DescribePoints(part) + Describe(degrees));
}
} // namespace

// ---- Host -------------------------------------------------------------------

bool RecordingHost::SetCapture()
{
    // Returns whether capture was already held before this call. Every call is counted, even a
    // repeated one.
    ++captures;
    const bool had = captured;
    captured = true;
    CVxEventDefine::SetCapture();
    return had;
}

void RecordingHost::ReleaseCapture()
{
    // Clears the flag whether or not capture was held, and counts the release.
    ++releases;
    captured = false;
    CVxEventDefine::ReleaseCapture();
}

int32_t RecordingHost::NextModeAfterFinish(ToolSetState* tools)
{
    calls.push_back("NextModeAfterFinish");
    // A negative setting defers to the base class's choice.
    return nextAfterFinish >= 0 ? nextAfterFinish : CVxEventDefine::NextModeAfterFinish(tools);
}

int32_t RecordingHost::NextModeAfterCreate(ToolSetState* tools, CVxPartsPage* page, CVxParts* part)
{
    calls.push_back("NextModeAfterCreate");
    return nextAfterCreate >= 0 ? nextAfterCreate : CVxEventDefine::NextModeAfterCreate(tools, page, part);
}

int32_t RecordingHost::ModeButtonDown(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint&)
{
    calls.push_back("ModeButtonDown");
    // Answers from the test setting without consulting the base class.
    return clickMode;
}

void RecordingHost::OnDoubleClick(CVxPartsPage* page)
{
    calls.push_back("OnDoubleClick");
    CVxEventDefine::OnDoubleClick(page);
}

void RecordingHost::DrawRubberBand(ToolSetState* tools)
{
    // The key is built from the start and current tool points, so the band erases only if it is
    // redrawn over the same span.
    ledger.Toggle("band " + Describe(tools->GetToolStartPoint()) + Describe(tools->GetToolCurrentPoint()));
    CVxEventDefine::DrawRubberBand(tools);
}

void RecordingHost::DrawSelectionMoveFeedback(CVxPartsPage* page, double dx, double dy)
{
    // The key holds the offset and the points of every selected part, in selection order.
    std::string key = "selection " + Describe(DPoint{dx, dy});
    for (CVxParts* part : page->GetSelection())
        key += DescribePoints(part);
    ledger.Toggle(key);
    CVxEventDefine::DrawSelectionMoveFeedback(page, dx, dy);
}

void RecordingHost::DrawPartFeedback(CVxParts* part, const DPoint* extra)
{
    // "-" stands for a missing extra point, so drawings with and without one never cancel each
    // other.
    ledger.Toggle("outline " + DescribePoints(part) + (extra ? Describe(*extra) : std::string("-")));
    CVxEventDefine::DrawPartFeedback(part, extra);
}

// ---- Parts ------------------------------------------------------------------

TestRect::TestRect(const DRect& rect, TestPartOptions options) : CVxRectParts(rect), m_options(options) {}

// With advance nonzero, this only reports whether a stage is in progress. With advance zero, it
// steps the stage. For example, with clickStages 2, successive calls return 1, 1, then 0, and the
// third call resets the stage to 0.
int32_t TestRect::InClickStage(int32_t advance)
{
    if (advance)
        return m_stage > 0 ? 1 : 0;
    if (m_stage < m_options.clickStages) {
        ++m_stage;
        return 1;
    }
    m_stage = 0;
    return 0;
}

void TestRect::AddPoint(double x, double y)
{
    // During click stages the box stays; the click arrives as handle -1.
    if (m_stage == 0)
        CVxRectParts::AddPoint(x, y);
}

void TestRect::MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy)
{
    // Handle -1 stores the offset rather than moving anything.
    if (handle == -1)
        stagePoints.push_back({dx, dy});
    else
        CVxRectParts::MoveHandle(event, handle, dx, dy);
}

void TestRect::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    RecordScale(event, this, sx, sy, ax, ay);
    CVxRectParts::DrawScaleFeedback(event, sx, sy, ax, ay);
}

void TestRect::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    RecordMoveHandle(event, this, index, dx, dy);
    CVxRectParts::DrawMoveHandleFeedback(event, index, dx, dy);
}

void TestRect::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    RecordRotate(event, this, degrees);
    CVxRectParts::DrawRotateFeedback(event, degrees);
}

// Copies the options, the stage counter and stagePoints along with the geometry. The share
// argument is ignored.
std::unique_ptr<CVxParts> TestRect::Clone(int32_t) { return std::make_unique<TestRect>(*this); }

void TestPoly::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    RecordScale(event, this, sx, sy, ax, ay);
    CVxParts::DrawScaleFeedback(event, sx, sy, ax, ay);
}

void TestPoly::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    RecordMoveHandle(event, this, index, dx, dy);
    CVxParts::DrawMoveHandleFeedback(event, index, dx, dy);
}

void TestPoly::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    RecordRotate(event, this, degrees);
    CVxParts::DrawRotateFeedback(event, degrees);
}

void TestPoly::Redraw(CVxEventDefine* event)
{
    // The display mode is read before the base redraw runs.
    redrawDisplayModes.push_back(event->m_displayMode);
    CVxParts::Redraw(event);
}

std::unique_ptr<CVxParts> TestPoly::Clone(int32_t) { return std::make_unique<TestPoly>(*this); }

// ---- Bench ------------------------------------------------------------------

ToolBench::ToolBench()
{
    // The snapshot is taken after Attach, so SurfaceUnchanged compares against the surface as it
    // is once attached.
    tools.Attach(&port, &host);
    before = port.Image().copy();
}

ToolBench::~ToolBench() = default;

// Moves are evenly spaced, and the last one lands exactly on to. For example, (0,0) to (30,0) with
// 3 steps moves to x 10, 20 and 30, then releases at 30. With steps 0 or less the loop never runs,
// so there is no division.
void ToolBench::Drag(DPoint from, DPoint to, uint32_t flags, int steps)
{
    Press(from.x, from.y, flags);
    for (int i = 1; i <= steps; ++i)
        Move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, flags);
    Release(to.x, to.y, flags);
}

void ToolBench::StartRectTool(TestPartOptions options)
{
    // The tool set takes ownership of the empty rectangle template.
    tools.SetMode(CVxToolSet::rectMode, &page, std::make_unique<TestRect>(DRect{}, options));
}
