/*
 * Extrudes flattened text polygons into a solid seen in perspective and draws it. Setup fixes the
 * attributes and boxes, and Transform must run next: it turns every point into a front point and a
 * smaller back point and keeps the per-polygon counts that every later call reads. Project, Place
 * and PlacedLevel take a turned point to the page, and a level between back and front gives one
 * edge of a side strip. Measure runs the same steps on a scratch object to size the result.
 * DrawPreview reads the outlines, flattens them and draws either a wireframe or shaded sides under
 * the styled front.
 */
#include "arttext/Text3D.h"

#include "arttext/ArtDraw.h"
#include "arttext/ArtShared.h"
#include "arttext/Henkei.h"
#include "arttext/SweptOutline.h"
#include "framework/dc/VxFDC.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Back points lie at 0.8 of their offset from the centre, so a point 100 units right of centre
// lies 80 right at the back.
constexpr double kBackShrink = 0.8;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Multiplies the 3×4 matrix by (x, y, z, 1); the fourth column is a translation, which is zero in
// matrices from TurningMatrix.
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

// Angles are in radians, one turn about each axis combined into one matrix with no translation;
// all three at 0 give the identity.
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
    // Without an extruded size, Place mirrors within the plain text box.
    m_extruded = extrudedSize ? DRect{x, y, x + extrudedSize->x, y + extrudedSize->y} : m_box;
}

// Rewrites polygons in place. It drops repeated consecutive points, lowers each count to match and
// discards points past the counts' total. m_front, m_back and m_counts end up index-aligned with
// the result.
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
            // Preview points run from (0, 0) along a y-down baseline, so shifting by (−W/2, +H/2)
            // centres a W × H box above it: (W/2, −H/2) becomes (0, 0).
            const double ux = previewOutlines ? p.x - m_box.Width() / 2.0 : p.x - centre.x;
            const double uy = previewOutlines ? p.y + m_box.Height() / 2.0 : p.y - centre.y;
            // The front lies at z = −depth/2 and the shrunk back at +depth/2; Project divides by
            // kPerspectiveDistance + z, so the two faces scale differently.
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
    // A zero divisor leaves the point unscaled instead of dividing by zero; z = 0 also gives a
    // factor of 1.
    const double f = divisor == 0.0 ? 1.0 : kPerspectiveDistance / divisor;
    return {f * point.x, f * point.y};
}

// Projects every front and back point, moves it by the centre and takes the bounding box. Its size
// goes to extrudedSize, and the result is how far the text box's top-left lies from the bounding
// box's: box left 10 and minX 4 give 6. With no points, extrudedSize is untouched and the current
// offset is returned.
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
    // Mirroring reflects inside the extruded box: with left 0 and right 100, x = 30 becomes 70.
    if (m_mirror & 1)
        p.x = m_extruded.left + m_extruded.right - p.x;
    if (m_mirror & 2)
        p.y = m_extruded.top + m_extruded.bottom - p.y;
    return p;
}

std::vector<DPoint> CText3D::PlacedLevel(int32_t level) const
{
    std::vector<DPoint> placed;
    placed.reserve(m_front.size());
    for (std::size_t i = 0; i < m_front.size(); ++i)
        placed.push_back(Place(Project(level >= kStrips ? m_front[i] : StripPoint(m_back[i], m_front[i], level))));
    return placed;
}

std::vector<DPoint> CText3D::PlacedFront() const { return PlacedLevel(kStrips); }

// size is read as the text box's size and replaced by the extruded size. polygons is a copy, so
// the caller's stay unchanged.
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
    // Shade j takes off j + 1 sixths of each channel, each sixth rounded down: red 200 loses 33
    // per step, so j = 0 gives 167. Later shades are darker.
    for (int j = 0; j < kStrips; ++j)
        shades[j] = COLORREF(r - (j + 1) * (r / 6)) | COLORREF(g - (j + 1) * (g / 6)) << 8 |
                    COLORREF(b - (j + 1) * (b / 6)) << 16;
    return shades;
}

namespace {

// Half a device pixel and half a unit, in units.
double DrawingTolerance(const GdiDC& dc)
{
    // A scale of 0.25 gives 2 units; a scale of 4 gives 0.125, which is raised to 0.5; a zero
    // scale gives 0.5.
    const double pixel = std::max(std::abs(dc.ScaleX()), std::abs(dc.ScaleY()));
    return pixel > 0.0 ? std::max(0.5, 0.5 / pixel) : 0.5;
}

} // namespace

std::vector<bool> CText3D::PointsDrawn(const GdiDC& dc) const
{
    // Points are chosen on the front face only and the same flags serve every level, so strips
    // between levels stay point-for-point aligned.
    return PointsKeepingShape(PlacedFront(), m_counts, DrawingTolerance(dc));
}

RoundedPolygons CText3D::Outline(int32_t level, const std::vector<bool>& drawn) const
{
    return KeptPointsRounded(PlacedLevel(level), m_counts, drawn);
}

void CText3D::DrawSides(GdiDC& dc, const std::vector<int32_t>& polygonsPerChar, const std::vector<bool>& drawn) const
{
    // Of each character, the points drawn of each of its polygons.
    using Indices = std::vector<std::vector<std::size_t>>;
    std::vector<Indices> charactersDrawn;
    std::size_t polygon = 0, at = 0;
    // polygonsPerChar splits m_counts into characters in order, while at walks the flat point
    // index.
    for (int32_t characterPolygons : polygonsPerChar) {
        Indices& character = charactersDrawn.emplace_back();
        for (int32_t k = 0; k < characterPolygons && polygon < m_counts.size(); ++k, ++polygon) {
            std::vector<std::size_t>& points = character.emplace_back();
            const auto n = std::size_t(std::max(m_counts[polygon], 0));
            for (std::size_t i = at; i < at + n && i < drawn.size(); ++i)
                if (drawn[i])
                    points.push_back(i);
            at += n;
        }
    }
    // Each character's polygons at each level, from the back to the front.
    using Character = std::vector<std::vector<DPoint>>;
    std::vector<std::vector<Character>> levels;
    for (int32_t level = 0; level <= kStrips; ++level) {
        const std::vector<DPoint> placed = PlacedLevel(level);
        std::vector<Character>& characters = levels.emplace_back();
        for (const Indices& indices : charactersDrawn) {
            Character& character = characters.emplace_back();
            for (const std::vector<std::size_t>& points : indices) {
                std::vector<DPoint>& outline = character.emplace_back();
                for (std::size_t i : points)
                    outline.push_back(placed[i]);
            }
        }
    }
    // The mean depth of each character's points at the back and the front.
    struct Depths {
        double back = 0.0, front = 0.0;
    };
    std::vector<Depths> depths;
    for (const Indices& indices : charactersDrawn) {
        Depths& depth = depths.emplace_back();
        std::size_t points = 0;
        for (const std::vector<std::size_t>& polygonPoints : indices)
            for (std::size_t i : polygonPoints) {
                depth.back += m_back[i].z;
                depth.front += m_front[i].z;
                ++points;
            }
        if (points > 0)
            depth = {depth.back / double(points), depth.front / double(points)};
    }

    // Each character's fill lies on the inside of its largest polygon.
    std::vector<double> filledSides;
    for (const Character& character : levels.back()) {
        double largest = 0.0;
        for (const std::vector<DPoint>& polygon : character)
            if (const double area = DoubleArea(polygon); std::abs(area) > std::abs(largest))
                largest = area;
        // The sign of the largest polygon's doubled area at the front level is the filled side
        // passed to SweptOutline; a character with no polygons gets +1.
        filledSides.push_back(largest < 0 ? -1.0 : 1.0);
    }
    // The strips of every character, deepest first.
    struct Strip {
        double depth;
        std::size_t character;
        int32_t level;
    };
    std::vector<Strip> strips;
    for (std::size_t c = 0; c < depths.size(); ++c)
        for (int32_t level = 0; level < kStrips; ++level)
            strips.push_back({depths[c].back + (level + 0.5) / kStrips * (depths[c].front - depths[c].back), c, level});
    // The front lies at negative z, so larger z is farther. Drawing deepest first lets nearer
    // strips cover farther ones, and equal depths keep text order.
    std::stable_sort(strips.begin(), strips.end(), [](const Strip& a, const Strip& b) { return a.depth > b.depth; });

    const std::array<COLORREF, kStrips> shades = SideShades(m_attr.sideColor);
    const double tolerance = DrawingTolerance(dc);
    // Restoring the saved state undoes the null pen, the fill mode and the brushes selected below.
    const int32_t saved = dc.SaveDC();
    dc.SelectPen(GdiPen::Null());
    dc.SetPolyFillMode(WINDING);
    for (const Strip& strip : strips) {
        const Character &behind = levels[std::size_t(strip.level)][strip.character],
                        &before = levels[std::size_t(strip.level) + 1][strip.character];
        std::vector<DPoint> swept;
        std::vector<int32_t> counts;
        for (std::size_t p = 0; p < behind.size(); ++p) {
            const std::vector<DPoint> outline = SweptOutline(behind[p], before[p], filledSides[strip.character], tolerance);
            swept.insert(swept.end(), outline.begin(), outline.end());
            counts.push_back(int32_t(outline.size()));
        }
        const RoundedPolygons sides = KeptPointsRounded(swept, counts, std::vector<bool>(swept.size(), true));
        std::vector<int32_t> sideCounts = sides.counts;
        // Polygons that count 0 left no points, so dropping their counts keeps the rest matched
        // with sides.points.
        std::erase(sideCounts, 0);
        if (sideCounts.empty())
            continue;
        // Level 0, the back strip, takes the last and darkest shade; the front strip takes the
        // first.
        dc.SelectBrush(GdiBrush::Solid(shades[std::size_t(kStrips - 1 - strip.level)]));
        dc.PolyPolygon(sides.points.data(), sideCounts.data(), int32_t(sideCounts.size()));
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
    // A character without an outline still gets an empty entry and still advances the pen, so the
    // chains stay one per character.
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
                // Edges join consecutive points only, so no closing edge is drawn; each point also
                // gets a line from front to back.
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
    // The sides are drawn first so that the front drawn next lies over them.
    DrawSides(dc, perChar, PointsDrawn(dc));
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
        // Polygons of fewer than two points are left out, but at still moves past them.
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
