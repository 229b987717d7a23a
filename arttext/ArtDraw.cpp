/*
 * Draws art text, given as chains of cubic Bézier points for each character, in 2D or extruded 3D
 * onto a GdiDC. Chains are first turned and mirrored about the placement centre. The painter then
 * strokes and fills each character as one path with the style's pen and brush. For gradient fills
 * it first clips to the text and paints the gradient over a box, with its angle and centre
 * corrected for the turn and the mirror. The 3D path flattens the curves into polygons for CText3D
 * and gives up when they pass its contour or point limits.
 */
#include "arttext/ArtDraw.h"

#include "arttext/ArtShared.h"
#include "framework/dc/FDC.h"
#include "framework/dc/VxFDC.h"
#include "framework/geometry/PointTurn.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

POINT Rounded(const DPoint& p) { return {RoundHalfAway(p.x), RoundHalfAway(p.y)}; }

std::vector<POINT> Rounded(const std::vector<DPoint>& points)
{
    std::vector<POINT> out(points.size());
    std::transform(points.begin(), points.end(), out.begin(), [](const DPoint& p) { return Rounded(p); });
    return out;
}

// Adds a character's chains to the DC's open path.
void AddChains(GdiDC& dc, const CharChains& chains)
{
    for (const std::vector<DPoint>& chain : chains) {
        // A chain needs a start point and at least one three-point segment, which is what
        // PolyBezier takes.
        if (chain.size() < 4)
            continue;
        const std::vector<POINT> points = Rounded(chain);
        dc.PolyBezier(points.data(), int32_t(points.size()));
        // Each chain is closed as its own figure, so a character's outlines and holes form
        // separate subpaths for the fill mode.
        dc.CloseFigure();
    }
}

} // namespace

DPoint MirrorPoint(const DPoint& point, const DPoint& centre, WORD mirror)
{
    // Bit 1 mirrors x and bit 2 mirrors y about the centre; with centre x 10, a point at x 3 goes
    // to 17.
    return {(mirror & 1) ? 2 * centre.x - point.x : point.x, (mirror & 2) ? 2 * centre.y - point.y : point.y};
}

void PlaceChains(TextChains& chains, const ArtPlacement& placement)
{
    const PointTurn turn(DegToRad(placement.rotation), placement.centre);
    for (CharChains& character : chains)
        for (std::vector<DPoint>& chain : character) {
            // Turning comes before mirroring and is skipped for angle 0.
            if (placement.rotation != 0.0)
                turn.Apply(chain.data(), chain.size());
            for (DPoint& p : chain)
                p = MirrorPoint(p, placement.centre, placement.mirror);
        }
}

DRect ChainsBox(const TextChains& chains)
{
    QPainterPath path;
    for (const CharChains& character : chains)
        for (const std::vector<DPoint>& chain : character) {
            if (chain.size() < 4)
                continue;
            path.moveTo(chain[0].x, chain[0].y);
            // k steps by three points a segment, so 7 points give segments at k = 1 and k = 4, and
            // a trailing one or two points are ignored.
            for (std::size_t k = 1; k + 2 < chain.size(); k += 3)
                path.cubicTo(chain[k].x, chain[k].y, chain[k + 1].x, chain[k + 1].y, chain[k + 2].x, chain[k + 2].y);
        }
    const QRectF box = path.boundingRect();
    return {box.left(), box.top(), box.right(), box.bottom()};
}

void AdjustGradation(FILL_PARAM& fill, const DRect& textBox, const DRect& regionBox, const ArtPlacement& placement)
{
    const double r = placement.rotation;
    DPoint& centre = fill.gradientCenter;
    // The centre is in percent of a box, and only kinds other than 0 use it.
    if (r != 0.0 && fill.gradientKind != 0) {
        // The centre as laid out on the unturned text, turned with it.
        DPoint p{textBox.left + centre.x / 100.0 * textBox.Width(), textBox.top + centre.y / 100.0 * textBox.Height()};
        RotatePoint(DegToRad(r), placement.centre.x, placement.centre.y, p);
        const double w = regionBox.Width(), h = regionBox.Height();
        // Expressed in percent of the region's box and clamped to 0 to 100. A box of zero width or
        // height falls back to 50.
        centre.x = w != 0.0 ? std::clamp((p.x - regionBox.left) * 100.0 / w, 0.0, 100.0) : 50.0;
        centre.y = h != 0.0 ? std::clamp((p.y - regionBox.top) * 100.0 / h, 0.0, 100.0) : 50.0;
    }
    if (r != 0.0)
        fill.gradientAngle = -NormalizeAngle360(-fill.gradientAngle - r);
    // Kinds 0 and 3 have an angle, and kinds 1 to 3 have a centre, so kind 3 is corrected both
    // ways.
    const bool linear = fill.gradientKind == 0 || fill.gradientKind == 3;
    const bool centred = fill.gradientKind >= 1 && fill.gradientKind <= 3;
    if (linear && (placement.mirror & 1))
        fill.gradientAngle = NormalizeAngle360(180.0 - fill.gradientAngle);
    if (linear && (placement.mirror & 2))
        fill.gradientAngle = NormalizeAngle360(360.0 - fill.gradientAngle);
    if (centred && (placement.mirror & 1))
        centre.x = 100.0 - centre.x;
    if (centred && (placement.mirror & 2))
        centre.y = 100.0 - centre.y;
}

bool FlattenText(const TextChains& chains, int32_t step, Polygons& polygons, std::vector<int32_t>& polygonsPerChar)
{
    // The outputs are reset first; after a false return they hold only what was gathered before
    // the failure.
    polygons = {};
    polygonsPerChar.clear();
    // A scratch buffer of the largest point count FlattenBezier may write for one chain.
    std::vector<DPoint> flat(kArt3DContourPoints);
    for (const CharChains& character : chains) {
        int32_t count = 0;
        for (const std::vector<DPoint>& chain : character) {
            if (chain.size() < 4)
                continue;
            const int32_t n = FlattenBezier(chain.data(), int32_t(chain.size()), flat.data(), kArt3DContourPoints, step);
            // Fails when a chain flattens to no points, or when one more contour or its points
            // would pass the limits.
            if (n <= 0 || int32_t(polygons.counts.size()) >= kArt3DContourLimit ||
                polygons.points.size() + std::size_t(n) > std::size_t(kArt3DPointLimit))
                return false;
            polygons.points.insert(polygons.points.end(), flat.begin(), flat.begin() + n);
            polygons.counts.push_back(n);
            ++count;
        }
        // Characters whose chains were all skipped count 0, so entries stay one per character.
        polygonsPerChar.push_back(count);
    }
    return true;
}

ArtTextPainter::ArtTextPainter(GdiDC& dc, const ARTTEXT_ATTR& attr, double scale)
    : m_dc(dc), m_attr(attr), m_scale(scale), m_saved(dc.SaveDC())
{
    m_dc.SelectPen(GdiPen::Null());
    m_dc.SelectBrush(GdiBrush::Null());
    // With the winding rule, a character's overlapping figures fill by their winding direction.
    m_dc.SetPolyFillMode(WINDING);
}

ArtTextPainter::~ArtTextPainter() { m_dc.RestoreDC(m_saved); }

void ArtTextPainter::SelectStyle()
{
    const ARTTEXT_STYLE& style = m_attr.style;
    GdiPen pen;
    // A style that yields no pen or brush draws with the null one.
    m_dc.SelectPen(CArtShared(m_scale).CreateOutlinePen(pen, style) ? pen : GdiPen::Null());
    GdiBrush brush;
    m_dc.SelectBrush(CArtShared::CreateFillBrush(brush, style) ? brush : GdiBrush::Null());
    if (style.fillKind == fillSolid) {
        m_dc.SetBkMode(TRANSPARENT);
    } else if (style.fillKind == fillHatch) {
        // Hatches lie on the face colour.
        m_dc.SetBkColor(style.faceColor);
        m_dc.SetBkMode(OPAQUE);
    }
}

void ArtTextPainter::StrokeAndFill(const TextChains& placed)
{
    SelectStyle();
    for (const CharChains& character : placed) {
        // Skipping empty characters avoids stroking an empty path.
        if (character.empty())
            continue;
        m_dc.BeginPath();
        AddChains(m_dc, character);
        m_dc.EndPath();
        m_dc.StrokeAndFillPath();
    }
}

void ArtTextPainter::FillGradient(const DRect& regionBox, const DRect& textBox, const ArtPlacement& placement)
{
    // The clip holds the text; the gradient covers the region's box.
    FILL_PARAM fill;
    CArtShared::StyleToDrawParams(nullptr, &fill, m_attr.style, m_dc.IsPrinting());
    AdjustGradation(fill, textBox, regionBox, placement);
    CVxFDC fdc(m_dc);
    // CVxFDC draws into the clip already set on m_dc, so the gradient shows only inside the text.
    fdc.SetClipContext(placement.clipContext);
    fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
    const DPoint mid = regionBox.CenterPoint();
    // The box is drawn unturned, about its own centre.
    fdc.DrawRect(regionBox.left, regionBox.top, regionBox.right, regionBox.bottom, 0.0, mid.x, mid.y);
}

void ArtTextPainter::Draw2D(const TextChains& placed, const DRect& textBox, const ArtPlacement& placement)
{
    if (m_attr.style.fillKind == fillGradient) {
        // The whole text forms one clip path. SaveDC and RestoreDC remove the clip again, so the
        // outline and fill that follow are not clipped.
        const int32_t saved = m_dc.SaveDC();
        m_dc.BeginPath();
        for (const CharChains& character : placed)
            AddChains(m_dc, character);
        m_dc.EndPath();
        // When no clip path can be selected, the gradient is skipped but the text is still stroked
        // and filled.
        if (m_dc.SelectClipPath(RGN_AND))
            FillGradient(ChainsBox(placed), textBox, placement);
        m_dc.RestoreDC(saved);
    }
    StrokeAndFill(placed);
}

bool ArtTextPainter::Draw3D(const TextChains& chains, const DRect& textBox, const DPoint& extrudedSize,
                            const DPoint& extrusionOffset, const ArtPlacement& placement)
{
    // The flattening step is in device pixels and DPtoLP turns it into logical units; cy only
    // fills the size that DPtoLP needs.
    SIZE step{m_dc.IsPrinting() ? kArt3DPrintStep : kArt3DScreenStep, 0};
    step.cy = step.cx;
    m_dc.DPtoLP(step);
    Polygons polygons;
    std::vector<int32_t> perChar;
    // Keeps the step at 1 or more when the logical step rounds to 0.
    if (!FlattenText(chains, std::max<int32_t>(step.cx, 1), polygons, perChar))
        return false;
    // The box of the unturned, flattened points serves as the text box for the gradient.
    const DRect flatBox =
        polygons.points.empty() ? DRect{} : BoundingBox(polygons.points.data(), int32_t(polygons.points.size()));

    CText3D text3D;
    text3D.SetRotation(placement.rotation);
    text3D.SetMirrorBits(placement.mirror);
    text3D.Setup(m_attr, textBox.left, textBox.top, textBox.Width(), textBox.Height(), &extrudedSize,
                 &extrusionOffset);
    text3D.Transform(polygons);
    const std::vector<bool> drawn = text3D.PointsDrawn(m_dc);
    text3D.DrawSides(m_dc, perChar, drawn);

    const RoundedPolygons outline = text3D.Outline(CText3D::kStrips, drawn);
    const std::vector<POINT>& front = outline.points;
    const std::vector<int32_t>& counts = outline.counts;
    // Each character's polygons as one path.
    auto addCharacter = [&](std::size_t& polygon, std::size_t& point, int32_t polygonCount) {
        std::vector<int32_t> kept;
        const std::size_t first = point;
        for (int32_t k = 0; k < polygonCount; ++k, ++polygon) {
            point += std::size_t(counts[polygon]);
            if (counts[polygon] > 0)
                kept.push_back(counts[polygon]);
        }
        if (kept.empty())
            return false;
        m_dc.PolyPolygon(front.data() + first, kept.data(), int32_t(kept.size()));
        m_dc.CloseFigure();
        return true;
    };
    if (m_attr.style.fillKind == fillGradient && !front.empty()) {
        const int32_t saved = m_dc.SaveDC();
        m_dc.BeginPath();
        std::size_t polygon = 0, point = 0;
        for (int32_t n : perChar)
            addCharacter(polygon, point, n);
        m_dc.EndPath();
        // The gradient covers the box of the placed front face, and its centre is read against the
        // flat box.
        const std::vector<DPoint> placed = text3D.PlacedFront();
        if (m_dc.SelectClipPath(RGN_AND))
            FillGradient(BoundingBox(placed.data(), int32_t(placed.size())), flatBox, placement);
        m_dc.RestoreDC(saved);
    }
    // The style is selected after the clip is restored, so the front faces are drawn unclipped.
    SelectStyle();
    std::size_t polygon = 0, point = 0;
    for (int32_t n : perChar) {
        m_dc.BeginPath();
        const bool any = addCharacter(polygon, point, n);
        m_dc.EndPath();
        if (any)
            m_dc.StrokeAndFillPath();
        else
            m_dc.AbortPath();
    }
    // Returns true even when no character had anything to draw.
    return true;
}
