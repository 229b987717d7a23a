/*
 * Turns a decorated text's style into GDI font, pen and brush objects and drawing-parameter blocks
 * at one scale in logical units per inch. It also walks CP932 text character by character and
 * fills the block's measured fields. Measure builds the style's font unturned and hands it as a
 * glyph source to MeasureWith, which writes the advances, descents and extent.
 */
#include "arttext/ArtShared.h"

#include "arttext/ArtGlyphSource.h"
#include "framework/dc/FontFaceList.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr BYTE PROOF_QUALITY = 2;
constexpr LONG FW_BOLD = 700;
// Hatch kinds of the style in the order the pages offer them.
constexpr int32_t kHatchStyles[] = {HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL, HS_FDIAGONAL, HS_CROSS, HS_DIAGCROSS};

} // namespace

LOGFONTA CArtShared::ArtLogFont(const ARTTEXT_STYLE& style, double angle) const
{
    const std::string face = FaceField(style.faceName, sizeof style.faceName);
    LOGFONTA logFont;
    if (const ENUMLOGFONTA* installed = InstalledFaceList().Find(face)) {
        logFont.lfCharSet = installed->elfLogFont.lfCharSet;
        logFont.lfPitchAndFamily = installed->elfLogFont.lfPitchAndFamily;
        std::memcpy(logFont.lfFaceName, installed->elfLogFont.lfFaceName, LF_FACESIZE);
    } else {
        CopyFaceField(logFont.lfFaceName, LF_FACESIZE, face);
        logFont.lfCharSet = SHIFTJIS_CHARSET;
    }
    // The size is in tenths of a point, so dividing by 720 gives logical units. For example, 200
    // at scale 254 gives 70.56, which rounds to a height of -71.
    logFont.lfHeight = -RoundHalfAway(style.size * m_scale / 720.0);
    // Radians become tenths of a degree, so π/2 gives 900.
    logFont.lfEscapement = logFont.lfOrientation = RoundHalfAway(angle * 180.0 / std::numbers::pi * 10.0);
    logFont.lfWeight = (style.fontStyle & artBold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (style.fontStyle & artItalic) ? 1 : 0;
    logFont.lfUnderline = (style.fontStyle & artUnderline) ? 1 : 0;
    logFont.lfQuality = PROOF_QUALITY;
    return logFont;
}

std::optional<GdiFont> CArtShared::CreateArtFont(const ARTTEXT_STYLE& style, double angle) const
{
    // This test rejects zero, negative and NaN scales, and the default-constructed scale of 0
    // always gets here.
    if (!(m_scale > 0.0))
        return std::nullopt;
    return GdiFont::Create(ArtLogFont(style, angle), 1.0);
}

bool CArtShared::CreateOutlinePen(GdiPen& pen, const ARTTEXT_STYLE& style) const
{
    if (style.outline != 1)
        return false;
    // The width is in points, so 2 points at scale 254 gives 7.06, which rounds to 7.
    pen = GdiPen::Create(PS_SOLID, RoundHalfAway(style.outlineWidth * m_scale / 72.0), style.outlineColor);
    return true;
}

bool CArtShared::CreateFillBrush(GdiBrush& brush, const ARTTEXT_STYLE& style)
{
    if (style.fillKind == fillSolid) {
        brush = GdiBrush::Solid(style.faceColor);
        return true;
    }
    // The hatch kind is unsigned, so any kind from 6 up gives no brush; the none and gradient
    // kinds also return false.
    if (style.fillKind == fillHatch && style.hatchKind < std::size(kHatchStyles)) {
        brush = GdiBrush::Hatch(kHatchStyles[style.hatchKind], style.patternColor);
        return true;
    }
    return false;
}

void CArtShared::StyleToDrawParams(LINE_PARAM* line, FILL_PARAM* fill, const ARTTEXT_STYLE& style, bool squareTile)
{
    if (line) {
        line->style = style.outline;
        line->width = style.outlineWidth;
        line->color = style.outlineColor;
    }
    if (fill) {
        fill->mode = style.fillKind;
        fill->hatchKind = style.hatchKind;
        fill->faceColor = style.faceColor;
        fill->patternColor = style.patternColor;
        static_assert(offsetof(FILL_PARAM, gradientKind) == 16 && sizeof(FILL_PARAM) - 16 == sizeof(ArtGradient));
        // The whole gradient is copied over the block from byte 16 on, which relies on the
        // asserted matching layout. The stored angle is then negated and normalised.
        std::memcpy(reinterpret_cast<uint8_t*>(fill) + 16, &style.gradient, sizeof(ArtGradient));
        fill->gradientAngle = NormalizeAngle360(-fill->gradientAngle);
        if (squareTile)
            fill->tileSide = 256;
    }
}

void CArtShared::GetCharSizes(double* advances, double* heights, const ARTTEXT_ATTR& attr) const
{
    const int32_t count = ArtCharCount(attr);
    // The caller's arrays must hold one entry per character, at most 64. Every height is the same
    // font height.
    for (int32_t i = 0; i < count; ++i) {
        advances[i] = attr.advances[i];
        heights[i] = attr.style.size * m_scale / 720.0;
    }
}

DPoint CArtShared::WritingExtent(const ARTTEXT_ATTR& attr) const
{
    if (attr.direction != artVertical)
        return {double(attr.extentCx), double(attr.extentCy)};
    const int32_t count = ArtCharCount(attr);
    // For example, three characters at size 200 and scale 254 make a column 211.67 long.
    return {double(attr.extentCy), count * attr.style.size * m_scale / 720.0};
}

uint32_t CArtShared::GetChar(const char* text, std::size_t length, int32_t& index)
{
    const auto lead = uint8_t(text[index]);
    // A lead byte as the last byte has no trail, so it is returned alone.
    if (cp932::IsLeadByte(lead) && std::size_t(index) + 1 < length) {
        ++index;
        return uint32_t(lead) << 8 | uint8_t(text[index]);
    }
    return lead;
}

int32_t CArtShared::CountChars(std::string_view text)
{
    int32_t count = 0;
    // GetChar has already moved k onto a trail byte, so the loop's own step skips it and each pair
    // counts once.
    for (int32_t k = 0; std::size_t(k) < text.size(); ++k, ++count)
        GetChar(text.data(), text.size(), k);
    return count;
}

bool CArtShared::Measure(ARTTEXT_ATTR& attr) const
{
    // The font is built at angle 0 so that the measurement is of the unturned text.
    std::optional<GdiFont> font = CreateArtFont(attr.style, 0.0);
    if (!font)
        return false;
    MeasureWith(FontGlyphSource(std::move(*font)), attr);
    return true;
}

void CArtShared::MeasureWith(const ArtGlyphSource& source, ARTTEXT_ATTR& attr)
{
    const std::string_view text = ArtText(attr);
    const int32_t descent = source.TextMetrics().tmDescent;
    const int32_t count = ArtCharCount(attr);
    int32_t k = 0;
    // Here i counts characters and k counts bytes. Every character gets the font's descent, and
    // its advance comes from its glyph's cell increment.
    for (int32_t i = 0; i < count; ++i) {
        attr.descents[i] = descent;
        GLYPHMETRICS metrics;
        if (std::size_t(k) < text.size()) {
            source.Glyph(GetChar(text.data(), text.size(), k), metrics);
            ++k;
        }
        attr.advances[i] = uint16_t(metrics.gmCellIncX);
    }
    // The extent comes from the source's extent of the whole text, not from the stored advances.
    const SIZE extent = source.TextExtent(text);
    attr.extentCx = extent.cx;
    attr.extentCy = extent.cy;
}
