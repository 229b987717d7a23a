#pragma once
// Where the decorated-text engines take their glyphs from: per CP932
// character its native outline (line, quadratic and cubic records in
// logical units, y up from the baseline) with its metrics, and the font's
// metrics and text extents in the same units.
//
// FontGlyphSource reads an installed face through GdiFont, unhinted, with
// one device pixel per logical unit: a decorated text is measured and
// outlined alike whatever it is drawn on. BoxGlyphSource gives fixed boxes
// without any font.
#include "platform/gdi/GdiFont.h"

#include <cstdint>
#include <string_view>
#include <vector>

class ArtGlyphSource {
public:
    virtual ~ArtGlyphSource() = default;
    virtual TEXTMETRICA TextMetrics() const = 0;
    // The outline of a character code (a byte, or lead × 256 + trail) and its
    // metrics. A character the font lacks gives no outline and zero metrics;
    // one without contours (a space) no outline and its advance.
    virtual std::vector<uint8_t> Glyph(uint32_t code, GLYPHMETRICS& metrics) const = 0;
    // The extent of a CP932 text: the sum of the advances and the cell height.
    virtual SIZE TextExtent(std::string_view cp932Text) const = 0;
};

class FontGlyphSource final : public ArtGlyphSource {
public:
    explicit FontGlyphSource(GdiFont font) : m_font(std::move(font)) {}
    TEXTMETRICA TextMetrics() const override { return m_font.GetTextMetrics(); }
    std::vector<uint8_t> Glyph(uint32_t code, GLYPHMETRICS& metrics) const override;
    SIZE TextExtent(std::string_view cp932Text) const override { return m_font.GetTextExtent(cp932Text); }
    const GdiFont& Font() const { return m_font; }

private:
    GdiFont m_font;
};

// A font of boxes with the cell height em: ascent 4/5 and descent 1/5 of it.
// A double-byte character advances em and is a box from em/10 to 9 em/10
// across and over the whole cell; a single-byte one advances em/2 with a box
// half as wide. Spaces (0x20 and the full-width 0x8140) have no outline,
// control bytes no glyph.
class BoxGlyphSource final : public ArtGlyphSource {
public:
    explicit BoxGlyphSource(int32_t em) : m_em(em) {}
    TEXTMETRICA TextMetrics() const override;
    std::vector<uint8_t> Glyph(uint32_t code, GLYPHMETRICS& metrics) const override;
    SIZE TextExtent(std::string_view cp932Text) const override;

    int32_t Ascent() const { return m_em * 4 / 5; }
    int32_t Descent() const { return m_em - Ascent(); }
    int32_t Advance(uint32_t code) const;

private:
    int32_t m_em;
};
