#pragma once
// CTypeAlign: lays a one-line decorated text along one of ten curves (two
// arches, two circles, three straight lines, three cubic curves) made from
// the measured text extent. The characters are spread evenly along the
// curve, each turned to the curve's direction or kept upright, and the box
// of all character cells becomes the size of the text.
//
// Curve coordinates are logical units of the measured text, y down, relative
// to the curve's own origin.
#include "arttext/ArtEngine.h"
#include "arttext/ArtTextAttr.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/RuntimeClass.h"

#include <array>
#include <vector>

class Archive;
class ArtGlyphSource;
class GdiDC;

// A character laid on the curve: the centre of its advance on the curve, the
// curve's direction there, its turn (radians, counter-clockwise on screen)
// and its cell's corners turned about the centre.
struct PlacedChar {
    DPoint position;
    DPoint direction;
    double angle = 0.0;
    Corners cell{};
};

class CTypeAlign : public CArtEngine {
    KADRI_DECLARE_CLASS(CTypeAlign)
public:
    enum PathType : WORD { pathArc = 0, pathEllipse = 1, pathLine = 2, pathCubic = 3 };
    static constexpr uint16_t kKinds = 10;

    CTypeAlign() = default;

    // Copies the scale, the sizes, the path of the other's path type and,
    // when the other's block has 3-D on, the extruded size and offset, the
    // mirror bits and rotation (not the block).
    bool CopyFrom(const CTypeAlign& other);
    // Full set: the block, the scale, the curve of the block's kind made
    // from the text extent, then the layout.
    void SetAttr(const ARTTEXT_ATTR& attr, double scale);
    // After an edit that keeps the object's size: the curve is made again only
    // when the kind changes.
    void UpdateAttr(const ARTTEXT_ATTR& attr);
    // Resizes the curve by (sx, sy), with scaleFont the font size too (the
    // text measured again with its font), and lays out; unless singlePass,
    // a second pass brings the overall size to the target size.
    void ScaleBy(double sx, double sy, double targetWidth, double targetHeight, bool scaleFont, bool singlePass);
    // A default box for a block: with remeasure the block's font size is
    // first set to 1 point and the text measured with its font.
    DPoint MeasureNatural(ARTTEXT_ATTR& attr, bool remeasure) const;

    // The curve of the block's kind from the text extent; nothing for a kind
    // outside 0..9.
    void BuildPath();
    double PathLength() const;
    // The distance along the curve of each character's centre.
    std::vector<double> DistributeChars(const double* advances, int32_t count, double length) const;
    // Position and direction at a distance along the curve.
    PlacedChar PlaceChar(double distance, double length) const;
    double CharAngle(const DPoint& direction) const;
    // Characters placed, their cells turned, the text's size and offset, and
    // the overall size (extruded with 3-D on).
    void Layout();

    // Draws the text with its box's top-left at (x, y), laid out again,
    // turned by rotation (degrees) about centre and mirrored within it (bit 0
    // left-right, bit 1 top-bottom): each character's glyph turned to the
    // curve and placed at its cell, one path filled by the winding rule with
    // the style's solid or hatch brush, or laid over a gradient clipped to
    // the text, and stroked with its outline pen. With 3-D on the text is
    // drawn solid; when its outlines are too many for that, it is drawn flat
    // and the result is false. The clip context goes to the gradient fill.
    bool Draw(GdiDC& dc, const ArtGlyphSource& source, double x, double y, double rotation, WORD mirror,
              const DPoint& centre, intptr_t clipContext = 0);

    // Whether every value that Serialize stores is one it reads back: each
    // stored point finite and within reach, the scale positive and bounded.
    // Layout, resizing and drawing keep the engine storable.
    bool Storable() const;

    // Scale, draw position, sizes, path type, outer flag, the block (660
    // bytes from documents of version 0x400 and older), the path of its
    // type, and with 3-D the extruded size and offset, mirror bits and
    // rotation. Loading refuses a block whose counts do not fit its arrays
    // and geometry that is not finite.
    void Serialize(Archive& ar) override;

    WORD PathKind() const { return m_pathType; }
    bool Outer() const { return m_outer != 0; }
    const DRect& EllipseBox() const { return m_ellipse; }
    const DPoint& StartPoint() const { return m_start; }
    const DPoint& EndPoint() const { return m_end; }
    const std::array<DPoint, 2>& LinePoints() const { return m_line; }
    const std::array<DPoint, 4>& CurvePoints() const { return m_curve; }
    const std::vector<PlacedChar>& Chars() const { return m_chars; }
    const DPoint& TextSize() const { return m_textSize; }
    const DPoint& TextOffset() const { return m_textOffset; }

private:
    bool IsHorizontal() const { return m_attr.direction != artVertical; }
    bool IsCircleKind() const { return m_attr.shape == 2 || m_attr.shape == 3; }
    void ScaleGeometry(double sx, double sy);
    // Back to the scale and curve of before (the block kept, the text laid
    // out again) when a change left values the reader refuses.
    void KeepStorable(const CTypeAlign& before);
    PlacedChar PlaceOnEllipse(double distance) const;
    // Every character's glyph chains at its cell, the cells placed at origin
    // and, with a rotation, turned about centre with the glyphs.
    std::vector<std::vector<std::vector<DPoint>>> GlyphChains(const ArtGlyphSource& source, const DPoint& origin,
                                                              double rotation, const DPoint& centre) const;

    DPoint m_textSize;
    DPoint m_textOffset;
    WORD m_pathType = pathArc;
    uint8_t m_outer = 0;
    DRect m_ellipse;
    DPoint m_start;
    DPoint m_end;
    std::array<DPoint, 2> m_line{};
    std::array<DPoint, 4> m_curve{};
    std::vector<PlacedChar> m_chars;
};
