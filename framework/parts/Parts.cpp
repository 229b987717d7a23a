/*
 * Gives a drawing object its base behaviour: a list of points in document units that the
 * transforms change in place, each transform skipped on a locked part and followed by
 * CommitPoints. Handles come either from the points themselves during point editing or from the
 * corners and midpoints of the axis-aligned box of the bound corners. Hit and rectangle tests
 * build an outline path from those corners and compare pixel centres. Free helpers store and load
 * part lists and test paths against rectangles, and reading gates each field on the object schema
 * and file version.
 */
#include "framework/parts/Parts.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxParts, Serializable, 9, true)

namespace {
// The GDI intersection: all zero when empty.
RECT IntersectRect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return {};
    return r;
}

// Puts left at or below right and top at or below bottom, so a rectangle dragged up or left
// compares correctly.
RECT Normalized(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// The axis-aligned box of a possibly turned quadrilateral, given back as four corners.
Corners BoxCorners(const Corners& corners)
{
    const DRect b = BoundingBox(corners.data(), 4);
    Corners boxed;
    RectCorners(b.left, b.top, b.right, b.bottom, boxed);
    return boxed;
}
} // namespace

// The factor that carries the dragged coordinate to the moved one about the anchor: anchor 0,
// dragged 100, moved 150 gives (0 − 150) / (0 − 100) = 1.5. A zero extent or a non-finite result
// gives 1, leaving the part unscaled.
double HandleScaleFactor(double anchor, double moved, double dragged)
{
    const double extent = anchor - dragged;
    if (extent == 0.0)
        return 1.0;
    const double factor = (anchor - moved) / extent;
    return std::isfinite(factor) ? factor : 1.0;
}

// Polygon regions are answered from the path itself: QRegion gives up (and
// leaks) on polygons that span tens of thousands of scan lines.
bool RegionContains(const QPainterPath& region, int32_t x, int32_t y)
{
    // A pixel belongs to the region when its centre does.
    return region.contains(QPointF(x + 0.5, y + 0.5));
}

RECT RegionBox(const QPainterPath& region)
{
    const QRectF box = region.boundingRect();
    return {TruncToInt(box.left()), TruncToInt(box.top()), TruncToInt(box.right()), TruncToInt(box.bottom())};
}

bool RegionIntersectsRect(const QPainterPath& region, const RECT& rect)
{
    // Pixels are shared, not points: the pixel centres of each scan line
    // that the region covers (by its fill rule) are looked for inside the
    // rectangle, so a shared edge or corner does not count.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    const QRectF box = region.boundingRect();
    // Only the scan lines that are both inside the rectangle and within the region's box are
    // examined.
    const int64_t top = std::max<int64_t>(rect.top, int64_t(std::floor(box.top())));
    const int64_t bottom = std::min<int64_t>(rect.bottom, int64_t(std::ceil(box.bottom())));
    const QList<QPolygonF> polygons = region.toSubpathPolygons();
    const bool winding = region.fillRule() == Qt::WindingFill;
    std::vector<std::pair<double, int32_t>> crossings;
    for (int64_t y = top; y < bottom; ++y) {
        const double centre = double(y) + 0.5;
        crossings.clear();
        for (const QPolygonF& polygon : polygons) {
            for (qsizetype i = 0; i < polygon.size(); ++i) {
                const QPointF a = polygon[i];
                const QPointF b = polygon[(i + 1) % polygon.size()];
                // Edges are taken half-open in y, so a vertex on the centre line counts once, and
                // a horizontal edge, which would divide by zero, is skipped.
                if ((a.y() <= centre) == (b.y() <= centre))
                    continue;
                const double x = a.x() + (centre - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                // The sign records the edge's direction and is the winding step; under odd-even
                // filling each crossing counts as one.
                crossings.emplace_back(x, b.y() > a.y() ? 1 : -1);
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int32_t inside = 0;
        // After sorting by x, the span between crossings i and i+1 is inside when the running
        // winding sum is nonzero, or the crossing count is odd.
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            inside += winding ? crossings[i].second : 1;
            if (winding ? inside == 0 : inside % 2 == 0)
                continue;
            // The first pixel of the rectangle whose centre is at or after
            // the span's start lies before its end.
            const double first = std::max(double(rect.left), std::ceil(crossings[i].first - 0.5));
            // Example: a span from 3.2 to 7.9 and a rectangle from left 0 to right 5 give first =
            // max(0, ceil(2.7)) = 3; 3 < 5 and 3.5 < 7.9, so they share a pixel. With left 8, 8.5
            // is past 7.9, so they do not.
            if (first < rect.right && first + 0.5 < crossings[i + 1].first)
                return true;
        }
    }
    return false;
}

void StorePartList(Archive& ar, const PartList& parts)
{
    // The count comes first, then each part in list order; LoadPartList reads the same layout.
    ar.WriteCount(uint32_t(parts.size()));
    for (const auto& part : parts)
        ar.WriteObject(part.get());
}

void LoadPartList(Archive& ar, PartList& parts, const std::function<void(CVxParts&)>& adopt)
{
    const uint32_t count = ar.ReadCheckedCount(2);
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CVxParts> part(ar.ReadOwnedObjectOf<CVxParts>());
        // A null entry fails with a bad-index error; each part is passed to adopt before it joins
        // the list.
        if (!part)
            ar.Fail(ArchiveException::badIndex);
        adopt(*part);
        parts.push_back(std::move(part));
    }
}

// A copy starts with no parent group and no transient state, and keeps the page, flags and
// feedback box of its source.
CVxParts::CVxParts(const CVxParts& other)
    : Serializable(other),
      m_points(other.m_points),
      m_locked(other.m_locked),
      m_userValue(other.m_userValue),
      m_hidden(other.m_hidden),
      m_flags(other.m_flags),
      m_blockEffect(other.m_blockEffect),
      m_parent(nullptr),
      m_page(other.m_page),
      m_feedbackBox(other.m_feedbackBox),
      m_transient(0)
{
}

uint32_t CVxParts::NextSerial()
{
    // The counter is shared by the whole process, and the first call answers 1.
    static uint32_t next = 0;
    return ++next;
}

CVxParts::~CVxParts() = default;

void CVxParts::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // Storing always writes the newest layout: count, points, locked, user value, hidden,
        // flags, block effect.
        ar << uint32_t(m_points.size());
        for (const DPoint& point : m_points)
            StoreDPoint(ar, point);
        ar << m_locked << m_userValue << m_hidden << m_flags;
        StoreBlockEffect(ar, m_blockEffect);
        return;
    }
    ClearPoints();
    uint32_t count = 0;
    ar >> count;
    // The count is bounded by kMaxStoredPoints, and 16 bytes per point are required of the archive
    // before the vector is resized.
    if (count > kMaxStoredPoints)
        ar.Fail(ArchiveException::badIndex);
    ar.RequireBytes(uint64_t(count) * 16);
    m_points.resize(count);
    for (DPoint& point : m_points)
        LoadDPoint(ar, point);
    ar >> m_locked;
    // The schema is handed back so that derived kinds read the same value;
    // "none" (older than every gate) compares below all schemas.
    const uint32_t schema = ar.GetObjectSchema();
    ar.SetObjectSchema(schema);
    const int32_t version = int32_t(schema);
    if (version >= 2)
        ar >> m_userValue;
    // Files without the hidden and flags fields leave both at 0, unless the file version passes
    // the gate.
    m_hidden = 0;
    m_flags = 0;
    if (ar.FileVersion() > 0x7000)
        ar >> m_hidden >> m_flags;
    // Schema 4 holds the older block-effect form and 5 or later the current one; below 4 nothing
    // is read, and m_blockEffect keeps its value.
    if (version == 4)
        LoadBlockEffectOld(ar, m_blockEffect);
    else if (version >= 5)
        LoadBlockEffect(ar, m_blockEffect);
    // Drag feedback and transient state never survive a load.
    m_feedbackBox = {};
    m_transient = 0;
}

void CVxParts::ClearPoints() { m_points.clear(); }

void CVxParts::Scale(CVxEventDefine*, double sx, double sy, double ax, double ay)
{
    if (m_locked)
        return;
    // Each point p becomes anchor + s·(p − anchor): with anchor x 10 and sx 2, x 15 goes to 20.
    ScalePoints(ax, ay, GetPoints(), sx, sy);
    CommitPoints(1);
}

void CVxParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (m_locked)
        return;
    // An out-of-range handle moves nothing, but the points are still committed.
    if (handle >= 0 && uint32_t(handle) < GetPointCount()) {
        DPoint& point = GetPoints()[handle];
        point.x += dx;
        point.y += dy;
    }
    CommitPoints(1);
}

void CVxParts::Offset(double dx, double dy)
{
    if (m_locked)
        return;
    DPoint* points = GetPoints();
    for (uint32_t i = 0; i < GetPointCount(); ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    CommitPoints(1);
}

void CVxParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    // A single point has nothing to turn about; without a given centre the bounding box's centre
    // is used.
    if (m_points.size() > 1) {
        const DPoint c = centre ? *centre : BoundingBox(m_points.data(), int32_t(m_points.size())).CenterPoint();
        RotatePoints(DegToRad(degrees), c.x, c.y, m_points.data(), int32_t(m_points.size()));
    }
    CommitPoints(1);
}

void CVxParts::SetAngle(double) {}

void CVxParts::SetStandardRatio()
{
    // Scales the longer side of the bound box down to the shorter one about its top-left: 200 wide
    // by 100 high gives sx 0.5, a 100 square.
    Corners corners;
    GetBoundCorners(corners, 0);
    const DRect b = BoundingBox(corners.data(), 4);
    double sx = 1;
    double sy = 1;
    const double w = b.Width();
    const double h = b.Height();
    if (h > w) {
        sy = w / h;
    } else if (w != 0) {
        sx = h / w;
    }
    Scale(nullptr, sx, sy, b.left, b.top);
}

void CVxParts::FitNaturalSize(const DPoint*, CVxEventDefine*) {}

void CVxParts::FitToPictureAspect(int32_t, int32_t) {}

void CVxParts::Flip(CVxEventDefine* event, int32_t leftRight)
{
    if (m_locked)
        return;
    // Mirrors by a −1 scale about the box centre, going through Scale so a derived kind's own
    // scaling applies.
    const DPoint c = BoundingBox(m_points.data(), int32_t(m_points.size())).CenterPoint();
    if (leftRight)
        Scale(event, -1, 1, c.x, c.y);
    else
        Scale(event, 1, -1, c.x, c.y);
}

void CVxParts::SetDragKeys(CVxEventDefine*, uint32_t, int32_t&, DPoint&, const DPoint&) {}

void CVxParts::AddPoint(double x, double y) { m_points.push_back({x, y}); }

void CVxParts::RemoveLastPoint(int32_t flag)
{
    // With flag 0 only the last point goes, unless it is the only one; any other flag, or a single
    // point, clears them all.
    if (flag == 0 && m_points.size() > 1)
        m_points.pop_back();
    else
        ClearPoints();
}

void CVxParts::ToggleClosed() {}

int32_t CVxParts::BeginEdit(CVxPartsPage*, CVxEventDefine*) { return 0; }

void CVxParts::FocusEdit(CVxPartsPage*) {}

void CVxParts::EndEdit(CVxPartsPage* page)
{
    if (page)
        page->SetActivePart(nullptr);
}

void CVxParts::CancelEdit(CVxPartsPage*) {}

void CVxParts::MoveEditWindow(CVxPartsPage*, int32_t) {}

int32_t CVxParts::GetHandleCount(CVxEventDefine* event)
{
    // Point editing shows one handle per point; otherwise the eight box handles are used.
    if (event && event->IsPointEdit(this) == 1)
        return int32_t(GetPointCount());
    return 8;
}

DPoint CVxParts::HandleOfCorners(const Corners& c, int32_t index)
{
    // Even handles are corners and odd ones the midpoint of the corners on either side: handle 3
    // lies between c[1] and c[2], and handle 7 wraps to lie between c[3] and c[0]. An out-of-range
    // index gives c[0].
    if (index < 0 || index > 7)
        return c[0];
    if (index % 2 == 0)
        return c[index / 2];
    const DPoint& a = c[(index - 1) / 2];
    const DPoint& b = c[((index + 1) / 2) % 4];
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void CVxParts::HandleCornerAndAnchor(const Corners& c, int32_t handle, DPoint& dragged, DPoint& anchor)
{
    // The handle must be 0 to 7; each handle's dragged corner pairs with the diagonally opposite
    // corner as the anchor.
    static constexpr int kDragged[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    static constexpr int kAnchor[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    dragged = c[kDragged[handle]];
    anchor = c[kAnchor[handle]];
}

void CVxParts::GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    // Any nonzero point-edit answer uses the point itself; every other case falls back to the box
    // handles.
    if (event && event->IsPointEdit(this) != 0 && index >= 0 && uint32_t(index) < GetPointCount()) {
        out = GetPoints()[index];
        return;
    }
    Corners corners;
    GetBoundCorners(corners, 0);
    out = HandleOfCorners(BoxCorners(corners), index);
}

int32_t CVxParts::HitTestHandle(double x, double y, int32_t& index, CVxEventDefine* event)
{
    if (m_locked || !event)
        return 0;
    // Searched from the highest index down, so where handle rectangles overlap the later handle
    // wins; a locked part, or a missing event, hits none.
    for (int32_t n = GetHandleCount(event) - 1; n >= 0; --n) {
        if (event->GetHandleRect(this, n).PtInRect(x, y)) {
            index = n;
            return 1;
        }
    }
    return 0;
}

int32_t CVxParts::GetOutlineRgn(QPainterPath& region, CVxEventDefine* event, int32_t device)
{
    Corners corners;
    if (event) {
        const double s = event->GetHandleSize(this).x;
        // The margin is 1.5 handle sizes for device regions and half a handle size otherwise;
        // outside point editing the corners are replaced by their axis-aligned box. Always answers
        // 1.
        GetBoundCorners(corners, device ? s * 1.5 : s * 0.5);
        if (event->IsPointEdit(this) == 0)
            corners = BoxCorners(corners);
    } else {
        GetBoundCorners(corners, 0);
    }
    region = CornerRegion(corners, event && device ? event : nullptr);
    return 1;
}

QPainterPath CVxParts::CornerRegion(const Corners& corners, CVxEventDefine* toDevice)
{
    QPolygon polygon;
    for (DPoint corner : corners) {
        // When a target is given, corners are mapped to device units before truncation.
        if (toDevice)
            toDevice->DocToDevicePoint(corner);
        polygon << QPoint(TruncToInt(corner.x), TruncToInt(corner.y));
    }
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    region.addPolygon(polygon);
    region.closeSubpath();
    return region;
}

void CVxParts::InvalidateExtent(CVxEventDefine* event)
{
    if (!event || !event->GetView())
        return;
    Corners corners;
    // The same 1.5 handle-size margin as the device outline region.
    GetExtentCorners(corners, 1.5 * event->GetHandleSize(this).x);
    if (event->IsPointEdit(this) == 0) {
        const DRect b = BoundingBox(corners.data(), 4);
        RectCorners(b.left, b.top, b.right, b.bottom, corners);
    }
    const QPainterPath region = CornerRegion(corners, event);
    if (!region.isEmpty()) {
        event->GetView()->InvalidateRegion(region, true);
        return;
    }
    const QRect box = region.boundingRect().toAlignedRect();
    event->GetView()->InvalidateRect(RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1}, true);
}

int32_t CVxParts::HitTest(double x, double y, CVxEventDefine* event)
{
    QPainterPath region;
    if (GetOutlineRgn(region, event, 0))
        return RegionContains(region, TruncToInt(x), TruncToInt(y)) ? 1 : 0;
    const RECT b = BoundingBox(GetPoints(), int32_t(GetPointCount())).ToRect();
    const int32_t px = TruncToInt(x);
    const int32_t py = TruncToInt(y);
    return b.left <= px && px < b.right && b.top <= py && py < b.bottom ? 1 : 0;
}

int32_t CVxParts::IntersectsRect(const DRect& rect, CVxEventDefine* event, int32_t whole)
{
    QPainterPath path;
    if (GetOutlineRgn(path, event, 0)) {
        const RECT r = Normalized(rect.ToRect());
        // For whole, the outline's box must lie inside the rectangle, so their intersection equals
        // the box; otherwise one shared pixel is enough.
        if (whole) {
            const RECT box = RegionBox(path);
            return IntersectRect(r, box) == box ? 1 : 0;
        }
        return RegionIntersectsRect(path, r) ? 1 : 0;
    }
    const DRect b = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    DRect common;
    const BOOL overlaps = common.Intersect(b, rect);
    return whole ? (common == b ? 1 : 0) : overlaps;
}

void CVxParts::GetOppositeHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    const int32_t n = GetHandleCount(event);
    if (n <= 0) {
        GetHandlePoint(out, event, index);
        return;
    }
    // The opposite handle is half the count on: with 8 handles, 1 pairs with 5. The double modulo
    // keeps a negative index in range, so −1 gives 3.
    GetHandlePoint(out, event, ((index + n / 2) % n + n) % n);
}

int32_t CVxParts::SetShown(int32_t flag)
{
    // Answers the new hidden value: SetShown(0) gives 1.
    m_hidden = flag == 0 ? 1 : 0;
    return m_hidden;
}

void CVxParts::SetStockShape(int32_t flag)
{
    if (flag)
        m_flags |= kStockShapeFlag;
    else
        m_flags &= uint16_t(~kStockShapeFlag);
}

void CVxParts::Invalidate(CVxEventDefine* event, int32_t)
{
    if (!event || !event->GetView())
        return;
    QPainterPath region;
    // The device outline, with its 1.5 handle-size margin.
    if (GetOutlineRgn(region, event, 1)) {
        event->GetView()->InvalidateRegion(region, true);
        return;
    }
    event->GetView()->InvalidateRect(BoundingBox(GetPoints(), int32_t(GetPointCount())).ToRect(), true);
}

void CVxParts::DrawHandles(GdiDC& dc, CVxEventDefine* event, CVxPartsPage* page, int32_t flag)
{
    if (event)
        event->DrawHandles(dc, this, page, flag);
}

void CVxParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (!event)
        return;
    // Works on a copy so the part's points stay unchanged; the copy's box becomes the feedback
    // box.
    std::vector<DPoint> copy(GetPoints(), GetPoints() + GetPointCount());
    ScalePoints(ax, ay, copy.data(), sx, sy);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawPolyline(dc, copy.data(), copy.size()); });
    m_feedbackBox = BoundingBox(copy.data(), int32_t(copy.size()));
}

void CVxParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    if (!event || index < 0 || uint32_t(index) >= GetPointCount())
        return;
    std::vector<DPoint> copy(GetPoints(), GetPoints() + GetPointCount());
    copy[index].x += dx;
    copy[index].y += dy;
    event->DrawXorFeedback([&](GdiDC& dc) { DrawPolyline(dc, copy.data(), copy.size()); });
    m_feedbackBox = BoundingBox(copy.data(), int32_t(copy.size()));
}

void CVxParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    // Fewer than two points show nothing; unlike the other feedback, this leaves the feedback box
    // unchanged.
    if (!event || GetPointCount() < 2)
        return;
    std::vector<DPoint> copy(GetPoints(), GetPoints() + GetPointCount());
    const DPoint c = BoundingBox(copy.data(), int32_t(copy.size())).CenterPoint();
    RotatePoints(DegToRad(degrees), c.x, c.y, copy.data(), int32_t(copy.size()));
    event->DrawXorFeedback([&](GdiDC& dc) { DrawPolyline(dc, copy.data(), copy.size()); });
}

void CVxParts::Draw(GdiDC& dc, CVxEventDefine*) { DrawPolyline(dc, GetPoints(), GetPointCount()); }

void CVxParts::DrawOutline(GdiDC& dc, const DPoint* extra)
{
    DrawPolyline(dc, GetPoints(), GetPointCount());
    // The extra point is joined to the last point drawn.
    if (extra && GetPointCount() > 0)
        dc.LineTo(TruncToInt(extra->x), TruncToInt(extra->y));
}

void CVxParts::DrawGuide(GdiDC& dc, CVxEventDefine* event)
{
    // Guides appear only on screen, not when printing or rendering a print image, and only in
    // display mode 1.
    if (!event || dc.IsPrinting() || event->m_printImage || event->m_displayMode != 1)
        return;
    constexpr COLORREF kGuideColor = 0xC8C8C8;
    const std::vector<DPoint> outline = GetGuideOutline(event, 0);
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, kGuideColor));
    DrawPolyline(dc, outline.data(), outline.size());
    dc.RestoreDC(-1);
}

void CVxParts::Redraw(CVxEventDefine* event)
{
    if (!event)
        return;
    if (const std::unique_ptr<GdiDC> dc = event->GetPreparedClientDC())
        Draw(*dc, event);
}

void CVxParts::DrawPolyline(GdiDC& dc, const DPoint* points, std::size_t count)
{
    // An open polyline: the pen moves to the first point and each later point is joined; DrawQuad
    // closes it by repeating c[0].
    if (count == 0)
        return;
    dc.MoveTo(TruncToInt(points[0].x), TruncToInt(points[0].y));
    for (std::size_t i = 1; i < count; ++i)
        dc.LineTo(TruncToInt(points[i].x), TruncToInt(points[i].y));
}

void CVxParts::DrawQuad(GdiDC& dc, const Corners& c)
{
    const DPoint closed[5] = {c[0], c[1], c[2], c[3], c[0]};
    DrawPolyline(dc, closed, 5);
}

void CVxParts::DrawOutlineWithChevron(GdiDC& dc, const Corners& c)
{
    DrawQuad(dc, c);
    // The chevron runs from c[3] to the midpoint of c[0]–c[1], then to c[2].
    const DPoint chevron[3] = {c[3], {(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2}, c[2]};
    DrawPolyline(dc, chevron, 3);
}

std::vector<DPoint> CVxParts::GetGuideOutline(CVxEventDefine* event, int32_t flag)
{
    Corners corners;
    GetBoundCorners(corners, 0);
    // A closed five-point outline; a set flag with no direct handles gives the box rather than the
    // bound corners.
    if (flag && HasDirectHandles(event) == 0)
        corners = BoxCorners(corners);
    return {corners[0], corners[1], corners[2], corners[3], corners[0]};
}

int32_t CVxParts::HasDirectHandles(CVxEventDefine* event)
{
    return event && event->IsPointEdit(this) == 1 ? 1 : 0;
}

void CVxParts::ScalePoints(double ax, double ay, DPoint* points, double sx, double sy)
{
    for (uint32_t i = 0; i < GetPointCount(); ++i) {
        points[i].x = ax + sx * (points[i].x - ax);
        points[i].y = ay + sy * (points[i].y - ay);
    }
}

void CVxParts::ScaleTurned(DPoint* points, const DPoint& anchor, double degrees, double sx, double sy)
{
    // Unturns the points about the anchor, scales them along the part's own axes, then turns them
    // back.
    const int32_t count = int32_t(GetPointCount());
    const double a = DegToRad(degrees);
    // Turning by nothing would only add rounding noise.
    if (a != 0)
        RotatePoints(-a, anchor.x, anchor.y, points, count);
    ScalePoints(anchor.x, anchor.y, points, sx, sy);
    if (a != 0)
        RotatePoints(a, anchor.x, anchor.y, points, count);
}

// Null when there are no points, so callers pair it with a count of 0.
DPoint* CVxParts::GetPoints() { return m_points.empty() ? nullptr : m_points.data(); }

void CVxParts::GetBoundCorners(Corners& out, double margin)
{
    DRect b = BoundingBox(m_points.data(), int32_t(m_points.size()));
    if (margin != 0)
        b.Inflate(margin, margin);
    RectCorners(b.left, b.top, b.right, b.bottom, out);
}

void CVxParts::GetExtentCorners(Corners& out, double margin) { GetBoundCorners(out, margin); }

std::unique_ptr<CVxParts> CVxParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxParts(*this)); }

int32_t CVxParts::GetParam(int32_t, void*, int32_t) { return 0; }

int32_t CVxParts::SetParam(int32_t, const void*, int32_t) { return 0; }

std::vector<DPoint> CVxParts::CopyPoints(int32_t) { return {}; }

CVxGroupParts* CVxParts::GetTopGroup() const
{
    CVxGroupParts* top = nullptr;
    // Walks up the parent chain and ends on the outermost group, or null when the part is
    // ungrouped.
    for (CVxGroupParts* group = m_parent; group; group = group->GetParent())
        top = group;
    return top;
}

CVxPartsPage* CVxParts::GetPage() const
{
    const CVxGroupParts* top = GetTopGroup();
    // A grouped part takes its page from its top group, not from its own m_page.
    return top ? top->GetOwnPage() : m_page;
}

DRect CVxParts::GetRectPoints() const
{
    // The first two points are the rectangle's corners; fewer than two give an empty DRect.
    if (m_points.size() < 2)
        return {};
    return {m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y};
}

void CVxParts::SetRectPoints(const DRect& rect)
{
    // Grows the list to two points if needed, keeps any points after the second, then runs
    // RecalcPoints.
    if (m_points.size() < 2)
        m_points.resize(2);
    m_points[0] = {rect.left, rect.top};
    m_points[1] = {rect.right, rect.bottom};
    RecalcPoints();
}
