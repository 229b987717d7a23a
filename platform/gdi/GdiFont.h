#pragma once
// GdiFont: a font made from a LOGFONT with the semantics GDI gives it, for
// measuring text and for its glyph outlines, over FreeType and HarfBuzz.
//
//  - Heights and widths are logical units of a measuring device whose
//    resolution is given as device pixels per logical unit. A negative
//    height is the em height, a positive one the cell height (ascent plus
//    descent), 0 a default of 12 points. Metrics and advances are whole
//    device pixels, as GDI hands them out, converted back to logical units.
//  - A width other than 0 is the average character width: every glyph is
//    scaled along the baseline by width / natural average width, with no
//    limit (Qt's stretch stops at 4000 %).
//  - The escapement (tenths of a degree, counter-clockwise) turns the
//    baseline of text paths about their reference point.
//  - A face whose name starts with "@" writes vertically: double-byte
//    characters take the face's vertical glyph forms (OpenType vert/vrt2)
//    and are turned a quarter counter-clockwise in their cell, so that text
//    drawn with escapement -90 degrees shows them upright while single-byte
//    runs lie on their side.
//  - Face names are resolved through the face substitution table.
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GlyphOutline.h"

#include <QPainterPath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct TEXTMETRICA {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmCharSet = 0;
};

// The virtual resolution every frame text is measured at, whatever it is
// drawn on: screen, printer and PDF lay out alike. Document units are
// 0.1 mm (254 per inch).
constexpr double kMeasureDpi = 720.0;
constexpr double kMeasurePixelsPerUnit = kMeasureDpi / 254.0;

// A face of this weight or more is drawn by widening its regular outlines
// by the em divided by kEmboldenDivisor, across and up.
constexpr int32_t kEmboldenedWeight = 600;
constexpr int32_t kEmboldenDivisor = 32;

class FontFaceData;

class GdiFont {
public:
    // CreateFontIndirect: empty when no installed face can draw the font.
    static std::optional<GdiFont> Create(const LOGFONTA& logFont, double pixelsPerUnit = kMeasurePixelsPerUnit);

    const LOGFONTA& LogFont() const { return m_logFont; }
    bool IsVertical() const { return m_vertical; }
    double EscapementDegrees() const { return m_logFont.lfEscapement / 10.0; }
    // Device pixels per logical unit of the measuring device.
    double PixelsPerUnit() const { return m_pixelsPerUnit; }
    // The em height and the scale along the baseline.
    int32_t EmPixels() const { return m_emPixels; }
    double WidthScale() const { return m_widthScale; }

    // Metrics of the font in logical units.
    TEXTMETRICA GetTextMetrics() const;
    // The same in device pixels of the measuring device (MM_TEXT).
    TEXTMETRICA GetPixelTextMetrics() const;
    // Advance of one CP932 character (a byte or lead × 256 + trail) in
    // device pixels; 0 for characters the face lacks.
    int32_t CharAdvancePixels(uint32_t code) const;
    // GetTextExtentPoint32 of CP932 text in logical units: the sum of the
    // pixel advances, and the cell height.
    SIZE GetTextExtent(std::string_view cp932Text) const;

    // GetGlyphOutline (native form) of a CP932 character in logical units,
    // y up from the baseline, with the width scale and the vertical form.
    // Empty for characters without contours.
    std::vector<uint8_t> GetGlyphOutline(uint32_t code, GLYPHMETRICS& metrics) const;

    // The outline of the text written from the reference point (x, y) at
    // the top of the cell, as TextOut into a path: logical units, y down,
    // the baseline turned by the escapement.
    QPainterPath TextPath(double x, double y, std::string_view cp932Text) const;

private:
    GdiFont() = default;
    // The glyph's outline in 26.6 logical units, y up, with the width scale,
    // the slant, the emboldening and the turn of the vertical form; valid
    // until the face loads another glyph. The cache lock is held.
    bool LoadOutline(uint32_t code, struct FT_Outline_*& outline, GLYPHMETRICS& metrics) const;
    QPainterPath GlyphPath(uint32_t code) const;
    // The face and glyph that draw a character (vertical form for "@" faces'
    // double-byte characters): the font's own face, else the fallback face
    // that has the character; glyph 0 when none has it. The cache lock is held.
    struct FaceGlyph {
        FontFaceData* face;
        uint32_t glyph;
    };
    FaceGlyph GlyphOf(uint32_t code) const;
    bool IsUprightInColumn(uint32_t code) const { return m_vertical && code > 0xFF; }

    LOGFONTA m_logFont;
    std::shared_ptr<FontFaceData> m_face;
    double m_pixelsPerUnit = kMeasurePixelsPerUnit;
    int32_t m_emPixels = 0;
    double m_widthScale = 1.0;
    bool m_vertical = false;
};

// The CP932 character codes of a text (byte, or lead × 256 + trail).
std::vector<uint32_t> Cp932Codes(std::string_view cp932Text);
// The code of the first character; 0 for an empty text.
uint32_t Cp932FirstCode(std::string_view cp932Text);
