#pragma once
// CHenkei: lays a one-line decorated text into an envelope between a top and
// a bottom cubic curve taken from a table of 31 shapes. Every character's
// outline becomes cubic segments whose control points are mapped into the
// part of the envelope the character occupies.
//
// Envelope coordinates are logical units of the measured text, y down,
// relative to the envelope's own origin (0 %, 0 % of the table).
#include "arttext/ArtShared.h"
#include "arttext/ArtEngine.h"
#include "arttext/ArtTextAttr.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/RuntimeClass.h"

#include <array>
#include <vector>

class Archive;
class GdiDC;
class ArtGlyphSource;

using CubicCurve = std::array<DPoint, 4>;

// One row of the envelope table: nominal width and height in per cent of the
// text's extent, then the top and the bottom curve's control points.
struct EnvelopeRow {
    int32_t widthPercent;
    int32_t heightPercent;
    int32_t top[4][2];
    int32_t bottom[4][2];
};
extern const EnvelopeRow kEnvelopeRows[kArtEnvelopeRows];

// The side curves of a character's part of the envelope: a at the glyph's
// top (or left) edge, b at the other.
struct CharPatch {
    CubicCurve a;
    CubicCurve b;
};

// A range of the text's parameter (along or across), 0 .. 1 over the text.
struct ParamRange {
    double from = 0.0;
    double to = 0.0;
};

// A character's outline as cubic chains with its box (control points and
// black box), glyph units, y up.
struct CharOutline {
    std::vector<std::vector<DPoint>> contours; // 3 s + 1 points per contour
    DPoint boxMin;
    DPoint boxMax;
};

class CHenkei : public CArtEngine {
    KADRI_DECLARE_CLASS(CHenkei)
public:
    CHenkei() = default;

    // Copies the envelope and its sizes, the mirror bits and rotation (not
    // the block); the extruded size and offset only when the other's block
    // has 3-D on.
    bool CopyFrom(const CHenkei& other);
    // Full set: the block, the scale, the envelope of the block's row scaled
    // to the text's extent.
    void SetAttr(const ARTTEXT_ATTR& attr, double scale);
    // After an edit that keeps the object's size: a changed row fills the
    // current envelope size.
    void UpdateAttr(const ARTTEXT_ATTR& attr);
    void ScaleBy(double sx, double sy);
    // The block's row scaled so that width % and height % become w and h.
    void FitEnvelopeToRow(double widthPercent, double heightPercent, double w, double h);
    // Envelope box, offset and overall size from the two curves; with 3-D on
    // the overall size is that of the envelope's box extruded.
    void RecalcExtent();

    // Where a character lies along the text, from its position pos (the sum
    // of the advances before it), its glyph metrics and the font's metrics:
    // with vertical writing the glyph's black box below the top of its cell.
    ParamRange GetCharSpan(double pos, const GLYPHMETRICS& glyph, const TEXTMETRICA& font) const;
    // Where character i lies across the text, from its glyph metrics and the
    // font's metrics.
    ParamRange GetCharBand(int32_t i, const GLYPHMETRICS& glyph, const TEXTMETRICA& font) const;
    CharPatch GetCharPatch(const ParamRange& span, const ParamRange& band) const;
    // Maps the control points of a contour (glyph units, y up) into the patch.
    std::vector<DPoint> WarpContour(const std::vector<DPoint>& contour, const CharPatch& patch, const DPoint& boxMin,
                                    const DPoint& boxMax) const;
    // Every character's warped contours, in envelope coordinates; characters
    // without outline are skipped but advance. contoursPerChar, when given,
    // receives the number of contours of each character (0 for those skipped).
    std::vector<std::vector<DPoint>> WarpedOutlines(const ArtGlyphSource& source,
                                                    std::vector<int32_t>* contoursPerChar = nullptr) const;

    // Draws the text with its box's top-left at (x, y), turned by rotation
    // (degrees) about centre and mirrored within it (bit 0 left-right, bit 1
    // top-bottom): each character one path of its warped contours, filled by
    // the winding rule (so overlapping strokes of a glyph stay filled) with
    // the style's solid or hatch brush, or laid over a gradient clipped to
    // the text, and stroked with its outline pen. With 3-D on the text is
    // drawn solid; when its outlines are too many for that, it is drawn flat
    // and the result is false. The clip context goes to the gradient fill.
    bool Draw(GdiDC& dc, const ArtGlyphSource& source, double x, double y, double rotation, WORD mirror,
              const DPoint& centre, intptr_t clipContext = 0);

    // Scale, origin, sizes, mirror bits, rotation, the block (660 bytes from
    // documents of version 0x400 and older), the two curves, and with 3-D the
    // extruded size and offset. Loading refuses a block whose counts do not
    // fit its arrays or whose row is outside the table.
    void Serialize(Archive& ar) override;

    const CubicCurve& TopCurve() const { return m_top; }
    const CubicCurve& BottomCurve() const { return m_bottom; }
    const DPoint& EnvelopeSize() const { return m_envelopeSize; }
    const DPoint& EnvelopeOffset() const { return m_envelopeOffset; }

private:
    bool IsUpright() const { return m_attr.orientation == artUpright; }
    bool IsHorizontal() const { return m_attr.direction != artVertical; }

    DPoint m_envelopeSize;
    DPoint m_envelopeOffset;
    CubicCurve m_top{};
    CubicCurve m_bottom{};
};

// The outline of a character from a glyph source as cubic chains; false when
// it has none (no glyph, a space, a damaged outline).
bool ReadCharOutline(const ArtGlyphSource& source, uint32_t code, CharOutline& outline, GLYPHMETRICS& metrics);
