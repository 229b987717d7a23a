#pragma once
// CArtShared: turns the style of a decorated text into the font, pen, brush
// and drawing parameter blocks at one drawing scale (logical units per
// inch), and measures the text into the block's derived fields.
#include "arttext/ArtTextAttr.h"
#include "framework/params/DrawParams.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiTypes.h"

#include <optional>
#include <string_view>

class ArtGlyphSource;

class CArtShared {
public:
    CArtShared() = default;
    explicit CArtShared(double scale) : m_scale(scale) {}
    double Scale() const { return m_scale; }

    // The font record of the style: height -round(size × scale / 720), the
    // escapement and orientation of the angle (radians), weight, italic and
    // underline from the font style, character set, pitch and face from the
    // installed-font list (a face it lacks keeps its name and is drawn by
    // its substitute).
    LOGFONTA ArtLogFont(const ARTTEXT_STYLE& style, double angle) const;
    // The font, measured with one device pixel per logical unit; empty when
    // no installed face can draw it.
    std::optional<GdiFont> CreateArtFont(const ARTTEXT_STYLE& style, double angle) const;
    // A solid pen of round(outlineWidth × scale / 72) in the outline colour,
    // only when the style's outline is 1.
    bool CreateOutlinePen(GdiPen& pen, const ARTTEXT_STYLE& style) const;
    // A solid brush of the face colour (fill kind 1) or a hatch brush in the
    // pattern colour (fill kind 2, hatch kinds 0-5); false otherwise.
    static bool CreateFillBrush(GdiBrush& brush, const ARTTEXT_STYLE& style);
    // The line and fill blocks of the drawing device context; either may be
    // null. The gradient angle changes sign; squareTile sets the gradient
    // bitmap's side to 256.
    static void StyleToDrawParams(LINE_PARAM* line, FILL_PARAM* fill, const ARTTEXT_STYLE& style, bool squareTile);

    // Per character: the stored advance and the font height size × scale / 720.
    void GetCharSizes(double* advances, double* heights, const ARTTEXT_ATTR& attr) const;
    // The character code at byte index of the text (at most length bytes): a
    // byte, or lead × 256 + trail with the index moved onto the trail byte
    // (the caller steps past it). A lead byte without a trail is its own code.
    static uint32_t GetChar(const char* text, std::size_t length, int32_t& index);
    // The box of the text as written: with horizontal writing the measured
    // extent; with vertical writing a column as wide as the measured height
    // and as long as the characters' font heights together.
    DPoint WritingExtent(const ARTTEXT_ATTR& attr) const;
    // Characters of a CP932 text, a lead byte and its trail counting once.
    static int32_t CountChars(std::string_view cp932Text);

    // Rewrites the block's extent, advances and descents with the style's
    // font; false, the block unchanged, when the font cannot be made.
    bool Measure(ARTTEXT_ATTR& attr) const;
    // The same from a glyph source.
    static void MeasureWith(const ArtGlyphSource& source, ARTTEXT_ATTR& attr);

private:
    double m_scale = 0.0;
};
