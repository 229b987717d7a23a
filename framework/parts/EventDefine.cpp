/*
 * Default host behaviour for parts and tools. Most policy hooks are no-ops or fixed answers for a
 * derived host to override. Capture, client DCs, invalidation, scrolling and coordinate mapping go
 * to the attached view port, and each checks first that a view is set. Rectangle and size
 * conversions go through the virtual point conversions, so overriding DocToDevicePoint or
 * DeviceToDocPoint also changes handle sizes, invalidation and the rubber band. All outline
 * feedback goes through DrawXorFeedback, so drawing the same outline a second time erases it.
 */
#include "framework/parts/EventDefine.h"

#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>

int32_t CVxEventDefine::CanDragSelection() { return 1; }

int32_t CVxEventDefine::CanCopyOnDrag() { return 1; }

bool CVxEventDefine::SetCapture() { return m_view ? m_view->SetCapture() : false; }

void CVxEventDefine::ReleaseCapture()
{
    if (m_view)
        m_view->ReleaseCapture();
}

int32_t CVxEventDefine::IsPointEdit(CVxParts*) { return 1; }

DPoint CVxEventDefine::GetHandleSize(CVxParts* part)
{
    // The half-size is 3 device pixels for a part that IsPointEdit accepts, which here is any
    // non-null part, and 4 for a null part. It is converted as a size, so only the view's scale
    // applies and not its offset.
    const double pixels = part && IsPointEdit(part) != 0 ? 3 : 4;
    DPoint size{pixels, pixels};
    DeviceToDocSize(size);
    return size;
}

DRect CVxEventDefine::GetHandleRect(CVxParts* part, int32_t index)
{
    DPoint p;
    // The part must be non-null here. The rectangle is centred on the handle point and is twice
    // the half-size across.
    part->GetHandlePoint(p, this, index);
    const DPoint s = GetHandleSize(part);
    return {p.x - s.x, p.y - s.y, p.x + s.x, p.y + s.y};
}

void CVxEventDefine::ConstrainPoint(DPoint& point)
{
    const DPoint canvas = GetCanvasSize();
    // The canvas is centred on the origin, so with kCanvasSize 8000 each coordinate is clamped to
    // [-4000, 4000].
    point.y = std::clamp(point.y, -canvas.y / 2, canvas.y / 2);
    point.x = std::clamp(point.x, -canvas.x / 2, canvas.x / 2);
}

void CVxEventDefine::ConstrainRect(DRect& margins, const DRect& rect)
{
    const DPoint canvas = GetCanvasSize();
    // The half-extents are truncated to whole units. A margin that would carry the rectangle past
    // an edge is reduced by the overshoot. For example, with rect.left = -3990 and margins.left =
    // 20, the left reaches -4010, 10 past -4000, so the margin becomes 10.
    const double w = TruncToInt(canvas.x / 2);
    const double h = TruncToInt(canvas.y / 2);
    if (const double over = -w - (rect.left - margins.left); over > 0)
        margins.left -= over;
    if (const double over = -h - (rect.top - margins.top); over > 0)
        margins.top -= over;
    if (const double over = rect.right + margins.right - w; over > 0)
        margins.right -= over;
    if (const double over = rect.bottom + margins.bottom - h; over > 0)
        margins.bottom -= over;
}

void CVxEventDefine::ConstrainOffset(DPoint& offset, const DRect& r)
{
    const DPoint canvas = GetCanvasSize();
    const double w = canvas.x / 2;
    const double h = canvas.y / 2;
    // The top is tried before the bottom and the right before the left, so a rectangle larger than
    // the canvas is pulled only to the top or right edge. For example, with r.top = -3950 and
    // offset.y = -100, the top would reach -4050, so offset.y becomes -50.
    if (r.top + offset.y < -h)
        offset.y -= (r.top + offset.y) + h;
    else if (r.bottom + offset.y > h)
        offset.y -= (r.bottom + offset.y) - h;
    if (r.right + offset.x > w)
        offset.x -= (r.right + offset.x) - w;
    else if (r.left + offset.x < -w)
        offset.x -= (r.left + offset.x) + w;
}

void CVxEventDefine::AutoScroll(ToolSetState*, uint32_t, const DPoint&) {}

// A tool keeps the tool set's current mode after finishing or creating; without a tool set the
// mode is 0.
int32_t CVxEventDefine::NextModeAfterFinish(ToolSetState* tools) { return tools ? tools->GetMode() : 0; }

int32_t CVxEventDefine::NextModeAfterCreate(ToolSetState* tools, CVxPartsPage*, CVxParts*)
{
    return tools ? tools->GetMode() : 0;
}

void CVxEventDefine::OnDoubleClick(CVxPartsPage* page)
{
    // A double-click starts editing only when exactly one part is selected.
    if (page && page->GetSelection().size() == 1)
        page->GetSelection().front()->BeginEdit(page, this);
}

GuideLine* CVxEventDefine::HitGuide(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint&) { return nullptr; }

void CVxEventDefine::DragGuide(ToolSetState*, GuideLine*, const DPoint&) {}

void CVxEventDefine::DropGuide(ToolSetState*, GuideLine*, const DPoint&) {}

int32_t CVxEventDefine::ModeButtonDown(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint&) { return 0; }

void CVxEventDefine::ModeMouseMove(ToolSetState*, uint32_t, const DPoint&) {}

void CVxEventDefine::ModeButtonUp(ToolSetState*, uint32_t, const DPoint&) {}

void CVxEventDefine::OnPickPoint(ToolSetState*, const DPoint&) {}

std::unique_ptr<GdiDC> CVxEventDefine::GetPreparedClientDC()
{
    if (!m_view)
        return nullptr;
    // The view prepares the DC before it is returned. A failed GetClientDC gives null, and
    // DrawXorFeedback then draws nothing.
    std::unique_ptr<GdiDC> dc = m_view->GetClientDC();
    if (dc)
        m_view->PrepareDC(*dc);
    return dc;
}

void CVxEventDefine::DrawXorFeedback(const std::function<void(GdiDC&)>& draw)
{
    const std::unique_ptr<GdiDC> dc = GetPreparedClientDC();
    if (!dc)
        return;
    // The previous pen, brush and ROP are kept and restored in reverse order, so the DC is left as
    // it was found.
    const GdiPen pen = dc->SelectPen(GdiPen::Create(PS_DOT, 0, 0));
    const GdiBrush brush = dc->SelectBrush(GdiBrush::Null());
    const int32_t rop = dc->SetROP2(R2_XORPEN);
    draw(*dc);
    dc->SetROP2(rop);
    dc->SelectBrush(brush);
    dc->SelectPen(pen);
}

void CVxEventDefine::DrawRubberBand(ToolSetState* tools)
{
    if (!tools || !m_view)
        return;
    const DPoint a = tools->GetToolStartPoint();
    const DPoint b = tools->GetToolCurrentPoint();
    DRect r{a.x, a.y, b.x, b.y};
    // The points are converted to device pixels and normalised. DrawFocusRect draws on the
    // unprepared client DC, and the tool may have been dragged in any direction.
    DocToDeviceRect(r);
    r.NormalizeRect();
    const std::unique_ptr<GdiDC> dc = m_view->GetClientDC();
    if (dc)
        dc->DrawFocusRect(r.ToRect());
}

namespace {
// Draws with the window origin shifted so that everything appears moved by
// the offset.
void DrawShifted(GdiDC& dc, const DPoint& offset, const std::function<void()>& draw)
{
    // Moving the origin by the negated offset makes the drawing appear moved by +offset. The
    // offset is truncated to whole units, and the previous origin is restored afterwards.
    const POINT origin = dc.OffsetWindowOrg(-TruncToInt(offset.x), -TruncToInt(offset.y));
    draw();
    dc.SetWindowOrg(origin.x, origin.y);
}
} // namespace

void CVxEventDefine::DrawSelectionMoveFeedback(CVxPartsPage* page, double dx, double dy)
{
    if (!page)
        return;
    DrawXorFeedback([&](GdiDC& dc) {
        DrawShifted(dc, {dx, dy}, [&] {
            // Locked parts get no outline, since they do not move with the selection.
            for (CVxParts* part : page->GetSelection())
                if (!part->IsLocked())
                    part->DrawOutline(dc, nullptr);
        });
    });
}

void CVxEventDefine::DrawPartFeedback(CVxParts* part, const DPoint* extra)
{
    if (part)
        DrawXorFeedback([&](GdiDC& dc) { part->DrawOutline(dc, extra); });
}

void CVxEventDefine::DrawPartMoveFeedback(CVxParts* part, const DPoint& offset)
{
    if (!part)
        return;
    DrawXorFeedback([&](GdiDC& dc) { DrawShifted(dc, offset, [&] { part->DrawOutline(dc, nullptr); }); });
}

void CVxEventDefine::DrawHandles(GdiDC& dc, CVxParts* part, CVxPartsPage*, int32_t)
{
    constexpr COLORREF kFirstHandle = 0x0000FF;
    constexpr COLORREF kSixthHandle = 0xFF0000;
    const COLORREF lockedHandle = StockBrush(GRAY_BRUSH).color;
    // Handles are filled from the highest index down, so where two overlap the lower index ends on
    // top. A locked part's colour overrides the index colours.
    for (int32_t n = part->GetHandleCount(this) - 1; n >= 0; --n) {
        COLORREF color = 0;
        if (part->IsLocked())
            color = lockedHandle;
        else if (n == 0)
            color = kFirstHandle;
        else if (n == 6)
            color = kSixthHandle;
        dc.FillSolidRect(GetHandleRect(part, n).ToRect(), color);
    }
}

int32_t CVxEventDefine::InvalidateArea(const DRect* area, int32_t erase)
{
    if (!m_view)
        return 0;
    // A null area invalidates the whole view. Otherwise the rectangle goes to device pixels and
    // each side is rounded.
    if (!area) {
        m_view->InvalidateAll(erase != 0);
        return 1;
    }
    DRect device = *area;
    DocToDeviceRect(device);
    m_view->InvalidateRect({RoundToInt(device.left), RoundToInt(device.top), RoundToInt(device.right), RoundToInt(device.bottom)},
                           erase != 0);
    return 1;
}

void CVxEventDefine::UpdateCursor(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint&) {}

void CVxEventDefine::OnHover(ToolSetState*, CVxPartsPage*, const DPoint&) {}

void CVxEventDefine::PushUndo() {}

int32_t CVxEventDefine::OpenTextEditor(CVxParts*, CVxPartsPage*) { return 0; }

void CVxEventDefine::CloseTextEditor() {}

void CVxEventDefine::FocusTextEditor() {}

// Rectangles convert corner by corner and sizes as the difference of two
// converted points, through the host's (possibly overridden) point conversion.
void CVxEventDefine::ConvertRect(DRect& rect, PointConversion convert)
{
    // The two corners are converted separately, and the result is not normalised.
    DPoint a{rect.left, rect.top};
    DPoint b{rect.right, rect.bottom};
    (this->*convert)(a);
    (this->*convert)(b);
    rect = {a.x, a.y, b.x, b.y};
}

void CVxEventDefine::ConvertSize(DPoint& size, PointConversion convert)
{
    // A size converts as a rectangle from the origin, so any translation cancels out. For example,
    // a mapping of x*2+100 turns (3,3) into (106,106)-(100,100) = (6,6).
    DRect r{0, 0, size.x, size.y};
    ConvertRect(r, convert);
    size = {r.right - r.left, r.bottom - r.top};
}

void CVxEventDefine::DocToDeviceSize(DPoint& size) { ConvertSize(size, &CVxEventDefine::DocToDevicePoint); }

void CVxEventDefine::DocToDeviceRect(DRect& rect) { ConvertRect(rect, &CVxEventDefine::DocToDevicePoint); }

void CVxEventDefine::DocToDevicePoint(DPoint& point)
{
    // Fractions are truncated before mapping, so 2.9 maps as 2. Without a view the point comes
    // back only truncated.
    POINT p{TruncToInt(point.x), TruncToInt(point.y)};
    if (m_view)
        p = m_view->LogicalToDevice(p);
    point = {double(p.x), double(p.y)};
}

void CVxEventDefine::DeviceToDocSize(DPoint& size) { ConvertSize(size, &CVxEventDefine::DeviceToDocPoint); }

void CVxEventDefine::DeviceToDocRect(DRect& rect) { ConvertRect(rect, &CVxEventDefine::DeviceToDocPoint); }

void CVxEventDefine::DeviceToDocPoint(DPoint& point)
{
    POINT p{TruncToInt(point.x), TruncToInt(point.y)};
    if (m_view)
        p = m_view->DeviceToLogical(p);
    point = {double(p.x), double(p.y)};
}

double CVxEventDefine::GetUnitsPerInch() { return kUnitsPerInch; }

DPoint CVxEventDefine::GetCanvasSize() { return {kCanvasSize, kCanvasSize}; }

int32_t CVxEventDefine::GetMergeText(std::string& out, const MergeTextRequest&, int32_t&, int32_t, int32_t)
{
    // The base host has no merge data: the text is emptied and 0 is returned.
    out.clear();
    return 0;
}

int32_t CVxEventDefine::BuildPersonQrText(int32_t, int32_t) { return 0; }

int32_t CVxEventDefine::GetNumberingText(int32_t, std::string, std::string, std::string&) { return 0; }

int32_t CVxEventDefine::IsDataMerge() { return 0; }

void CVxEventDefine::SetScrollTimer(int32_t) {}

int32_t CVxEventDefine::GetDocumentFlag(int32_t) { return 0; }

void CVxEventDefine::ScrollLine(ScrollDirection direction)
{
    if (m_view)
        m_view->ScrollLine(direction);
}

POINT CVxEventDefine::GetScrollPosition() { return m_view ? m_view->GetScrollPosition() : POINT{}; }
