/*
 * Implements the polyline part, which adds a freehand flag and a stroke id to the shared path
 * data, a builder from stock-shape points, and drawing as a filled polygon or an open polyline.
 * The freehand flag and stroke id are serialized after the path part's data, and both take part in
 * the render records.
 */
#include "shapes/PolyParts.h"

#include "framework/dc/VxFDC.h"
#include "platform/core/Archive.h"
#include "shapes/ShapeCommon.h"

KADRI_IMPLEMENT_CLASS(CVxPolyParts, CVxPathParts, 9, true)

namespace {
constexpr int32_t kStrokeIdSchema = 8;
} // namespace

CVxPolyParts::CVxPolyParts() = default;

CVxPolyParts::CVxPolyParts(const CVxPolyParts& other)
    : CVxPathParts(other), m_freehand(other.m_freehand), m_strokeId(other.m_strokeId)
{
}

CVxPolyParts::~CVxPolyParts() = default;

std::unique_ptr<CVxParts> CVxPolyParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxPolyParts(*this)); }

void CVxPolyParts::Serialize(Archive& ar)
{
    CVxPathParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_freehand << m_strokeId;
        return;
    }
    // The base handed the object schema back for the kinds after it.
    const uint32_t schema = ar.GetObjectSchema();
    ar >> m_freehand;
    m_strokeId = 0;
    // Schemas before 8 store no stroke id, so such a stroke keeps id 0.
    if (int32_t(schema) >= kStrokeIdSchema)
        ar >> m_strokeId;
}

void CVxPolyParts::SetFromStockShape(const std::vector<POINT>& points, int32_t closed)
{
    m_points.clear();
    // A closed stock shape repeats its first point at the end; five points with closed set give
    // four, and an empty list gives none.
    const std::size_t n = closed && !points.empty() ? points.size() - 1 : points.size();
    for (std::size_t i = 0; i < n; ++i)
        m_points.push_back({double(points[i].x), double(points[i].y)});
    m_closed = closed;
    SetStockShape(1);
}

void CVxPolyParts::DrawPath(CVxFDC& fdc, intptr_t clipMode)
{
    const int32_t n = int32_t(m_points.size());
    // A fill needs a closed path with at least three points; a closed path with two points is
    // drawn as a polyline.
    if (DrawsFilled()) {
        fdc.SetClipContext(clipMode);
        fdc.DrawPolygon(m_points.data(), n, 0);
    } else {
        fdc.DrawPolyline(m_points.data(), n);
    }
}

void CVxPolyParts::AppendKindBytes(std::vector<uint8_t>& out) const
{
    shape::AppendBytes(out, m_freehand);
    shape::AppendBytes(out, int32_t(m_strokeId));
}

void CVxPolyParts::DrawOutline(GdiDC& dc, const DPoint* extra)
{
    if (m_points.empty())
        return;
    // The extra point, when given, joins a copy as its last point, so the outline shows the
    // segment still being drawn.
    std::vector<DPoint> points = m_points;
    if (extra)
        points.push_back(*extra);
    CVxFDC fdc(dc);
    fdc.ResetDrawParams();
    // The point count here includes the extra point, so a closed pair plus the extra point already
    // draws as a polygon.
    if (m_closed && points.size() > 2)
        fdc.DrawPolygon(points.data(), int32_t(points.size()), 0);
    else
        fdc.DrawPolyline(points.data(), int32_t(points.size()));
}
