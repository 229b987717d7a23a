/*
 * Draws and edits a figure held as two box points. The kind picks a rectangle, rounded rectangle,
 * polygon or star, ellipse, or a pie, chord or arc, and DrawFigureShape and CopyPoints make the
 * same choice with the same sizes, so the outline points match what is drawn. The shape block's
 * point1 drives the rounding handle. While a cut figure is being created, point2 and point3 hold
 * the directions set by the mouse, and m_clicks counts those presses across AddPoint, InClickStage
 * and the feedback calls. Flip, DirectionTo and the rounding handle work in the unturned box by
 * turning points back by m_angle first.
 */
#include "shapes/FigParts.h"

#include "framework/dc/VxFDC.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/ShapeCommon.h"

#include <algorithm>
#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxFigParts, CVxRectParts, 9, true)

namespace {
// These are bits of the fill's detailWord1 that DrawAll sets from the figure's own mirroring, so a
// gradient mirrors with the figure.
constexpr uint32_t kGradientMirrorTopBottom = 0x100;
constexpr uint32_t kGradientMirrorLeftRight = 0x200;
constexpr double kDirectionLength = 1000.0;
} // namespace

FIGSHAPE_PARAM DefaultFigShape()
{
    FIGSHAPE_PARAM shape;
    shape.value1 = 5;
    shape.value2 = 0;
    shape.ratio = 38.0;
    return shape;
}

// Line, arrow and fill start from InitDrawParams, and the kind starts as a rounded rectangle with
// the default shape block.
CVxFigParts::CVxFigParts() : m_shape(DefaultFigShape()) { InitDrawParams(&m_line, &m_arrow, &m_fill); }

// A copy keeps every block and the kind but restarts m_clicks at 0, so a clone never continues a
// pie, chord or arc being created.
CVxFigParts::CVxFigParts(const CVxFigParts& other)
    : CVxRectParts(other), m_line(other.m_line), m_arrow(other.m_arrow), m_fill(other.m_fill),
      m_shape(other.m_shape), m_kind(other.m_kind), m_clicks(0)
{
}

CVxFigParts::~CVxFigParts() = default;

std::unique_ptr<CVxParts> CVxFigParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxFigParts(*this)); }

void CVxFigParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        StoreLineBlock(ar, m_line);
        StoreArrowBlock(ar, m_arrow);
        StoreFillBlock(ar, m_fill);
        StoreFigShapeBlock(ar, m_shape);
        ar << m_kind;
        return;
    }
    LoadLineBlock(ar, m_line);
    LoadArrowBlock(ar, m_arrow);
    // The fill is reset before loading, so any field the loader leaves unset keeps its default
    // rather than the previous value.
    m_fill = FILL_PARAM{};
    LoadFillBlockForVersion(ar, m_fill);
    LoadFigShapeBlock(ar, m_shape);
    ar >> m_kind;
    // A loaded figure is never part way through creation.
    m_clicks = 0;
}

// The box is the bounding box of the stored points; the turn by m_angle is applied separately when
// drawing.
DRect CVxFigParts::Box() const { return BoundingBox(m_points.data(), int32_t(m_points.size())); }

DPoint CVxFigParts::DirectionTo(double x, double y) const
{
    const DRect box = Box();
    const DPoint c = box.CenterPoint();
    DPoint p{x, y};
    // The point is turned back by the figure's angle, so the direction is measured in the unturned
    // box.
    if (m_angle != 0)
        RotatePoint(-DegToRad(m_angle), c.x, c.y, p);
    const double dx = p.x - c.x, dy = p.y - c.y;
    const double length = std::hypot(dx, dy);
    // A point on the centre gives the fixed direction (0, 100) along +y instead of dividing by
    // zero.
    if (length == 0)
        return {0, 100};
    // Example: with centre (0, 0) and point (30, 40), the length is 50, so the direction is (600,
    // 800).
    return {dx * kDirectionLength / length, dy * kDirectionLength / length};
}

DPoint CVxFigParts::DirectionPoint(const DRect& box, const DPoint& d) const
{
    const DPoint m = box.CenterPoint();
    // Scales a length-1000 direction to half the box sizes. With box width 200 and d (1000, 0) the
    // result is centre.x + 100, the right edge; d (600, 800) in a 200 by 100 box gives centre +
    // (60, 40).
    return {m.x + box.Width() * d.x / 2000, m.y + box.Height() * d.y / 2000};
}

bool CVxFigParts::CutPoints(const DRect& box, DPoint& first, DPoint& second) const
{
    const DPoint start = m_shape.point2, end = m_shape.point3;
    // A start at (0, 0) counts as unset, and the callers then fall back to a full ellipse.
    if (start == DPoint{})
        return false;
    // The end point comes first; with no end yet both lie on the start.
    first = DirectionPoint(box, end == DPoint{} ? start : end);
    second = DirectionPoint(box, start);
    return true;
}

// Chord and arc also draw as a pie while point3 is still (0, 0).
bool CVxFigParts::DrawsPie() const { return m_kind == figPie || m_shape.point3 == DPoint{}; }

std::vector<DPoint> CVxFigParts::GetStarPoints(const DRect& box, double angle, const DPoint& centre)
{
    // The corner count is limited to 0..1000. A star doubles it and puts inner points at the odd
    // indices, so 5 corners as a star give 10 points 36 degrees apart.
    const int32_t corners = std::clamp(m_shape.value1, 0, 1000);
    const bool star = m_shape.value2 != 0;
    const double rx = box.Width() / 2, ry = box.Height() / 2;
    const double irx = rx * m_shape.ratio / 100, iry = ry * m_shape.ratio / 100;
    const DPoint m = box.CenterPoint();
    const int32_t n = star ? corners * 2 : corners;
    // With no corners the vector is empty and the loop never divides by n.
    std::vector<DPoint> points(std::size_t(std::max(n, 0)));
    for (int32_t i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        const bool inner = star && (i % 2) == 1;
        // Offsets are cut to whole units. Index 0 has sin 0 and cos 1, so the first corner lies at
        // the middle of the box's top edge.
        const double ox = std::trunc(std::sin(a) * (inner ? irx : rx));
        const double oy = std::trunc(std::cos(a) * (inner ? iry : ry));
        points[i] = {m.x + ox, m.y - oy};
    }
    // Mirroring top to bottom is done as a half turn about the box centre, and only when the
    // figure is unturned.
    if ((m_mirror & kMirrorTopBottom) && m_angle == 0)
        RotatePoints(kPi, m.x, m.y, points.data(), n);
    // The whole set is then turned by angle about the given centre.
    if (angle != 0)
        RotatePoints(DegToRad(angle), centre.x, centre.y, points.data(), n);
    return points;
}

void CVxFigParts::DrawFigureShape(CVxFDC& fdc, const DRect& box, double angle, const DPoint* centre)
{
    // A null centre turns the shape about the box centre.
    const DPoint c = centre ? *centre : box.CenterPoint();
    const double l = box.left, t = box.top, r = box.right, b = box.bottom;
    switch (m_kind) {
    case figRect: fdc.DrawRect(l, t, r, b, angle, c.x, c.y); return;
    case figRoundRect:
        // The rounding passed is point1 in percent of the box width and height; for example, width
        // 200 and point1.x 10 pass 20.
        fdc.DrawRoundRect(l, t, r, b, (r - l) * m_shape.point1.x / 100, (b - t) * m_shape.point1.y / 100, angle, c.x,
                          c.y);
        return;
    case figPolygon: {
        const std::vector<DPoint> points = GetStarPoints(box, angle, c);
        fdc.DrawPolygon(points.data(), int32_t(points.size()), angle);
        return;
    }
    case figPie:
    case figChord:
    case figArc:
        // Without a start direction, the pie, chord or arc falls through to a full ellipse.
        if (DPoint first, second; CutPoints(box, first, second)) {
            if (DrawsPie())
                fdc.DrawPie(l, t, r, b, first, second, angle, c.x, c.y);
            else if (m_kind == figChord)
                fdc.DrawChord(l, t, r, b, first, second, angle, c.x, c.y);
            else
                fdc.DrawArc(l, t, r, b, first, second, angle, c.x, c.y);
            return;
        }
        [[fallthrough]];
    default: fdc.DrawEllipse(l, t, r, b, angle, c.x, c.y); return;
    }
}

void CVxFigParts::DrawAll(GdiDC& dc, intptr_t clipMode)
{
    FILL_PARAM fill = shape::DrawnFill(m_fill, dc);
    // The figure's mirror flags replace both gradient mirror bits of a local copy of the drawn
    // fill, clearing whichever side is not mirrored; m_fill itself is left unchanged.
    uint32_t flags = uint32_t(fill.detailWord1) & ~(kGradientMirrorTopBottom | kGradientMirrorLeftRight);
    if (m_mirror & kMirrorTopBottom)
        flags |= kGradientMirrorTopBottom;
    if (m_mirror & kMirrorLeftRight)
        flags |= kGradientMirrorLeftRight;
    fill.detailWord1 = int32_t(flags);
    CVxFDC fdc(dc);
    fdc.SetDrawParams(&m_line, &m_arrow, &fill, nullptr);
    fdc.SetClipContext(clipMode);
    DrawFigureShape(fdc, Box(), m_angle, nullptr);
}

void CVxFigParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    // The guide is drawn even when there is no box; only exactly two points make a drawable
    // figure.
    DrawGuide(dc, event);
    if (m_points.size() != 2)
        return;
    const intptr_t clipMode = event && event->m_clipMode ? 1 : 0;
    // Without transparency or edge blur the figure goes straight to the target. Otherwise
    // DrawOffScreen gets a callback that draws it and a function that lists the angle, the mirror
    // flags and all blocks as byte records.
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        DrawAll(dc, clipMode);
        return;
    }
    OffScreenDrawing drawing;
    drawing.draw = [this, clipMode](GdiDC& target) { DrawAll(target, clipMode); };
    drawing.records = [this] {
        StockParams records;
        records.push_back(std::make_unique<CStockParamRectParts>(m_angle, m_mirror));
        std::vector<uint8_t> bytes;
        shape::AppendBytes(bytes, m_line);
        shape::AppendBytes(bytes, m_arrow);
        shape::AppendBytes(bytes, m_fill);
        shape::AppendBytes(bytes, m_shape);
        shape::AppendBytes(bytes, m_kind);
        records.push_back(std::make_unique<CStockParamBlocks>(std::move(bytes)));
        return records;
    };
    DrawOffScreen(dc, *this, drawing);
}

void CVxFigParts::DrawOutline(GdiDC& dc, const DPoint*)
{
    if (m_points.size() != 2)
        return;
    CVxFDC fdc(dc);
    // The outline is drawn with reset draw parameters rather than the figure's line and fill.
    fdc.ResetDrawParams();
    DrawFigureShape(fdc, Box(), m_angle, nullptr);
}

void CVxFigParts::GetExtentCorners(Corners& out, double margin)
{
    // The extent grows by the larger of the caller's margin and the paint allowance of the line
    // and arrow; the third argument marks an arc.
    GetBoundCorners(out, std::max(shape::PaintAllowance(m_line, m_arrow, m_kind == figArc), margin));
}

void CVxFigParts::Invalidate(CVxEventDefine* event, int32_t) { InvalidateExtent(event); }

int32_t CVxFigParts::BoxHandleCount(CVxEventDefine* event) { return CVxRectParts::GetHandleCount(event); }

int32_t CVxFigParts::GetHandleCount(CVxEventDefine* event)
{
    // A rounded rectangle adds its rounding handle after the box handles, at index BoxHandleCount.
    return BoxHandleCount(event) + (m_kind == figRoundRect ? 1 : 0);
}

DPoint CVxFigParts::RoundingHandle()
{
    const DRect box = Box();
    const double hw = box.Width() / 2, hh = box.Height() / 2;
    // point1 is in percent of half the box and is clamped to the box's top-left quarter; width 200
    // and point1.x 50 put the handle 50 from the left.
    DPoint handle{box.left + std::clamp(hw * m_shape.point1.x / 100, 0.0, hw),
                  box.top + std::clamp(hh * m_shape.point1.y / 100, 0.0, hh)};
    // The handle turns with the figure about the box centre.
    if (m_angle != 0) {
        const DPoint c = box.CenterPoint();
        RotatePoint(DegToRad(m_angle), c.x, c.y, handle);
    }
    return handle;
}

void CVxFigParts::GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    if (m_kind == figRoundRect && index == BoxHandleCount(event)) {
        out = RoundingHandle();
        return;
    }
    CVxRectParts::GetHandlePoint(out, event, index);
}

void CVxFigParts::GetOppositeHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    const int32_t m = BoxHandleCount(event);
    if (m_kind == figRoundRect && index == m) {
        // The rounding handle's opposite point is the second box point.
        out = GetPoints()[1];
        return;
    }
    // Other handles pair with the one half-way round, and the double modulo keeps negative indices
    // in range. With 8 handles, index 1 pairs with 5 and index -1 with 3.
    GetHandlePoint(out, event, ((index + m / 2) % m + m) % m);
}

void CVxFigParts::MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy)
{
    // A locked figure ignores every handle move.
    if (m_locked)
        return;
    // Handle -1 carries a mouse point, not a move. It sets the end direction of a cut figure and
    // clears its creation clicks.
    if (handle == -1) {
        if (IsCut()) {
            m_shape.point3 = DirectionTo(dx, dy);
            m_clicks = 0;
        }
        return;
    }
    if (m_kind == figRoundRect && handle == BoxHandleCount(event)) {
        const DRect box = Box();
        // The moved handle is turned back into the unturned box before it is converted.
        DPoint moved = RoundingHandle();
        moved.x += dx;
        moved.y += dy;
        if (m_angle != 0) {
            const DPoint c = box.CenterPoint();
            RotatePoint(-DegToRad(m_angle), c.x, c.y, moved);
        }
        // The handle is converted back to percent of half the box: width 200 and a handle 50 from
        // the left give 50. A zero-size side keeps its old value rather than dividing by zero.
        if (box.Width() != 0)
            m_shape.point1.x = std::clamp((moved.x - box.left) * 200 / box.Width(), 0.0, 100.0);
        if (box.Height() != 0)
            m_shape.point1.y = std::clamp((moved.y - box.top) * 200 / box.Height(), 0.0, 100.0);
        return;
    }
    CVxRectParts::MoveHandle(event, handle, dx, dy);
}

void CVxFigParts::SetStandardRatio()
{
    // This needs an unlocked figure with exactly two points.
    if (m_locked || m_points.size() != 2)
        return;
    Corners before;
    GetBoundCorners(before, 0);
    const DRect was = BoundingBox(before.data(), 4);
    // The side is the smaller of height and width, but at least 1; points (0, 0) and (100, 60)
    // become (0, 0) and (60, 60).
    const double side = std::max(1.0, std::min(m_points[1].y - m_points[0].y, m_points[1].x - m_points[0].x));
    m_points[1] = {m_points[0].x + side, m_points[0].y + side};
    RecalcPoints();
    Corners after;
    GetBoundCorners(after, 0);
    // The turned extent is measured before and after the change, and the offset puts its top-left
    // back where it was, even for a turned figure.
    const DRect now = BoundingBox(after.data(), 4);
    Offset(was.left - now.left, was.top - now.top);
}

void CVxFigParts::Flip(CVxEventDefine*, int32_t leftRight)
{
    if (m_locked)
        return;
    // The angle is normalised first so the arithmetic below works within one turn.
    m_angle = NormalizeAngle360(m_angle);
    if (leftRight)
        FlipLeftRight();
    else
        FlipTopBottom();
    // For a cut figure the angle is mirrored, and the directions are mirrored on the flipped axis
    // and then swapped, since the flip reverses the sweep. The arrow ends trade places too: an
    // arrow only at the start moves to the end.
    if (IsCut()) {
        if (m_angle != 0)
            m_angle = NormalizeAngle360(360 - m_angle);
        for (DPoint* d : {&m_shape.point2, &m_shape.point3}) {
            if (leftRight)
                d->x = -d->x;
            else
                d->y = -d->y;
        }
        std::swap(m_shape.point2, m_shape.point3);
        const int32_t ends = m_arrow.ends;
        m_arrow.ends = (ends & ~arrowBoth) | ((ends & arrowStart) ? arrowEnd : 0) | ((ends & arrowEnd) ? arrowStart : 0);
    } else if (m_angle != 0) {
        // For other turned figures, a left-right flip negates the angle and a top-bottom flip
        // reflects it across 90 degrees; for example, 30 becomes 150 and 200 becomes 340.
        if (leftRight)
            m_angle = NormalizeAngle360(360 - m_angle);
        else
            m_angle = NormalizeAngle360(m_angle <= 180 ? 180 - m_angle : 540 - m_angle);
    }
    // Points are recomputed only when a cut figure or a turned figure was changed above.
    if (IsCut() || m_angle != 0)
        RecalcPoints();
}

void CVxFigParts::AddPoint(double x, double y)
{
    // The first press places the box as for a rectangle; later presses set the start direction and
    // are counted.
    if (m_clicks == 0) {
        CVxRectParts::AddPoint(x, y);
        return;
    }
    m_shape.point2 = DirectionTo(x, y);
    ++m_clicks;
}

int32_t CVxFigParts::InClickStage(int32_t advance)
{
    // Only a pie, chord or arc has a click stage.
    if (!IsCut())
        return 0;
    // With advance set, this only reports whether creation has started.
    if (advance)
        return m_clicks > 0 ? 1 : 0;
    // Otherwise, two or more presses finish creation and reset the count, while fewer set it to 1
    // and ask for another press.
    if (m_clicks >= 2) {
        m_clicks = 0;
        return 0;
    }
    m_clicks = 1;
    return 1;
}

void CVxFigParts::RemoveLastPoint(int32_t)
{
    if (!IsCut())
        return;
    m_clicks = 0;
    m_shape.point2 = {};
    m_shape.point3 = {};
}

void CVxFigParts::ResetTemplate()
{
    if (IsCut()) {
        m_shape.point2 = {};
        m_shape.point3 = {};
    }
    m_clicks = 0;
}

void CVxFigParts::ToggleClosed()
{
    // figArc wraps to figPie, and pie and chord each step to the next kind.
    if (IsCut())
        m_kind = m_kind == figArc ? figPie : m_kind + 1;
}

void CVxFigParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    // Each feedback method draws a changed copy and keeps that copy's box in m_feedbackBox,
    // leaving the figure itself untouched.
    m_feedbackBox = shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) { copy.Scale(event, sx, sy, ax, ay); });
}

void CVxFigParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    if (index == -1) {
        // The pie, chord or arc being created: the start direction follows
        // the mouse before the second press, the end direction after it.
        if (!IsCut())
            return;
        // The mouse position becomes a direction measured against the current box.
        const DPoint direction = DirectionTo(dx, dy);
        const bool start = m_clicks < 2;
        m_feedbackBox = shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) {
            FIGSHAPE_PARAM& shape = static_cast<CVxFigParts&>(copy).m_shape;
            // Before the second press point3 is cleared, so the copy draws a pie with both ends on
            // the moving start direction.
            if (start)
                shape.point3 = {};
            (start ? shape.point2 : shape.point3) = direction;
        });
        return;
    }
    m_feedbackBox =
        shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) { copy.MoveHandle(event, index, dx, dy); });
}

void CVxFigParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    shape::DrawChangedCopy(*this, event, [&](CVxParts& copy) { copy.Rotate(degrees, nullptr); });
}

std::vector<DPoint> CVxFigParts::CopyPoints(int32_t)
{
    // Without a two-point box there are no points.
    if (m_points.size() != 2)
        return {};
    const DRect box = Box();
    const DPoint c = box.CenterPoint();
    const double l = box.left, t = box.top, r = box.right, b = box.bottom;
    shape::ScratchFDC scratch;
    CVxFDC& fdc = scratch.Get();
    switch (m_kind) {
    case figRect: {
        Corners corners;
        // A rectangle's points are its four turned bounding corners. The other kinds are flattened
        // by a scratch drawing context using the sizes DrawFigureShape uses.
        GetBoundCorners(corners, 0);
        return {corners.begin(), corners.end()};
    }
    case figRoundRect:
        return fdc.GetRoundRectPoints(l, t, r, b, (r - l) * m_shape.point1.x / 100, (b - t) * m_shape.point1.y / 100,
                                      m_angle, c.x, c.y);
    case figPolygon: return GetStarPoints(box, m_angle, c);
    case figPie:
    case figChord:
    case figArc:
        if (DPoint first, second; CutPoints(box, first, second)) {
            if (DrawsPie())
                return fdc.GetPiePoints(l, t, r, b, first, second, m_angle, c.x, c.y);
            // Chord and arc both return the arc points here.
            return fdc.GetArcPoints(l, t, r, b, first, second, m_angle, c.x, c.y);
        }
        [[fallthrough]];
    default: return fdc.GetEllipsePoints(l, t, r, b, m_angle, c.x, c.y);
    }
}

int32_t CVxFigParts::GetParam(int32_t code, void* block, int32_t)
{
    // Returns 1 when the code is handled and 0 for any other code; the block must be of the type
    // the code names.
    switch (code) {
    case propFill: *static_cast<FILL_PARAM*>(block) = m_fill; return 1;
    // A gradient reports three fill colours, and any other fill reports two.
    case propFillColorCount: *static_cast<int32_t*>(block) = m_fill.mode == fillGradient ? 3 : 2; return 1;
    case propFillColor: return shape::FillColorByIndex(m_fill, *static_cast<int32_t*>(block));
    case propLine: *static_cast<LINE_PARAM*>(block) = m_line; return 1;
    case propBlockEffect: *static_cast<BLOCK_EFFECT_PARAM*>(block) = m_blockEffect; return 1;
    default: return 0;
    }
}

int32_t CVxFigParts::SetParam(int32_t code, const void* block, int32_t)
{
    switch (code) {
    case propFill: m_fill = *static_cast<const FILL_PARAM*>(block); return 1;
    // Colour replacement maps the line colour and the fill's face and pattern colours through the
    // list.
    case propColorReplace: {
        const auto& list = *static_cast<const ColorReplaceList*>(block);
        m_line.color = MapColor(list, m_line.color);
        m_fill.faceColor = MapColor(list, m_fill.faceColor);
        m_fill.patternColor = MapColor(list, m_fill.patternColor);
        return 1;
    }
    case propLine: m_line = *static_cast<const LINE_PARAM*>(block); return 1;
    case propArrow: m_arrow = *static_cast<const ARROW_PARAM*>(block); return 1;
    case propFigShape: m_shape = *static_cast<const FIGSHAPE_PARAM*>(block); return 1;
    case propBlockEffect: m_blockEffect = *static_cast<const BLOCK_EFFECT_PARAM*>(block); return 1;
    default: return 0;
    }
}
