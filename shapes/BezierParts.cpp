/*
 * A Bézier-curve shape whose m_points hold an anchor at every third index with two control points
 * between, m_last being the index of the last anchor. A full chain holds 3 * m_last + 4 points:
 * the anchors plus a closing segment back to a copy of the first anchor. Adding or moving an
 * anchor calls Resmooth, which recomputes only the controls near it. Drawing uses the whole chain
 * when filled but stops at the last anchor otherwise.
 */
#include "shapes/BezierParts.h"

#include "framework/dc/VxFDC.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/Archive.h"
#include "shapes/ShapeCommon.h"

#include <cmath>

KADRI_IMPLEMENT_CLASS(CVxBezierParts, CVxPathParts, 9, true)

namespace {
double Distance(const DPoint& a, const DPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }
} // namespace

CVxBezierParts::CVxBezierParts() = default;

CVxBezierParts::CVxBezierParts(const CVxBezierParts& other) : CVxPathParts(other), m_last(other.m_last) {}

CVxBezierParts::~CVxBezierParts() = default;

std::unique_ptr<CVxParts> CVxBezierParts::Clone(int32_t)
{
    return std::unique_ptr<CVxParts>(new CVxBezierParts(*this));
}

void CVxBezierParts::Serialize(Archive& ar)
{
    CVxPathParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_last;
        return;
    }
    ar >> m_last;
}

bool CVxBezierParts::HasAnchor(int32_t index) const
{
    // True when index is in 0..m_last and its point, at 3 * index, exists in m_points.
    return index >= 0 && index <= m_last && uint64_t(index) * 3 < m_points.size();
}

void CVxBezierParts::SetFromStockShape(const std::vector<POINT>& points, int32_t closed)
{
    m_points.clear();
    for (const POINT& p : points)
        m_points.push_back({double(p.x), double(p.y)});
    const int32_t n = int32_t(points.size());
    // A closed stock shape already holds its closing segment: 13 points give anchors 0 to 3, so
    // m_last = 3.
    if (closed) {
        m_last = n / 3 - 1;
    } else if (n > 0) {
        const DPoint last = m_points.back(), first = m_points.front();
        // An open shape gets a straight closing segment back to the first anchor, with its
        // controls at its two ends: 7 points (anchors at 0, 3, 6) become 10, and m_last = 2.
        m_points.insert(m_points.end(), {last, first, first});
        m_last = n / 3;
    }
    m_closed = closed;
    CVxParts::SetStockShape(1);
}

void CVxBezierParts::SmoothInner(int32_t a)
{
    const int32_t anchors = m_last + 1;
    const DPoint A = m_points[3 * a];
    const DPoint P = m_points[3 * ((a + anchors - 1) % anchors)];
    const DPoint N = m_points[3 * ((a + 1) % anchors)];
    // For anchor 0, the control before it is the one just ahead of the closing copy of the first
    // anchor.
    DPoint& before = m_points[a == 0 ? 3 * anchors - 1 : 3 * a - 1];
    DPoint& after = m_points[3 * a + 1];
    const DPoint d{N.x - P.x, N.y - P.y};
    const double length = std::hypot(d.x, d.y);
    if (length == 0) {
        before = after = A;
        return;
    }
    // Both controls lie along the direction from the previous to the next anchor, each at half the
    // distance to its own neighbour. Example: P (0, 0), A (10, 0), N (20, 0) give d (20, 0) and
    // back = ahead = 0.25, so before is (5, 0) and after is (15, 0).
    const double back = Distance(A, P) / 2 / length, ahead = Distance(N, A) / 2 / length;
    before = {A.x - d.x * back, A.y - d.y * back};
    after = {A.x + d.x * ahead, A.y + d.y * ahead};
}

void CVxBezierParts::SmoothEnd(int32_t a)
{
    // The control next to the end anchor lies towards the segment's other
    // control, a third of the way to the neighbouring anchor.
    const bool first = a == 0;
    const DPoint A = m_points[3 * a];
    const DPoint neighbour = m_points[first ? 3 : 3 * (a - 1)];
    DPoint& next = m_points[first ? 1 : 3 * a - 1];
    const DPoint C = m_points[first ? 2 : 3 * a - 2];
    const double length = Distance(A, C);
    if (length == 0) {
        next = C;
        return;
    }
    const double t = Distance(neighbour, A) / 3 / length;
    next = {A.x + (C.x - A.x) * t, A.y + (C.y - A.y) * t};
}

void CVxBezierParts::Resmooth(int32_t a)
{
    // Only a whole chain (as documents and stock shapes normally hold) is smoothed.
    if (m_last < 1 || a < 0 || a > m_last || m_points.size() != uint64_t(m_last) * 3 + 4)
        return;
    const int32_t S = m_last;
    const DPoint first = m_points[0];
    // Keeps the closing copy equal to the first anchor, which MoveHandle may have just moved.
    m_points[3 * (S + 1)] = first;
    // With two anchors each control sits on an anchor, so both segments are straight lines.
    if (S == 1) {
        const DPoint second = m_points[3];
        m_points[1] = first;
        m_points[2] = second;
        m_points[4] = m_closed ? second : first;
        m_points[5] = first;
        return;
    }
    const int32_t anchors = S + 1;
    // Smoothing an anchor depends only on its neighbours, so a changed anchor affects its own
    // controls and theirs. Closed chains wrap the indices, and open ones skip the two ends.
    for (int32_t k : {a - 1, a, a + 1}) {
        if (m_closed)
            SmoothInner((k + anchors) % anchors);
        else if (k > 0 && k < S)
            SmoothInner(k);
    }
    if (!m_closed) {
        SmoothEnd(0);
        SmoothEnd(S);
        m_points[3 * S + 1] = m_points[3 * S];
        m_points[3 * S + 2] = first;
    }
}

void CVxBezierParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (m_locked || !HasAnchor(handle))
        return;
    DPoint& anchor = m_points[3 * handle];
    anchor.x += dx;
    anchor.y += dy;
    Resmooth(handle);
}

void CVxBezierParts::AddPoint(double x, double y)
{
    if (m_points.empty()) {
        m_points = {{x, y}};
        m_last = 0;
        return;
    }
    if (!HasAnchor(m_last) || m_points[3 * m_last] == DPoint{x, y})
        return;
    ++m_last;
    // Grows to the full-chain size, places the new anchor and the closing copy, then smooths
    // around the new anchor.
    m_points.resize(std::size_t(3 * m_last + 4));
    m_points[3 * m_last] = {x, y};
    m_points[3 * (m_last + 1)] = m_points[0];
    Resmooth(m_last);
}

void CVxBezierParts::RemoveLastPoint(int32_t)
{
    CVxParts::RemoveLastPoint(1);
    m_last = 0;
}

void CVxBezierParts::ToggleClosed()
{
    m_closed = m_closed ? 0 : 1;
    Resmooth(m_last);
}

int32_t CVxBezierParts::GetHandleCount(CVxEventDefine* event)
{
    if (event && event->IsPointEdit(this) == 1)
        return m_points.empty() ? 0 : m_last + 1;
    return 8;
}

void CVxBezierParts::GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    if (event && event->IsPointEdit(this) != 0) {
        if (HasAnchor(index))
            out = m_points[3 * index];
        return;
    }
    CVxParts::GetHandlePoint(out, event, index);
}

int32_t CVxBezierParts::OpenCount() const
{
    const int32_t n = int32_t(m_points.size());
    // Leaves out the closing segment's three points; a chain of 6 points or fewer is drawn whole.
    return n > 6 ? n - 3 : n;
}

void CVxBezierParts::DrawPath(CVxFDC& fdc, intptr_t clipMode)
{
    if (DrawsFilled()) {
        fdc.SetClipContext(clipMode);
        fdc.DrawClosedBezier(m_points.data(), int32_t(m_points.size()), 0);
    } else {
        fdc.DrawBezier(m_points.data(), OpenCount());
    }
}

void CVxBezierParts::AppendKindBytes(std::vector<uint8_t>& out) const { shape::AppendBytes(out, m_last); }

void CVxBezierParts::DrawOutline(GdiDC& dc, const DPoint* extra)
{
    if (m_points.empty())
        return;
    // Works on a copy, so the extra point previews the next anchor without changing the shape.
    CVxBezierParts copy(*this);
    if (extra)
        copy.AddPoint(extra->x, extra->y);
    CVxFDC fdc(dc);
    fdc.ResetDrawParams();
    const int32_t n = int32_t(copy.m_points.size());
    if (copy.DrawsFilled())
        fdc.DrawClosedBezier(copy.m_points.data(), n, 0);
    else
        fdc.DrawBezier(copy.m_points.data(), n > 3 ? n - 3 : n);
}

std::vector<DPoint> CVxBezierParts::CopyPoints(int32_t)
{
    shape::ScratchFDC scratch;
    if (DrawsFilled())
        return scratch.Get().FlattenBezierCoarse(m_points.data(), int32_t(m_points.size()));
    return scratch.Get().FlattenBezierFine(m_points.data(), OpenCount());
}
