/*
 * Gives the decorated-text engines their glyphs, either from an installed font through GdiFont or
 * from plain boxes sized by one em value. The box glyphs are built in the same native outline
 * records a font returns, so the engines read both kinds alike.
 */
#include "arttext/ArtGlyphSource.h"

#include "platform/core/LittleEndian.h"
#include "platform/core/WinMath.h"

std::vector<uint8_t> FontGlyphSource::Glyph(uint32_t code, GLYPHMETRICS& metrics) const
{
    metrics = {};
    // When the outline is empty, the advance is the font's pixel advance divided by PixelsPerUnit
    // and rounded half away from zero.
    std::vector<uint8_t> native = m_font.GetGlyphOutline(code, metrics);
    // A glyph without contours (a space) still advances.
    if (native.empty())
        metrics.gmCellIncX = int16_t(RoundHalfAway(m_font.CharAdvancePixels(code) / m_font.PixelsPerUnit()));
    return native;
}

TEXTMETRICA BoxGlyphSource::TextMetrics() const
{
    TEXTMETRICA tm;
    tm.tmHeight = m_em;
    tm.tmAscent = Ascent();
    tm.tmDescent = Descent();
    tm.tmAveCharWidth = m_em / 2;
    tm.tmMaxCharWidth = m_em;
    tm.tmWeight = 400;
    return tm;
}

int32_t BoxGlyphSource::Advance(uint32_t code) const
{
    if (code < 0x20)
        return 0;
    return code > 0xFF ? m_em : m_em / 2;
}

std::vector<uint8_t> BoxGlyphSource::Glyph(uint32_t code, GLYPHMETRICS& metrics) const
{
    metrics = {};
    const int32_t advance = Advance(code);
    if (advance == 0)
        return {};
    metrics.gmCellIncX = int16_t(advance);
    // Both spaces keep their advance but return no outline.
    if (code == 0x20 || code == 0x8140)
        return {};
    // For em 1000, a double-byte box spans 100 to 900 across and -200 to 800 up; a single-byte box
    // spans 50 to 450 across.
    const int32_t left = advance / 10;
    const int32_t right = advance - left;
    metrics.gmBlackBoxX = UINT(right - left);
    metrics.gmBlackBoxY = UINT(m_em);
    metrics.gmptGlyphOrigin = {left, Ascent()};
    // One contour of one line record around the box, ending at its start.
    const int32_t corners[4][2] = {{right, -Descent()}, {right, Ascent()}, {left, Ascent()}, {left, -Descent()}};
    std::vector<uint8_t> native;
    // The 16-byte polygon header, the 4-byte curve header and four 8-byte points make 52 bytes.
    AppendLe32(native, 16 + 4 + 4 * 8);
    AppendLe32(native, TT_POLYGON_TYPE);
    // Fixed-point values carry the integer in the high 16 bits. The lower left corner is the
    // start, and the last point repeats it.
    AppendLe32(native, uint32_t(left) << 16);
    AppendLe32(native, uint32_t(-Descent()) << 16);
    AppendLe16(native, TT_PRIM_LINE);
    AppendLe16(native, 4);
    for (int i = 0; i < 4; ++i) {
        AppendLe32(native, uint32_t(corners[i][0]) << 16);
        AppendLe32(native, uint32_t(corners[i][1]) << 16);
    }
    return native;
}

SIZE BoxGlyphSource::TextExtent(std::string_view text) const
{
    SIZE size{0, m_em};
    for (uint32_t code : Cp932Codes(text))
        size.cx += Advance(code);
    return size;
}
