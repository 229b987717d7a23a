#pragma once
// What both decorated-text engines do once they know where their glyph
// outlines lie: the outline pass (every character one path, filled by the
// winding rule and stroked), the gradient laid under the text through a clip
// of its outlines, and the solid form (outlines flattened, extruded, side
// strips drawn deepest first under the front faces).
#include "arttext/ArtTextAttr.h"
#include "arttext/Text3D.h"
#include "framework/geometry/Geometry.h"
#include "framework/params/DrawParams.h"

#include <cstdint>
#include <vector>

class GdiDC;

// One character's contours as cubic chains of 3 s + 1 points, logical units.
using CharChains = std::vector<std::vector<DPoint>>;
// Every character's chains in text order; a character without outline has
// none.
using TextChains = std::vector<CharChains>;

// Where the object lies in the drawing: turned by rotation (degrees) about
// centre and mirrored within it (bit 0 left-right, bit 1 top-bottom); the
// clip context goes to the drawing DC for gradient fills.
struct ArtPlacement {
    DPoint centre;
    double rotation = 0.0;
    WORD mirror = 0;
    intptr_t clipContext = 0;
};

// Bounds of the solid form. The most intricate JIS level 1 kanji of the
// installed Japanese faces have 19 contours, so 64 bytes of them make 608;
// 64 single-byte characters make at most 320.
constexpr int32_t kArt3DContourLimit = 1024;
constexpr int32_t kArt3DPointLimit = 100000;
constexpr int32_t kArt3DContourPoints = 5000;
// Flattening steps of the solid form, in device units.
constexpr int32_t kArt3DScreenStep = 2048;
constexpr int32_t kArt3DPrintStep = 64;

// The point mirrored about centre by the mirror bits.
DPoint MirrorPoint(const DPoint& point, const DPoint& centre, WORD mirror);
// Every point turned about the placement's centre by its rotation, then
// mirrored.
void PlaceChains(TextChains& chains, const ArtPlacement& placement);
// The exact box of the chains (their curves, not their control points);
// empty when there are none.
DRect ChainsBox(const TextChains& chains);

// Fits a gradient laid out on the unturned text box to the object as drawn:
// a centred kind's centre follows the rotation into the region box, the
// angle turns with the object, and mirroring flips a linear angle or a
// centre.
void AdjustGradation(FILL_PARAM& fill, const DRect& textBox, const DRect& regionBox, const ArtPlacement& placement);

// The flattened outlines of the solid form: every contour one polygon, with
// the number of polygons of each character. False when they exceed the
// contour limit or the point bound (or a contour cannot be flattened).
bool FlattenText(const TextChains& chains, int32_t step, Polygons& polygons, std::vector<int32_t>& polygonsPerChar);

// Draws with the style of a block on a DC, restoring the DC's pen, brush,
// background and clip when done.
class ArtTextPainter {
public:
    ArtTextPainter(GdiDC& dc, const ARTTEXT_ATTR& attr, double scale);
    ~ArtTextPainter();
    ArtTextPainter(const ArtTextPainter&) = delete;
    ArtTextPainter& operator=(const ArtTextPainter&) = delete;

    // The 2-D form of placed chains: with a gradient fill the gradient first,
    // fitted to textBox (the text's unturned box), then the outlines.
    void Draw2D(const TextChains& placed, const DRect& textBox, const ArtPlacement& placement);
    // The solid form of unplaced chains whose text box is textBox, extruded
    // into extrudedSize with the text box at extrusionOffset. False, nothing
    // drawn, when the outlines exceed the bounds of the solid form.
    bool Draw3D(const TextChains& chains, const DRect& textBox, const DPoint& extrudedSize,
                const DPoint& extrusionOffset, const ArtPlacement& placement);

private:
    void SelectStyle();
    void StrokeAndFill(const TextChains& placed);
    void FillGradient(const DRect& regionBox, const DRect& textBox, const ArtPlacement& placement);

    GdiDC& m_dc;
    const ARTTEXT_ATTR& m_attr;
    double m_scale;
    int32_t m_saved;
};
