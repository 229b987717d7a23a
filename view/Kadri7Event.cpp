/*
 * Connects the parts framework's event hooks to the editing view: snapping reads the view's
 * settings into host_rules, dragging past the viewport edge scrolls on a timer, and each finished
 * or created tool picks the next mode. It also drags guide lines with XOR feedback, draws
 * selection handles in one of two styles, and picks cursors and the hover tip. Undo steps, merge
 * text and serial numbers come from the view's document and person store. Almost every hook
 * returns early or falls back to CVxEventDefine until SetHostView binds a view. m_frames is shared
 * by drawing and erasing, and m_tipTouched by HoverCursor and OnHover.
 */
#include "view/Kadri7Event.h"

#include "app/document/EditGesture.h"
#include "app/document/Kadri7Doc.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "framework/tools/ToolSet.h"
#include "persons/ProfileStore.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameItemInfo.h"
#include "text/TextParts.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"
#include "view/PersonFieldSource.h"
#include "view/TextEditWindow.h"

#include <QGuiApplication>
#include <QPainterPathStroker>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {
// Handle size in device pixels; GetHandleSize turns it into document units, so handles keep the
// same screen size at every zoom.
constexpr int32_t kHandlePixels = 4;
constexpr int32_t kFrameMargin = 5;   // pixels around handles and outline that an erase repaints
// Fill colours for the frame handle style. For handles and outline, a lock takes precedence over a
// group, and a group over the plain colour.
constexpr COLORREF kFrameHandle = 0x000000, kLockedHandle = 0x808080, kGroupFrameHandle = 0xFFFF00,
                   kSpecialFrameHandle = 0x0000FF, kCircleFrameHandle = 0x00FF00;
// Colours for the inverting style; they are drawn with an XOR pen, so what the screen shows
// depends on the pixels beneath.
constexpr COLORREF kInvertHandle = 0xFFFFFF, kGroupInvertHandle = 0x00FFFF, kSpecialInvertHandle = 0xFFFF00,
                   kCircleInvertHandle = 0xFF00FF;
// Values kept in ShownFrame::frame for the outline drawn around a selected part; FrameOf answers 0
// when no frame is recorded.
constexpr int32_t kShownDotted = 1, kShownSolid = 2;
} // namespace

CKadri7Event::CKadri7Event()
{
    // Each timeout calls RepostMouseMove on the view. The timer runs until AutoScroll finds the
    // point back inside the viewport and calls SetScrollTimer(0).
    m_scrollTimer.setInterval(kAutoScrollMs);
    QObject::connect(&m_scrollTimer, &QTimer::timeout, [this] {
        if (m_hostView)
            m_hostView->RepostMouseMove(0);
    });
}

CKadri7Event::~CKadri7Event()
{
    // The history is cleared and the tip hidden before the members are destroyed.
    m_history.Clear();
    m_tip.Hide();
}

void CKadri7Event::SetHostView(CKadri7View* view)
{
    // The view must be stored first: ReadSettings returns at once while m_hostView is null.
    m_hostView = view;
    SetView(view);
    ReadSettings();
}

void CKadri7Event::ReadSettings()
{
    if (!m_hostView)
        return;
    // Profile defaults: HandleFrameView 1 selects the frame handle style (0 the inverting one),
    // and DClickType 0 lets a double click edit the part.
    m_history.SetLimit(m_hostView->Settings().undo);
    m_handleFrameView = m_hostView->GetProfile().GetInt("Config", "HandleFrameView", 1);
    m_doubleClickType = m_hostView->GetProfile().GetInt("Config", "DClickType", 0);
}

// --- Snapping and conversions -------------------------------------------------------

host_rules::SnapSetup CKadri7Event::SnapSetupOfView() const
{
    // A new setup is built on every call, so changes to the view's settings take effect on the
    // next snap. The pointers refer into the view and are valid only while it lives.
    host_rules::SnapSetup setup;
    const ViewSettings& settings = m_hostView->Settings();
    setup.mapping = &m_hostView->Mapping();
    setup.guides = &m_hostView->GetGuidelines();
    // Guide snapping is on only when guidelineUse is exactly 1; any other value turns it off.
    setup.guideSnap = settings.guidelineUse == 1;
    setup.gridShown = settings.gridUse != 0;
    setup.gridSnap = settings.gridFit != 0;
    setup.gridPitch = settings.gridPitch;
    // The grid's origin is the top-left of the rectangle CentredRect builds from the current
    // card's size.
    const DRect card = CentredRect(m_hostView->Document().GetCardSize(m_hostView->GetCurrentCard()));
    setup.cardTopLeft = {card.left, card.top};
    return setup;
}

void CKadri7Event::ConstrainPoint(DPoint& point)
{
    // The host's snap runs first, so the base class constraint has the last word on the point.
    if (m_hostView)
        host_rules::SnapPoint(point, SnapSetupOfView());
    CVxEventDefine::ConstrainPoint(point);
}

void CKadri7Event::ConstrainOffset(DPoint& offset, const DRect& rect)
{
    if (m_hostView)
        host_rules::SnapOffset(offset, rect, SnapSetupOfView());
    CVxEventDefine::ConstrainOffset(offset, rect);
}

// Answers whether a part's handles edit its points (1) or its box (0). Polylines follow the view's
// polyline edit setting, and Bezier and group-like parts always answer 0. While the mouse is
// captured in any mode but select or rotate, every part answers 0.
int32_t CKadri7Event::IsPointEdit(CVxParts* part)
{
    if (!m_hostView)
        return CVxEventDefine::IsPointEdit(part);
    const int32_t mode = m_hostView->Tools().GetMode();
    if (mode != CVxToolSet::selectMode && mode != CVxToolSet::rotateMode && m_hostView->HasMouseCapture())
        return 0;
    if (part_kind::IsPolyline(part))
        return m_hostView->IsPolylineEdit();
    if (part_kind::IsBezier(part) || part_kind::IsGroupLike(part))
        return 0;
    return 1;
}

// The size is converted with the current mapping on every call, so it changes with the zoom.
DPoint CKadri7Event::GetHandleSize(CVxParts*)
{
    DPoint size{kHandlePixels, kHandlePixels};
    DeviceToDocSize(size);
    return size;
}

// --- Scrolling while dragging ---------------------------------------------------------

void CKadri7Event::AutoScroll(ToolSetState*, uint32_t, const DPoint& point)
{
    if (!m_hostView)
        return;
    // Works in device pixels because the scroll edges are viewport pixels. QRect::right() is left
    // + width - 1: in a 500-pixel-wide viewport a point at x ≤ 1 scrolls left and one at x ≥ 500
    // scrolls right.
    DPoint device = point;
    DocToDevicePoint(device);
    const QRect client = m_hostView->viewport()->rect();
    const int32_t left = client.left() + 1, top = client.top() + 1;
    const int32_t right = client.right(), bottom = client.bottom(); // the right and bottom edges less 1
    const int32_t dx = device.x <= left ? -kAutoScrollStep : device.x > right ? kAutoScrollStep : 0;
    const int32_t dy = device.y <= top ? -kAutoScrollStep : device.y > bottom ? kAutoScrollStep : 0;
    // Back inside the viewport: the repeat timer stops, and the drag no longer scrolls.
    if (dx == 0 && dy == 0) {
        SetScrollTimer(0);
        return;
    }
    // The tools erase their feedback before they call here and draw it
    // again at the point afterwards, in document units: the scroll needs
    // no correction of their drag points.
    if (dx != 0)
        m_hostView->horizontalScrollBar()->setValue(m_hostView->horizontalScrollBar()->value() + dx);
    if (dy != 0)
        m_hostView->verticalScrollBar()->setValue(m_hostView->verticalScrollBar()->value() + dy);
    // The timer keeps the scroll going while the mouse stays still outside the viewport.
    SetScrollTimer(1);
}

void CKadri7Event::SetScrollTimer(int32_t flag)
{
    // The timer is started only when it is idle, so repeated calls do not restart its interval.
    if (!flag)
        m_scrollTimer.stop();
    else if (!m_scrollTimer.isActive())
        m_scrollTimer.start();
}

// --- Mode policy ----------------------------------------------------------------------

int32_t CKadri7Event::NextModeAfterFinish(ToolSetState* tools)
{
    // Ending a continuous drawing in rect mode groups the polylines drawn during it and switches
    // continuous drawing off. Whatever the mode, the tools return to select mode.
    if (m_hostView && tools && tools->GetMode() == CVxToolSet::rectMode && m_hostView->IsContinuous()) {
        m_hostView->GroupContinuousPolylines();
        m_hostView->SetContinuous(0);
        m_hostView->OnSelectionChanged();
        m_hostView->SetViewCursor(view_cursor::arrow);
    }
    return CVxToolSet::selectMode;
}

int32_t CKadri7Event::NextModeAfterCreate(ToolSetState* tools, CVxPartsPage* page, CVxParts* part)
{
    // With no tools the mode is 0, and with no view drawing is not continuous.
    const int32_t mode = tools ? tools->GetMode() : 0;
    const int32_t continuous = m_hostView ? m_hostView->IsContinuous() : 0;
    // Point mode stays armed only while the view draws continuously.
    if (mode == CVxToolSet::pointMode)
        return continuous ? CVxToolSet::pointMode : CVxToolSet::selectMode;
    if (mode == CVxToolSet::selectMode || mode == CVxToolSet::rotateMode)
        return CVxToolSet::selectMode;
    // A new text part takes the document's settings for new text before it may start editing.
    if (auto* text = dynamic_cast<CVxTextParts*>(part))
        SetUpNewText(*text);
    // A part that edits after creation starts editing at once on the same page.
    if (part && part->EditsAfterCreate())
        part->BeginEdit(page, this);
    return continuous ? mode : CVxToolSet::selectMode;
}

void CKadri7Event::SetUpNewText(CVxTextParts& text)
{
    if (!m_hostView)
        return;
    const NewTextBlocks& blocks = m_hostView->Document().GetNewTextBlocks();
    // A click places a line that runs to the printable edge of the card.
    const DRect placement = GetPrintableCardRect();
    // TextSettings holds pointers to the local rectangle and to the document's blocks; they are
    // valid only during the ApplyTextSettings call.
    const TextSettings settings{&placement, blocks.values.data(), &blocks.faceDeco, &blocks.style, &blocks.shadowDeco};
    text.ApplyTextSettings(this, &settings);
}

void CKadri7Event::OnDoubleClick(CVxPartsPage* page)
{
    if (!m_hostView || !page)
        return;
    // Any DClickType other than 0 opens the properties command for every double click, even with
    // nothing selected.
    if (m_doubleClickType != 0) {
        m_hostView->RunFrameCommand(kPropertiesCommand);
        return;
    }
    // Only a single selected part reacts; an empty or multiple selection is ignored.
    if (page->GetSelection().size() != 1)
        return;
    CVxParts* part = page->GetSelection().front();
    // A locked free text does nothing. An unlocked one loses its selection and its handles are
    // drawn with flag 1 before editing, which removes the frame style's handles and redraws the
    // XOR ones away.
    if (part_kind::IsFreeText(part)) {
        if (part->IsLocked())
            return;
        page->Deselect(part);
        if (const std::unique_ptr<GdiDC> dc = GetPreparedClientDC())
            DrawHandles(*dc, part, page, 1);
        m_hostView->Document().UpdateAllViews(3, part);
    }
    // A part that starts editing, and any polyline or Bezier, does not open properties.
    if (part->BeginEdit(page, this) != 0 || part_kind::IsPolyline(part) || part_kind::IsBezier(part))
        return;
    m_hostView->RunFrameCommand(kPropertiesCommand);
}

void CKadri7Event::OnPickPoint(ToolSetState* tools, const DPoint& point)
{
    if (!m_hostView || !tools || tools->GetMode() != CVxToolSet::pointMode)
        return;
    // Click modes: 0 none, 1 zoom in, 2 zoom out, 3 position alignment, 4 block alignment; any
    // other value falls through to the last branch.
    const int32_t clickMode = m_hostView->GetClickMode();
    if (clickMode == 0)
        return;
    int32_t next = CVxToolSet::selectMode;
    // A zoom in continuous mode stays in point mode only when it succeeded; otherwise the click
    // mode is cleared.
    if (clickMode == 1 || clickMode == 2) {
        const int32_t zoomed = clickMode == 1 ? m_hostView->ZoomIn(&point) : m_hostView->ZoomOut(&point);
        if (zoomed && m_hostView->IsContinuous())
            next = CVxToolSet::pointMode;
        else
            m_hostView->SetClickMode(0);
    } else if (clickMode == 4 && !m_hostView->BlockAlignAt(point.x, point.y)) {
        // Beside every selected part: the next click tries again.
        next = CVxToolSet::pointMode;
    } else {
        // Position alignment runs once and, like any other mode, clears the click mode.
        if (clickMode == 3)
            m_hostView->PositionAlignAt(point.x, point.y);
        m_hostView->SetClickMode(0);
    }
    // The mode is only made pending, so the tool set switches to it later.
    m_hostView->Tools().SetPendingMode(next);
}

// --- Guide lines --------------------------------------------------------------------------

void CKadri7Event::DrawGuideXor(GuideLine& guide, double position)
{
    if (!m_hostView)
        return;
    // The line spans the whole viewport, converted to logical units so that it can be drawn in the
    // mapped DC.
    const QRect client = m_hostView->viewport()->rect();
    const RECT logical = m_hostView->Mapping().DeviceToLogical(RECT{0, 0, client.width(), client.height()});
    auto draw = [&](double at) {
        DrawXorFeedback([&](GdiDC& dc) {
            if (guide.horizontal) {
                dc.MoveTo(logical.left, TruncToInt(at));
                dc.LineTo(logical.right, TruncToInt(at));
            } else {
                dc.MoveTo(TruncToInt(at), logical.top);
                dc.LineTo(TruncToInt(at), logical.bottom);
            }
        });
    };
    // XOR drawing: drawing the line again at shownAt removes the earlier feedback before the new
    // line is drawn.
    if (guide.shown)
        draw(guide.shownAt);
    guide.shown = 0;
    // NaN is the only value unequal to itself, so it serves as the "erase only" signal that
    // DropGuide sends.
    if (position != position) // NaN: erase only
        return;
    draw(position);
    guide.shown = 1;
    guide.shownAt = position;
}

GuideLine* CKadri7Event::HitGuide(ToolSetState*, CVxPartsPage*, uint32_t, const DPoint& point)
{
    if (!m_hostView)
        return nullptr;
    const auto hit = host_rules::HitGuideline(point, m_hostView->GetGuidelines(), m_hostView->Mapping());
    if (!hit)
        return nullptr;
    // The line is copied into the member m_guide, which DragGuide and DropGuide receive back as a
    // pointer. shown starts at 0 so the first draw erases nothing.
    m_guide = GuideLine{hit->horizontal, hit->position, hit->cursor, 0, 0};
    DrawGuideXor(m_guide, m_guide.position);
    return &m_guide;
}

void CKadri7Event::DragGuide(ToolSetState*, GuideLine* guide, const DPoint& point)
{
    if (!m_hostView || !guide)
        return;
    m_hostView->SetViewCursor(guide->cursor);
    // A horizontal line follows the pointer's y, a vertical one its x.
    DrawGuideXor(*guide, guide->horizontal ? point.y : point.x);
}

void CKadri7Event::DropGuide(ToolSetState*, GuideLine* guide, const DPoint& point)
{
    if (!m_hostView || !guide)
        return;
    // The feedback is erased before the stored list changes.
    DrawGuideXor(*guide, std::numeric_limits<double>::quiet_NaN());
    std::vector<double>& lines =
        guide->horizontal ? m_hostView->GetGuidelines().horizontal : m_hostView->GetGuidelines().vertical;
    // The original line is found by exact equality with the position taken at the hit; if the list
    // no longer holds that value, the drop changes nothing.
    const auto it = std::find(lines.begin(), lines.end(), guide->position);
    if (it == lines.end())
        return;
    const QRect client = m_hostView->viewport()->rect();
    const RECT logical = m_hostView->Mapping().DeviceToLogical(RECT{0, 0, client.width(), client.height()});
    const double at = guide->horizontal ? point.y : point.x;
    // Dropping the line beyond the visible area, in its own axis, deletes it; anywhere inside
    // moves it to the pointer.
    const bool outside = guide->horizontal ? (at < logical.top || at > logical.bottom)
                                           : (at < logical.left || at > logical.right);
    if (outside)
        lines.erase(it);
    else
        *it = at;
    // Saved and the whole view repainted, because the line is drawn into the page and not only as
    // XOR feedback.
    m_hostView->SaveGuidelines();
    InvalidateArea(nullptr, 1);
}

// --- Handles ----------------------------------------------------------------------------------

int32_t CKadri7Event::FrameOf(const CVxParts* part) const
{
    // A part with no recorded frame answers 0, which matches neither kShownSolid nor kShownDotted.
    const auto it = m_frames.find(part->GetSerial());
    return it == m_frames.end() ? 0 : it->second.frame;
}

// Chooses the handles coloured as special. A locked part has none. In box editing it is handle 1
// of a part with 4 or 5 handles or handle 2 of one with 8 or 9. In point editing it is handle 2 of
// any part but a polyline or a Bezier.
bool CKadri7Event::IsSpecialHandle(CVxParts* part, int32_t index)
{
    if (part->IsLocked())
        return false;
    const int32_t count = part->GetHandleCount(this);
    if (IsPointEdit(part) == 0)
        return (index == 1 && (count == 4 || count == 5)) || (index == 2 && (count == 8 || count == 9));
    return index == 2 && !part_kind::IsPolyline(part) && !part_kind::IsBezier(part);
}

bool CKadri7Event::IsCircleHandle(CVxParts* part, int32_t index)
{
    // The adjusting handle (a rounded rectangle's corners) comes after the box handles.
    return part->HasAdjustHandle() && index == part->GetHandleCount(this) - 1;
}

void CKadri7Event::DrawHandles(GdiDC& dc, CVxParts* part, CVxPartsPage* page, int32_t flag)
{
    if (!m_hostView || !part) {
        CVxEventDefine::DrawHandles(dc, part, page, flag);
        return;
    }
    // The flag reaches only the frame style; the XOR style is removed by drawing the same handles
    // again.
    if (m_handleFrameView == 0)
        DrawInvertingHandles(dc, part);
    else
        DrawFrameHandles(dc, part, page, flag);
}

void CKadri7Event::DrawFrameHandles(GdiDC& dc, CVxParts* part, CVxPartsPage* page, int32_t erase)
{
    // The erase path repaints exactly the area recorded when the frame was drawn and forgets it. A
    // part that is no longer selected is erased even when the caller asked to draw.
    if (!page || !page->IsSelected(part) || erase) {
        const auto it = m_frames.find(part->GetSerial());
        if (it != m_frames.end()) {
            m_hostView->InvalidateRegion(it->second.area, true);
            m_frames.erase(it);
        }
        return;
    }
    const bool group = part_kind::IsGroupLike(part);
    const COLORREF plain = part->IsLocked() ? kLockedHandle : group ? kGroupFrameHandle : kFrameHandle;
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    const int32_t count = part->GetHandleCount(this);
    for (int32_t i = 0; i < count; ++i) {
        // Square handles are filled in document coordinates in the mapped DC; the device rectangle
        // only feeds the circle and the repaint area.
        const DRect r = GetHandleRect(part, i);
        const bool circle = IsCircleHandle(part, i);
        // A locked part cannot be adjusted: it shows no circle.
        if (circle && part->IsLocked())
            continue;
        DRect device = r;
        DocToDeviceRect(device);
        device.NormalizeRect();
        if (circle) {
            // The adjusting handle is drawn one pixel larger on each side, in device pixels with a
            // plain mapping; RestoreDC brings the document mapping back.
            device.Inflate(1, 1);
            dc.SaveDC();
            dc.SetMapMode(MM_TEXT);
            dc.SetWindowOrg(0, 0);
            dc.SetViewportOrg(0, 0);
            dc.SelectPen(StockPen(NULL_PEN));
            dc.SelectBrush(GdiBrush::Solid(kCircleFrameHandle));
            const RECT d = device.ToRect();
            // Ellipse excludes the right and bottom edges, so one is added to include the last
            // pixel.
            dc.Ellipse(d.left, d.top, d.right + 1, d.bottom + 1);
            dc.RestoreDC(-1);
        } else {
            dc.FillSolidRect(r.ToRect(), IsSpecialHandle(part, i) ? kSpecialFrameHandle : plain);
        }
        // Each handle's repaint area extends kFrameMargin pixels beyond it on every side.
        area.addRect(QRectF(device.left, device.top, device.Width(), device.Height())
                         .adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin));
    }
    // The outline points are truncated to integers for the mapped DC. A device-pixel copy of the
    // outline builds the path that the repaint area needs.
    const std::vector<DPoint> outline = part->GetGuideOutline(this, 0);
    // The first part of the selection gets a solid outline, every other one a dotted one.
    const bool primary = !page->GetSelection().empty() && page->GetSelection().front() == part;
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(primary ? PS_SOLID : PS_DOT, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    std::vector<POINT> points;
    QPainterPath line;
    for (const DPoint& p : outline) {
        points.push_back(POINT{TruncToInt(p.x), TruncToInt(p.y)});
        DPoint d = p;
        DocToDevicePoint(d);
        if (line.elementCount() == 0)
            line.moveTo(d.x, d.y);
        else
            line.lineTo(d.x, d.y);
    }
    if (!points.empty())
        dc.Polyline(points.data(), int32_t(points.size()));
    dc.RestoreDC(-1);
    QPainterPathStroker bands;
    // The outline is widened to a band of 2 × 5 + 1 = 11 pixels with square caps, so an erase also
    // repaints the dotted pixels and the line ends.
    bands.setWidth(2 * kFrameMargin + 1);
    bands.setCapStyle(Qt::SquareCap);
    area.addPath(bands.createStroke(line));
    // The record is keyed by the part's serial and overwrites any earlier one; simplified() merges
    // the overlapping rectangles and bands into one region.
    ShownFrame& shown = m_frames[part->GetSerial()];
    shown.frame = primary ? kShownSolid : kShownDotted;
    shown.area = area.simplified();
}

void CKadri7Event::DrawInvertingHandles(GdiDC& dc, CVxParts* part)
{
    const bool group = part_kind::IsGroupLike(part);
    const COLORREF plain = part->IsLocked() ? kLockedHandle : group ? kGroupInvertHandle : kInvertHandle;
    const int32_t count = part->GetHandleCount(this);
    struct Handle {
        RECT rect;
        COLORREF colour;
        bool circle;
    };
    std::vector<Handle> handles;
    for (int32_t i = 0; i < count; ++i) {
        DRect r = GetHandleRect(part, i);
        // Each handle is shrunk by a quarter of its size on every side, so an 8 × 8 handle
        // rectangle becomes the centred 4 × 4 one.
        const double qx = r.Width() / 4, qy = r.Height() / 4;
        r = {r.left + qx, r.top + qy, r.right - qx, r.bottom - qy};
        DocToDeviceRect(r);
        r.NormalizeRect();
        RECT d{RoundHalfAway(r.left), RoundHalfAway(r.top), RoundHalfAway(r.right), RoundHalfAway(r.bottom)};
        // Odd extents, so that the handle has a centre pixel.
        if ((d.right - d.left) % 2 == 0)
            ++d.right;
        if ((d.bottom - d.top) % 2 == 0)
            ++d.bottom;
        const bool circle = IsCircleHandle(part, i);
        // The adjusting handle grows one pixel on each side after the odd-size step, so it stays
        // odd.
        if (circle)
            d = RECT{d.left - 1, d.top - 1, d.right + 1, d.bottom + 1};
        // The colour is chosen by precedence: circle, then special, then the lock/group/plain
        // colour.
        handles.push_back({d, circle                      ? kCircleInvertHandle
                              : IsSpecialHandle(part, i) ? kSpecialInvertHandle
                                                         : plain,
                           circle});
    }
    // All rectangles are computed before the DC changes, then drawn in device pixels under one
    // saved state with an XOR pen, so a second call erases exactly what the first drew.
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SelectPen(StockPen(NULL_PEN));
    dc.SetROP2(R2_XORPEN);
    for (const Handle& h : handles) {
        dc.SelectBrush(GdiBrush::Solid(h.colour));
        if (h.circle)
            dc.Ellipse(h.rect.left, h.rect.top, h.rect.right + 1, h.rect.bottom + 1);
        else
            dc.Rectangle(h.rect.left, h.rect.top, h.rect.right + 1, h.rect.bottom + 1);
    }
    dc.RestoreDC(-1);
}

void CKadri7Event::RedrawGroupFeedback(CVxPartsPage* page, int32_t last)
{
    // Only the frame style records solid and dotted outlines, so the inverting style has nothing
    // to redraw here.
    if (!m_hostView || !page || page->GetSelection().empty() || m_handleFrameView == 0)
        return;
    const std::unique_ptr<GdiDC> dc = GetPreparedClientDC();
    if (!dc)
        return;
    // A copy of the selection is iterated, so the redraws cannot disturb the loop.
    const std::vector<CVxParts*> selection = page->GetSelection();
    // The reference part is the last of the selection when last is nonzero, else the first.
    CVxParts* reference = last ? selection.back() : selection.front();
    auto redraw = [&](CVxParts* part) {
        DrawFrameHandles(*dc, part, page, 1);
        DrawFrameHandles(*dc, part, page, 0);
    };
    int32_t otherSolid = 0;
    for (CVxParts* part : selection) {
        const int32_t frame = FrameOf(part);
        // A part is erased and drawn again when its recorded outline is solid but it is not the
        // reference, or dotted while it is.
        if ((frame == kShownSolid && part != reference) || (frame == kShownDotted && part == reference))
            redraw(part);
        // This counts the non-reference parts still recorded as solid after their redraw; with two
        // or more, every solid part is redrawn once more.
        otherSolid += part != reference && FrameOf(part) == kShownSolid;
    }
    if (otherSolid >= 2)
        for (CVxParts* part : selection)
            if (FrameOf(part) == kShownSolid)
                redraw(part);
}

// --- Cursors and the content tip ----------------------------------------------------------------

view_cursor::Id CKadri7Event::GetResizeCursor(CVxParts* part, int32_t handle)
{
    // Group-like parts take the upright cursors; other parts turn the cursor by their angle.
    const double angle = part_kind::IsGroupLike(part) ? 0.0 : part->GetAngle();
    return host_rules::ResizeCursor(part->GetHandleCount(this), handle, angle);
}

view_cursor::Id CKadri7Event::DragCursor(ToolSetState* tools, uint32_t keyFlags)
{
    using namespace view_cursor;
    // m_hostView is used without a check; UpdateCursor calls here only once it has one.
    CVxToolSet& set = m_hostView->Tools();
    const CVxTool* tool = set.GetCurrentTool();
    if (!tool)
        return unchanged;
    CVxParts* part = tool->GetPart();
    switch (tools->GetMode()) {
    case CVxToolSet::selectMode: {
        const int32_t state = tool->GetState();
        if (state == CVxSelectTool::handleDrag && part) {
            const int32_t hit = tool->GetHit();
            const int32_t count = part->GetHandleCount(this);
            const bool group = part_kind::IsGroupLike(part);
            // These rules choose the rotate cursor for the same handles that HoverCursor does, so
            // the cursor does not change when a drag starts.
            if (hit == 2 && !group && !part_kind::IsPolyline(part) && !part_kind::IsBezier(part))
                return rotate;
            if (group && ((hit == 2 && count == 8) || (hit == 1 && count == 4)))
                return rotate;
            return cross;
        }
        if (state == CVxSelectTool::moveSelection)
            return (keyFlags & MK_CONTROL) ? copyMoveDrag : moveHover;
        if (state == CVxSelectTool::rubberBand || (!part && state == CVxSelectTool::idle))
            return arrow;
        return unchanged;
    }
    case CVxToolSet::rectMode:
        // Drawing a free text shows the text cursor; every other rect-mode template shows the
        // pencil.
        return part_kind::IsFreeText(set.RectTool().GetTemplate()) ? ibeam : pencil;
    case CVxToolSet::pointMode:
        // A point-mode template draws; without one the cursor follows the click mode.
        if (set.PointTool().GetTemplate())
            return pencil;
        switch (m_hostView->GetClickMode()) {
        case 1: return zoomIn;
        case 2: return zoomOut;
        case 3:
        case 4: return cross;
        default: return unchanged;
        }
    case CVxToolSet::rotateMode: return part ? rotate : unchanged;
    default: return unchanged;
    }
}

void CKadri7Event::UpdateCursor(ToolSetState* tools, CVxPartsPage*, uint32_t keyFlags, const DPoint&)
{
    if (!m_hostView || !tools)
        return;
    const view_cursor::Id cursor = DragCursor(tools, keyFlags);
    // unchanged leaves whatever cursor the view already shows.
    if (cursor != view_cursor::unchanged)
        m_hostView->SetViewCursor(cursor);
}

view_cursor::Id CKadri7Event::HoverCursor(ToolSetState* tools, CVxPartsPage* page, const DPoint& point)
{
    using namespace view_cursor;
    const int32_t mode = tools ? tools->GetMode() : CVxToolSet::selectMode;
    // With no page, or while a part is being edited in place, the cursor is the arrow.
    if (!page || page->GetActivePart())
        return arrow;
    int32_t handle = 0;
    if (mode == CVxToolSet::rotateMode)
        return page->HitTestSelectedHandle(point.x, point.y, handle, this) ? rotate : arrow;
    if (mode != CVxToolSet::selectMode)
        return arrow;
    // In select mode a guide line under the pointer takes precedence over handles and parts.
    if (const auto guide = host_rules::HitGuideline(point, m_hostView->GetGuidelines(), m_hostView->Mapping()))
        return guide->cursor;
    if (CVxParts* part = page->HitTestSelectedHandle(point.x, point.y, handle, this)) {
        const bool group = part_kind::IsGroupLike(part);
        const bool poly = part_kind::IsPolyline(part);
        const bool bezier = part_kind::IsBezier(part);
        const int32_t count = part->GetHandleCount(this);
        if (handle == 2 && !poly && !bezier && !group)
            return rotate;
        if (group && ((handle == 2 && count == 8) || (handle == 1 && count == 4)))
            return rotate;
        // A polyline in box editing, and any Bezier, also rotate from handle 2.
        if (handle == 2 && ((poly && IsPointEdit(part) == 0) || bezier))
            return rotate;
        // Handle 8 of a rect-based part gets the curve-point cursor.
        if (handle == 8 && part_kind::IsRectBased(part))
            return curvePoint;
        if (poly && m_hostView->IsPolylineEdit() && !m_hostView->HasMouseCapture())
            return cross;
        return GetResizeCursor(part, handle);
    }
    if (CVxParts* part = page->PartFromPoint(point.x, point.y, this)) {
        // Only a hover over a part reaches ShowTip, which sets m_tipTouched for OnHover.
        ShowTip(CFrameItemInfo::GetItemCaption(part), point);
        return moveHover;
    }
    return arrow;
}

void CKadri7Event::OnHover(ToolSetState* tools, CVxPartsPage* page, const DPoint& point)
{
    if (!m_hostView)
        return;
    // The flag is reset before HoverCursor runs, so a hover that did not reach ShowTip hides the
    // tip.
    m_tipTouched = false;
    m_hostView->SetViewCursor(HoverCursor(tools, page, point));
    // Away from every part the tip goes.
    if (!m_tipTouched)
        m_tip.Hide();
}

void CKadri7Event::ShowTip(const std::string& caption, const DPoint& point)
{
    m_tipTouched = true;
    // An empty caption hides the tip but still counts as touched.
    if (caption.empty()) {
        m_tip.Hide();
        return;
    }
    DPoint device = point;
    DocToDevicePoint(device);
    // The tip sits 14 pixels right of and 24 pixels below the pointer, in screen coordinates.
    const QPoint screen =
        m_hostView->viewport()->mapToGlobal(QPoint(TruncToInt(device.x), TruncToInt(device.y))) + QPoint(14, 24);
    // The first call creates the tip and places it using the width of its measured text.
    if (!m_tip.IsCreated()) {
        m_tip.Show(m_hostView, caption);
        m_tip.MoveTo(screen, m_tip.MeasureText().width());
        return;
    }
    // A visible tip whose text changed and already equals the caption is left where it is, without
    // moving.
    if (m_tip.IsVisible() && m_tip.IsTextChanged() && caption == m_tip.GetText())
        return;
    const bool changed = caption != m_tip.GetText();
    QWidget* window = m_tip.Window();
    // With new text the window is hidden while the text and position change, then shown again.
    if (changed && window && m_tip.IsVisible())
        window->hide();
    m_tip.SetText(caption);
    m_tip.MoveTo(screen, m_tip.MeasureText().width());
    if (changed && window && m_tip.IsVisible()) {
        window->show();
        m_tip.KeepVisible();
    }
}

// --- Undo and redo ----------------------------------------------------------------------------------

int32_t CKadri7Event::OpenTextEditor(CVxParts* part, CVxPartsPage*)
{
    auto* text = dynamic_cast<CVxTextParts*>(part);
    if (!m_hostView || !text)
        return 0;
    // Any open editor is finished first, so at most one editor is started by this method; it is
    // parented to the viewport.
    CloseTextEditor();
    m_textEditor = new CTextEditWindow(*this, *text, m_hostView->viewport());
    return 1;
}

void CKadri7Event::CloseTextEditor()
{
    if (m_textEditor)
        m_textEditor->Finish();
}

void CKadri7Event::FocusTextEditor()
{
    if (m_textEditor)
        m_textEditor->setFocus(Qt::OtherFocusReason);
}

void CKadri7Event::PushUndo()
{
    if (!m_hostView)
        return;
    // Every call marks the document modified, but a snapshot is stored only when TakeSnapshot
    // answers true, once for each gesture.
    m_hostView->Document().SetModifiedFlag(1);
    // One gesture of the user on a pane's control is one undo step.
    if (!EditGesture::Current().TakeSnapshot())
        return;
    if (CVxPartsPage* card = m_hostView->GetCurrentCard()) {
        m_history.PushUndo(*card);
        m_hostView->OnHistoryChanged();
    }
}

void CKadri7Event::PushRedoSnapshot()
{
    // With no view or no current card nothing is stored.
    if (CVxPartsPage* card = m_hostView ? m_hostView->GetCurrentCard() : nullptr)
        m_history.PushRedo(*card);
}

bool CKadri7Event::Undo()
{
    CVxPartsPage* card = m_hostView ? m_hostView->GetCurrentCard() : nullptr;
    // Fails without a current card; the history's answer is returned otherwise.
    return card && m_history.Undo(*card);
}

bool CKadri7Event::Redo()
{
    CVxPartsPage* card = m_hostView ? m_hostView->GetCurrentCard() : nullptr;
    if (!card || !m_history.CanRedo())
        return false;
    // The document is marked modified only when a redo step exists.
    m_hostView->Document().SetModifiedFlag(1);
    return m_history.Redo(*card);
}

// --- Person data and serial numbers -----------------------------------------------------------------

int32_t CKadri7Event::PersonIndexFor(const MergeTextRequest& request)
{
    // m_hostView is used without a check; GetMergeText checks it first.
    SheetDrawCounters& counters = m_hostView->DrawCounters();
    // On screen outside the sheet view, the person follows the screen counter and the current
    // label. Printing or the sheet view uses the sheet index and the second entry of the block
    // counters.
    if (!request.printing && !m_hostView->IsSheetView())
        return m_hostView->GetPersonIndexForLabel(counters.screen[0], m_hostView->GetCurrentLabelIndex());
    const bool printing = request.printing != 0;
    const int32_t sheet = counters.SheetIndex(false, printing, m_hostView->Document().Print().printSide);
    return m_hostView->GetPersonIndexForLabel(sheet, counters.Block(printing)[1]);
}

int32_t CKadri7Event::GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind,
                                   int32_t group, int32_t option)
{
    out.clear();
    if (!m_hostView || !m_persons)
        return 0;
    const int32_t person = PersonIndexFor(request);
    // A negative index gives no text and answers 0.
    if (person < 0)
        return 0;
    // A label that no person fills stays empty, on paper as on the screen;
    // it must not show the person of the label drawn before it. Without any
    // person the screen shows what the document stores.
    if (person >= m_persons->GetCount())
        return m_persons->GetCount() > 0 || request.printing ? 1 : 0;
    // The address and the kind come from the group and item of the request; the field is read with
    // the caller's option.
    const host_rules::FieldAddress address = host_rules::MergeFieldAddress(group, request.item);
    out = m_persons->GetField(person, address.group, address.language, address.index, option);
    kind = host_rules::MergeTextKind(address, request.item);
    return 1;
}

int32_t CKadri7Event::GetMergeFieldKind(int32_t itemType, int32_t itemIndex)
{
    // A negative item index answers 0 without asking the store.
    if (!m_hostView || itemIndex < 0)
        return 0;
    const host_rules::FieldAddress address = host_rules::MergeFieldAddress(itemType, itemIndex);
    return CProfileStore::GetFieldKind(address.group, address.language, address.index);
}

int32_t CKadri7Event::GetNumberingText(int32_t printing, std::string start, std::string step, std::string& out)
{
    // Without a view, out is left untouched and the call still answers 1.
    if (!m_hostView)
        return 1;
    // The value of n is the third entry of the screen or print block counters. Example: start
    // "100", step "5" and n = 3 give 100 + 5 × 3 = 115 before formatting.
    out = host_rules::NumberingText(start, step, m_hostView->DrawCounters().Block(printing != 0)[2]);
    return 1;
}

int32_t CKadri7Event::IsDataMerge() { return m_hostView ? m_hostView->Document().Merge().dataMerge : 0; }

int32_t CKadri7Event::GetDocumentFlag(int32_t flag)
{
    // Only flag 0 is answered: 1 when a view is bound, otherwise 0.
    if (flag != 0)
        return 0;
    return m_hostView ? 1 : 0;
}

DRect CKadri7Event::GetPrintableCardRect()
{
    if (!m_hostView)
        return {};
    CKadri7Doc& doc = m_hostView->Document();
    // Without printer metrics, the whole card is the printable area.
    const DRect card = CentredRect(doc.GetCardSize(m_hostView->GetCurrentCard()));
    const std::optional<PrinterMetrics>& metrics = m_hostView->GetPrinterMetrics();
    if (!metrics)
        return card;
    const DPoint sheet = doc.GetSheetSize();
    // The printer's offset is moved so that the sheet is centred on the origin; the truncated size
    // is halved by integer division. Example: a sheet 2101 wide and offsetX 50 give dx = 50 - 1050
    // = -1000.
    const double dx = metrics->offsetX - TruncToInt(sheet.x) / 2;
    const double dy = metrics->offsetY - TruncToInt(sheet.y) / 2;
    // The card is cut to the printable rectangle, whose right edge is dx + width.
    DRect cut{std::max(card.left, dx), std::max(card.top, dy), std::min(card.right, dx + metrics->width),
              std::min(card.bottom, dy + metrics->height)};
    // When the card and the printable area do not overlap, an empty rectangle is returned.
    if (cut.right < cut.left || cut.bottom < cut.top)
        return {};
    return cut;
}
