#pragma once
// CText3D: the solid look of a decorated text. The flattened outlines of the
// characters are placed in space as a front copy and a back copy shrunk to
// 80 %, both turned by the block's tilt angles and the object's rotation, seen
// in perspective, and joined by side faces cut into six strips shaded darker
// towards the back. A value made for each use; nothing survives a call.
#include "arttext/ArtTextAttr.h"
#include "arttext/PolygonPoints.h"
#include "framework/geometry/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

class ArtGlyphSource;
class GdiDC;

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Rows x', y', z' of the turn by ax (about the horizontal axis), ay (about
// the vertical axis) and az (about the viewing axis), radians; the fourth
// column is the translation.
using TurnMatrix = std::array<std::array<double, 4>, 3>;
TurnMatrix TurningMatrix(double ax, double ay, double az);

// Polygons as one point list with the point count of each.
struct Polygons {
    std::vector<DPoint> points;
    std::vector<int32_t> counts;
};

class CText3D {
public:
    static constexpr double kPerspectiveDistance = 65536.0;
    static constexpr int kStrips = 6;

    // The block, the text's own box (x, y, w, h) and, when known, the size
    // of the extruded box and where the text box lies in it.
    void Setup(const ARTTEXT_ATTR& attr, double x, double y, double w, double h, const DPoint* extrudedSize,
               const DPoint* extrusionOffset);
    void SetRotation(double degrees) { m_rotation = degrees; }
    void SetMirrorBits(WORD bits) { m_mirror = bits; }

    // Drops points equal to their predecessor (rewriting the counts), then
    // turns every kept point, centred on the text box, into a front point at
    // -depth / 2 and a back point, shrunk to 80 %, at +depth / 2. Outlines
    // of the preview lie from (0, 0) along their baseline and are centred by
    // the box's size alone.
    void Transform(Polygons& polygons, bool previewOutlines = false);
    // Perspective: (x, y) × d / (d + z), unchanged where d + z is 0.
    static DPoint Project(const Point3& point);
    // The extruded size of the projected front and back, and where the text
    // box lies in it (returned).
    DPoint Bounds(DPoint& extrudedSize) const;
    // A projected point in the drawing: moved by the box centre and the
    // extrusion offset, then mirrored within the extruded box.
    DPoint Place(const DPoint& projected) const;
    // The outlines the given number of sixths of the way from the back (0)
    // towards the front, projected and placed; Counts() tells the polygons.
    std::vector<DPoint> PlacedLevel(int32_t level) const;
    // The front face, projected and placed.
    std::vector<DPoint> PlacedFront() const;
    // The points drawn on the DC at every level: those keeping the front
    // within half a device pixel and half a unit of itself.
    std::vector<bool> PointsDrawn(const GdiDC& dc) const;
    // PlacedLevel as drawn: the points drawn (PointsDrawn), rounded; the
    // counts follow Counts().
    RoundedPolygons Outline(int32_t level, const std::vector<bool>& drawn) const;

    // The extruded size of polygons around the text box at (x, y) of the
    // given size: size becomes the extruded size; returns the offset of the
    // text box within it.
    static DPoint Measure(const ARTTEXT_ATTR& attr, double x, double y, DPoint& size, Polygons polygons);

    // The six side colours, from the strip next to the front (a sixth of each
    // channel darker) to the back one.
    static std::array<COLORREF, kStrips> SideShades(COLORREF side);
    // The sides, cut into six strips from the back to the front, each
    // strip's edges shaded alike. A point beside the front shows the
    // foremost strip whose edges pass over it. So, back to front, what the
    // edges of each strip sweep over is filled in its shade, one character
    // at a time: the outline of each polygon moving from where the strip
    // begins to where it ends, each edge taken where it lies outermost, and
    // the front face drawn over them hides the rest. The polygons have the
    // points drawn (PointsDrawn).
    void DrawSides(GdiDC& dc, const std::vector<int32_t>& polygonsPerChar, const std::vector<bool>& drawn) const;
    // The block's text from the glyph source (measured at the drawing's
    // scale) in 3-D about the text box's centre: a wireframe of the front,
    // the back and the lines joining them, or the shaded sides under the
    // front drawn with the style's outline and fill. False, nothing drawn,
    // when the outlines exceed the bounds of the solid form.
    bool DrawPreview(GdiDC& dc, const ArtGlyphSource& source, bool wireframe);

    const std::vector<Point3>& Front() const { return m_front; }
    const std::vector<Point3>& Back() const { return m_back; }
    const std::vector<int32_t>& Counts() const { return m_counts; }

private:
    DPoint Centre() const { return m_box.CenterPoint(); }

    ARTTEXT_ATTR m_attr = DefaultArtTextAttr();
    double m_rotation = 0.0;
    WORD m_mirror = 0;
    DRect m_box;
    DPoint m_offset;
    DRect m_extruded;
    std::vector<Point3> m_front;
    std::vector<Point3> m_back;
    std::vector<int32_t> m_counts;
};
