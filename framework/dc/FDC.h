#pragma once
// CFDC: the drawing device context of the framework. It wraps a GdiDC (it
// does not own it) and carries a drawing state of its own: a pen with its own
// dash generator, arrowheads and a fill (solid, hatch, gradient or pattern
// picture). Coordinates are doubles in the logical units of the wrapped DC;
// angles are degrees, counter-clockwise on the screen. The fill of a closed
// shape is always drawn before its outline.
#include "framework/geometry/Geometry.h"
#include "framework/params/DrawParams.h"
#include "platform/gdi/GdiDC.h"

#include <cstdint>
#include <vector>

// Rows of the dash generator, one per pen style 1..5: the element count, then
// element lengths in line widths, dashes and gaps alternating.
extern const int32_t DashPatternTable[5][7];

// An integer point rounded half away from zero.
POINT RoundToPoint(double x, double y);

// Intersection of the lines a-b and c-d (integer points, computed in doubles
// and rounded half away from zero). 0 when the lines are parallel or both
// vertical; *out is then untouched.
BOOL IntersectLines(POINT a, POINT b, POINT c, POINT d, POINT* out);

// The brush hatch style of a fill's hatch kind: 1 vertical, 2 backward
// diagonal, 3 forward diagonal, 4 cross, 5 diagonal cross, else horizontal.
int32_t HatchStyleFromCode(int32_t code);

// Flattens a cubic chain of 3n + 1 points into at most capacity points with
// the step length (logical units, at least 6). A chain that does not fit is
// retried with the step doubled while it is at most 2048. Returns the number
// of points written, 0 on failure.
int32_t FlattenBezier(const DPoint* chain, int32_t count, DPoint* out, int32_t capacity, int32_t step);

// (x, y) turned about (cx, cy) by the angle of the given cosine and sine,
// counter-clockwise on the screen.
DPoint TurnPoint(double x, double y, double cosA, double sinA, double cx, double cy);
// Directions (radians in [0, 2π), y down) from the centre of the box's
// ellipse to two points; y is first scaled by rx / ry when both radii exceed 1.
void EllipseDirections(double l, double t, double r, double b, DPoint start, DPoint end, double& from, double& to);

// Start and end of the linear gradient axis of a box for an angle in [0, 360).
void LinearGradientAxis(double l, double t, double r, double b, double angle, DPoint& start, DPoint& end);
// start + trunc(difference · fraction), limited to 0..255.
int32_t LerpChannel(int32_t start, int32_t difference, double fraction);

class CFDC {
public:
    explicit CFDC(GdiDC& dc);
    virtual ~CFDC() = default;
    CFDC(const CFDC&) = delete;
    CFDC& operator=(const CFDC&) = delete;

    GdiDC& DC() const { return m_dc; }

    // Out-of-range pen style or fill mode become 1; for gradients a stop
    // count outside 2..8 becomes 2, positions are clamped to 0..100 and the
    // stops sorted by position. Returns 0.
    int32_t NormalizeState();
    // Non-zero selects the restricted-clip technique for gradient and picture
    // fills. Returns the previous value.
    intptr_t SetClipContext(intptr_t clipMode);

    // ---- Lines (Part of the pen state) -------------------------------------
    // Outlines the points (closing them when asked) with the pen: a thin pen
    // uses the device's dash styles, a pen wider than one device pixel the own
    // dash generator. 0 when the pen draws nothing.
    int32_t StrokePoints(const DPoint* points, int32_t count, BOOL closed);
    void DrawLine(double x0, double y0, double x1, double y1);
    void DrawPolyline(const DPoint* points, int32_t count);
    void DrawBezier(const DPoint* chain, int32_t count);
    // The chain flattened with a step of 6 (fine) or 12 (coarse) device
    // pixels; empty when that gives fewer than 2 points.
    std::vector<DPoint> FlattenBezierFine(const DPoint* chain, int32_t count) const;
    std::vector<DPoint> FlattenBezierCoarse(const DPoint* chain, int32_t count) const;

    // ---- Rotated shapes: fill, then outline ---------------------------------
    int32_t DrawRect(double l, double t, double r, double b, double angle, double cx, double cy);
    void DrawRoundRect(double l, double t, double r, double b, double cornerWidth, double cornerHeight, double angle,
                       double cx, double cy);
    void DrawEllipse(double l, double t, double r, double b, double angle, double cx, double cy);
    int32_t DrawPie(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                    double cy);
    int32_t DrawChord(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                      double cy);
    // Open arc with arrowheads.
    int32_t DrawArc(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                    double cy);
    void DrawPolygon(const DPoint* points, int32_t count, double frameAngle);
    void DrawClosedBezier(const DPoint* chain, int32_t count, double frameAngle);
    // 1 when drawn, 0 for no polygons, else the index of the first polygon
    // with fewer than 2 points (nothing drawn).
    int32_t DrawPolyPolygon(const DPoint* points, const int32_t* counts, int32_t polygons, double frameAngle);
    void StrokePolyPolygon(const DPoint* points, const int32_t* counts, int32_t polygons);

    // Point generators (rotated outlines, logical units).
    std::vector<DPoint> GetRoundRectPoints(double l, double t, double r, double b, double cornerWidth,
                                           double cornerHeight, double angle, double cx, double cy) const;
    std::vector<DPoint> GetEllipsePoints(double l, double t, double r, double b, double angle, double cx,
                                         double cy) const;
    std::vector<DPoint> GetPiePoints(double l, double t, double r, double b, DPoint start, DPoint end, double angle,
                                     double cx, double cy) const;
    std::vector<DPoint> GetArcPoints(double l, double t, double r, double b, DPoint start, DPoint end, double angle,
                                     double cx, double cy) const;
    // Appends the elliptic arc from start to end degrees (about one point per
    // device pixel of perimeter, 45-degree steps below 4 pixels), rotated,
    // skipping repeated points. Returns the new count.
    int32_t AppendEllipseArc(std::vector<DPoint>& points, double mx, double my, double rx, double ry, double start,
                             double end, double angle, double cx, double cy) const;
    int32_t AppendArcBetweenPoints(std::vector<DPoint>& points, double l, double t, double r, double b, DPoint start,
                                   DPoint end, double angle, double cx, double cy, BOOL withCentre) const;
    DRect GetArcBounds(double l, double t, double r, double b, DPoint start, DPoint end, BOOL withCentre) const;

    // ---- Arrowheads --------------------------------------------------------
    // One arrowhead with its tip at (x, y), opening back along (dx, dy).
    void DrawArrowHead(double x, double y, double dx, double dy);
    void DrawArcArrowHeads(double l, double t, double r, double b, DPoint start, DPoint end, double angle, double cx,
                           double cy);

    // ---- Fills -------------------------------------------------------------
    // The frame is the shape's unrotated box, turned by angle about (cx, cy);
    // gradients are laid out on it.
    void FillPolygon(const DPoint* points, int32_t count, const DRect& frame, double angle, double cx, double cy);
    void FillPolyPolygon(const DPoint* points, const int32_t* counts, int32_t polygons, const DRect& frame,
                         double angle, double cx, double cy);
    void FillGradient(const DRect& target, const DRect& frame, double angle, double cx, double cy);
    void FillTexture(const DRect& target, double angle, double cx, double cy);
    // The gradient tile as a 24-bit packed bitmap (side n = tile side limited
    // to 16..512, row 0 at the top, stored bottom-up).
    std::vector<uint8_t> MakeGradientDib(double tl, double tt, double tr, double tb, double fl, double ft, double fr,
                                         double fb, double angle, double cx, double cy);
    // Colour at a distance along a full length, through the stop table.
    COLORREF GradientColorAt(double fullLength, double distance) const;

    // ---- State -------------------------------------------------------------
    int32_t penStyle = lineSolid;
    double penWidth = 0.0;
    COLORREF penColor = 0;
    int32_t arrowKind = arrowOpenV;
    int32_t arrowEnds = arrowNoEnds;
    double arrowAngle = 30.0;
    double arrowLength = 10.0;
    int32_t fillMode = fillNone;
    int32_t hatchKind = 0;
    COLORREF faceColor = 0;
    COLORREF patternColor = 0xFFFFFF;
    int32_t gradientKind = 0;
    int32_t tileSide = 256;
    double gradientAngle = 0.0;
    double gradientCenterX = 0.0;
    double gradientCenterY = 0.0;
    uint32_t detailWord1 = 0; // flags in bits 0-15, scale value in bits 16-31
    uint32_t detailWord2 = 0; // shape value in bits 0-15
    uint16_t detailHalfWord = 0;
    int32_t stopCount = 2;
    int32_t stopPositions[kMaxGradientStops] = {0, 100};
    COLORREF stopColors[kMaxGradientStops] = {0, 0xFFFFFF};
    // The packed bitmap of fill mode 4; not owned; null for none.
    const std::vector<uint8_t>* patternPicture = nullptr;

private:
    struct DashState {
        int32_t on = 1;
        int32_t row = 0;
        int32_t index = 0;
        double remaining = 0.0;
    };

    void DashSegment(double x0, double y0, double x1, double y1);
    void NextDashElement();
    int32_t DeviceToLogicalStep(int32_t pixels) const;
    int32_t LogicalToDeviceX(int32_t units) const;
    void FillPoints(const std::vector<POINT>& points, const int32_t* counts, int32_t polygons, const DRect& bounds,
                    const DRect& frame, double angle, double cx, double cy);
    void BuildPercentTable();
    std::vector<uint8_t> ComputeTile(const DRect& target, const DRect& frame, double angle, double cx, double cy);
    void StretchThroughClip(const DRect& target, const std::vector<uint8_t>& dib);

    GdiDC& m_dc;
    intptr_t m_clipMode = 0;
    DashState m_dash;
    int32_t m_percentTable[101] = {};
};
