#include "arttext/Text3D.h"

#include "arttext/ArtDraw.h"
#include "arttext/ArtShared.h"
#include "arttext/Henkei.h"
#include "framework/dc/VxFDC.h"
#include "framework/render/DeviceArea.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kBackShrink = 0.8;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

Point3 Apply(const TurnMatrix& m, double x, double y, double z)
{
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3], m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3],
            m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3]};
}

// The point j sixths of the way from back to front.
Point3 StripPoint(const Point3& back, const Point3& front, int j)
{
    const double f = double(j) / CText3D::kStrips;
    return {back.x + f * (front.x - back.x), back.y + f * (front.y - back.y), back.z + f * (front.z - back.z)};
}

} // namespace

TurnMatrix TurningMatrix(double ax, double ay, double az)
{
    const double cx = std::cos(ax), sx = std::sin(ax);
    const double cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    return {{{cy * cz, sz * cx + cz * sy * sx, sz * sx - cz * sy * cx, 0.0},
             {-cy * sz, cz * cx - sz * sy * sx, cz * sx + sz * sy * cx, 0.0},
             {sy, -cy * sx, cx * cy, 0.0}}};
}

void CText3D::Setup(const ARTTEXT_ATTR& attr, double x, double y, double w, double h, const DPoint* extrudedSize,
                    const DPoint* extrusionOffset)
{
    m_attr = attr;
    m_box = {x, y, x + w, y + h};
    m_offset = extrusionOffset ? *extrusionOffset : DPoint{};
    m_extruded = extrudedSize ? DRect{x, y, x + extrudedSize->x, y + extrudedSize->y} : m_box;
}

void CText3D::Transform(Polygons& polygons, bool previewOutlines)
{
    const TurnMatrix matrix = TurningMatrix(Radians(m_attr.angleX), Radians(m_attr.angleY), Radians(m_rotation));
    const DPoint centre = Centre();
    const double half = m_attr.depth / 2.0;
    std::vector<DPoint> kept;
    kept.reserve(polygons.points.size());
    m_front.clear();
    m_back.clear();
    std::size_t at = 0;
    for (int32_t& count : polygons.counts) {
        const std::size_t end = std::min(polygons.points.size(), at + std::size_t(std::max(count, 0)));
        const std::size_t first = kept.size();
        for (; at < end; ++at) {
            const DPoint& p = polygons.points[at];
            if (kept.size() > first && kept.back() == p)
                continue;
            kept.push_back(p);
            const double ux = previewOutlines ? p.x - m_box.Width() / 2.0 : p.x - centre.x;
            const double uy = previewOutlines ? p.y + m_box.Height() / 2.0 : p.y - centre.y;
            m_front.push_back(Apply(matrix, ux, uy, -half));
            m_back.push_back(Apply(matrix, kBackShrink * ux, kBackShrink * uy, half));
        }
        count = int32_t(kept.size() - first);
    }
    polygons.points = std::move(kept);
    m_counts = polygons.counts;
}

DPoint CText3D::Project(const Point3& point)
{
    const double divisor = kPerspectiveDistance + point.z;
    const double f = divisor == 0.0 ? 1.0 : kPerspectiveDistance / divisor;
    return {f * point.x, f * point.y};
}

DPoint CText3D::Bounds(DPoint& extrudedSize) const
{
    const DPoint centre = Centre();
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool first = true;
    for (const std::vector<Point3>* face : {&m_front, &m_back})
        for (const Point3& point : *face) {
            const DPoint p = Project(point);
            const double x = p.x + centre.x, y = p.y + centre.y;
            minX = first ? x : std::min(minX, x);
            maxX = first ? x : std::max(maxX, x);
            minY = first ? y : std::min(minY, y);
            maxY = first ? y : std::max(maxY, y);
            first = false;
        }
    if (first)
        return m_offset;
    extrudedSize = {maxX - minX, maxY - minY};
    return {m_box.left - minX, m_box.top - minY};
}

DPoint CText3D::Place(const DPoint& projected) const
{
    const DPoint centre = Centre();
    DPoint p{projected.x + centre.x + m_offset.x, projected.y + centre.y + m_offset.y};
    if (m_mirror & 1)
        p.x = m_extruded.left + m_extruded.right - p.x;
    if (m_mirror & 2)
        p.y = m_extruded.top + m_extruded.bottom - p.y;
    return p;
}

std::vector<SideFace> CText3D::BuildSideFaces() const
{
    std::vector<SideFace> faces;
    std::size_t at = 0;
    for (int32_t count : m_counts) {
        for (int32_t k = 0; k + 1 < count; ++k) {
            const Point3 &f0 = m_front[at + k], &f1 = m_front[at + k + 1];
            const Point3 &b0 = m_back[at + k], &b1 = m_back[at + k + 1];
            for (int s = 0; s < kStrips; ++s) {
                const Point3 corners[4] = {StripPoint(b0, f0, s), StripPoint(b1, f1, s), StripPoint(b1, f1, s + 1),
                                           StripPoint(b0, f0, s + 1)};
                SideFace face;
                for (int c = 0; c < 4; ++c) {
                    face.corners[c] = Place(Project(corners[c]));
                    face.depthKey += corners[c].z / 4.0;
                }
                face.shade = WORD(kStrips - s);
                faces.push_back(face);
            }
        }
        at += std::size_t(count);
    }
    return faces;
}

std::vector<DPoint> CText3D::PlacedFront() const
{
    std::vector<DPoint> placed;
    placed.reserve(m_front.size());
    for (const Point3& point : m_front)
        placed.push_back(Place(Project(point)));
    return placed;
}

DPoint CText3D::Measure(const ARTTEXT_ATTR& attr, double x, double y, DPoint& size, Polygons polygons)
{
    CText3D text3D;
    text3D.Setup(attr, x, y, size.x, size.y, nullptr, nullptr);
    text3D.Transform(polygons);
    return text3D.Bounds(size);
}

std::array<COLORREF, CText3D::kStrips> CText3D::SideShades(COLORREF side)
{
    const int r = side & 0xFF, g = (side >> 8) & 0xFF, b = (side >> 16) & 0xFF;
    std::array<COLORREF, kStrips> shades;
    for (int j = 0; j < kStrips; ++j)
        shades[j] = COLORREF(r - (j + 1) * (r / 6)) | COLORREF(g - (j + 1) * (g / 6)) << 8 |
                    COLORREF(b - (j + 1) * (b / 6)) << 16;
    return shades;
}

void CText3D::SortFaces(std::vector<SideFace>& faces)
{
    std::stable_sort(faces.begin(), faces.end(),
                     [](const SideFace& a, const SideFace& b) { return a.depthKey > b.depthKey; });
}

namespace {

// The device pixels a fill can reach: the device, within the clip.
QRect ReachableDeviceArea(const GdiDC& dc)
{
    QRect area = DrawableDeviceArea(dc);
    if (const auto& clip = dc.DeviceClip())
        area = area.isEmpty() ? clip->boundingRect().toAlignedRect()
                              : area.intersected(clip->boundingRect().toAlignedRect());
    return area;
}

// Exact for differences under 2^31 (products within 64 bits); points
// further apart are taken as not on one line.
bool Collinear(const POINT& a, const POINT& b, const POINT& c)
{
    const int64_t ux = int64_t(b.x) - a.x, uy = int64_t(b.y) - a.y;
    const int64_t vx = int64_t(c.x) - a.x, vy = int64_t(c.y) - a.y;
    constexpr int64_t kExact = int64_t(1) << 31;
    if (std::max({std::abs(ux), std::abs(uy), std::abs(vx), std::abs(vy)}) >= kExact)
        return false;
    return ux * vy == uy * vx;
}

// False when a face filled without an outline leaves every pixel as it
// is: it lies wholly outside the reachable area, or its device corners lie
// on one line. On paper a face within one device pixel is not seen either.
bool FaceShows(const GdiDC& dc, const POINT (&corners)[4], const QRect& reachable)
{
    POINT d[4];
    for (int c = 0; c < 4; ++c)
        d[c] = dc.LPtoDP(corners[c]);
    if (Collinear(d[0], d[1], d[2]) && Collinear(d[0], d[1], d[3]) && Collinear(d[0], d[2], d[3]) &&
        Collinear(d[1], d[2], d[3]))
        return false;
    const auto [minX, maxX] = std::minmax({d[0].x, d[1].x, d[2].x, d[3].x});
    const auto [minY, maxY] = std::minmax({d[0].y, d[1].y, d[2].y, d[3].y});
    if (dc.IsPrinting() && int64_t(maxX) - minX <= 1 && int64_t(maxY) - minY <= 1)
        return false;
    return reachable.isEmpty() || (maxX >= reachable.left() && minX <= reachable.right() &&
                                   maxY >= reachable.top() && minY <= reachable.bottom());
}

} // namespace

void CText3D::DrawFaces(GdiDC& dc, const std::vector<SideFace>& faces) const
{
    const std::array<COLORREF, kStrips> shades = SideShades(m_attr.sideColor);
    const int32_t saved = dc.SaveDC();
    dc.SelectPen(GdiPen::Null());
    const QRect reachable = ReachableDeviceArea(dc);
    WORD selected = 0;
    for (const SideFace& face : faces) {
        POINT corners[4];
        for (int c = 0; c < 4; ++c)
            corners[c] = {RoundHalfAway(face.corners[c].x), RoundHalfAway(face.corners[c].y)};
        if (!FaceShows(dc, corners, reachable))
            continue;
        const WORD shade = std::clamp<WORD>(face.shade, 1, kStrips);
        if (shade != selected) {
            dc.SelectBrush(GdiBrush::Solid(shades[shade - 1]));
            selected = shade;
        }
        dc.Polygon(corners, 4);
    }
    dc.RestoreDC(saved);
}

bool CText3D::DrawPreview(GdiDC& dc, const ArtGlyphSource& source, bool wireframe)
{
    // The outlines along the baseline from (0, 0), y down.
    constexpr int32_t kPreviewStep = 512;
    TextChains chains;
    const std::string_view text = ArtText(m_attr);
    const int32_t count = ArtCharCount(m_attr);
    double pen = 0.0;
    int32_t k = 0;
    for (int32_t i = 0; i < count && std::size_t(k) < text.size(); ++i, ++k) {
        const uint32_t code = CArtShared::GetChar(text.data(), text.size(), k);
        CharChains& character = chains.emplace_back();
        CharOutline outline;
        GLYPHMETRICS metrics;
        if (ReadCharOutline(source, code, outline, metrics))
            for (std::vector<DPoint>& contour : outline.contours) {
                for (DPoint& p : contour)
                    p = {pen + p.x, -p.y};
                character.push_back(std::move(contour));
            }
        pen += m_attr.advances[i];
    }
    Polygons polygons;
    std::vector<int32_t> perChar;
    if (!FlattenText(chains, kPreviewStep, polygons, perChar))
        return false;
    Transform(polygons, true);

    CVxFDC fdc(dc);
    if (wireframe) {
        LINE_PARAM line;
        InitDrawParams(&line, nullptr, nullptr);
        fdc.SetDrawParams(&line, nullptr, nullptr, nullptr);
        auto draw = [&](const Point3& a, const Point3& b) {
            const DPoint p = Place(Project(a)), q = Place(Project(b));
            fdc.DrawLine(p.x, p.y, q.x, q.y);
        };
        std::size_t at = 0;
        for (int32_t n : m_counts) {
            for (int32_t i = 0; i < n; ++i) {
                if (i + 1 < n) {
                    draw(m_front[at + i], m_front[at + i + 1]);
                    draw(m_back[at + i], m_back[at + i + 1]);
                }
                draw(m_front[at + i], m_back[at + i]);
            }
            at += std::size_t(n);
        }
        return true;
    }
    std::vector<SideFace> faces = BuildSideFaces();
    SortFaces(faces);
    DrawFaces(dc, faces);
    // The front with the style's outline and fill, the fill turned with the
    // object.
    LINE_PARAM line;
    FILL_PARAM fill;
    CArtShared::StyleToDrawParams(&line, &fill, m_attr.style, dc.IsPrinting());
    fdc.SetDrawParams(&line, nullptr, &fill, nullptr);
    std::vector<DPoint> front = PlacedFront();
    std::vector<int32_t> counts;
    std::vector<DPoint> kept;
    std::size_t at = 0;
    for (int32_t n : m_counts) {
        if (n >= 2) {
            kept.insert(kept.end(), front.begin() + std::ptrdiff_t(at), front.begin() + std::ptrdiff_t(at + n));
            counts.push_back(n);
        }
        at += std::size_t(n);
    }
    if (counts.size() == 1)
        fdc.DrawPolygon(kept.data(), counts[0], m_rotation);
    else if (!counts.empty())
        fdc.DrawPolyPolygon(kept.data(), counts.data(), int32_t(counts.size()), m_rotation);
    return true;
}
